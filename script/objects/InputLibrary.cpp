// The script library Input.
#include "script/objects/InputLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/RecreatingKeys.h"
#include "ui/edit/CQVSEditField.h"

#include <lua.hpp>

#include <climits>

namespace {

// Lets scripts drive text input fields, each made up of a stored object and an edit control that
// may or may not exist at the moment. Editing, scrolling and selection go to the control as window
// messages and do nothing, without an error, while there is no window. Text and properties are
// stored in the object first, so they hold without a control too. SetProperties walks the keys,
// which leave marks, and then applies the text, moves, redraws or re-creates the control as the
// marks ask.
const ObjectLibrary kInput = {CQuorvelaBaseObject::typeInput, nullptr, TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// What the kind's keys leave for after the walk.
enum InputMark { markRecreate = kMarkRecreate, markReapplyText = 2, markBackground = 4 };

// A number taken as 1 unless it is 0.
struct NotZero : Integer
{
    // Hides the Store of Integer, while the rest of that rule is inherited. -3 is stored as 1 and
    // 0 as 0; no number is refused, hence the constant true.
    static bool Store(lua_State* L, int nValue, int& field)
    {
        field = ScriptToInt(L, nValue) != 0 ? 1 : 0;
        return true;
    }
};

// Texts are applied again to a live field after the walk; the background
// colour reaches the field at once, the redraw after the walk follows.
using ReappliesText = KindMark<markReapplyText>;
typedef CQuorvelaEditFieldObject F;
// Not exported by the header, unlike the other keys of the kind, so it stays in this namespace.
const PropertyKey kKeyReadOrder = FieldKey<&F::m_nReadOrder, NotZero, Recreates>("ReadOrder");

constexpr auto kInputKeys =
    JoinKeys(&kKeyInputText, kRecreatingFontKeys, &kKeyInputFontColor, &kKeyInputMultiline, &kKeyInputVScrollbar,
             &kKeyInputHScrollbar, &kKeyInputStyle, &kKeyInputMaskText, &kKeyInputPlaceholder, &kKeyInputMaskReturnMode,
             &kKeyInputBorder, &kKeyReadOrder, &kKeyInputBackgroundColor, &kKeyInputReadOnly, &kKeyInputAlignment,
             kHeadKeys, kAnchorKeys, &kKeyWindowHandle);

// The finishing step is empty because input_SetProperties does that work itself: it needs the
// redraw flag, which a finishing step is not given. The kind still supplies the keys for both
// directions.
const PropertyKind kInputKind = {InputPropertyTarget, MakePropertyKeyList(kInputKeys), FinishNothing};

CQuorvelaEditFieldObject* FindInput(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaEditFieldObject*>(ObjectFind(L, kInput, pszName, FALSE));
}

// The field while its window exists.
CQVSEditField* LiveField(const CQuorvelaEditFieldObject& input)
{
    // The object can hold a field whose window is already gone, so the pointer alone proves
    // nothing. GetSafeHwnd gives null when no window is attached, and IsWindow refuses null. The
    // result holds only until code runs that may destroy the window.
    CQVSEditField* pField = input.GetField();
    return pField != nullptr && ::IsWindow(pField->GetSafeHwnd()) ? pField : nullptr;
}

// Sends a message to the live field of the named object; 1100 when missing.
int SendToField(lua_State* L, UINT nMessage, WPARAM wParam = 0)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // A field without a window is no error: nothing is sent and the script still gets 0. Only a
    // missing object is reported.
    CQVSEditField* pField = LiveField(*input);
    if (pField != nullptr)
        pField->SendMessage(nMessage, wParam, 0);
    return ObjectNoResult(L, 0);
}

// The line argument of the scroll functions: present, nil counting as 0.
int LineArgument(lua_State* L)
{
    return lua_isnil(L, 2) ? 0 : ScriptToInt(L, 2);
}

int ZeroBased(int nPosition)
{
    // Turns a script's 1-based position into the control's 0-based one: 1 becomes 0 and 6 becomes
    // 5. INT_MIN is passed on unchanged because subtracting 1 from it would overflow.
    return nPosition == -1 || nPosition == INT_MIN ? nPosition : nPosition - 1;
}

void Redraw(const RECT& rect)
{
    RedrawActiveWindow(&rect, nullptr, kRedrawFlags);
}

int input_CanUndo(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    const CQVSEditField* pField = LiveField(*input);
    // Without a live window there is nothing to undo, so the answer is FALSE with code 0, which a
    // script can tell from a missing object by the code.
    return ObjectBooleanResult(L, 0, pField != nullptr && pField->SendMessage(EM_CANUNDO) != 0);
}

int input_Copy(lua_State* L)
{
    return SendToField(L, WM_COPY);
}

int input_Cut(lua_State* L)
{
    return SendToField(L, WM_CUT);
}

// As a press of the Delete key.
int input_Delete(lua_State* L)
{
    return SendToField(L, WM_KEYDOWN, VK_DELETE);
}

int input_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kInput, kInputKind);
}

