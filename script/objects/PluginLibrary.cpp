// The script library Plugin: only the common functions. The document hands
// the window work to the plug-in's instance; everything else a plug-in
// object does, its own script functions do.
#include "script/objects/PluginLibrary.h"

#include "objects/CQuorvelaPluginObject.h"
#include "script/objects/ObjectLibraryFrame.h"

#include <lua.hpp>

namespace {

const ObjectLibrary kPlugin = {CQuorvelaBaseObject::typePlugin, RUNTIME_CLASS(CQuorvelaPluginObject), TRUE};

const luaL_Reg kPluginFunctions[] = {{nullptr, nullptr}};

}  // namespace

void RegisterPluginLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Plugin", kPluginFunctions, kPlugin, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
