// The script library Progress. Position, range and step live in the bar
// while it is shown and are sent to it as the progress-bar messages; the
// object keeps the design values the bar is made from, so a property change
// makes a new bar, back at the start of its stored range.
#include "script/objects/ProgressLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaProgressObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/RecreatingKeys.h"

#include <lua.hpp>

namespace {

// Serves scripts that control progress bars, each of which has two sets of values: the fields of
// the object and the state of its live control. The position, range and step functions work on the
// control alone, so without one the setters change nothing and still report success. SetText
// writes to both. Property tables write the fields and mark the bar for recreation, which
// FinishProgress carries out by destroying it.
const ObjectLibrary kProgress = {CQuorvelaBaseObject::typeProgress, RUNTIME_CLASS(CQuorvelaProgressObject), TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// Unchecked cast, valid because ProgressPropertyTarget fills pObject with a progress object.
CQuorvelaProgressObject& Progress(const PropertyTarget& target)
{
    return static_cast<CQuorvelaProgressObject&>(*target.pObject);
}

typedef CQuorvelaProgressObject P;

// All kKeyProgress keys leave the recreate mark when their value is taken. None of them holds the
// current position, so a script that wants to keep it across a property change must read it first
// and set it again.
constexpr auto kProgressKeys = JoinKeys(
    &kKeyProgressText, kRecreatingFontKeys, &kKeyProgressStyle, &kKeyProgressOrientation, &kKeyProgressMinRange,
    &kKeyProgressMaxRange, &kKeyProgressStep, &kKeyProgressUseCustomColors, &kKeyProgressBackgroundColor,
    &kKeyProgressBarColor, &kKeyProgressTextColor, &kKeyProgressXPStyle, kHeadKeys, kAnchorKeys, &kKeyWindowHandle);

// After the table: the anchor reference, then, while redrawing is on, the
// bar goes so that the redraw of the page makes a new one from the stored
// values.
void FinishProgress(PropertyApplication& app)
{
    CQuorvelaProgressObject& progress = Progress(app.target);
    // Comes before the redraw test because the anchor reference has to follow the new rectangle
    // even when the bar is left standing.
    if (app.RectChanged())
        progress.SaveAnchorReference();
    // Tests the single bit, so other marks could share the field. With redrawing off the bar stays
    // and goes on showing its former values, while the fields already hold the new ones.
    if ((app.nKindMarks & kMarkRecreate) != 0 && IsRedrawEnabled(app.pDocument))
        progress.DestroyControl();
}

const PropertyKind kProgressKind = {ProgressPropertyTarget, MakePropertyKeyList(kProgressKeys), FinishProgress};

// Null when no progress object has that name; each caller turns this into kErrorObjectNotFound.
CQuorvelaProgressObject* FindProgress(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaProgressObject*>(ObjectFind(L, kProgress, pszName, TRUE));
}

// The bar of a found progress object, or null while it is not shown.
CQZProgressCtrl* LiveBar(const CQuorvelaProgressObject* progress)
{
    // Fetch the pointer anew in each call and do not keep it, since a property change may destroy
    // the control.
    return progress != nullptr ? progress->GetLiveControl() : nullptr;
}

// Answers -1 both for a missing object and for a bar that is not shown; the last error is
// kErrorObjectNotFound in the first case and 0 in the second.
int progress_GetCurrentPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaProgressObject* progress = FindProgress(L, name);
    if (progress == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    const CQZProgressCtrl* bar = LiveBar(progress);
    return ObjectNumberResult(L, 0, bar != nullptr ? bar->GetPos() : -1);
}

int progress_GetRange(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaProgressObject* progress = FindProgress(L, name);
    if (progress == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    const CQZProgressCtrl* bar = LiveBar(progress);
    // Nil with error 0 means that the object exists but has no bar. The stored MinRange and
    // MaxRange are not offered instead, as they may differ from what SetRange last sent.
    if (bar == nullptr)
        return ObjectNilResult(L, 0);
    int lower = 0;
    int upper = 0;
    bar->GetRange(lower, upper);
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, lower);
    lua_setfield(L, -2, "Begin");
    lua_pushnumber(L, upper);
    lua_setfield(L, -2, "End");
    return 1;
}

// Reads the object's field, so it works without a bar. lua_pushstring stops at the first embedded
// zero.
int progress_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaProgressObject* progress = FindProgress(L, name);
    ScriptSetLastError(L, progress != nullptr ? 0 : kErrorObjectNotFound);
    lua_pushstring(L, progress != nullptr ? static_cast<LPCTSTR>(progress->m_strText) : "");
    return 1;
}

// A full bar is shown at once; other positions repaint as the bar likes.
int progress_SetCurrentPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int position = ScriptToInt(L, 2);
    const CQuorvelaProgressObject* progress = FindProgress(L, name);
    if (progress == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Without a bar the position is not remembered anywhere; a bar made later does not receive it.
    if (CQZProgressCtrl* bar = LiveBar(progress)) {
        bar->SetPos(position);
        int lower = 0;
        int upper = 0;
        // The upper bound comes from the bar, not from m_nMaxRange, because SetRange changes only
        // the bar. With a live range of 0 to 50, position 50 is painted at once and 49 is not.
        bar->GetRange(lower, upper);
        if (position == upper)
            bar->RedrawWindow(nullptr, nullptr, kRedrawFlags);
    }
    return ObjectNoResult(L, 0);
}

// Both bounds travel as 16-bit values; the stored range stays.
int progress_SetRange(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int begin = ScriptToInt(L, 2);
    const int end = ScriptToInt(L, 3);
    const CQuorvelaProgressObject* progress = FindProgress(L, name);
    if (progress == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // PBM_SETRANGE takes the lower bound in the low word and the upper in the high word. Bits
    // above 16 are cut off: 70000 arrives as 4464 and -1 as 65535.
    if (CQZProgressCtrl* bar = LiveBar(progress))
        bar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(begin & 0xFFFF, end & 0xFFFF));
    return ObjectNoResult(L, 0);
}

// The bar's step; the stored step stays.
int progress_SetStep(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int step = ScriptToInt(L, 2);
    const CQuorvelaProgressObject* progress = FindProgress(L, name);
    if (progress == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The new step serves later StepIt calls until the bar is made again, which starts from
    // m_nStep.
    if (CQZProgressCtrl* bar = LiveBar(progress))
        bar->SetStep(step);
    return ObjectNoResult(L, 0);
}

int progress_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckString(L, 2);
    CQuorvelaProgressObject* progress = FindProgress(L, name);
    if (progress == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The object's copy is what GetText returns and what remains when the bar is destroyed, so it
    // is set whether or not a bar exists.
    progress->m_strText = text;
    if (CQZProgressCtrl* bar = LiveBar(progress)) {
        // The bar draws from a text of its own. Assigning the member does not repaint anything,
        // hence the explicit redraw; the bar and its position are kept.
        bar->m_strText = text;
        bar->RedrawWindow(nullptr, nullptr, kRedrawFlags);
    }
    return ObjectNoResult(L, 0);
}

int progress_StepIt(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaProgressObject* progress = FindProgress(L, name);
    if (progress == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Advances the control by its own current step; nothing is written back to the object.
    if (CQZProgressCtrl* bar = LiveBar(progress))
        bar->StepIt();
    return ObjectNoResult(L, 0);
}

// Reports the stored design values. With MaxRange 100 and a later SetRange to 500, this still
// gives 100 while GetRange gives 500.
int progress_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kProgress, kProgressKind);
}
int progress_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kProgress, byKeyWalk, kProgressKind);
}

