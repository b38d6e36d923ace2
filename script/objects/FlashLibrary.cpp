// The script library Flash. The control exists only while the object's page
// or dialog is shown; functions that need it do nothing without it and
// leave the code at 0. Every control call is guarded: a call the control
// refuses, or whose result is not of the asked type, sets 1115 and the
// function's failure value, and what was done before it stays done.
#include "script/objects/FlashLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CShockwaveFlash.h"
#include "platform/afxwin/AfxWin.h"
#include "objects/ControlCallGuard.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

namespace {

// Lets Lua scripts load, steer and question Flash movies on a page or dialog. Functions find the
// object by name and, where one is needed, its live control; calls on that control run inside
// GuardedControlCall, whose result becomes the script's error code. Settings live in the object,
// so a control can be ended and made again from them at the next paint, which both Load and a new
// FlashFile property use. While a property table is applied, the keys leave marks, and FinishFlash
// turns these into movie, background and error handling once all keys are stored.
const ObjectLibrary kFlash = {CQuorvelaBaseObject::typeFlash, RUNTIME_CLASS(CQuorvelaFlashObject), TRUE};
// RDW_UPDATENOW makes the paint happen before the call returns; LoadIntoLiveControl relies on this
// when it looks for the new control straight after redrawing.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
// Reported by Seek for a type outside 0 to 4.
const int kErrorBadSeekType = 1104;

// What the table's own keys leave for the finishing.
const UINT kMarkMovie = 1;
// The marks are combined in one field, so each needs its own bit.
const UINT kMarkBackground = 2;
// Set by a refused call during the walk or the finishing; FinishFlash turns it into
// kErrorControlCall at its end.
const UINT kMarkCallFailed = 4;

CQuorvelaFlashObject* FindFlash(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaFlashObject*>(ObjectFind(L, kFlash, pszName, TRUE));
}

// Accepts a null object, so a failed lookup and a missing control can be handled by one test.
CShockwaveFlash* Live(const CQuorvelaFlashObject* pFlash)
{
    return pFlash != nullptr ? pFlash->GetLiveControl() : nullptr;
}

void RedrawObject(const CQuorvelaFlashObject& flash)
{
    const RECT rect = flash.m_rcRect;
    RedrawActiveWindow(&rect, nullptr, kRedrawFlags);
}

// ------------------------------------------------------------ properties

CQuorvelaFlashObject& Flash(const PropertyTarget& target)
{
    return static_cast<CQuorvelaFlashObject&>(*target.pObject);
}

// A guarded call on the live control while a table is applied; a refusal
// is remembered for the function's code and the walk goes on.
template <class Call>
void CallWhileApplying(PropertyApplication& app, CShockwaveFlash& control, Call call)
{
    // The particular code is dropped and just the mark is kept, so several refusals in one table
    // still give one error.
    if (GuardedControlCall([&] { call(control); }) != 0)
        app.nKindMarks |= kMarkCallFailed;
}

void PushFlashFile(lua_State* L, const PropertyTarget& t)
{
    if (Live(&Flash(t)) != nullptr)
        lua_pushstring(L, ResolveSourcePath(Flash(t).m_strFlashFile));
    else
        lua_pushnil(L);  // no key while the control is not live
}
void ApplyFlashFile(lua_State* L, int nValue, PropertyApplication& app)
{
    // The path is resolved before it is stored, but the control is left alone here. Loading waits
    // for FinishFlash, so that Loop and AutoStart from the same table count even when they are
    // applied after the file.
    Flash(app.target).m_strFlashFile = ResolveSourcePath(lua_tostring(L, nValue));
    app.nKindMarks |= kMarkMovie;
}
// The alignment is stored even without a live control, and it stays stored when the control
// refuses the mask.
void ApplyAlignment(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    flash.m_nAlignment = ScriptToInt(L, nValue);
    if (CShockwaveFlash* pControl = Live(&flash))
        CallWhileApplying(app, *pControl, [&](CShockwaveFlash& c) {
            c.SetAlignmentMask(CQuorvelaFlashObject::AlignmentMask(flash.m_nAlignment));
        });
}
void ApplyMenu(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    // The key takes a number, not a boolean: 0 turns the menu off, and another value such as 5 is
    // stored as 1.
    flash.m_bMenu = ScriptToNumber(L, nValue) != 0 ? 1 : 0;
    if (CShockwaveFlash* pControl = Live(&flash))
        CallWhileApplying(app, *pControl, [&](CShockwaveFlash& c) { c.SetMenu(flash.m_bMenu); });
}
void ApplyQuality(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    CShockwaveFlash* pControl = Live(&flash);
    const int nQuality = PropertyChoice(L, nValue, 3);
    // A negative choice means that the value is not usable. In that case, or without a live
    // control, the old quality stays and no error is marked.
    if (pControl == nullptr || nQuality < 0)
        return;
    CallWhileApplying(app, *pControl,
                      [&](CShockwaveFlash& c) { c.SetQuality2(CQuorvelaFlashObject::QualityText(nQuality)); });
    // Stored even after a refusal, as CallWhileApplying marks the failure and returns normally.
    flash.m_nQuality = nQuality;
}
void ApplyScalingMode(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    CShockwaveFlash* pControl = Live(&flash);
    const int nMode = PropertyChoice(L, nValue, 2);
    // Unlike the alignment, the scaling mode is not stored while no control is live.
    if (pControl == nullptr || nMode < 0)
        return;
    flash.m_nScalingMode = nMode;
    CallWhileApplying(app, *pControl, [&](CShockwaveFlash& c) { c.SetScaleMode(nMode); });
}
void ApplyOverrideBackground(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    if (Live(&flash) == nullptr)
        return;
    flash.m_bOverrideBackground = lua_toboolean(L, nValue) ? 1 : 0;
    // The background depends on both this flag and the override colour, so setting it is left to
    // FinishFlash. Their order in the table then does not matter, and one call to the control
    // covers both.
    app.nKindMarks |= kMarkBackground;
}
void ApplyBGOverrideColor(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    if (Live(&flash) == nullptr)
        return;
    // Stored whether or not the override is on; ControlBackground works out the final colour
    // later.
    flash.m_crBGOverrideColor = PropertyColorValue(L, nValue);
    app.nKindMarks |= kMarkBackground;
}
void ApplyDeviceFont(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    CShockwaveFlash* pControl = Live(&flash);
    if (pControl == nullptr)
        return;
    flash.m_bDeviceFont = lua_toboolean(L, nValue) ? 1 : 0;
    CallWhileApplying(app, *pControl, [&](CShockwaveFlash& c) { c.SetDeviceFont(flash.m_bDeviceFont); });
}
// Makes no call to the control: the flag is stored while a control is live and is read by
// FinishFlash when the table also brings a new movie. Setting AutoStart alone neither starts nor
// stops a running movie.
void ApplyAutoStart(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    if (Live(&flash) != nullptr)
        flash.m_bAutoStart = lua_toboolean(L, nValue) ? 1 : 0;
}
void ApplyLoop(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    CShockwaveFlash* pControl = Live(&flash);
    if (pControl == nullptr)
        return;
    // Stored before the call, so a new movie in the same table is given this value again in
    // FinishFlash.
    flash.m_bLoop = lua_toboolean(L, nValue) ? 1 : 0;
    CallWhileApplying(app, *pControl, [&](CShockwaveFlash& c) { c.SetLoop(flash.m_bLoop); });
}

typedef CQuorvelaFlashObject F;

// The keys below pair a plain read of the stored field with a setter of their own, because writing
// must also reach the live control or leave a mark.
const PropertyKey kKeyAlignment = {"Alignment", LUA_TNUMBER, PushField<&F::m_nAlignment, Integer>, ApplyAlignment};
const PropertyKey kKeyMenu = {"Menu", LUA_TNUMBER, PushField<&F::m_bMenu, NumberedFlag<Integer>>, ApplyMenu};
const PropertyKey kKeyQuality = {"Quality", LUA_TNUMBER, PushField<&F::m_nQuality, Integer>, ApplyQuality};
const PropertyKey kKeyScalingMode = {"ScalingMode", LUA_TNUMBER, PushField<&F::m_nScalingMode, Integer>,
                                     ApplyScalingMode};
const PropertyKey kKeyOverrideBackground = {"OverrideBackground", LUA_TBOOLEAN,
                                            PushField<&F::m_bOverrideBackground, Boolean>, ApplyOverrideBackground};
const PropertyKey kKeyBGOverrideColor = {"BGOverrideColor", LUA_TNUMBER, PushField<&F::m_crBGOverrideColor, Colour>,
                                         ApplyBGOverrideColor};
const PropertyKey kKeyDeviceFont = {"DeviceFont", LUA_TBOOLEAN, PushField<&F::m_bDeviceFont, Boolean>, ApplyDeviceFont};
const PropertyKey kKeyAutoStart = {"AutoStart", LUA_TBOOLEAN, PushField<&F::m_bAutoStart, Boolean>, ApplyAutoStart};
const PropertyKey kKeyLoop = {"Loop", LUA_TBOOLEAN, PushField<&F::m_bLoop, Boolean>, ApplyLoop};

constexpr auto kFlashKeys = JoinKeys(&kKeyFlashFile, &kKeyAlignment, &kKeyMenu, &kKeyQuality, &kKeyScalingMode,
                                     &kKeyOverrideBackground, &kKeyBGOverrideColor, &kKeyDeviceFont, &kKeyAutoStart,
                                     &kKeyLoop, kHeadKeys, kAnchorKeys, &kKeyWindowHandle);

// After the walk: a new movie and a new background go to the live control;
// while redrawing is on, a control with a new movie goes, so that the
// redraw that follows makes one from the stored settings.
void FinishFlash(PropertyApplication& app)
{
    CQuorvelaFlashObject& flash = Flash(app.target);
    // Fetched once for the whole function, so the pointer is good only until DestroyControl below;
    // calls on the control must stay above that.
    CShockwaveFlash* pControl = Live(&flash);
    // The steps share one guard: if the control refuses the movie, the loop setting and the start
    // or stop are skipped, and the failure is marked.
    if ((app.nKindMarks & kMarkMovie) != 0 && pControl != nullptr)
        CallWhileApplying(app, *pControl, [&](CShockwaveFlash& c) {
            c.SetMovie(ResolveSourcePath(flash.m_strFlashFile));
            c.SetLoop(flash.m_bLoop);
            if (flash.m_bAutoStart)
                c.Play();
            else
                c.Stop();
        });
    if ((app.nKindMarks & kMarkBackground) != 0 && pControl != nullptr)
        CallWhileApplying(app, *pControl, [&](CShockwaveFlash& c) { c.SetBackgroundColor(flash.ControlBackground()); });
    if (app.RectChanged())
        flash.SaveAnchorReference();
    // Needs no live control of its own: the mark alone decides, together with redrawing being on.
    // With redrawing off, the present control goes on with the movie it was given above.
    if ((app.nKindMarks & kMarkMovie) != 0 && IsRedrawEnabled(app.pDocument))
        flash.DestroyControl();
    // Comes last so that refusals from the movie and background calls above count as well as those
    // from the walk.
    if ((app.nKindMarks & kMarkCallFailed) != 0)
        app.nCode = kErrorControlCall;
}

// Only the base is set, since the key list takes no sound, font or colour group. Flash's own keys
// reach their fields by casting pObject.
PropertyTarget FlashPropertyTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    return target;
}