// 1-based positions and line, read with the out-pointers so that no text
// length is cut to 16 bits.
int input_GetSelection(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    const CQVSEditField* pField = LiveField(*input);
    // The object exists but has no window to ask, so the result is nil with code 0. Scripts must
    // check for nil before they read the table.
    if (pField == nullptr)
        return ObjectNilResult(L, 0);
    int nStart = 0;
    int nEnd = 0;
    pField->GetSel(nStart, nEnd);
    // With -1 the control gives the line where the selection starts, or the caret's line when
    // nothing is selected.
    const LRESULT nLine = pField->SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(-1));
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 3);
    // The control counts from 0 and its end is the position after the last selected character.
    // With the first five characters selected it gives 0 and 5, and the script sees Start 1 and
    // End 6. Start equals End when nothing is selected. Adding in double keeps the largest int
    // from overflowing.
    lua_pushnumber(L, static_cast<double>(nStart) + 1);
    lua_setfield(L, -2, "Start");
    lua_pushnumber(L, static_cast<double>(nEnd) + 1);
    lua_setfield(L, -2, "End");
    lua_pushnumber(L, static_cast<double>(nLine) + 1);
    lua_setfield(L, -2, "LineNum");
    return 1;
}

// The stored text, which the field keeps current.
int input_Paste(lua_State* L)
{
    return SendToField(L, WM_PASTE);
}

int input_ScrollLines(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int lines = LineArgument(L);
    const CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQVSEditField* pField = LiveField(*input);
    if (pField != nullptr)
        pField->LineScroll(lines);
    return ObjectNoResult(L, 0);
}

// Line 1 brings the first line to the top; -1 the line before the last.
int input_ScrollToLine(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const long long line = LineArgument(L);
    const CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQVSEditField* pField = LiveField(*input);
    if (pField == nullptr)
        return ObjectNoResult(L, 0);
    const long long first = pField->SendMessage(EM_GETFIRSTVISIBLELINE);
    const long long count = pField->GetLineCount();
    const long long lines = line == -1 ? count - first - 2 : line - first - 1;
    // The 64-bit distance can leave the int range, for instance with INT_MIN as the line, so it is
    // limited before the cast.
    pField->LineScroll(static_cast<int>(lines < INT_MIN ? INT_MIN : (lines > INT_MAX ? INT_MAX : lines)));
    return ObjectNoResult(L, 0);
}

// The walk, then: the text again into a live field, the move, the redraw
// (forced by BackgroundColor) with the field re-created between the old
// and the new rectangle, the anchors.
int input_SetProperties(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    const BOOL redraw = IsRedrawEnabled(RuntimeDocOf(L));
    CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Must be built before the walk, since it keeps the rectangle from before the keys are
    // applied. The move test and the first redraw below rely on that.
    PropertyApplication app(InputPropertyTarget(*input));
    WalkProperties(L, 2, kInputKind.keys, app);
    if (app.nKindMarks & markReapplyText)
        input->ApplyTextToControl();
    const BOOL moved = app.RectChanged();
    if (moved && app.pDocument != nullptr) {
        // The stored rectangle includes the page origin, while the document is given a position
        // without it: left 130 with an origin of 10 becomes 120.
        const POINT origin = GetPageOrigin();
        SetObjectPos(app.pDocument, app.pDocument->FindObject(input->m_strObjectName, kInput.nType),
                     input->m_rcRect.left - origin.x, input->m_rcRect.top - origin.y, FALSE);
    }
    if (redraw || (app.nKindMarks & markBackground)) {
        if (moved)
            Redraw(app.rcBefore);
        // The redraw paints before it returns, so the old control has to be gone by then.
        // Destroying it after the second redraw would leave the new rectangle painted with the old
        // control in place.
        if (app.nKindMarks & markRecreate)
            input->DestroyControl();
        Redraw(input->m_rcRect);
    }
    if (moved)
        input->SaveAnchorReference();
    return ObjectNoResult(L, app.nCode);
}