// The null pair ends the list; new functions go before it.
const luaL_Reg kProgressFunctions[] = {{"GetCurrentPos", progress_GetCurrentPos},
                                       {"GetRange", progress_GetRange},
                                       {"GetText", progress_GetText},
                                       {"SetCurrentPos", progress_SetCurrentPos},
                                       {"SetRange", progress_SetRange},
                                       {"SetStep", progress_SetStep},
                                       {"SetText", progress_SetText},
                                       {"StepIt", progress_StepIt},
                                       {"GetProperties", progress_GetProperties},
                                       {"SetProperties", progress_SetProperties},
                                       {nullptr, nullptr}};

}  // namespace

// Setting the text through a property table replaces the bar and loses its position, unlike
// SetText, which updates the live one.
const PropertyKey kKeyProgressText = FieldKey<&P::m_strText, String, Recreates>("Text");
// Another style or orientation than 0 or 1 is ignored and keeps the bar.
const PropertyKey kKeyProgressStyle = FieldKey<&P::m_nStyle, Range<0, 1>, Recreates>("Style");
const PropertyKey kKeyProgressOrientation = FieldKey<&P::m_nOrientation, Range<0, 1>, Recreates>("Orientation");
// Fractions are cut, so 2.9 is stored as 2. The bounds are separate keys and are not compared, so
// a table may give just one of them.
const PropertyKey kKeyProgressMinRange = FieldKey<&P::m_nMinRange, Integer, Recreates>("MinRange");
const PropertyKey kKeyProgressMaxRange = FieldKey<&P::m_nMaxRange, Integer, Recreates>("MaxRange");
const PropertyKey kKeyProgressStep = FieldKey<&P::m_nStep, Integer, Recreates>("Step");
// Takes a Lua boolean only; the number 1 does not switch it on.
const PropertyKey kKeyProgressUseCustomColors = FieldKey<&P::m_bUseCustomColors, Boolean, Recreates>("UseCustomColors");
const PropertyKey kKeyProgressBackgroundColor = FieldKey<&P::m_crBackgroundColor, Colour, Recreates>("BackgroundColor");
const PropertyKey kKeyProgressBarColor = FieldKey<&P::m_crBarColor, Colour, Recreates>("BarColor");
const PropertyKey kKeyProgressTextColor = FieldKey<&P::m_crTextColor, Colour, Recreates>("TextColor");
const PropertyKey kKeyProgressXPStyle = FieldKey<&P::m_bXPStyle, Boolean, Recreates>("XPStyle");

// Sets only the object and the font. Key groups that reach sounds or colours through the target
// therefore do not belong in kProgressKeys unless their pointers are added here.
PropertyTarget ProgressPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& progress = static_cast<CQuorvelaProgressObject&>(object);
    PropertyTarget target;
    target.pObject = &progress;
    target.pFont = &progress.m_font;
    return target;
}

void RegisterProgressLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Progress", kProgressFunctions, kProgress,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
