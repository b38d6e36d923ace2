// The script library Image. Changing the file or the colour key reloads the
// picture once after the whole table; the opacity alone is applied again
// from the clear picture.
#include "script/objects/ImageLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaImageObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>

namespace {

// Lets scripts read and change pictures on the page and inspect image files that belong to no
// object. Functions on a named object look it up first and then change its stored fields, from
// which the picture is loaded or its opacity applied. Load and SetOpacity do this at once and
// redraw themselves. SetProperties only collects marks while the keys are stored, and the
// finishing step turns the marks into one reload or one opacity pass.
const ObjectLibrary kImage = {CQuorvelaBaseObject::typeImage, nullptr, TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
const int kErrorNotAPicture = 1108;
const int kErrorNoFile = 1109;

// Each mark is a bit of its own, since one table can set both. A table with ImageFile and Opacity
// leaves 3, and the finishing step then takes the reload branch alone.
enum ImageMark { markReload = 1, markOpacity = 2 };

CQuorvelaImageObject& Image(const PropertyTarget& target)
{
    return static_cast<CQuorvelaImageObject&>(*target.pObject);
}

BOOL FileExists(const CString& strPath)
{
    // Whatever exists under the path counts, a folder too, so callers still have to check that a
    // picture was really loaded.
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

int ClampOpacity(int nOpacity)
{
    return std::clamp(nOpacity, 0, 100);
}

typedef CQuorvelaImageObject I;
using Reloads = KindMark<markReload>;

// The list holds addresses of keys, so it can be a compile-time constant although the image's own
// keys are defined further down.
constexpr auto kImageKeys =
    JoinKeys(&kKeyImageFile, &kKeyImageUseTransColor, &kKeyImageTransparentColor, &kKeyImageTolerance,
             &kKeyImageOpacity, &kKeyImageHitTest, kHeadKeys, kMouseKeys, kAnchorKeys);

// The anchor reference, the sound files, then the picture: reloaded once
// when the file or the key changed, else given its new opacity.
void FinishImage(PropertyApplication& app)
{
    CQuorvelaImageObject& image = Image(app.target);
    if (app.RectChanged())
        image.SaveAnchorReference();
    ApplyDeferredSoundFiles(app);
    if (app.nKindMarks & markReload)
        image.LoadImage();
    else if (app.nKindMarks & markOpacity)
        image.ApplyOpacity();
}

const PropertyKind kImageKind = {ImagePropertyTarget, MakePropertyKeyList(kImageKeys), FinishImage};

void Redraw(const RECT& rect)
{
    RedrawActiveWindow(&rect, nullptr, kRedrawFlags);
}

CQuorvelaImageObject* FindImage(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaImageObject*>(ObjectFind(L, kImage, pszName, FALSE));
}

int image_GetFileInfo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString strPath = ScriptCheckPath(L, 1);
    if (!FileExists(strPath))
        return ObjectNilResult(L, kErrorNoFile);
    // The file is read into a local image, so no object on the page changes and the pixels are
    // released when the function returns.
    CISImageEx image;
    // A file that is there but no picture reports it rather than the
    // numbers of an empty image.
    if (image.LoadFromFile(strPath, FALSE, IFT_UNKNOWN, 0) != ISR_OK)
        return ObjectNilResult(L, kErrorNotAPicture);
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, static_cast<unsigned>(image.GetHeight()));
    lua_setfield(L, -2, "Height");
    lua_pushnumber(L, static_cast<unsigned>(image.GetWidth()));
    lua_setfield(L, -2, "Width");
    lua_pushnumber(L, static_cast<unsigned>(image.GetBits()));
    lua_setfield(L, -2, "BitDepth");
    return 1;
}

int image_GetFilename(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaImageObject* image = FindImage(L, name);
    ScriptSetLastError(L, image != nullptr ? 0 : kErrorObjectNotFound);
    // The stored path is resolved on the way out, so scripts get the resolved form. A missing
    // object gives an empty string along with the error code. Lua copies the text before the
    // temporary string is destroyed.
    lua_pushstring(L, image != nullptr ? ResolveSourcePath(image->m_strImageFile) : CString());
    return 1;
}

int image_GetOpacity(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaImageObject* image = FindImage(L, name);
    ScriptSetLastError(L, image != nullptr ? 0 : kErrorObjectNotFound);
    // -1 cannot be mistaken for a real opacity, because both setters keep the value within 0 to
    // 100.
    lua_pushnumber(L, image != nullptr ? image->m_nOpacity : -1);
    return 1;
}

int image_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kImage, kImageKind);
}

