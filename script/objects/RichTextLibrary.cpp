// The script library RichText. Most functions work on the live control and
// count an object without one as missing; SetText, GetText of RTF and
// GetProperties also work on the stored document. Positions and lines are
// 1-based for scripts, 0-based in the control.
#include "script/objects/RichTextLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// Connects scripts to the rich edit control: editing commands, text and lines, searching,
// selection, files, formats and properties. A call finds the object by name, in most cases goes on
// to its live control, and ends by setting a code and pushing a result. Character and paragraph
// formats share GetFormat and SetFormat, which are driven by tables of keys and a FormatKind that
// holds what differs. Property keys write to the object and leave marks, and FinishRichText then
// decides whether the control is moved, or destroyed to be made again.
const ObjectLibrary kRichText = {CQuorvelaBaseObject::typeRichText, RUNTIME_CLASS(CQuorvelaRichTextObject), TRUE};

const int kErrorFileMissing = 1000;
const int kErrorNoSuchLine = 4300;
const int kErrorShortLine = 4301;
const int kErrorCannotOpen = 4302;
const int kErrorCannotCreate = 4303;
const int kErrorCharFormatRefused = 4306;
const int kErrorParaFormatRefused = 4307;
// The size of the tab array in the paragraph record; reading and writing both stop at it so that
// no index goes past the array.
const int kMaxTabs = 32;

// A mark the kind's keys leave for the finishing, beside the control made
// again.
const UINT kMarkRawRTF = 2;

CQuorvelaRichTextObject* FindRichText(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaRichTextObject*>(ObjectFind(L, kRichText, pszName, TRUE));
}

// The control of a found rich text with a window; null counts as missing.
CQZRichEditCtrl* FindLiveEdit(lua_State* L, LPCTSTR pszName)
{
    // An unknown name and an object without a window both end as null here, so callers report the
    // two cases with the same code.
    const CQuorvelaRichTextObject* richText = FindRichText(L, pszName);
    return richText != nullptr ? richText->GetLiveControl() : nullptr;
}

// A script position for a control position: 1-based.
double ScriptPosition(long nPosition)
{
    // Converted before the 1 is added, so the largest long does not overflow.
    return static_cast<double>(nPosition) + 1;
}

// A control position for a script's clamped position: 0-based, the lowest
// position staying the lowest.
long ControlPosition(int nPosition)
{
    // 1 becomes 0 and 10 becomes 9. INT_MIN is passed through because subtracting 1 from it would
    // overflow.
    return nPosition == INT_MIN ? nPosition : nPosition - 1;
}

// Pushes a table with Start and End. The control's end is the position after the last character,
// so a hit on characters 4 to 8 comes as 4 and 9 and reaches the script as Start 5 and End 10.
int RangeResult(lua_State* L, long nStart, long nEnd)
{
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, ScriptPosition(nStart));
    lua_setfield(L, -2, "Start");
    lua_pushnumber(L, ScriptPosition(nEnd));
    lua_setfield(L, -2, "End");
    return 1;
}

// --- Functions that only send the control one message.

using EditAction = void (*)(CQZRichEditCtrl& edit);

// The action is a plain function pointer, so the lambdas passed in cannot capture anything. A
// function that needs further arguments has to be written out, as richtext_ScrollLines is.
int EditCall(lua_State* L, EditAction action)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    action(*edit);
    return ObjectNoResult(L, 0);
}

// The counterpart of EditCall for yes-or-no questions: a missing control gives false with an error
// code, a real no gives false with 0.
int EditQuery(lua_State* L, BOOL (*query)(const CQZRichEditCtrl& edit))
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    return ObjectBooleanResult(L, 0, query(*edit));
}

int richtext_CanPaste(lua_State* L)
{
    return EditQuery(L, [](const CQZRichEditCtrl& edit) { return edit.CanPaste(0); });
}

int richtext_CanUndo(lua_State* L)
{
    return EditQuery(L, [](const CQZRichEditCtrl& edit) { return edit.CanUndo(); });
}

int richtext_Copy(lua_State* L)
{
    return EditCall(L, [](CQZRichEditCtrl& edit) { edit.Copy(); });
}

int richtext_Cut(lua_State* L)
{
    return EditCall(L, [](CQZRichEditCtrl& edit) { edit.Cut(); });
}

// As a press of the Delete key.
int richtext_Delete(lua_State* L)
{
    // Sent and not posted, so the control has handled the key before the result is set.
    return EditCall(L, [](CQZRichEditCtrl& edit) { edit.SendMessage(WM_KEYDOWN, VK_DELETE, 0); });
}

int richtext_EmptyUndoBuffer(lua_State* L)
{
    return EditCall(L, [](CQZRichEditCtrl& edit) { edit.EmptyUndoBuffer(); });
}

int richtext_Paste(lua_State* L)
{
    return EditCall(L, [](CQZRichEditCtrl& edit) { edit.Paste(); });
}

int richtext_Undo(lua_State* L)
{
    return EditCall(L, [](CQZRichEditCtrl& edit) { edit.Undo(); });
}

// --- Text and lines.

