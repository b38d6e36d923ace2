// The script library Dialog. Every dialog runs modally over the top
// project dialog's shell, else the main window, and returns when the user
// answered or the time is over.
#include "script/app/DialogLibrary.h"

#include "core/dialog/CPageSearchDialog.h"
#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/app/SplashWindow.h"
#include "support/process/RunProgram.h"
#include "support/strings/FileDialogText.h"
#include "support/strings/LuaStringLiteral.h"
#include "ui/dialogs/CComboBoxDlg.h"
#include "ui/dialogs/CISWaitDialog.h"
#include "ui/dialogs/CInputBox.h"
#include "ui/dialogs/CShellFolderDialog.h"
#include "ui/dialogs/DialogIcons.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <commdlg.h>
#include <vector>

namespace {

// The answer of most dialogs here when the user backs out. A user who types this very word into an
// input box gives the script the same answer.
const char kCancel[] = "CANCEL";
const int kErrorMessageBox = 1106;
const int kErrorNoDocument = 9999;
// The file dialog's name buffer, in characters with its ending zero.
const int kFileNameBuffer = 30000;

// Numbers of the dialogs read a nil or any other value as 0: an icon given
// as nil is none.
int IconArg(lua_State* L, int position, int defaultStyle)
{
    // Goes by the argument count, so the default applies only when the argument is left out
    // altogether. An explicit nil is present, reads as 0 and means no icon, even where the default
    // is a question mark.
    return lua_gettop(L) >= position ? NormalizeDialogIconStyle(ScriptToNumber(L, position)) : defaultStyle;
}

// A number of milliseconds for a wait: NaN and negatives 0, at most a day.
DWORD MillisecondsOf(double value)
{
    const double day = 24.0 * 60 * 60 * 1000;
    // NaN needs its own test because it is not <= 0 and would pass through std::min into an
    // undefined conversion. The cap of 86400000 keeps the value within a DWORD: -5 gives 0, 1500
    // stays 1500 and 1e12 gives one day.
    return std::isnan(value) || value <= 0 ? 0 : static_cast<DWORD>(std::min(value, day));
}

CWnd* Owner()
{
    return GetActiveOwnerWindow();
}

// For the Win32 calls that take a bare handle. Null is a valid owner there: the box simply belongs
// to no window.
HWND OwnerHwnd()
{
    CWnd* owner = Owner();
    return owner != nullptr && ::IsWindow(owner->GetSafeHwnd()) ? owner->GetSafeHwnd() : nullptr;
}

// Leaves a table with the cancel word at index 1 on the stack, so FileBrowse answers with a table
// in either case and scripts can read element 1 without testing the type first.
void PushCancelTable(lua_State* L)
{
    lua_newtable(L);
    lua_pushstring(L, kCancel);
    lua_rawseti(L, -2, 1);
}

// Collects the arguments, runs the common open or save dialog and answers with a table of paths,
// even for a single file.
int dialog_FileBrowse(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    const BOOL open = ScriptCheckBoolean(L, 1);
    const CString title = ScriptCheckString(L, 2);
    const CString folder = ScriptCheckPath(L, 3);
    const CString filter = ScriptOptStringNilRefused(L, 4, "All Files (*.*)|*.*|");
    const CString fileName = ScriptOptStringNilRefused(L, 5, "");
    const CString extension = ScriptOptStringNilRefused(L, 6, "");
    const BOOL multiple = ScriptOptBooleanNilRefused(L, 7, FALSE);
    const BOOL mustExist = ScriptOptBooleanNilRefused(L, 8, FALSE);

    // lpstrFilter merely points into this string, so it must live until the dialog returns. The
    // Win32 filter format has zeros between its parts, which a std::string can hold.
    const std::string filterList = MakeDialogFilter(filter.GetString());
    // Serves both ways: it goes in with the suggested name, cut to 29999 characters if longer, and
    // comes back with the selection. It is this large because a multiple selection puts the folder
    // and every chosen name into it.
    std::vector<char> names(kFileNameBuffer, '\0');
    ::lstrcpynA(names.data(), fileName, kFileNameBuffer);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = OwnerHwnd();
    dialog.lpstrFilter = filterList.c_str();
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = kFileNameBuffer;
    dialog.lpstrTitle = title;
    dialog.lpstrInitialDir = folder;
    // A null pointer tells the dialog to append nothing to a name typed without an extension.
    dialog.lpstrDefExt = extension.IsEmpty() ? nullptr : extension.GetString();
    // With multiple selection the Explorer style returns the names parted by zeros; the old style
    // would part them by spaces, which file names may contain themselves.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    dialog.Flags |= multiple ? OFN_ALLOWMULTISELECT : 0;
    dialog.Flags |= mustExist ? OFN_PATHMUSTEXIST : 0;
    // FALSE covers cancelling and a failed call, such as a selection too long for the buffer. Both
    // answer with the cancel table and last error 0.
    const BOOL chosen = open ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog);
    ScriptSetLastError(L, 0);
    if (!chosen) {
        PushCancelTable(L);
        return 1;
    }
    CStringList paths;
    // The buffer's full size is passed because a multiple selection has zeros inside it, so the
    // text cannot be measured up to its first zero.
    for (const std::string& path : SplitDialogSelection(names.data(), names.size()))
        paths.AddTail(CString(path.c_str()));
    ScriptPushStringTable(L, paths);
    return 1;
}

