// The script library QuickTime. Every function finds its object by name
// (1100 when no QuickTime object has it). The player may refuse any call:
// each one is guarded, so a refusal sets 1115 and the function's failure
// value, and the script goes on.
#include "script/objects/QuickTimeLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "platform/afxwin/AfxWin.h"
#include "objects/ControlCallGuard.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/ObjectProperties.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Gives scripts the functions that drive a movie object, and applies its settings from a Lua
// table. A function takes its arguments from the stack, finds the object by name, runs the player
// call through a guard and pushes one result while setting the last error code. MovieCall is the
// shared path for calls that report a code of their own; functions that read stored fields skip
// it. One key list serves both reading and applying properties, and its order matters because keys
// leave marks in the PropertyApplication for later keys. ApplyQuickTimeProperties turns those
// marks into flags, and quicktime_SetProperties acts on them.
const ObjectLibrary kQuickTime = {CQuorvelaBaseObject::typeQuickTime, RUNTIME_CLASS(CQuorvelaQuickTimeObject), TRUE};
// Bit in nKindMarks: ApplyMovieFile sets or clears it, ApplyAutostart may clear it, and
// ApplyQuickTimeProperties hands it out as the reload flag.
const UINT kMarkReload = 1;
// The two flag values differ in the lowest bit alone: 7 is 6 with bit 0 added, so the third
// argument of SetFullScreen decides just that bit.
const int kFlagsWithOption = 7;
const int kFlagsWithoutOption = 6;

typedef CQuorvelaQuickTimeObject QuickTimeObject;

QuickTimeObject* FindQuickTime(lua_State* L, LPCTSTR pszName)
{
    return static_cast<QuickTimeObject*>(ObjectFind(L, kQuickTime, pszName, TRUE));
}

// A guarded operation's code: the operation's own, or 1115 when the player
// refused a call.
template <class Operation>
int Guarded(Operation operation)
{
    int nCode = 0;
    // The operation writes its code through the pointer, so an operation that sets nothing counts
    // as success with 0.
    const int nGuard = GuardedControlCall([&] { operation(&nCode); });
    // The guard's code wins over one the operation had already written: a call that stored 7001
    // and was then refused still reports 1115.
    return nGuard != 0 ? nGuard : nCode;
}

// ------------------------------------------------------------ properties

QuickTimeObject& QuickTime(const PropertyTarget& target)
{
    return static_cast<QuickTimeObject&>(*target.pObject);
}

void PushMovieFile(lua_State* L, const PropertyTarget& t)
{
    // The script gets the resolved path, not the text as stored, the same as from
    // quicktime_GetFile.
    ScriptPushText(L, ResolveSourcePath(QuickTime(t).m_strMovieFile));
}

// A refused call of a live application is its result; stored settings
// wait for the control.
void TakeRefusal(PropertyApplication& app, int nCode)
{
    // A code of 0 is not copied, so a later accepted call cannot wipe out the refusal of an
    // earlier key.
    if (app.bLive && nCode != 0)
        app.nCode = nCode;
}

// Decides on the reload before the file is opened. The autostart read here is still the one from
// before the table, because MovieFile comes ahead of Autostart in the key list.
void ApplyMovieFile(lua_State* L, int nValue, PropertyApplication& app)
{
    QuickTimeObject& object = QuickTime(app.target);
    size_t nLength = 0;
    // The length is taken along with the text, so a zero byte inside the string does not cut it
    // short.
    LPCTSTR pszFile = lua_tolstring(L, nValue, &nLength);
    const CString strFile(pszFile, static_cast<int>(nLength));
    if (object.m_bAutostart)
        app.nKindMarks |= kMarkReload;
    else
        app.nKindMarks &= ~kMarkReload;
    TakeRefusal(app, GuardedControlCall([&] { object.SetMovieFile(strFile, TRUE); }));
    // Set after a refusal too, so the object is redrawn whether or not the player took the file.
    app.bChanged = TRUE;
}

// A choice out of range changes nothing, yet the object is drawn again.
template <void (QuickTimeObject::*Setter)(int), int Last>
void ApplyChoice(lua_State* L, int nValue, PropertyApplication& app)
{
    // The last allowed value comes from the template: SizingMode takes 0 to 4 and BorderStyle 0 to
    // 2.
    ApplyField<Setter, Range<0, Last>>(L, nValue, app);
    app.bChanged = TRUE;
}