int richtext_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL rtf = ScriptOptBoolean(L, 2, TRUE);
    CQuorvelaRichTextObject* richText = FindRichText(L, name);
    if (richText == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    CQZRichEditCtrl* edit = richText->GetLiveControl();
    // A live control is asked first, because the user may have edited the text since it was
    // stored.
    if (edit != nullptr)
        return ObjectTextResult(L, 0, rtf ? edit->GetRTF() : edit->GetWindowText());
    // Without a control just the stored RTF can be given out. Plain text would need the control to
    // strip the markup, so that request reports the object as missing.
    return rtf ? ObjectTextResult(L, 0, richText->m_strRTFText) : ObjectTextResult(L, kErrorObjectNotFound, CString());
}

// The kind of the stored text follows the rtf argument, also without a
// window, so RTF set after a plain text never shows as markup.
int richtext_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    const BOOL rtf = ScriptOptBoolean(L, 3, TRUE);
    CQuorvelaRichTextObject* richText = FindRichText(L, name);
    if (richText == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Handed to the object and not to the control, which is why this function works without a
    // window.
    richText->SetDocument(text, rtf);
    return ObjectNoResult(L, 0);
}

int richtext_GetTextLength(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    ScriptSetLastError(L, edit != nullptr ? 0 : kErrorObjectNotFound);
    // A missing control gives -1, since 0 is the proper length of an empty text.
    lua_pushnumber(L, edit != nullptr ? edit->GetTextLength() : -1);
    return 1;
}

// The copy is limited to the line's length; the buffer holds that, the
// terminator and at least the four bytes that carry the limit in.
int richtext_GetLine(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int line = ScriptToInt(L, 2);
    const CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    const int count = edit->GetLineCount();
    // With 10 lines, -1 gives index 9, 1 gives index 0, and 0 gives -1, which is refused below.
    // The sum is done in long long so that the lowest int does not overflow.
    const long long index = (line == -1 ? static_cast<long long>(count) : line) - 1;
    if (index < 0 || index >= count)
        return ObjectTextResult(L, kErrorNoSuchLine, CString());
    // LineLength takes a character position and not a line number, hence the LineIndex call. The
    // cap is the largest value that fits the WORD which carries the limit.
    const int length = std::min(edit->LineLength(edit->LineIndex(static_cast<int>(index))), 0xFFFF);
    // A line of 10 characters gets 11 bytes and an empty line gets 4.
    std::vector<char> buffer(static_cast<size_t>(std::max(length + 1, 4)), '\0');
    const WORD limit = static_cast<WORD>(length);
    // The control reads the limit from the first bytes of the buffer and then overwrites them with
    // the text. Copying the bytes avoids writing to a char buffer through a WORD pointer.
    std::memcpy(buffer.data(), &limit, sizeof(limit));
    // Kept between 0 and length whatever the control returns, as it becomes the length of the
    // string built from the buffer.
    const int copied = std::max(0, std::min(edit->GetLine(static_cast<int>(index), buffer.data()), length));
    const CString text(buffer.data(), copied);
    // When fewer characters came back than the line holds, the script still gets them, together
    // with code 4301.
    return ObjectTextResult(L, copied == length ? 0 : kErrorShortLine, text);
}

int richtext_FindText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckString(L, 2);
    // Takes 1 off positive positions alone: 5 becomes 4, while 0 stays 0 and -1 keeps its meaning
    // of the end of the text.
    auto zeroBased = [](long value) { return value > 0 ? value - 1 : value; };
    long start = zeroBased(ScriptOptInt(L, 3, 0));
    const long end = zeroBased(ScriptOptInt(L, 4, -1));
    const BOOL matchCase = ScriptOptBoolean(L, 5, FALSE);
    const BOOL wholeWord = ScriptOptBoolean(L, 6, FALSE);
    // The order of the two positions sets the direction: 10 to 3 searches backwards, 3 to 10 and 3
    // to -1 forwards. A start of -1 searches backwards from the end of the text.
    const BOOL forward = start != -1 && (end == -1 || end >= start);
    CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    // Has to follow the choice of direction, which still needs to see the -1.
    if (start == -1)
        start = edit->GetTextLength();
    FINDTEXTEXA find = {};
    find.chrg.cpMin = start;
    find.chrg.cpMax = end;
    // Points into text, which lives until the function returns and so outlasts the search.
    find.lpstrText = text.GetString();
    const DWORD flags = (forward ? FR_DOWN : 0) | (wholeWord ? FR_WHOLEWORD : 0) | (matchCase ? FR_MATCHCASE : 0);
    // No match is nil with code 0; nil with an error code means that there was no control.
    if (edit->FindText(flags, find) == -1)
        return ObjectNilResult(L, 0);
    // Uses chrgText, the range the control filled in for the match, and not chrg, the range that
    // was searched.
    return RangeResult(L, find.chrgText.cpMin, find.chrgText.cpMax);
}

// --- Selection and scrolling.

int richtext_SetSelection(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int start = ScriptToInt(L, 2);
    const int end = ScriptToInt(L, 3);
    CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The call moves the keyboard focus to the control as well as selecting.
    edit->SetFocus();
    // An end of -1 reaches the control unchanged, where it stands for the end of the text: 1 and
    // -1 become 0 and -1, which selects everything. ControlPosition would have turned it into -2.
    edit->SetSel(ControlPosition(start), end == -1 ? -1 : ControlPosition(end));
    return ObjectNoResult(L, 0);
}

