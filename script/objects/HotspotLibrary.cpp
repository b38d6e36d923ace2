// The script library Hotspot. A hotspot draws nothing, so the library has no
// visibility functions and none of its setters redraws.
#include "script/objects/HotspotLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

namespace {

// Gives scripts a reader and a writer for a hotspot's property table, next to the common object
// functions. Both hand the Lua state to the shared property frame together with one kind
// description, which joins the target builder, the key list and the finishing step. The keys work
// on the object's own fields through the target, and the finishing step then settles what depends
// on the final rectangle and on the sound files.
const ObjectLibrary kHotspot = {CQuorvelaBaseObject::typeHotspot, nullptr, FALSE};

constexpr auto kHotspotKeys =
    JoinKeys(&kKeyObjectName, &kKeyEnabled, kRectKeys, &kKeyTooltipText, kMouseKeys, kAnchorKeys);

// A moved or resized hotspot takes its final rectangle through the
// document, which records the anchor reference again; then the sound files.
void FinishHotspot(PropertyApplication& app)
{
    CQuorvelaBaseObject& hotspot = *app.target.pObject;
    if (app.RectChanged()) {
        hotspot.SaveAnchorReference();
        const POINT origin = GetPageOrigin();
        // The name comes from the object and not from the script's argument, because the same
        // table may have renamed it. The page origin is taken off the stored rectangle: left 130
        // with an origin of 10 is passed on as 120. The subtraction runs in 64 bits and is clamped
        // afterwards, so it cannot overflow. The code of the move replaces the one the walk left.
        if (app.pDocument != nullptr)
            app.nCode = SetObjectPos(app.pDocument, app.pDocument->FindObject(hotspot.m_strObjectName, hotspot.m_nType),
                                     ClampCoordinate(static_cast<long long>(hotspot.m_rcRect.left) - origin.x),
                                     ClampCoordinate(static_cast<long long>(hotspot.m_rcRect.top) - origin.y), FALSE);
    }
    ApplyDeferredSoundFiles(app);
}

const PropertyKind kHotspotKind = {HotspotPropertyTarget, MakePropertyKeyList(kHotspotKeys), FinishHotspot};

int hotspot_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kHotspot, kHotspotKind);
}

int hotspot_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kHotspot, byKeyWalk, kHotspotKind);
}

const luaL_Reg kHotspotFunctions[] = {
    {"GetProperties", hotspot_GetProperties}, {"SetProperties", hotspot_SetProperties}, {nullptr, nullptr}};

}  // namespace

PropertyTarget HotspotPropertyTarget(CQuorvelaBaseObject& object)
{
    // The cast is unchecked, so the caller must pass a hotspot. The target points into that object
    // and must not outlive it.
    auto& hotspot = static_cast<CQuorvelaHotspotObject&>(object);
    PropertyTarget target;
    target.pObject = &hotspot;
    target.pHighlightSound = &hotspot.m_nHighlightSound;
    target.pHighlightSoundFile = &hotspot.m_strHighlightSoundFile;
    target.pClickSound = &hotspot.m_nClickSound;
    target.pClickSoundFile = &hotspot.m_strClickSoundFile;
    return target;
}

void RegisterHotspotLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Hotspot", kHotspotFunctions, kHotspot, {kObjectCommonFunctions});
}