// -1 passes as it is: start -1 removes the selection, end -1 is the end.
int input_SetSelection(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    // Both numbers are read before the lookup and the focus change, so the Lua stack is finished
    // with when focus events can run.
    const int start = ZeroBased(ScriptToInt(L, 2));
    const int end = ZeroBased(ScriptToInt(L, 3));
    const CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQVSEditField* pField = LiveField(*input);
    if (pField != nullptr) {
        // Setting the focus runs handlers at once, and they may destroy the field or replace it,
        // which is why it is fetched again and compared before use. The selection is posted and
        // not sent, so it takes effect when the message queue gets to it, and a GetSelection right
        // after this call can still see the old one.
        pField->SetFocus();
        // The field is still there unless its focus event let it go.
        if (LiveField(*input) == pField)
            pField->PostMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    return ObjectNoResult(L, 0);
}

int input_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaEditFieldObject* input = FindInput(L, name);
    if (input == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The object is updated first because ApplyTextToControl takes no argument and works from the
    // stored text. The text is thus kept even while the field has no window.
    input->m_strText = text;
    input->ApplyTextToControl();
    return ObjectNoResult(L, 0);
}

int input_Undo(lua_State* L)
{
    return SendToField(L, EM_UNDO);
}

const luaL_Reg kInputFunctions[] = {{"Copy", input_Copy},
                                    {"Cut", input_Cut},
                                    {"Delete", input_Delete},
                                    {"GetProperties", input_GetProperties},
                                    {"GetSelection", input_GetSelection},
                                    {"Paste", input_Paste},
                                    {"ScrollLines", input_ScrollLines},
                                    {"ScrollToLine", input_ScrollToLine},
                                    {"SetProperties", input_SetProperties},
                                    {"SetSelection", input_SetSelection},
                                    {"SetText", input_SetText},
                                    {"CanUndo", input_CanUndo},
                                    {"Undo", input_Undo},
                                    {nullptr, nullptr}};

}  // namespace

const PropertyKey kKeyInputText = FieldKey<&F::m_strText, String, ReappliesText>("Text");
const PropertyKey kKeyInputFontColor = FieldKey<&F::m_crText, Colour, Recreates>("FontColor");
// A Windows edit control takes its multiline style only at creation, so a change here needs a new
// control.
const PropertyKey kKeyInputMultiline = FieldKey<&F::m_nMultiline, Boolean, Recreates>("Multiline");
const PropertyKey kKeyInputVScrollbar = FieldKey<&F::m_bVScrollbar, Boolean, Recreates>("VScrollbar");
const PropertyKey kKeyInputHScrollbar = FieldKey<&F::m_bHScrollbar, Boolean, Recreates>("HScrollbar");
const PropertyKey kKeyInputStyle = FieldKey<&F::m_nInputStyle, Range<0, 2>, Recreates>("InputStyle");
const PropertyKey kKeyInputMaskText = FieldKey<&F::m_strMaskText, String, ReappliesText>("MaskText");
const PropertyKey kKeyInputPlaceholder = FieldKey<&F::m_strPlaceholder, String, ReappliesText>("Placeholder");
// Carries no mark: the new mode is stored, and the control is neither filled again nor re-created.
const PropertyKey kKeyInputMaskReturnMode = FieldKey<&F::m_nMaskReturnMode, Range<0, 1>>("MaskReturnMode");
const PropertyKey kKeyInputBorder = FieldKey<&F::m_nBorder, Range<0, 2>, Recreates>("Border");
const PropertyKey kKeyInputBackgroundColor =
    AccessorKey<&F::m_crBackground, &F::ApplyBackgroundColor, Colour, KindMark<markBackground>>("BackgroundColor");
const PropertyKey kKeyInputReadOnly = FieldKey<&F::m_bReadOnly, Boolean, Recreates>("ReadOnly");
const PropertyKey kKeyInputAlignment = FieldKey<&F::m_nAlignment, Range<0, 2>, Recreates>("Alignment");

PropertyTarget InputPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& input = static_cast<CQuorvelaEditFieldObject&>(object);
    PropertyTarget target;
    target.pObject = &input;
    // The font keys write through this pointer, so it must be set for as long as the key list
    // contains them.
    target.pFont = &input.m_font;
    return target;
}

void RegisterInputLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Input", kInputFunctions, kInput,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions, kObjectTextFunctions});
}