int richtext_GetSelection(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    CHARRANGE range = {0, 0};
    edit->GetSel(range);
    // With nothing selected, Start and End are equal; a caret before the first character gives 1
    // and 1.
    return RangeResult(L, range.cpMin, range.cpMax);
}

int richtext_ScrollLines(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int lines = ScriptToInt(L, 2);
    CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The count is relative to the present position, and the 0 leaves the horizontal position
    // alone.
    edit->LineScroll(lines, 0);
    return ObjectNoResult(L, 0);
}

// The line becomes the first visible one as far as the control scrolls;
// -1 stands for the line before the last.
int richtext_ScrollToLine(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const long long line = ScriptToInt(L, 2);
    CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    const long long first = edit->GetFirstVisibleLine();
    const long long count = edit->GetLineCount();
    const long long by = line == -1 ? count - first - 2 : line - first - 1;
    // The distance is worked out in long long and cut to the int range here, so an extreme line
    // number cannot wrap round and scroll the wrong way.
    edit->LineScroll(static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(by, INT_MAX))), 0);
    return ObjectNoResult(L, 0);
}

// --- Files.

int richtext_LoadFromFile(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString path = ScriptCheckPath(L, 2);
    CQuorvelaRichTextObject* richText = FindRichText(L, name);
    // The object does the loading, but a live control is still required, so unlike SetText this
    // does not work on a stored document alone.
    if (richText == nullptr || richText->GetLiveControl() == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Tells a missing file, code 1000, from one that exists but cannot be opened, code 4302. A
    // folder passes this test and then fails in CreateFileA.
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return ObjectNoResult(L, kErrorFileMissing);
    // Others may go on reading and writing the file while it is loaded.
    const HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ObjectNoResult(L, kErrorCannotOpen);
    // The handle is opened and closed here, so LoadDocument must leave it open.
    richText->LoadDocument(file);
    ::CloseHandle(file);
    return ObjectNoResult(L, 0);
}

int richtext_SaveToFile(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString path = ScriptCheckPath(L, 2);
    // Looked up before the file is touched: CREATE_ALWAYS empties an existing file, which must not
    // happen when there is no control to save from.
    CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Sharing is 0, so nobody else can open the file until it is closed below.
    const HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ObjectNoResult(L, kErrorCannotCreate);
    edit->StreamOutToFile(file);
    ::CloseHandle(file);
    return ObjectNoResult(L, 0);
}

// --- Formats. The control is always the RichEdit20A class of RICHED20.DLL,
// which takes the extended records whichever library start-up preferred.

// A number's low 32 bits, as the format members keep them.
uint32_t LowBits(lua_State* L, int nValue)
{
    // Negative numbers survive this: -20 becomes 0xFFFFFFEC, and the cast to a signed member in
    // the key's write function turns it back into -20.
    return PropertyColorValue(L, nValue);
}

// One format key: its mask bit, and for a yes-or-no key its effect bit, or
// the member it reads and writes.
template <typename Record>
struct FormatKey
{
    // The key name in the script's table, both when reading and when setting.
    LPCSTR pszName;
    // When reading, a bit the control returned means that the attribute is the same over the
    // selection. When setting, it tells the control to apply the attribute.
    DWORD dwMask;
    // Stays 0 for number keys, and for FaceName, Bulleted and Tabs, which have code of their own.
    DWORD dwEffect;                                    // yes-or-no keys
    // Null for yes-or-no keys and for the three special ones, so a null here does not by itself
    // prove that there is an effect bit.
    double (*pfnRead)(const Record& record);           // number keys
    void (*pfnWrite)(Record& record, uint32_t value);  // number keys
};

// Builds a number key from a member's name. The lambdas capture nothing and so convert to the
// plain function pointers of FormatKey. The write casts to the member's type, so a value too large
// loses its upper bits: 300 stored in a BYTE becomes 44.
#define QZ_NUMBER_KEY(Record, name, mask, member, type)                               \
    {                                                                                 \
        name, mask, 0, [](const Record& r) { return static_cast<double>(r.member); }, \
            [](Record& r, uint32_t value) { r.member = static_cast<type>(value); }    \
    }

// SubScript and SuperScript share a mask of both bits, since a character cannot be both; setting
// one to true therefore clears the other. AutoColor goes with TextColor, and AutoBackColor with
// BackColor, in the same mask bit, so when reading the two keys of a pair appear or stay out
// together.
const FormatKey<CHARFORMAT2A> kCharKeys[] = {
    {"AllCaps", CFM_ALLCAPS, CFE_ALLCAPS, nullptr, nullptr},
    {"AutoBackColor", CFM_BACKCOLOR, CFE_AUTOBACKCOLOR, nullptr, nullptr},
    {"AutoColor", CFM_COLOR, CFE_AUTOCOLOR, nullptr, nullptr},
    {"Bold", CFM_BOLD, CFE_BOLD, nullptr, nullptr},
    {"Disabled", CFM_DISABLED, CFE_DISABLED, nullptr, nullptr},
    {"Emboss", CFM_EMBOSS, CFE_EMBOSS, nullptr, nullptr},
    {"Hidden", CFM_HIDDEN, CFE_HIDDEN, nullptr, nullptr},
    {"Imprint", CFM_IMPRINT, CFE_IMPRINT, nullptr, nullptr},
    {"Italic", CFM_ITALIC, CFE_ITALIC, nullptr, nullptr},
    {"Link", CFM_LINK, CFE_LINK, nullptr, nullptr},
    {"Outline", CFM_OUTLINE, CFE_OUTLINE, nullptr, nullptr},
    {"Protected", CFM_PROTECTED, CFE_PROTECTED, nullptr, nullptr},
    {"Revised", CFM_REVISED, CFE_REVISED, nullptr, nullptr},
    {"Shadow", CFM_SHADOW, CFE_SHADOW, nullptr, nullptr},
    {"SmallCaps", CFM_SMALLCAPS, CFE_SMALLCAPS, nullptr, nullptr},
    {"StrikeOut", CFM_STRIKEOUT, CFE_STRIKEOUT, nullptr, nullptr},
    {"SubScript", CFM_SUBSCRIPT | CFM_SUPERSCRIPT, CFE_SUBSCRIPT, nullptr, nullptr},
    {"SuperScript", CFM_SUBSCRIPT | CFM_SUPERSCRIPT, CFE_SUPERSCRIPT, nullptr, nullptr},
    {"Underline", CFM_UNDERLINE, CFE_UNDERLINE, nullptr, nullptr},
    QZ_NUMBER_KEY(CHARFORMAT2A, "Height", CFM_SIZE, yHeight, LONG),
    QZ_NUMBER_KEY(CHARFORMAT2A, "YOffset", CFM_OFFSET, yOffset, LONG),
    QZ_NUMBER_KEY(CHARFORMAT2A, "TextColor", CFM_COLOR, crTextColor, COLORREF),
    QZ_NUMBER_KEY(CHARFORMAT2A, "CharacterSet", CFM_CHARSET, bCharSet, BYTE),
    QZ_NUMBER_KEY(CHARFORMAT2A, "PitchAndFamily", CFM_CHARSET, bPitchAndFamily, BYTE),
    {"FaceName", CFM_FACE, 0, nullptr, nullptr},
    QZ_NUMBER_KEY(CHARFORMAT2A, "Weight", CFM_WEIGHT, wWeight, WORD),
    QZ_NUMBER_KEY(CHARFORMAT2A, "Spacing", CFM_SPACING, sSpacing, SHORT),
    QZ_NUMBER_KEY(CHARFORMAT2A, "BackColor", CFM_BACKCOLOR, crBackColor, COLORREF),
    QZ_NUMBER_KEY(CHARFORMAT2A, "LCID", CFM_LCID, lcid, LCID),
    QZ_NUMBER_KEY(CHARFORMAT2A, "Kerning", CFM_KERNING, wKerning, WORD),
    QZ_NUMBER_KEY(CHARFORMAT2A, "Style", CFM_STYLE, sStyle, SHORT),
    QZ_NUMBER_KEY(CHARFORMAT2A, "UnderlineType", CFM_UNDERLINETYPE, bUnderlineType, BYTE),
    QZ_NUMBER_KEY(CHARFORMAT2A, "Animation", CFM_ANIMATION, bAnimation, BYTE),
    QZ_NUMBER_KEY(CHARFORMAT2A, "RevAuthor", CFM_REVAUTHOR, bRevAuthor, BYTE),
};

// Some keys share a mask bit: the two for line spacing, and the three for borders. Giving one of
// them puts the whole group into the mask. Bulleted and Tabs have no functions here, and
// PushParaValue and ReadParaValue know them by their mask.
const FormatKey<PARAFORMAT2> kParaKeys[] = {
    {"Bulleted", PFM_NUMBERING, 0, nullptr, nullptr},
    QZ_NUMBER_KEY(PARAFORMAT2, "StartIndent", PFM_STARTINDENT, dxStartIndent, LONG),
    QZ_NUMBER_KEY(PARAFORMAT2, "RightIndent", PFM_RIGHTINDENT, dxRightIndent, LONG),
    QZ_NUMBER_KEY(PARAFORMAT2, "Offset", PFM_OFFSET, dxOffset, LONG),
    QZ_NUMBER_KEY(PARAFORMAT2, "Alignment", PFM_ALIGNMENT, wAlignment, WORD),
    {"Tabs", PFM_TABSTOPS, 0, nullptr, nullptr},
    QZ_NUMBER_KEY(PARAFORMAT2, "SpaceBefore", PFM_SPACEBEFORE, dySpaceBefore, LONG),
    QZ_NUMBER_KEY(PARAFORMAT2, "SpaceAfter", PFM_SPACEAFTER, dySpaceAfter, LONG),
    QZ_NUMBER_KEY(PARAFORMAT2, "LineSpacing", PFM_LINESPACING, dyLineSpacing, LONG),
    QZ_NUMBER_KEY(PARAFORMAT2, "LineSpacingRule", PFM_LINESPACING, bLineSpacingRule, BYTE),
    QZ_NUMBER_KEY(PARAFORMAT2, "BorderSpace", PFM_BORDER, wBorderSpace, WORD),
    QZ_NUMBER_KEY(PARAFORMAT2, "BorderWidth", PFM_BORDER, wBorderWidth, WORD),
    QZ_NUMBER_KEY(PARAFORMAT2, "Borders", PFM_BORDER, wBorders, WORD),
};

#undef QZ_NUMBER_KEY

// A read record's member as a script number: colours, the locale and the
// other unsigned members stay unsigned, signed ones keep their sign.
template <typename Record>
void PushFormatValue(lua_State* L, const FormatKey<Record>& key, const Record& record, DWORD dwEffects)
{
    if (key.pfnRead != nullptr)
        lua_pushnumber(L, key.pfnRead(record));
    else
        lua_pushboolean(L, (dwEffects & key.dwEffect) != 0);
}

void PushCharValue(lua_State* L, const FormatKey<CHARFORMAT2A>& key, const CHARFORMAT2A& format)
{
    // Has to be caught by name first. The key has no read function and no effect bit, so the
    // general path would push false for it.
    if (std::strcmp(key.pszName, "FaceName") == 0)
        lua_pushstring(L, format.szFaceName);
    else
        PushFormatValue(L, key, format, format.dwEffects);
}

void PushParaValue(lua_State* L, const FormatKey<PARAFORMAT2>& key, const PARAFORMAT2& format)
{
    if (key.dwMask == PFM_NUMBERING) {
        // Any kind of numbering reads as true, not just bullets, while setting true always writes
        // the bullet kind.
        lua_pushboolean(L, format.wNumbering != 0);
    } else if (key.dwMask == PFM_TABSTOPS) {
        // The count comes from the control as a signed number, so it is held between 0 and 32
        // before it is used as a size and a loop limit.
        const int count = std::max(0, std::min<int>(format.cTabCount, kMaxTabs));
        lua_createtable(L, count, 0);
        for (int i = 0; i < count; ++i) {
            lua_pushnumber(L, format.rgxTabs[i]);
            // Takes the number off the stack and stores it from index 1 on, as Lua arrays start
            // there.
            lua_rawseti(L, -2, i + 1);
        }
    } else {
        // The keys left over all have a read function, so the 0 for the effects is not looked at.
        PushFormatValue(L, key, format, 0);
    }
}

// The value on top of the stack into the record when it has the key's
// type; FALSE when the key is left out.
BOOL ReadCharValue(lua_State* L, const FormatKey<CHARFORMAT2A>& key, CHARFORMAT2A& format)
{
    const int type = lua_type(L, -1);
    if (std::strcmp(key.pszName, "FaceName") == 0) {
        // True for numbers as well, which lua_tostring then turns into text. That changes the copy
        // on the stack and not the script's table.
        if (!lua_isstring(L, -1))
            return FALSE;
        // The face field holds 31 characters and the terminator.
        std::strncpy(format.szFaceName, lua_tostring(L, -1), sizeof(format.szFaceName) - 1);
    } else if (key.pfnWrite == nullptr && type == LUA_TBOOLEAN) {
        // A false leaves the effect bit clear but still counts as read. The mask bit is then set
        // without the effect, which makes the control switch the attribute off.
        if (lua_toboolean(L, -1))
            format.dwEffects |= key.dwEffect;
    } else if (key.pfnWrite != nullptr && type == LUA_TNUMBER) {
        key.pfnWrite(format, LowBits(L, -1));
    } else {
        // Also the way out for a key the table does not have, since nil matches none of the types
        // above.
        return FALSE;
    }
    return TRUE;
}

// Tab stops from entry 1 on while they are numbers, at most 32.
void ReadTabs(lua_State* L, int nTable, PARAFORMAT2& format)
{
    // The table's own entries are read without metamethods. {720, 1440, "x", 2880} gives two
    // stops, as the first entry that is not a number ends the list. An empty table gives none, and
    // as the key is still masked, this clears the stops.
    format.cTabCount = 0;
    while (format.cTabCount < kMaxTabs) {
        lua_rawgeti(L, nTable, format.cTabCount + 1);
        const bool number = lua_type(L, -1) == LUA_TNUMBER;
        if (number)
            format.rgxTabs[format.cTabCount++] = static_cast<LONG>(LowBits(L, -1));
        // Popped before the loop can end, so the stack is level on both ways out.
        lua_pop(L, 1);
        if (!number)
            break;
    }
}

BOOL ReadParaValue(lua_State* L, const FormatKey<PARAFORMAT2>& key, PARAFORMAT2& format)
{
    const int type = lua_type(L, -1);
    // The type is part of each test, so a value of the wrong type falls through to FALSE and its
    // attribute stays unmasked. ReadTabs gets the table's absolute index, because it pushes
    // entries and -1 would then no longer mean the table.
    if (key.dwMask == PFM_NUMBERING && type == LUA_TBOOLEAN)
        format.wNumbering = lua_toboolean(L, -1) ? PFN_BULLET : 0;
    else if (key.dwMask == PFM_TABSTOPS && type == LUA_TTABLE)
        ReadTabs(L, lua_gettop(L), format);
    else if (key.pfnWrite != nullptr && type == LUA_TNUMBER)
        key.pfnWrite(format, LowBits(L, -1));
    else
        return FALSE;
    return TRUE;
}

// What differs between the character and the paragraph format: the keys,
// how a value is pushed and read, and the control's messages.
template <typename Record>
struct FormatKind
{
    const FormatKey<Record>* pKeys;
    size_t nKeys;
    void (*pfnPush)(lua_State* L, const FormatKey<Record>& key, const Record& format);
    BOOL (*pfnRead)(lua_State* L, const FormatKey<Record>& key, Record& format);
    // Returns the mask of the attributes that GetFormat may treat as valid.
    DWORD (*pfnGet)(const CQZRichEditCtrl& edit, Record& format);
    // Gets the Lua state as well, so that a kind can read arguments beyond the table.
    BOOL (*pfnSet)(lua_State* L, CQZRichEditCtrl& edit, Record& format);
    // The code SetFormat reports when pfnSet returns FALSE.
    int nRefused;
};

// The format as a table; with valid only, nil for no common attribute at
// all and no key for an attribute that varies.
template <typename Record>
int GetFormat(lua_State* L, const FormatKind<Record>& kind)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL validOnly = ScriptOptBoolean(L, 2, TRUE);
    const CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    Record format = {};
    // The control tells the versions of these records apart by their size, so this must be set
    // before the record is handed over.
    format.cbSize = sizeof(format);
    const DWORD mask = kind.pfnGet(*edit, format);
    // Nothing in common is an answer and not an error, hence nil with code 0. With validOnly false
    // the table is built even then.
    if (mask == 0 && validOnly)
        return ObjectNilResult(L, 0);
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 0);
    for (size_t i = 0; i < kind.nKeys; ++i) {
        const FormatKey<Record>& key = kind.pKeys[i];
        // For a selection that is partly bold, the control leaves CFM_BOLD out of the mask and the
        // table has no Bold key, so the script can tell "varies" from false.
        if (validOnly && (mask & key.dwMask) == 0)
            continue;
        kind.pfnPush(L, key, format);
        // Takes the pushed value off the stack, so every push function has to leave exactly one.
        lua_setfield(L, -2, key.pszName);
    }
    return 1;
}