// Stores the switch without calling the player or asking for a redraw, so it needs no guard.
void ApplyAutostart(lua_State* L, int nValue, PropertyApplication& app)
{
    QuickTimeObject& object = QuickTime(app.target);
    object.m_bAutostart = lua_toboolean(L, nValue) ? 1 : 0;
    // The mark is taken back here and never set. With autostart on, a table with MovieFile and
    // Autostart = false ends without a reload; with autostart off, MovieFile and Autostart = true
    // ends without one too, since ApplyMovieFile found it off.
    if ((app.nKindMarks & kMarkReload) != 0 && !object.m_bAutostart)
        app.nKindMarks &= ~kMarkReload;
}

void ApplyShowControls(lua_State* L, int nValue, PropertyApplication& app)
{
    QuickTimeObject& object = QuickTime(app.target);
    const BOOL bShow = lua_toboolean(L, nValue);
    // Goes through the object's setter and not the field, and the setter may reach the player,
    // hence the guard.
    TakeRefusal(app, GuardedControlCall([&] { object.SetShowControls(bShow); }));
    app.bChanged = TRUE;
}

typedef QuickTimeObject Q;

const PropertyKey kKeyMovieFile = {"MovieFile", LUA_TSTRING, PushMovieFile, ApplyMovieFile};
const PropertyKey kKeySizingMode = {"SizingMode", LUA_TNUMBER, PushField<&Q::m_nSizingMode, Integer>,
                                    ApplyChoice<&Q::SetSizingMode, 4>};
const PropertyKey kKeyBorderStyle = {"BorderStyle", LUA_TNUMBER, PushField<&Q::m_nBorderStyle, Integer>,
                                     ApplyChoice<&Q::SetBorderStyle, 2>};
const PropertyKey kKeyAutostart = {"Autostart", LUA_TBOOLEAN, PushField<&Q::m_bAutostart, Boolean>, ApplyAutostart};
// Carries no Changed mark, unlike the two background keys below, so a new loop setting alone
// causes no redraw.
const PropertyKey kKeyLoop = FieldKey<&Q::m_bLoop, Boolean>("Loop");
const PropertyKey kKeyShowControls = {"ShowControls", LUA_TBOOLEAN, PushField<&Q::m_bShowControls, Boolean>,
                                      ApplyShowControls};
const PropertyKey kKeyUseBackgroundColor = FieldKey<&Q::m_bUseBackgroundColor, Boolean, Changed>("UseBackgroundColor");
const PropertyKey kKeyBackgroundColor = FieldKey<&Q::m_crBackgroundColor, Colour, Changed>("BackgroundColor");

// MovieFile must stay ahead of Autostart: ApplyMovieFile has to see the old autostart, and
// ApplyAutostart then corrects the mark it left. The sound group is used without the pointer, so
// this kind has no Cursor key.
constexpr auto kQuickTimeKeys =
    JoinKeys(&kKeyMovieFile, &kKeySizingMode, &kKeyBorderStyle, &kKeyAutostart, &kKeyLoop, &kKeyShowControls,
             &kKeyUseBackgroundColor, &kKeyBackgroundColor, kHeadKeys, kSoundKeys, kAnchorKeys, &kKeyWindowHandle);

// Wires the shared sound keys to this kind's fields. The target holds plain pointers into the
// object, so it must not outlive it.
PropertyTarget QuickTimePropertyTarget(CQuorvelaBaseObject& object)
{
    auto& quickTime = static_cast<QuickTimeObject&>(object);
    PropertyTarget target;
    target.pObject = &quickTime;
    target.pHighlightSound = &quickTime.m_nHighlightSound;
    target.pHighlightSoundFile = &quickTime.m_strHighlightSoundFile;
    target.pClickSound = &quickTime.m_nClickSound;
    target.pClickSoundFile = &quickTime.m_strClickSoundFile;
    return target;
}