// Answers with the chosen path as plain text; every result other than resultPath counts as
// cancelled.
int dialog_FolderBrowse(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString prompt = ScriptCheckString(L, 1);
    // Without its trailing backslashes: the picker does not find its way
    // down to a folder named with one. A drive's root keeps its own.
    CString folder = ScriptCheckPath(L, 2);
    // "C:\Data\" becomes "C:\Data" and stays so. "C:\" shrinks to "C:", whose two characters mark
    // it as a drive, and gets its backslash back; without it "C:" would mean the drive's current
    // directory.
    folder.TrimRight('\\');
    if (folder.GetLength() <= 2)
        folder += '\\';
    CShellFolderDialog dialog(prompt, folder, Owner(), BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    const INT_PTR result = dialog.DoModal();
    ScriptSetLastError(L, 0);
    lua_pushstring(L, result == CShellFolderDialog::resultPath ? dialog.GetPath() : kCancel);
    return 1;
}

// The input box of the mode, run; true after OK.
bool RunInputBox(CInputBox& box)
{
    return box.DoModal() == IDOK;
}

// Leaves the box in the mode its constructor sets, while the masked and password variants choose
// theirs. All three fill the fields first, since the box reads them once it runs.
int dialog_Input(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CInputBox box(Owner());
    box.m_strTitle = ScriptCheckString(L, 1);
    box.m_strPrompt = ScriptCheckString(L, 2);
    box.m_strDefault = ScriptOptStringNilRefused(L, 3, "");
    box.m_nIconStyle = IconArg(L, 4, dialogIconNone);
    const bool ok = RunInputBox(box);
    ScriptSetLastError(L, 0);
    lua_pushstring(L, ok ? box.m_strResult.GetString() : kCancel);
    return 1;
}

// Unlike the other input functions it answers nil on cancel, and a table with Displayed and Data
// after OK. A script that compares the answer with the cancel word will not notice a cancelled
// box.
int dialog_MaskedInput(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    CInputBox box(Owner());
    box.m_nMode = CInputBox::modeMasked;
    box.m_strTitle = ScriptCheckString(L, 1);
    box.m_strPrompt = ScriptCheckString(L, 2);
    box.m_strMask = ScriptCheckString(L, 3);
    box.m_strDefault = ScriptOptStringNilRefused(L, 4, "");
    box.m_nIconStyle = IconArg(L, 5, dialogIconNone);
    // Comes after the icon in the argument order, so a script that wants its own placeholder has
    // to pass an icon as well.
    box.m_strPlaceholder = ScriptOptStringNilRefused(L, 6, " ");
    const bool ok = RunInputBox(box);
    ScriptSetLastError(L, 0);
    if (!ok) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    lua_pushstring(L, box.m_strDisplayed);
    lua_setfield(L, -2, "Displayed");
    lua_pushstring(L, box.m_strData);
    lua_setfield(L, -2, "Data");
    return 1;
}

// Takes no default text, so the icon is argument 3 here and not 4 as in Input, and it defaults to
// the question mark.
int dialog_PasswordInput(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    CInputBox box(Owner());
    box.m_nMode = CInputBox::modePassword;
    box.m_strTitle = ScriptCheckString(L, 1);
    box.m_strPrompt = ScriptCheckString(L, 2);
    box.m_nIconStyle = IconArg(L, 3, dialogIconQuestion);
    const bool ok = RunInputBox(box);
    ScriptSetLastError(L, 0);
    lua_pushstring(L, ok ? box.m_strResult.GetString() : kCancel);
    return 1;
}

int dialog_Message(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString title = ScriptCheckString(L, 1);
    const CString text = ScriptCheckString(L, 2);
    // Only the buttons' and the default button's bits: other numbers would
    // turn on unrelated flags of the box.
    const UINT buttons = static_cast<UINT>(ScriptOptInt(L, 3, 0)) & MB_TYPEMASK;
    const int icon = IconArg(L, 4, dialogIconInformation);
    // The mask keeps the bits 0x100 to 0x800: 256 preselects the second button and 512 the third.
    // A plain 1 or 2 is masked to 0 and leaves the first button as the default.
    const UINT defaultButton = static_cast<UINT>(ScriptOptInt(L, 5, 0)) & MB_DEFMASK;
    const int answer = ::MessageBoxA(OwnerHwnd(), text, title, buttons | static_cast<UINT>(icon) | defaultButton);
    // MessageBoxA returns 0 only when the box could not be shown. The script then receives 0 as
    // its answer together with code 1106.
    ScriptSetLastError(L, answer == 0 ? kErrorMessageBox : 0);
    lua_pushnumber(L, answer);
    return 1;
}

// The table's texts set into the dialog: keys compared exactly, values of
// other types than asked ignored.
void ApplySearchTexts(lua_State* L, int position, CPageSearchDialog& dialog)
{
    // Pairs each key with the dialog member it fills, so a new text needs only a new entry.
    // AllowPartialMatches and CaseSensitive are captions here; the check states have their own
    // keys in the second list.
    const struct
    {
        const char* key;
        CString CPageSearchDialog::*text;
    } texts[] = {
        {"DialogTitle", &CPageSearchDialog::m_strTitle},           {"SearchForLabel", &CPageSearchDialog::m_strLabel},
        {"AllowPartialMatches", &CPageSearchDialog::m_strPartial}, {"CaseSensitive", &CPageSearchDialog::m_strCase},
        {"SearchButton", &CPageSearchDialog::m_strSearchButton},   {"ResultsGroup", &CPageSearchDialog::m_strGroup},
        {"CancelButton", &CPageSearchDialog::m_strCancelButton}};
    for (const auto& entry : texts) {
        // A missing key pushes nil, which fails the type test and leaves the dialog's own text. A
        // number passes lua_isstring and is taken as text. The pop at the end of each round keeps
        // the stack level.
        lua_getfield(L, position, entry.key);
        if (lua_isstring(L, -1))
            dialog.*entry.text = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    const struct
    {
        const char* key;
        BOOL CPageSearchDialog::*flag;
    } flags[] = {{"AllowPartialMatchesCheckbox", &CPageSearchDialog::m_bPartial},
                 {"CaseSensitiveCheckbox", &CPageSearchDialog::m_bCaseSensitive}};
    // lua_isboolean is strict, so 1 or "true" changes nothing and just a real true or false sets
    // the checkbox.
    for (const auto& entry : flags) {
        lua_getfield(L, position, entry.key);
        if (lua_isboolean(L, -1))
            dialog.*entry.flag = lua_toboolean(L, -1);
        lua_pop(L, 1);
    }
}

// The table of texts is optional. The dialog needs the document, so without one the function
// reports 9999 before showing anything.
int dialog_PageSearch(lua_State* L)
{
    ScriptResetLastError(L);
    if (ScriptIsArgGiven(L, 1))
        ScriptCheckTable(L, 1);
    CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr)
        return ScriptReportCode(L, kErrorNoDocument);
    CPageSearchDialog dialog(doc, Owner());
    if (ScriptIsArgGiven(L, 1))
        ApplySearchTexts(L, 1, dialog);
    const INT_PTR result = dialog.DoModal();
    // Set before the jump, so an error that the jump's script leaves behind is not wiped out.
    ScriptSetLastError(L, 0);
    // Besides a cancel this sorts out -1, DoModal's sign of failure, and an empty selection. The
    // page name becomes part of Lua source text, so it is escaped: a quote in it would otherwise
    // end the string literal early.
    if (result != IDCANCEL && result != -1 && !dialog.GetSelectedPage().IsEmpty())
        doc->GetScriptEngine().RunString("Page.Jump(\"" + EscapeLuaString(dialog.GetSelectedPage()) + "\");");
    return 0;
}

// Shows a modeless window for a number of milliseconds and then removes it; the script stands
// still for that time and gets no answer from the user.
int dialog_TimedMessage(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    CISWaitDialog dialog;
    dialog.m_strTitle = ScriptCheckString(L, 1);
    dialog.m_strText = ScriptCheckString(L, 2);
    const DWORD milliseconds = MillisecondsOf(ScriptToNumber(L, 3));
    dialog.m_nIconStyle = IconArg(L, 4, dialogIconNone);
    // When the window cannot be created the wait is skipped as well, and the function still
    // reports 0.
    if (dialog.Create(Owner())) {
        CentreOverMainWindow(dialog);
        dialog.ShowWindow(SW_SHOW);
        // Messages are handled during the wait, so the window can paint itself; a plain sleep
        // would leave it blank.
        WaitPumping(milliseconds);
        dialog.DestroyWindow();
    }
    return ScriptReportCode(L, 0);
}

int dialog_ComboBox(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 4);
    const CString title = ScriptCheckString(L, 1);
    const CString prompt = ScriptCheckString(L, 2);
    ScriptCheckTable(L, 3);
    const CString defaultText = ScriptCheckString(L, 4);
    const BOOL sort = ScriptOptBoolean(L, 5, FALSE);
    const BOOL editable = ScriptOptBoolean(L, 6, FALSE);
    // Decides by ScriptIsArgGiven instead of the argument count that IconArg uses, so the two need
    // not treat a nil alike.
    const int icon = ScriptIsArgGiven(L, 7) ? NormalizeDialogIconStyle(ScriptToNumber(L, 7)) : dialogIconQuestion;
    CStringList items;
    // The nil key starts the walk over the table. lua_next promises no order, so a script that
    // needs a certain one in the list should ask for sorting.
    lua_pushnil(L);
    while (lua_next(L, 3) != 0) {
        // Only values with a text form; converting a number in place
        // would confuse lua_next, so a copy is converted.
        if (lua_isstring(L, -1)) {
            lua_pushvalue(L, -1);
            items.AddTail(CString(lua_tostring(L, -1)));
            lua_pop(L, 1);
        }
        // Removes the value but keeps the key, which the next lua_next call needs to go on.
        lua_pop(L, 1);
    }
    CComboBoxDlg dialog(title, prompt, items, defaultText, sort, editable, icon, Owner());
    const bool ok = dialog.DoModal() == IDOK;
    ScriptSetLastError(L, 0);
    lua_pushstring(L, ok ? dialog.GetSelection().GetString() : kCancel);
    return 1;
}