// Only the keys the table gives with the right type go into the mask.
template <typename Record>
int SetFormat(lua_State* L, const FormatKind<Record>& kind)
{
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    CQZRichEditCtrl* edit = FindLiveEdit(L, name);
    if (edit == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Starts zeroed, so yes-or-no keys need set bits for true alone, and the face name that is
    // copied in keeps its terminator.
    Record format = {};
    format.cbSize = sizeof(format);
    for (size_t i = 0; i < kind.nKeys; ++i) {
        const FormatKey<Record>& key = kind.pKeys[i];
        // A key that is not in the table pushes nil, which the read function turns down. {Bold =
        // true, Height = "x"} therefore masks Bold alone when the text is not taken for a number
        // key.
        lua_getfield(L, 2, key.pszName);
        if (kind.pfnRead(L, key, format))
            format.dwMask |= key.dwMask;
        lua_pop(L, 1);
    }
    // Sent once with everything gathered, so the control accepts or refuses the whole record, and
    // one code covers it.
    return ObjectNoResult(L, kind.pfnSet(L, *edit, format) ? 0 : kind.nRefused);
}

// The third argument of SetSelectionFormat, true, extends the selection to
// whole words.
const FormatKind<CHARFORMAT2A> kCharFormat = {
    kCharKeys,
    std::size(kCharKeys),
    PushCharValue,
    ReadCharValue,
    [](const CQZRichEditCtrl& edit, CHARFORMAT2A& format) { return edit.GetSelectionCharFormat(format); },
    [](lua_State* L, CQZRichEditCtrl& edit, CHARFORMAT2A& format) {
        // Tests for a real boolean, so 1 or a text in third place does not widen the selection.
        const BOOL word = lua_type(L, 3) == LUA_TBOOLEAN && lua_toboolean(L, 3);
        return edit.SetCharFormat(word ? (SCF_SELECTION | SCF_WORD) : SCF_SELECTION, format);
    },
    kErrorCharFormatRefused};

// Paragraph formats take no third argument, so the setter leaves the Lua state unused.
const FormatKind<PARAFORMAT2> kParaFormat = {
    kParaKeys,
    std::size(kParaKeys),
    PushParaValue,
    ReadParaValue,
    [](const CQZRichEditCtrl& edit, PARAFORMAT2& format) { return edit.GetParaFormat(format); },
    [](lua_State*, CQZRichEditCtrl& edit, PARAFORMAT2& format) { return edit.SetParaFormat(format); },
    kErrorParaFormatRefused};

int richtext_GetSelectionFormat(lua_State* L)
{
    return GetFormat(L, kCharFormat);
}

int richtext_SetSelectionFormat(lua_State* L)
{
    return SetFormat(L, kCharFormat);
}

int richtext_GetParagraphFormat(lua_State* L)
{
    return GetFormat(L, kParaFormat);
}

int richtext_SetParagraphFormat(lua_State* L)
{
    return SetFormat(L, kParaFormat);
}

// --- Properties.

CQuorvelaRichTextObject& RichText(const PropertyTarget& target)
{
    return static_cast<CQuorvelaRichTextObject&>(*target.pObject);
}

void PushText(lua_State* L, const PropertyTarget& t)
{
    ScriptPushText(L, RichText(t).GetObjectText());
}
void PushRawRTF(lua_State* L, const PropertyTarget& t)
{
    CQZRichEditCtrl* edit = RichText(t).GetLiveControl();
    // The same choice as in richtext_GetText: what the control holds now, or the stored RTF if
    // there is none.
    ScriptPushText(L, edit != nullptr ? edit->GetRTF() : RichText(t).m_strRTFText);
}

void ApplyRawRTF(lua_State* L, int nValue, PropertyApplication& app)
{
    // Tells ApplyText, which runs later in the same lookup, that the document has already been
    // given.
    app.nKindMarks |= kMarkRawRTF;
    size_t length = 0;
    const char* text = lua_tolstring(L, nValue, &length);
    RichText(app.target).SetDocument(CString(text, static_cast<int>(length)), TRUE);
}

// Without a window the plain text is stored, so the next control shows it.
void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    // With RawRTF and Text in one table, Text is dropped. This relies on RawRTF standing first in
    // kApplyKeys.
    if ((app.nKindMarks & kMarkRawRTF) != 0)
        return;
    size_t length = 0;
    const char* text = lua_tolstring(L, nValue, &length);
    RichText(app.target).SetDocument(CString(text, static_cast<int>(length)), FALSE);
}