// The key list points into kQuickTimeKeys, which therefore has to be a constant of static
// lifetime. The finishing step is the shared one for the sound files; redraw and anchors are left
// to the caller of the applier.
const PropertyKind kQuickTimeKind = {QuickTimePropertyTarget, MakePropertyKeyList(kQuickTimeKeys),
                                     ApplyDeferredSoundFiles};

// ------------------------------------------------------------- functions

// The movie functions: 1100 and the failure value without the object, else
// the operation's result and code (1115 and the failure value when the
// player refused a call).
template <class Result, class Operation>
Result MovieCall(QuickTimeObject* object, Result failure, int& nCode, Operation operation)
{
    if (object == nullptr) {
        // The operation is not run at all in this case, so operations may take their object by
        // reference.
        nCode = kErrorObjectNotFound;
        return failure;
    }
    // Starts as the failure value, so an operation that is broken off before it returns leaves a
    // defined result.
    Result result = failure;
    nCode = Guarded([&](int* pCode) { result = operation(*object, pCode); });
    // Just 1115 forces the failure value. With another code, such as 7000, the script gets
    // whatever the operation returned.
    return nCode == kErrorControlCall ? failure : result;
}

template <class Operation>
int BooleanMovieResult(lua_State* L, LPCTSTR name, Operation operation)
{
    int nCode = 0;
    // BOOL is named explicitly so that the failure value and the operation's result share one
    // type; NumberMovieResult does the same with double.
    const BOOL bResult = MovieCall<BOOL>(FindQuickTime(L, name), FALSE, nCode, operation);
    return ObjectBooleanResult(L, nCode, bResult);
}

template <class Operation>
int NumberMovieResult(lua_State* L, LPCTSTR name, Operation operation)
{
    int nCode = 0;
    const double value = MovieCall<double>(FindQuickTime(L, name), 0.0, nCode, operation);
    return ObjectNumberResult(L, nCode, value);
}

// A script number as a 4-byte float: not a number reads as 0 (it would
// otherwise compare as the largest volume), what lies beyond a float's
// range is its largest value.
float FloatArgument(lua_State* L, int nPosition)
{
    const double value = ScriptToNumber(L, nPosition);
    // Tested first because the clamp below would not catch it: std::min(FLT_MAX, NaN) returns its
    // first argument, as a comparison with NaN is false.
    if (std::isnan(value))
        return 0;
    // Clamped while still a double, because converting a value beyond the float range is
    // undefined: 1e300 becomes FLT_MAX and -1e300 becomes -FLT_MAX.
    return static_cast<float>(std::max(-static_cast<double>(FLT_MAX), std::min(static_cast<double>(FLT_MAX), value)));
}

int quicktime_GetCurrentPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return NumberMovieResult(L, name, [](QuickTimeObject& q, int* pCode) { return q.GetCurrentPos(pCode); });
}

int quicktime_GetFile(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    QuickTimeObject* object = FindQuickTime(L, name);
    if (object == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    // Comes from the stored field, so it works without a control or an open movie and needs no
    // guard.
    return ObjectTextResult(L, 0, ResolveSourcePath(object->m_strMovieFile));
}

int quicktime_GetFullScreen(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    QuickTimeObject* object = FindQuickTime(L, name);
    if (object == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    // The stored switch is reported and the player is not asked, so the code is 0 for any object
    // that was found.
    return ObjectBooleanResult(L, 0, object->m_bFullScreen);
}

int quicktime_GetLength(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return NumberMovieResult(L, name, [](QuickTimeObject& q, int* pCode) { return q.GetLength(pCode); });
}

int quicktime_GetMute(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return BooleanMovieResult(L, name, [](QuickTimeObject& q, int* pCode) { return q.GetMute(pCode); });
}

int quicktime_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kQuickTime, kQuickTimeKind);
}

int quicktime_GetVolume(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return NumberMovieResult(L, name,
                             [](QuickTimeObject& q, int* pCode) { return static_cast<double>(q.GetVolume(pCode)); });
}