// The time is in seconds, unlike the milliseconds of TimedMessage. The three splash functions
// differ in the kind they pass on and in their required arguments: an image needs its time, the
// other two only the file.
int dialog_SplashImage(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString file = ScriptCheckPath(L, 1);
    const double seconds = ScriptToNumber(L, 2);
    const BOOL skippable = ScriptOptBooleanNilRefused(L, 3, FALSE);
    return ScriptReportCode(
        L, ShowSplashWindow(RuntimeDocOf(L), CIntroVideoSettings::kindImage, file, seconds, skippable));
}

int dialog_SplashFlash(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString file = ScriptCheckPath(L, 1);
    // Not covered by the argument check above, so a script may leave the time out, and this then
    // reads an empty position.
    const double seconds = ScriptToNumber(L, 2);
    const BOOL skippable = ScriptOptBooleanNilRefused(L, 3, FALSE);
    return ScriptReportCode(
        L, ShowSplashWindow(RuntimeDocOf(L), CIntroVideoSettings::kindFlash, file, seconds, skippable));
}

int dialog_SplashVideo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString file = ScriptCheckPath(L, 1);
    const double seconds = ScriptToNumber(L, 2);
    const BOOL skippable = ScriptOptBooleanNilRefused(L, 3, FALSE);
    return ScriptReportCode(
        L, ShowSplashWindow(RuntimeDocOf(L), CIntroVideoSettings::kindVideo, file, seconds, skippable));
}

const luaL_Reg kDialogFunctions[] = {{"ComboBox", dialog_ComboBox},
                                     {"FileBrowse", dialog_FileBrowse},
                                     {"FolderBrowse", dialog_FolderBrowse},
                                     {"Input", dialog_Input},
                                     {"MaskedInput", dialog_MaskedInput},
                                     {"Message", dialog_Message},
                                     {"PageSearch", dialog_PageSearch},
                                     {"PasswordInput", dialog_PasswordInput},
                                     {"SplashFlash", dialog_SplashFlash},
                                     {"SplashImage", dialog_SplashImage},
                                     {"SplashVideo", dialog_SplashVideo},
                                     {"TimedMessage", dialog_TimedMessage},
                                     {nullptr, nullptr}};

}  // namespace

// As with any named luaL_register call, the library's table stays on top of the Lua stack
// afterwards.
void RegisterDialogLib(lua_State* L)
{
    luaL_register(L, "Dialog", kDialogFunctions);
}