// Read only switches a live control at once; only a control still to be
// made takes it from the stored value.
void ApplyReadOnly(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaRichTextObject& richText = RichText(app.target);
    // Stored in either case, so that a control made later starts with the same setting. No mark
    // for remaking is needed, as the live control takes the change.
    richText.m_bReadOnly = lua_toboolean(L, nValue) ? 1 : 0;
    if (CQZRichEditCtrl* edit = richText.GetLiveControl())
        edit->SetReadOnly(richText.m_bReadOnly);
}

typedef CQuorvelaRichTextObject R;

const PropertyKey kKeyText = {"Text", LUA_TSTRING, PushText, ApplyText};
const PropertyKey kKeyRawRTF = {"RawRTF", LUA_TSTRING, PushRawRTF, ApplyRawRTF};

// GetProperties sets the keys in this order.
constexpr auto kReadKeys =
    JoinKeys(&kKeyText, &kKeyRawRTF, &kKeyRichTextVScrollbar, &kKeyRichTextHScrollbar, &kKeyRichTextTransparent,
             &kKeyRichTextBackgroundColor, &kKeyRichTextBorder, &kKeyRichTextReadOrder, &kKeyRichTextReadOnly,
             &kKeyRichTextAutoDetectURL, kHeadKeys, &kKeyRichTextShowContextMenu, kAnchorKeys, &kKeyWindowHandle);

