// The script library SlideShow. Every function finds the object and calls
// one of its operations; the show's events come back as posted messages,
// after the calling function has returned.
#include "script/objects/SlideShowLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

#include <cstdint>
#include <vector>

namespace {

// Lookup, GetProperties, registration and SetVisible all read this one descriptor, so the type
// number, runtime class and redraw flag stay in step. The casts to CQuorvelaSlideShowObject in
// this library rest on it.
const ObjectLibrary kSlideShow = {CQuorvelaBaseObject::typeSlideShow, RUNTIME_CLASS(CQuorvelaSlideShowObject), TRUE};
// RDW_UPDATENOW has the area painted before the redraw call returns, instead of waiting for the
// next paint message.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
const int kErrorSlideNotAdded = 4400;

// Bits or-ed into PropertyApplication::nKindMarks: ApplyImageFiles sets one and
// ApplySlideShowProperties reads it back as imagesChanged. A further mark needs a bit of its own.
enum SlideShowMark { markImages = 1 };

// The downcast is unchecked, so the target must come from SlideShowPropertyTarget or otherwise
// hold a slide show.
CQuorvelaSlideShowObject& Show(const PropertyTarget& target)
{
    return static_cast<CQuorvelaSlideShowObject&>(*target.pObject);
}

// Scripts count slides from 1, the object from 0: 3 becomes 2. -1 passes through as a special
// value, and 0 also ends up as -1. Nothing is range-checked here.
int ScriptIndexToZeroBased(int nIndex)
{
    return nIndex == -1 ? -1 : nIndex - 1;
}

// The way back: 0 becomes 1, while -1 stays -1 so that it does not turn into 0.
int ZeroBasedToScriptIndex(int nIndex)
{
    return nIndex == -1 ? -1 : nIndex + 1;
}

// Properties: the kind's own keys

void PushInterval(lua_State* L, const PropertyTarget& t)
{
    // The cast to unsigned keeps a field with its top bit set from reaching the script as a
    // negative number: a stored -1 is pushed as 4294967295.
    lua_pushnumber(L, static_cast<uint32_t>(Show(t).m_nInterval));
}

// Kept in 32 bits as the record keeps it; the worker makes any value safe.
void ApplyInterval(lua_State* L, int nValue, PropertyApplication& app)
{
    Show(app.target).SetInterval(static_cast<int>(PropertyColorValue(L, nValue)));
}

// An empty list is pushed as nil, not as an empty table. Either way exactly one value is left on
// the stack.
void PushImageFiles(lua_State* L, const PropertyTarget& t)
{
    const std::vector<CString> files = Show(t).GetImageFiles();
    if (files.empty()) {
        lua_pushnil(L);
        return;
    }
    lua_createtable(L, static_cast<int>(files.size()), 0);
    for (size_t i = 0; i < files.size(); ++i) {
        lua_pushstring(L, files[i]);
        // The path is on top and the table below it at -2. lua_rawseti pops the path, so the table
        // is on top again for the next round and for the caller. C++ index 0 goes to Lua index 1.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

// Entries 1, 2, ... up to the first that is neither a string nor a number.
void ApplyImageFiles(lua_State* L, int nValue, PropertyApplication& app)
{
    std::vector<CString> files;
    // Reading stops at kMaxSlides, so later entries are ignored. With {"a.png", 7, true, "b.png"}
    // the list becomes "a.png" and "7": the boolean ends it and "b.png" is not reached.
    for (int i = 1; i <= CQZSlideShowCtrl::kMaxSlides; ++i) {
        lua_rawgeti(L, nValue, i);
        // The type is tested first because lua_tostring returns null for anything but a string or
        // number. Its in-place conversion of a number touches only the copy on the stack, not the
        // script's table.
        const BOOL bPath = lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER;
        if (bPath)
            files.emplace_back(lua_tostring(L, -1));
        // Popped before the break, so the stack is level on both ways out of the loop.
        lua_pop(L, 1);
        if (!bPath)
            break;
    }
    // This also runs for an empty table, which hands over an empty list and still sets the mark.
    Show(app.target).SetImageFiles(files);
    app.nKindMarks |= markImages;
}

typedef CQuorvelaSlideShowObject S;

// An AccessorKey names the field to read and the setter to write through, so a change made by a
// script takes the same path as a call to the setter.
const PropertyKey kBackgroundStyle =
    AccessorKey<&S::m_nBackgroundStyle, &S::SetBackgroundStyle, NumberedFlag<Integer>, Changed>("BackgroundStyle");
const PropertyKey kBackgroundColor =
    AccessorKey<&S::m_crBackground, &S::SetBackgroundColor, Colour, Changed>("BackgroundColor");
const PropertyKey kBorderStyle =
    AccessorKey<&S::m_nBorderStyle, &S::SetBorderStyle, NumberedFlag<Integer>, Changed>("BorderStyle");
const PropertyKey kBorderColor = AccessorKey<&S::m_crBorder, &S::SetBorderColor, Colour, Changed>("BorderColor");
// Interval has its own pair of functions because its value is treated as unsigned 32-bit on the
// way out.
const PropertyKey kInterval = {"Interval", LUA_TNUMBER, PushInterval, ApplyInterval};
// The one key of the kind's own that is bound to a bare field, with no setter involved.
const PropertyKey kAutoStart = FieldKey<&S::m_bAutoStart, Boolean>("AutoStart");
const PropertyKey kResizeMode = AccessorKey<&S::m_nResizeMode, &S::SetResizeMode, Integer, Changed>("ResizeMode");
const PropertyKey kLoop = AccessorKey<&S::m_bLoop, &S::SetLoop, Boolean>("Loop");
const PropertyKey kShuffle = AccessorKey<&S::m_bShuffle, &S::SetShuffle, Boolean>("Shuffle");
const PropertyKey kTransitions = AccessorKey<&S::m_bTransitions, &S::SetTransitions, Boolean>("Transitions");
const PropertyKey kNoEnlarge = AccessorKey<&S::m_bNoEnlarge, &S::SetNoEnlarge, Boolean>("NoEnlarge");
// Joined last in kSlideShowKeys, so when one table sets several keys, Shuffle, Interval and the
// rest are in place before the files are handed over.
const PropertyKey kImageFiles = {"ImageFiles", LUA_TTABLE, PushImageFiles, ApplyImageFiles};

// GetProperties' order, which is also the order the keys are applied in.
constexpr auto kSlideShowKeys =
    JoinKeys(&kBackgroundStyle, &kBackgroundColor, &kBorderStyle, &kBorderColor, &kInterval, &kAutoStart, &kResizeMode,
             &kLoop, &kShuffle, &kTransitions, &kNoEnlarge, kHeadKeys, kMouseKeys, kAnchorKeys, &kImageFiles);
const PropertyKeyList kKeys = MakePropertyKeyList(kSlideShowKeys);

// Runs once after the whole table has been looked up, because the sound files are held back until
// then.
void FinishSlideShow(PropertyApplication& app)
{
    ApplyDeferredSoundFiles(app);
}

const PropertyKind kSlideShowKind = {SlideShowPropertyTarget, kKeys, FinishSlideShow};

void Redraw(const RECT& rect)
{
    RedrawActiveWindow(&rect, nullptr, kRedrawFlags);
}

// Returns null when the object is not found, and each caller tests for that before using the
// result. Only SetProperties asks for the class check.
CQuorvelaSlideShowObject* FindShow(lua_State* L, LPCTSTR pszName, BOOL bCheckClass = FALSE)
{
    return static_cast<CQuorvelaSlideShowObject*>(ObjectFind(L, kSlideShow, pszName, bCheckClass));
}

// The functions, in their registration order

int slideshow_AddSlide(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString strPath = ScriptCheckPath(L, 2);
    // A left-out index, -1 and 0 all reach AddSlide as -1, while 3 arrives as 2.
    const int nIndex = ScriptIsArgGiven(L, 3) ? ScriptIndexToZeroBased(ScriptToInt(L, 3)) : -1;
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    const int nAdded = pShow->AddSlide(strPath, nIndex);
    // A show that was found but took no slide has its own error code, so a script can tell this -1
    // from the one for a missing object.
    if (nAdded == -1)
        return ObjectNumberResult(L, kErrorSlideNotAdded, -1);
    return ObjectNumberResult(L, 0, ZeroBasedToScriptIndex(nAdded));
}

int slideshow_DeleteSlide(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nIndex = ScriptIndexToZeroBased(ScriptToInt(L, 2));
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    pShow->DeleteSlide(nIndex);
    return ObjectNoResult(L, 0);
}

int slideshow_FillFromFolder(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString strFolder = ScriptCheckPath(L, 2);
    const BOOL bReplace = ScriptOptBoolean(L, 3, FALSE);
    const BOOL bRecurse = ScriptOptBoolean(L, 4, FALSE);
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    pShow->FillFromFolder(strFolder, bReplace, bRecurse);
    return ObjectNoResult(L, 0);
}

int slideshow_GetCurrentSlide(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    // The object's own -1 stays -1 with code 0. A missing object gives the same number, but with
    // kErrorObjectNotFound.
    return ObjectNumberResult(L, 0, ZeroBasedToScriptIndex(pShow->GetCurrentSlide()));
}

int slideshow_GetImagePath(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nIndex = ScriptIndexToZeroBased(ScriptToInt(L, 2));
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    return ObjectTextResult(L, 0, pShow->GetImagePath(nIndex));
}

int slideshow_GetSlideCount(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    // A missing show counts as 0 slides, not -1. The count is no index, so it is not shifted.
    if (pShow == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, 0);
    return ObjectNumberResult(L, 0, pShow->GetSlideCount());
}

int slideshow_GoToSlide(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nIndex = ScriptIndexToZeroBased(ScriptToInt(L, 2));
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    // FALSE with code 0 means the show was found and GoToSlide itself answered no.
    return ObjectBooleanResult(L, 0, pShow->GoToSlide(nIndex));
}

int slideshow_Navigate(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    int nDirection = ScriptToInt(L, 2);
    // Any number outside navigateFirst to navigateRandom is turned into navigateNext instead of
    // raising an error. A direction added beyond either end needs this test widened.
    if (nDirection < CQuorvelaSlideShowObject::navigateFirst || nDirection > CQuorvelaSlideShowObject::navigateRandom)
        nDirection = CQuorvelaSlideShowObject::navigateNext;
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    pShow->Navigate(nDirection);
    return ObjectNoResult(L, 0);
}

int slideshow_Pause(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The script's Pause is the object's Stop, the same call SetProperties makes for a show that
    // was not playing.
    pShow->Stop();
    return ObjectNoResult(L, 0);
}

int slideshow_Play(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaSlideShowObject* pShow = FindShow(L, name);
    if (pShow == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    pShow->Play();
    return ObjectNoResult(L, 0);
}

int slideshow_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kSlideShow, kSlideShowKind);
}

// The last error is reset before the document is looked for.
int slideshow_SetProperties(lua_State* L)
{
    ScriptResetLastError(L);
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    CQuorvelaSlideShowObject* pShow = FindShow(L, name, TRUE);
    if (pShow == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // A copy, not a reference: applying the properties may change m_rcRect, and the old area is
    // still needed for the redraw below.
    const RECT before = pShow->m_rcRect;
    // Read before the properties are applied, so it holds the earlier state even if a new image
    // list alters it.
    const BOOL bWasPlaying = pShow->IsPlaying();
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0, imagesChanged = 0;
    const int nCode = ApplySlideShowProperties(pShow, L, 2, TRUE, changed, moved, resized, rectChanged, imagesChanged);
    // After a new image list the show is put back into the state it had before the call: playing
    // or stopped.
    if (imagesChanged) {
        if (bWasPlaying)
            pShow->Play();
        else
            pShow->Stop();
    }
    // Two redraws after a move: the first repaints the area the show has left, the second the area
    // it now covers. A change of colour alone needs only the second.
    if (moved || resized)
        Redraw(before);
    if (changed || moved || resized)
        Redraw(pShow->m_rcRect);
    // Done after applying, so the reference is taken from the new rectangle.
    if (rectChanged)
        pShow->SaveAnchorReference();
    // The code from applying is reported last; a nonzero one does not skip the restart or the
    // redraws above.
    return ObjectNoResult(L, nCode);
}

// An explicit nil shows the object, as a missing flag does.
int slideshow_SetVisible(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL bVisible = ScriptOptBoolean(L, 2, TRUE);
    // SetObjectVisible takes the document as well as the object, so both are fetched here instead
    // of through FindShow. Having no document is reported as object not found.
    CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    return ObjectNoResult(L,
                          SetObjectVisible(doc, doc->FindObject(name, kSlideShow.nType), bVisible, kSlideShow.bRedraw));
}

const luaL_Reg kSlideShowFunctions[] = {{"AddSlide", slideshow_AddSlide},
                                        {"DeleteSlide", slideshow_DeleteSlide},
                                        {"FillFromFolder", slideshow_FillFromFolder},
                                        {"GetCurrentSlide", slideshow_GetCurrentSlide},
                                        {"GetImagePath", slideshow_GetImagePath},
                                        {"GetSlideCount", slideshow_GetSlideCount},
                                        {"GoToSlide", slideshow_GoToSlide},
                                        {"Navigate", slideshow_Navigate},
                                        {"Pause", slideshow_Pause},
                                        {"Play", slideshow_Play},
                                        {"GetProperties", slideshow_GetProperties},
                                        {"SetProperties", slideshow_SetProperties},
                                        {"SetVisible", slideshow_SetVisible},
                                        {nullptr, nullptr}};

}  // namespace

// The target holds pointers into the object's own fields, so it must not outlive the object. The
// cast is unchecked: the caller must pass a slide show.
PropertyTarget SlideShowPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& show = static_cast<CQuorvelaSlideShowObject&>(object);
    PropertyTarget target;
    target.pObject = &show;
    target.pHighlightSound = &show.m_nHighlightSound;
    target.pHighlightSoundFile = &show.m_strHighlightSoundFile;
    target.pClickSound = &show.m_nClickSound;
    target.pClickSoundFile = &show.m_strClickSoundFile;
    return target;
}

// Applies the table at nTable and reports what it touched through flags of 0 or 1. On a null
// object or state it returns before clearing them, so callers should set them to 0 first, as
// SetProperties does.
int ApplySlideShowProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed,
                             BYTE& moved, BYTE& resized, BYTE& rectChanged, BYTE& imagesChanged)
{
    if (pObject == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    changed = moved = resized = rectChanged = imagesChanged = 0;
    PropertyApplication app(SlideShowPropertyTarget(*pObject));
    app.bLive = bLive;
    LookUpProperties(L, nTable, kKeys, app);
    // The finish step works on the same app, so the flags and the code are read only after it.
    kSlideShowKind.pfnFinish(app);
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    imagesChanged = (app.nKindMarks & markImages) ? 1 : 0;
    return app.nCode;
}

void RegisterSlideShowLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "SlideShow", kSlideShowFunctions, kSlideShow,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
