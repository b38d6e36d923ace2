// The script library INIFile: reading, writing and deleting sections and
// values of INI files through the system's profile functions.
#include "script/system/INIFileLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "support/textfiles/CQZIniFile.h"

#include <lua.hpp>

namespace {

const int kErrorNoFile = 1000;
const int kErrorDeleteSection = 1500;
const int kErrorDeleteValue = 1501;
const int kErrorSetValue = 1502;

// Checks the first count arguments (all strings, the file first) and opens
// the file; false with 1000 set when it must exist and does not.
bool OpenIniFile(lua_State* L, int count, CQZIniFile& ini, BOOL mustExist = TRUE)
{
    // Checking all positions up front lets the callers read them with lua_tostring afterwards.
    // With a count of 3, positions 1 to 3 are checked and only the first is used here.
    ScriptCheckArgCount(L, count);
    for (int position = 1; position <= count; ++position)
        ScriptCheckString(L, position);
    // SetFile answers 0 for success, so the test is not a mistake for a boolean.
    if (ini.SetFile(ResolveSourcePath(lua_tostring(L, 1)), mustExist) == 0)
        return true;
    ScriptSetLastError(L, kErrorNoFile);
    return false;
}

// Returns 0 as the number of Lua results, so that a caller can end with it; the script learns the
// outcome from the last error alone.
int SetCodeFor(lua_State* L, BOOL success, int failureCode)
{
    ScriptSetLastError(L, success ? 0 : failureCode);
    return 0;
}

// The last error is 0 even when nothing could be listed; that case shows only in the nil.
int PushNames(lua_State* L, BOOL listed, const CStringList& names)
{
    ScriptSetLastError(L, 0);
    if (listed)
        ScriptPushStringTable(L, names);
    else
        lua_pushnil(L);
    return 1;
}

int ini_DeleteSection(lua_State* L)
{
    ScriptResetLastError(L);
    CQZIniFile ini;
    // On failure the 1000 set by OpenIniFile has to stand, so the function leaves without touching
    // the last error again.
    if (!OpenIniFile(L, 2, ini))
        return 0;
    return SetCodeFor(L, ini.DeleteSection(lua_tostring(L, 2)), kErrorDeleteSection);
}

int ini_DeleteValue(lua_State* L)
{
    ScriptResetLastError(L);
    CQZIniFile ini;
    if (!OpenIniFile(L, 3, ini))
        return 0;
    return SetCodeFor(L, ini.DeleteValue(lua_tostring(L, 2), lua_tostring(L, 3)), kErrorDeleteValue);
}

int ini_GetSectionNames(lua_State* L)
{
    ScriptResetLastError(L);
    CQZIniFile ini;
    // Also nil, but here with 1000 as the last error, which tells a missing file from names that
    // could not be listed.
    if (!OpenIniFile(L, 1, ini)) {
        lua_pushnil(L);
        return 1;
    }
    CStringList names;
    BOOL listed = ini.GetSectionNames(&names);
    return PushNames(L, listed, names);
}

int ini_GetValue(lua_State* L)
{
    ScriptResetLastError(L);
    CQZIniFile ini;
    if (!OpenIniFile(L, 3, ini)) {
        lua_pushstring(L, "");
        return 1;
    }
    CString value = ini.GetValue(lua_tostring(L, 2), lua_tostring(L, 3), "");
    // The code is 0 whatever was read, so an empty text with 0 comes from the file's side and an
    // empty text with 1000 from a missing file.
    ScriptSetLastError(L, 0);
    lua_pushlstring(L, value.GetString(), value.GetLength());
    return 1;
}

int ini_GetValueNames(lua_State* L)
{
    ScriptResetLastError(L);
    CQZIniFile ini;
    if (!OpenIniFile(L, 2, ini)) {
        lua_pushnil(L);
        return 1;
    }
    CStringList names;
    BOOL listed = ini.GetValueNames(lua_tostring(L, 2), &names);
    return PushNames(L, listed, names);
}

int ini_SetValue(lua_State* L)
{
    ScriptResetLastError(L);
    CQZIniFile ini;
    OpenIniFile(L, 4, ini, FALSE);  // the system creates a missing file
    // Whatever was set before, the last error ends as 0 or 1502.
    return SetCodeFor(L, ini.SetValue(lua_tostring(L, 2), lua_tostring(L, 3), lua_tostring(L, 4)), kErrorSetValue);
}

const luaL_Reg kINIFileFunctions[] = {{"DeleteSection", ini_DeleteSection},
                                      {"DeleteValue", ini_DeleteValue},
                                      {"GetSectionNames", ini_GetSectionNames},
                                      {"GetValue", ini_GetValue},
                                      {"GetValueNames", ini_GetValueNames},
                                      {"SetValue", ini_SetValue},
                                      {nullptr, nullptr}};

}  // namespace

// Fills the global table INIFile and leaves it on the stack, as luaL_register does.
void RegisterINIFileLib(lua_State* L)
{
    luaL_register(L, "INIFile", kINIFileFunctions);
}