// SetProperties looks them up in this order: RawRTF before Text, which it
// overrides.
constexpr auto kApplyKeys = JoinKeys(
    &kKeyRawRTF, &kKeyText, &kKeyRichTextVScrollbar, &kKeyRichTextHScrollbar, &kKeyRichTextTransparent,
    &kKeyRichTextBackgroundColor, &kKeyRichTextBorder, &kKeyRichTextReadOrder, &kKeyRichTextReadOnly,
    &kKeyRichTextAutoDetectURL, kStateKeys, kRectKeys, &kKeyTooltipText, &kKeyRichTextShowContextMenu, kAnchorKeys);

// Used for reading alone, hence the empty finishing step; applying runs through kRichTextApplyKeys
// and FinishRichText.
const PropertyKind kRichTextRead = {RichTextPropertyTarget, MakePropertyKeyList(kReadKeys), FinishNothing};
// Leaves out ObjectName and WindowHandle, which the read list has, so a script can read these two
// but a table that gives them changes nothing.
const PropertyKeyList kRichTextApplyKeys = MakePropertyKeyList(kApplyKeys);

// RDW_UPDATENOW paints before the call returns, so the old place is already repainted when the
// control is moved or destroyed.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
const UINT kActiveWindowRedrawFlags =
    RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW;