const PropertyKind kFlashKind = {FlashPropertyTarget, MakePropertyKeyList(kFlashKeys), FinishFlash};

// ------------------------------------------------------------- functions

// A function of one control call and no result.
template <class Call>
int CallOnControl(lua_State* L, LPCTSTR name, Call call)
{
    // Two misses are kept apart: no object gives the not-found code, while an object without a
    // live control gives 0 and the call is not made.
    CQuorvelaFlashObject* flash = FindFlash(L, name);
    if (flash == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CShockwaveFlash* control = Live(flash);
    return ObjectNoResult(L, control != nullptr ? GuardedControlCall([&] { call(*control); }) : 0);
}

// A function of one control call whose result is a text; "" when it fails.
template <class Call>
int TextFromControl(lua_State* L, LPCTSTR name, Call call)
{
    CQuorvelaFlashObject* flash = FindFlash(L, name);
    if (flash == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    CShockwaveFlash* control = Live(flash);
    CString strText;
    // The text is assigned inside the guard, so a refusal leaves a code and not a result. Without
    // a control the code is 0 and the text stays empty.
    const int nCode = control != nullptr ? GuardedControlCall([&] { strText = call(*control); }) : 0;
    // Tests the code, not the text, because a successful call may return an empty text too.
    return ObjectTextResult(L, nCode, nCode == 0 ? strText : CString());
}

int flash_GetFilename(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaFlashObject* flash = FindFlash(L, name);
    if (flash == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    // The file name is stored in the object, yet it is given out only while the control is live;
    // otherwise the answer is "" with code 0. The FlashFile property follows the same rule with
    // nil.
    return ObjectTextResult(L, 0, Live(flash) != nullptr ? ResolveSourcePath(flash->m_strFlashFile) : CString());
}

int flash_GetFlashVariable(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString variable = ScriptCheckString(L, 2);
    // The lambda holds the variable's name by reference, which is sound because the call runs
    // before TextFromControl returns.
    return TextFromControl(L, name, [&](CShockwaveFlash& c) { return c.ReadMovieVariable(variable); });
}

int flash_CallFunction(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString request = ScriptCheckText(L, 2);
    // The request goes to the movie as one text, and the movie's answer comes back as the
    // function's result.
    return TextFromControl(L, name, [&](CShockwaveFlash& c) { return c.CallMovieFunction(request); });
}

int flash_GetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaFlashObject* flash = FindFlash(L, name);
    if (flash == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    CShockwaveFlash* control = Live(flash);
    long nState = -1;
    const int nCode = control != nullptr ? GuardedControlCall([&] { nState = control->GetReadyState(); }) : 0;
    // -1 covers a missing control as well as a refused call; the code is 0 for the first and
    // nonzero for the second.
    return ObjectNumberResult(L, nCode, nCode == 0 ? nState : -1);
}

int flash_Play(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // Acts on the running control and leaves the stored AutoStart flag as it is.
    return CallOnControl(L, name, [](CShockwaveFlash& c) { c.Play(); });
}

int flash_Stop(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    return CallOnControl(L, name, [](CShockwaveFlash& c) { c.Stop(); });
}

int flash_SetFlashVariable(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    // Name and value are both checked before the object is looked up, so wrong arguments are
    // reported even for a missing object.
    const CString variable = ScriptCheckString(L, 2);
    const CString value = ScriptCheckText(L, 3);
    return CallOnControl(L, name, [&](CShockwaveFlash& c) { c.SetVariable(variable, value); });
}

int flash_SetReturnValue(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString value = ScriptCheckText(L, 2);
    return CallOnControl(L, name, [&](CShockwaveFlash& c) { c.SetReturnValue(value); });
}

// Both frame numbers are read before the seek type is looked at.
int SeekControl(CShockwaveFlash& control, int nType, long nFrames)
{
    // Set inside the guarded call for an unknown type. A code from the guard itself takes
    // precedence over it in the return.
    int nCode = 0;
    const int nGuard = GuardedControlCall([&] {
        const long nTotal = control.GetTotalFrames();
        const long nCurrent = control.CurrentFrame();
        switch (nType) {
        case 0: control.GoToStart(); break;
        // Uses the total frame count itself as the target frame.
        case 1: control.GoToFrameNumber(nTotal); break;
        case 2:
            // Moves forward only when the target is not past the total; otherwise the movie stays
            // where it is and the code remains 0. At frame 90 of 100, 10 more reaches 100, while
            // 20 more would be 110 and does nothing. The sum is made in long long because it could
            // overflow a 32-bit long.
            if (static_cast<long long>(nCurrent) + nFrames <= nTotal)
                control.GoToFrameNumber(nCurrent + nFrames);
            break;
        case 3:
            // The mirror of the step forward: from frame 5, going back 5 reaches 0, while going
            // back 10 would be -5 and is ignored.
            if (static_cast<long long>(nCurrent) - nFrames >= 0)
                control.GoToFrameNumber(nCurrent - nFrames);
            break;
        // Takes the number as an absolute frame and hands it over as given.
        case 4: control.GoToFrameNumber(nFrames); break;
        default: nCode = kErrorBadSeekType; break;
        }
    });
    return nGuard != 0 ? nGuard : nCode;
}

int flash_Seek(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nType = ScriptToInt(L, 2);
    // Types 0 and 1 do not use the count, so it may be left out. Without it type 4 goes to frame
    // 0, and types 2 and 3 go to the current frame.
    const long nFrames = ScriptOptInt(L, 3, 0);
    CQuorvelaFlashObject* flash = FindFlash(L, name);
    if (flash == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CShockwaveFlash* control = Live(flash);
    return ObjectNoResult(L, control != nullptr ? SeekControl(*control, nType, nFrames) : 0);
}

// A live control takes the loop and the movie, then makes way for a new
// one from the object's settings, which plays or stops as asked.
int LoadIntoLiveControl(CQuorvelaFlashObject& flash, CShockwaveFlash& control, BOOL bPlay, BOOL bLoop)
{
    // The steps share one guard, so the first refusal skips the rest. A refused SetMovie leaves
    // the old control in place, though the object already holds the new file and loop setting.
    return GuardedControlCall([&] {
        flash.m_bLoop = bLoop;
        control.SetLoop(bLoop);
        control.SetMovie(flash.m_strFlashFile);
        // After this the control parameter must not be used; the calls below go to the control
        // fetched anew.
        flash.DestroyControl();
        // The paint happens inside this call and can make the new control from the stored
        // settings, which is why the file and the loop flag had to be stored before.
        RedrawObject(flash);
        CShockwaveFlash* pNew = flash.GetControl();
        // If the paint made no control, for instance because nothing was painted, the wish to play
        // or stop is left in a pending flag on the object.
        if (bPlay && pNew != nullptr)
            pNew->Play();
        else if (bPlay)
            flash.m_bPendingPlay = 1;
        else if (pNew != nullptr)
            pNew->Stop();
        else
            flash.m_bPendingStop = 1;
    });
}

int flash_Load(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString file = ScriptCheckString(L, 2);
    const BOOL bPlay = ScriptOptBooleanNilRefused(L, 3, FALSE);
    const BOOL bLoop = ScriptOptBooleanNilRefused(L, 4, FALSE);
    CQuorvelaFlashObject* flash = FindFlash(L, name);
    if (flash == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Stored before the control is looked at, so the new file is kept even when there is no
    // control to load it now.
    flash->m_strFlashFile = ResolveSourcePath(file);
    // With no control to replace, a redraw is enough, and the code is 0.
    if (flash->GetControl() == nullptr) {
        RedrawObject(*flash);
        return ObjectNoResult(L, 0);
    }
    CShockwaveFlash* control = Live(flash);
    // A control that exists but is not live gets no call; the object keeps the new file and the
    // code is 0.
    return ObjectNoResult(L, control != nullptr ? LoadIntoLiveControl(*flash, *control, bPlay, bLoop) : 0);
}

int flash_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kFlash, kFlashKind);
}

int flash_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kFlash, byKeyWalk, kFlashKind);
}

// The empty last pair ends the list, as Lua's registration expects, so new functions go above it.
const luaL_Reg kFlashFunctions[] = {{"GetFilename", flash_GetFilename},
                                    {"GetFlashVariable", flash_GetFlashVariable},
                                    {"GetProperties", flash_GetProperties},
                                    {"GetState", flash_GetState},
                                    {"Load", flash_Load},
                                    {"Play", flash_Play},
                                    {"Seek", flash_Seek},
                                    {"SetFlashVariable", flash_SetFlashVariable},
                                    {"SetProperties", flash_SetProperties},
                                    {"Stop", flash_Stop},
                                    {"CallFunction", flash_CallFunction},
                                    {"SetReturnValue", flash_SetReturnValue},
                                    {nullptr, nullptr}};

}  // namespace

// Has a getter of its own, unlike the keys above, because the file is reported only while the
// control is live.
const PropertyKey kKeyFlashFile = {"FlashFile", LUA_TSTRING, PushFlashFile, ApplyFlashFile};

void RegisterFlashLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Flash", kFlashFunctions, kFlash, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