// No movie after the file was opened is false with the code left at 0; a
// play that autostart asks for may set 7000 or 7001.
int quicktime_LoadFile(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString strFile = ResolveSourcePath(ScriptCheckText(L, 2));
    const BOOL bAutostart = ScriptOptBoolean(L, 3, FALSE);
    const BOOL bLoop = ScriptOptBoolean(L, 4, FALSE);
    // The lambda captures the arguments by reference, which holds because it is run before
    // BooleanMovieResult returns.
    return BooleanMovieResult(
        L, name, [&](QuickTimeObject& q, int* pCode) { return q.LoadFile(strFile, bAutostart, bLoop, pCode); });
}

int quicktime_Pause(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return BooleanMovieResult(L, name, [](QuickTimeObject& q, int* pCode) { return q.Pause(pCode); });
}

int quicktime_Play(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // Without a second argument the rate is 1.0. SetProperties uses the same Play to carry an old
    // rate over to a new movie.
    const double rate = ScriptOptNumber(L, 2, 1.0);
    return BooleanMovieResult(L, name, [&](QuickTimeObject& q, int* pCode) { return q.Play(rate, pCode); });
}

// The target by type: 0 the start, 1 the end, 2 and 3 forward and back
// from the position within the movie, 4 the amount within the movie.
BOOL SeekTarget(int nType, double amount, double length, double position, double& target)
{
    // With a length of 100, type 2 from position 95 by 10 gives 100, type 3 from position 5 by 10
    // gives 0, and type 4 turns 250 into 100 and -5 into 0. Another type returns FALSE and leaves
    // target as it was.
    switch (nType) {
    case 0: target = 0.0; return TRUE;
    case 1: target = length; return TRUE;
    case 2: target = std::min(position + amount, length); return TRUE;
    case 3: target = std::max(position - amount, 0.0); return TRUE;
    case 4: target = std::min(std::max(amount, 0.0), length); return TRUE;
    default: return FALSE;
    }
}