// After the table: the anchor reference; the old place of a moved or
// resized text, whatever the redraw switch; then the control goes when a
// setting it takes only at its creation changed (the next paint makes a
// new one), or follows a new rectangle; last the new place, in the page
// and in the active window with everything on it.
void FinishRichText(const PropertyApplication& app, BOOL bRedraw)
{
    CQuorvelaRichTextObject& richText = RichText(app.target);
    // Kept in a variable because three later steps depend on it.
    const BOOL bReshaped = app.RectChanged();
    if (bReshaped) {
        richText.SaveAnchorReference();
        RedrawActiveWindow(&app.rcBefore, nullptr, kRedrawFlags);
    }
    // Either the control goes or it is moved, not both: one that is made again gets the object's
    // new rectangle anyway.
    if ((app.nKindMarks & kMarkRecreate) != 0)
        richText.DestroyControl();
    else if (CQZRichEditCtrl* edit = richText.GetLiveControl(); edit != nullptr && bReshaped)
        edit->MoveWindow(&richText.m_rcRect, TRUE);
    // With redrawing off, a change that keeps the rectangle stops here, and a control that was
    // destroyed stays away until something else causes a paint.
    if (!bRedraw && !bReshaped)
        return;
    RedrawActiveWindow(&richText.m_rcRect, nullptr, kRedrawFlags);
    // Without an active window or frame there is no handle to redraw, and this step is left out.
    if (const HWND hActive = GetActiveWindowOrFrameHandle())
        ::RedrawWindow(hActive, &richText.m_rcRect, nullptr, kActiveWindowRedrawFlags);
}

