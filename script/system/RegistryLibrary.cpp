// The script library Registry: creating, testing, reading, writing, listing
// and deleting keys and values of the Windows registry.
#include "script/system/RegistryLibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "support/registry/CQZRegistry.h"

#include <lua.hpp>

#include <cmath>

namespace {

const int kErrorCreateKey = 1600;
const int kErrorDeleteKey = 1601;
const int kErrorDeleteValue = 1602;
const int kErrorNoSuchKey = 1603;
const int kErrorListKeys = 1604;
const int kErrorGetValue = 1605;
const int kErrorListValues = 1606;
const int kErrorOpenKey = 1607;
const int kErrorSetValue = 1608;

const REGSAM kAllAccess = 0xF003F;

// Root number and key path, the first two arguments of every function. The
// key stays on the Lua stack: nothing of ours is built before every argument
// has passed its check. A root that is no number, or NaN (0/0, or the text
// "nan", which Lua reads as a number), would read as 0, the classes root,
// which the script never named: it names no hive, and every function then
// touches nothing and fails as on a key that does not open.
struct KeyArguments
{
    int root;
    LPCTSTR key;
    bool namesHive;
};

KeyArguments CheckKeyArguments(lua_State* L, int count)
{
    ScriptCheckArgCount(L, count);
    KeyArguments arguments;
    arguments.root = ScriptToInt(L, 1);
    arguments.namesHive = lua_isnumber(L, 1) != 0 && !std::isnan(ScriptToNumber(L, 1));
    arguments.key = ScriptCheckString(L, 2);
    return arguments;
}

int SetCodeFor(lua_State* L, BOOL success, int failureCode)
{
    ScriptSetLastError(L, success ? 0 : failureCode);
    return 0;
}

typedef BOOL (CQZRegistry::*ListFunction)(int, LPCTSTR, CStringList*);

int PushNames(lua_State* L, ListFunction list, int listError)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 2);
    CQZRegistry registry;
    if (!arguments.namesHive || !registry.DoesKeyExist(arguments.root, arguments.key)) {
        ScriptSetLastError(L, kErrorNoSuchKey);
        lua_pushnil(L);
        return 1;
    }
    CStringList names;
    if (!(registry.*list)(arguments.root, arguments.key, &names)) {
        ScriptSetLastError(L, listError);
        lua_pushnil(L);
        return 1;
    }
    ScriptSetLastError(L, 0);
    ScriptPushStringTable(L, names);
    return 1;
}

int reg_CreateKey(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 2);
    CQZRegistry registry;
    return SetCodeFor(L, arguments.namesHive && registry.CreateKey(arguments.root, arguments.key), kErrorCreateKey);
}

int reg_DeleteKey(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 2);
    CQZRegistry registry;
    return SetCodeFor(L, arguments.namesHive && registry.DeleteKey(arguments.root, arguments.key), kErrorDeleteKey);
}

int reg_DeleteValue(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 3);
    LPCTSTR name = ScriptCheckString(L, 3);
    CQZRegistry registry;
    return SetCodeFor(L, arguments.namesHive && registry.DeleteValue(arguments.root, arguments.key, name),
                      kErrorDeleteValue);
}

int reg_DoesKeyExist(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 2);
    CQZRegistry registry;
    BOOL exists = arguments.namesHive && registry.DoesKeyExist(arguments.root, arguments.key);
    ScriptSetLastError(L, 0);
    lua_pushboolean(L, exists);
    return 1;
}

int reg_GetAccess(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 2);
    // An explicit nil reads as no access at all.
    REGSAM access = static_cast<REGSAM>(ScriptOptIntNilIsZero(L, 3, kAllAccess));
    CQZRegistry registry;
    BOOL granted = arguments.namesHive && registry.GetAccess(arguments.root, arguments.key, access);
    ScriptSetLastError(L, 0);
    lua_pushboolean(L, granted);
    return 1;
}

int reg_GetKeyNames(lua_State* L)
{
    return PushNames(L, &CQZRegistry::GetKeyNames, kErrorListKeys);
}

int reg_GetValue(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 3);
    LPCTSTR name = ScriptCheckString(L, 3);
    // A nil expand flag is an error, not the default.
    BOOL expand = ScriptOptBooleanNilRefused(L, 4, TRUE);
    CQZRegistry registry;
    CString value;
    BOOL read = arguments.namesHive && registry.GetValue(arguments.root, arguments.key, name, "", value, expand);
    ScriptSetLastError(L, read ? 0 : kErrorGetValue);
    lua_pushlstring(L, value.GetString(), value.GetLength());
    return 1;
}

int reg_GetValueNames(lua_State* L)
{
    return PushNames(L, &CQZRegistry::GetValueNames, kErrorListValues);
}

int reg_GetValueType(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 3);
    LPCTSTR name = ScriptCheckString(L, 3);
    CQZRegistry registry;
    DWORD type = REG_NONE;
    BOOL opened = arguments.namesHive && registry.GetValueType(arguments.root, arguments.key, name, type);
    ScriptSetLastError(L, opened ? 0 : kErrorOpenKey);
    lua_pushnumber(L, opened ? static_cast<double>(type) : -1);
    return 1;
}

int reg_SetValue(lua_State* L)
{
    ScriptResetLastError(L);
    KeyArguments arguments = CheckKeyArguments(L, 4);
    LPCTSTR name = ScriptCheckString(L, 3);
    LPCTSTR data = ScriptCheckString(L, 4);
    DWORD type = static_cast<DWORD>(ScriptOptInt(L, 5, REG_SZ));
    CQZRegistry registry;
    return SetCodeFor(L, arguments.namesHive && registry.SetValue(arguments.root, arguments.key, name, data, type),
                      kErrorSetValue);
}

const luaL_Reg kRegistryFunctions[] = {{"CreateKey", reg_CreateKey},
                                       {"DeleteKey", reg_DeleteKey},
                                       {"DeleteValue", reg_DeleteValue},
                                       {"DoesKeyExist", reg_DoesKeyExist},
                                       {"GetAccess", reg_GetAccess},
                                       {"GetKeyNames", reg_GetKeyNames},
                                       {"GetValue", reg_GetValue},
                                       {"GetValueNames", reg_GetValueNames},
                                       {"GetValueType", reg_GetValueType},
                                       {"SetValue", reg_SetValue},
                                       {nullptr, nullptr}};

}  // namespace

void RegisterRegistryLib(lua_State* L)
{
    luaL_register(L, "Registry", kRegistryFunctions);
}