int quicktime_Seek(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nType = ScriptToInt(L, 2);
    const double amount = ScriptOptNumber(L, 3, 0.0);
    // Looked up here because the target is worked out from the object's length and position;
    // BooleanMovieResult then finds it again by name for the seek itself.
    QuickTimeObject* object = FindQuickTime(L, name);
    if (object == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    double length = 0.0;
    double position = 0.0;
    // The codes of these two reads are dropped and a refused one leaves 0.0. What the script sees
    // as the error comes from the Seek call below.
    GuardedControlCall([&] { length = object->GetLength(); });
    GuardedControlCall([&] { position = object->GetCurrentPos(); });
    double target = 0.0;
    // An unknown type is false with code 0, and the player is not asked to move.
    if (!SeekTarget(nType, amount, length, position, target))
        return ObjectBooleanResult(L, 0, FALSE);
    return BooleanMovieResult(L, name, [&](QuickTimeObject& q, int* pCode) { return q.Seek(target, pCode); });
}

// The flags, sizing and monitor go first, the switch last; each is stored
// and handed to a live control.
int quicktime_SetFullScreen(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL bFullScreen = ScriptCheckBoolean(L, 2);
    const BOOL bOption = ScriptOptBoolean(L, 3, TRUE);
    const int nSizing = ScriptOptInt(L, 4, 2);
    const int nMonitor = ScriptOptInt(L, 5, 0);
    QuickTimeObject* object = FindQuickTime(L, name);
    if (object == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The four setters run under one guard, so the script gets a single code for the whole switch.
    return ObjectNoResult(L, GuardedControlCall([&] {
                              object->SetFullScreenFlags(bOption ? kFlagsWithOption : kFlagsWithoutOption);
                              object->SetFullScreenSizing(nSizing);
                              object->SetFullScreenMonitor(nMonitor);
                              object->SetFullScreen(bFullScreen);
                          }));
}

int quicktime_SetMute(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const BOOL bMute = ScriptCheckBoolean(L, 2);
    return BooleanMovieResult(L, name, [&](QuickTimeObject& q, int* pCode) { return q.SetMute(bMute, pCode); });
}

int quicktime_SetProperties(lua_State* L)
{
    ScriptResetLastError(L);
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    QuickTimeObject* object = FindQuickTime(L, name);
    if (object == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // A copy, since the keys below may change the object's rectangle and the old place has to be
    // redrawn afterwards.
    const RECT before = object->m_rcRect;
    BOOL bWasPlaying = FALSE;
    float rate = 0.0f;
    // Must run before the table is applied, because a new file replaces the movie whose rate tells
    // whether it was playing. A negative rate counts as playing; a refused read leaves the rate at
    // 0 and counts as stopped.
    GuardedControlCall([&] {
        rate = object->GetRate();
        bWasPlaying = rate != 0.0f;
    });
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0, reload = 0;
    const int nCode = ApplyQuickTimeProperties(object, L, 2, TRUE, changed, moved, resized, rectChanged, reload);
    // The new movie takes over the state of the old one: it plays at the old rate, or is paused if
    // the old one stood still. A refusal here is not reported, and nCode stays the applier's.
    if (reload) {
        GuardedControlCall([&] {
            if (bWasPlaying)
                object->Play(rate);
            else
                object->Pause();
        });
    }
    const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    // The old place is cleared first and the object is then drawn where it now is. A change
    // without a move or resize skips this and repaints the current rectangle alone.
    if (moved || resized)
        RedrawActiveWindow(&before, nullptr, kRedrawFlags);
    if (changed || moved || resized)
        RedrawActiveWindow(&object->m_rcRect, nullptr, kRedrawFlags);
    // The applier reports a new rectangle but does not save the reference, so it is done here once
    // the rectangle is final.
    if (rectChanged)
        object->SaveAnchorReference();
    return ObjectNoResult(L, nCode);
}

// An explicit nil shows the object, as a missing flag does.
int quicktime_SetVisible(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL bVisible = ScriptOptBoolean(L, 2, TRUE);
    CRuntimeDoc* doc = RuntimeDocOf(L);
    // Without a document there is nothing to search, so the script sees the same code as for an
    // unknown name.
    if (doc == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    return ObjectNoResult(L,
                          SetObjectVisible(doc, doc->FindObject(name, kQuickTime.nType), bVisible, kQuickTime.bRedraw));
}

int quicktime_SetVolume(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const float volume = FloatArgument(L, 2);
    return BooleanMovieResult(L, name, [&](QuickTimeObject& q, int* pCode) { return q.SetVolume(volume, pCode); });
}

// The null pair ends the list, so new entries go above it.
const luaL_Reg kQuickTimeFunctions[] = {{"GetProperties", quicktime_GetProperties},
                                        {"SetProperties", quicktime_SetProperties},
                                        {"SetVisible", quicktime_SetVisible},
                                        {"GetFullScreen", quicktime_GetFullScreen},
                                        {"SetFullScreen", quicktime_SetFullScreen},
                                        {"GetLength", quicktime_GetLength},
                                        {"Play", quicktime_Play},
                                        {"Pause", quicktime_Pause},
                                        {"GetVolume", quicktime_GetVolume},
                                        {"SetVolume", quicktime_SetVolume},
                                        {"SetMute", quicktime_SetMute},
                                        {"GetMute", quicktime_GetMute},
                                        {"LoadFile", quicktime_LoadFile},
                                        {"GetFile", quicktime_GetFile},
                                        {"Seek", quicktime_Seek},
                                        {"GetCurrentPos", quicktime_GetCurrentPos},
                                        {nullptr, nullptr}};

}  // namespace

// The flags are written at the very end. When it returns kErrorNoApplierTarget they keep the
// caller's values, so a caller should set them to 0 first, as quicktime_SetProperties does.
int ApplyQuickTimeProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed,
                             BYTE& moved, BYTE& resized, BYTE& rectChanged, BYTE& reload)
{
    if (pObject == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    // Has to come before QuickTimePropertyTarget, which casts the object without a check.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CQuorvelaQuickTimeObject)))
        return kErrorNoApplierTarget;
    PropertyApplication app(QuickTimePropertyTarget(*pObject));
    app.bLive = bLive;
    LookUpProperties(L, nTable, kQuickTimeKind.keys, app);
    // Runs before the flags are read, so what the finishing step changes in app is included in
    // them.
    kQuickTimeKind.pfnFinish(app);
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    reload = (app.nKindMarks & kMarkReload) != 0 ? 1 : 0;
    return app.nCode;
}

void RegisterQuickTimeLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "QuickTime", kQuickTimeFunctions, kQuickTime,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