int richtext_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kRichText, kRichTextRead);
}

// The key lookup of the frame, with the kind's own redraw.
int richtext_SetProperties(lua_State* L)
{
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    const BOOL redraw = IsRedrawEnabled(RuntimeDocOf(L));
    CQuorvelaRichTextObject* richText = FindRichText(L, name);
    if (richText == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Made before the lookup because it carries the old rectangle, the marks and the code from the
    // keys on to FinishRichText.
    PropertyApplication app(RichTextPropertyTarget(*richText));
    LookUpProperties(L, 2, kRichTextApplyKeys, app);
    // Runs whatever code the keys left, so the settings that were stored are always shown.
    FinishRichText(app, redraw);
    return ObjectNoResult(L, app.nCode);
}

// The null pair marks the end for the registration, so it has to stay last.
const luaL_Reg kRichTextFunctions[] = {{"CanPaste", richtext_CanPaste},
                                       {"CanUndo", richtext_CanUndo},
                                       {"Copy", richtext_Copy},
                                       {"Cut", richtext_Cut},
                                       {"Delete", richtext_Delete},
                                       {"EmptyUndoBuffer", richtext_EmptyUndoBuffer},
                                       {"FindText", richtext_FindText},
                                       {"GetLine", richtext_GetLine},
                                       {"GetParagraphFormat", richtext_GetParagraphFormat},
                                       {"GetProperties", richtext_GetProperties},
                                       {"GetSelection", richtext_GetSelection},
                                       {"GetSelectionFormat", richtext_GetSelectionFormat},
                                       {"GetText", richtext_GetText},
                                       {"GetTextLength", richtext_GetTextLength},
                                       {"LoadFromFile", richtext_LoadFromFile},
                                       {"Paste", richtext_Paste},
                                       {"SaveToFile", richtext_SaveToFile},
                                       {"ScrollLines", richtext_ScrollLines},
                                       {"ScrollToLine", richtext_ScrollToLine},
                                       {"SetParagraphFormat", richtext_SetParagraphFormat},
                                       {"SetProperties", richtext_SetProperties},
                                       {"SetSelection", richtext_SetSelection},
                                       {"SetSelectionFormat", richtext_SetSelectionFormat},
                                       {"SetText", richtext_SetText},
                                       {"Undo", richtext_Undo},
                                       {nullptr, nullptr}};

}  // namespace

// A key with the Recreates mark changes the stored field, and FinishRichText then destroys the
// control so that the next one is built with the new value. ReadOnly and ShowContextMenu go
// without the mark, so changing them keeps the control.
const PropertyKey kKeyRichTextVScrollbar = FieldKey<&R::m_bVScrollbar, Boolean, Recreates>("VScrollbar");
const PropertyKey kKeyRichTextHScrollbar = FieldKey<&R::m_bHScrollbar, Boolean, Recreates>("HScrollbar");
const PropertyKey kKeyRichTextTransparent =
    FieldKey<&R::m_bTransparent, NumberedFlag<Boolean>, Recreates>("Transparent");
const PropertyKey kKeyRichTextBackgroundColor = FieldKey<&R::m_crBackground, Colour, Recreates>("BackgroundColor");
// Takes 0 to 2, while ReadOrder below is read as a plain integer without a range.
const PropertyKey kKeyRichTextBorder = FieldKey<&R::m_nBorder, Range<0, 2>, Recreates>("Border");
const PropertyKey kKeyRichTextReadOrder = FieldKey<&R::m_nReadingOrder, Integer, Recreates>("ReadOrder");
const PropertyKey kKeyRichTextReadOnly = {"ReadOnly", LUA_TBOOLEAN, PushField<&R::m_bReadOnly, Boolean>, ApplyReadOnly};
const PropertyKey kKeyRichTextAutoDetectURL = FieldKey<&R::m_bDetectLinks, Boolean, Recreates>("AutoDetectURL");
const PropertyKey kKeyRichTextShowContextMenu = FieldKey<&R::m_bShowContextMenu, Boolean>("ShowContextMenu");

PropertyTarget RichTextPropertyTarget(CQuorvelaBaseObject& object)
{
    // Just the object is set: neither key list of this kind has sound, pointer, font or colour
    // group keys that would need further pointers.
    PropertyTarget target;
    target.pObject = &object;
    return target;
}

void RegisterRichTextLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "RichText", kRichTextFunctions, kRichText,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