int image_Load(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString strPath = ScriptCheckPath(L, 2);
    CQuorvelaImageObject* image = FindImage(L, name);
    if (image == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    if (!FileExists(strPath))
        return ObjectNoResult(L, kErrorNoFile);
    // LoadImage takes no argument and works from the object, so the path has to be stored first.
    // If the file turns out to be no picture, the new path stays stored, the area is still redrawn
    // and the call returns 1108.
    image->m_strImageFile = strPath;
    image->LoadImage();
    Redraw(image->m_rcRect);
    return ObjectNoResult(L, image->IsLoaded() ? 0 : kErrorNotAPicture);
}

int image_SetOpacity(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // Only the name is required; 100 is the fallback for an omitted opacity. Values outside the
    // range are clamped and not refused: 250 is stored as 100 and -5 as 0.
    const int nOpacity = ClampOpacity(ScriptOptIntNilIsZero(L, 2, 100));
    CQuorvelaImageObject* image = FindImage(L, name);
    if (image == nullptr) {
        ScriptSetLastError(L, kErrorObjectNotFound);
        lua_pushnumber(L, -1);
        return 1;
    }
    image->m_nOpacity = nOpacity;
    if (image->m_bVisible) {
        image->ApplyOpacity();
        Redraw(image->m_rcRect);
    } else if (image->IsLoaded()) {
        // Nothing shows now, but the picture it shows once visible has it.
        image->ApplyOpacity();
    }
    ScriptSetLastError(L, 0);
    // The script gets the clamped value back, which may differ from the one it passed.
    lua_pushnumber(L, nOpacity);
    return 1;
}

int image_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kImage, byKeyWalk, kImageKind);
}

const luaL_Reg kImageFunctions[] = {{"GetFileInfo", image_GetFileInfo},
                                    {"GetFilename", image_GetFilename},
                                    {"GetOpacity", image_GetOpacity},
                                    {"GetProperties", image_GetProperties},
                                    {"Load", image_Load},
                                    {"SetOpacity", image_SetOpacity},
                                    {"SetProperties", image_SetProperties},
                                    {nullptr, nullptr}};

}  // namespace

const PropertyKey kKeyImageFile = FieldKey<&I::m_strImageFile, SourcePath, Reloads>("ImageFile");
const PropertyKey kKeyImageUseTransColor = FieldKey<&I::m_bUseTransColor, Boolean, Reloads>("UseTransColor");
const PropertyKey kKeyImageTransparentColor = FieldKey<&I::m_crTransparentColor, Colour, Reloads>("TransparentColor");
// A negative tolerance is taken as 0; there is no upper limit besides that of int. Like the other
// colour key settings it asks for a reload, as the key is worked into the picture on loading.
const PropertyKey kKeyImageTolerance = FieldKey<&I::m_nTolerance, Clamped<0, INT_MAX>, Reloads>("Tolerance");
// The limits must stay equal to those in ClampOpacity, so that SetOpacity and SetProperties store
// the same value for the same input.
const PropertyKey kKeyImageOpacity = FieldKey<&I::m_nOpacity, Clamped<0, 100>, KindMark<markOpacity>>("Opacity");
// This key leaves no mark, because the hit test does not alter the picture and needs neither a
// reload nor an opacity pass.
const PropertyKey kKeyImageHitTest = FieldKey<&I::m_nHitTest, Range<0, 1>>("HitTest");

PropertyTarget ImagePropertyTarget(CQuorvelaBaseObject& object)
{
    auto& image = static_cast<CQuorvelaImageObject&>(object);
    PropertyTarget target;
    target.pObject = &image;
    target.pHighlightSound = &image.m_nHighlightSound;
    target.pHighlightSoundFile = &image.m_strHighlightSoundFile;
    target.pClickSound = &image.m_nClickSound;
    target.pClickSoundFile = &image.m_strClickSoundFile;
    return target;
}

void RegisterImageLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Image", kImageFunctions, kImage, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
