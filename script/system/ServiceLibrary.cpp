// The script library Service: a service's state, its creation, start (with
// arguments), stop (optionally waiting for it), pause, continue and delete.
#include "script/system/ServiceLibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "support/process/RunProgram.h"
#include "support/services/CQZNTServiceManager.h"

#include <lua.hpp>

#include <vector>

namespace {

const int kErrorList = 6001;
const int kErrorStatus = 6002;
const int kErrorNotFound = 6003;
const int kErrorContinue = 6004;
const int kErrorStop = 6005;
const int kErrorStart = 6006;
const int kErrorPause = 6007;
const int kErrorDelete = 6008;
// Create's results from 3 on follow from 6009 in the same order.
const int kErrorCreateBase = 6006;

const DWORD kStopPollMs = 1000;

struct ServiceNames
{
    CString displayName;
    CString serviceName;
};

// Display name and optional service name, the first two arguments.
ServiceNames CheckNames(lua_State* L)
{
    ScriptCheckArgCount(L, 1);
    ServiceNames names;
    names.displayName = ScriptCheckString(L, 1);
    names.serviceName = ScriptOptString(L, 2, "");
    return names;
}

// The texts and numbers of an optional table, each one item, in table order.
std::vector<CString> OptItems(lua_State* L, int position)
{
    std::vector<CString> items;
    if (!ScriptIsArgGiven(L, position))
        return items;
    ScriptCheckTable(L, position);
    for (lua_pushnil(L); lua_next(L, position) != 0; lua_pop(L, 1)) {
        const int type = lua_type(L, -1);
        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            items.push_back(CString(text, static_cast<int>(length)));
        }
    }
    return items;
}

// Results 1-3 of a control as codes; 4 is the control's own code.
int ControlCode(int result, int refusedCode)
{
    switch (result) {
    case CQZNTServiceManager::resultDone: return 0;
    case CQZNTServiceManager::resultListFailed: return kErrorList;
    case CQZNTServiceManager::resultStatusFailed: return kErrorStatus;
    case CQZNTServiceManager::resultNotFound: return kErrorNotFound;
    default: return refusedCode;
    }
}

typedef int (CQZNTServiceManager::*SimpleControl)(const CString&, const CString&);

int RunControl(lua_State* L, SimpleControl control, int refusedCode)
{
    ScriptResetLastError(L);
    ServiceNames names = CheckNames(L);
    CQZNTServiceManager manager;
    ScriptSetLastError(L, ControlCode((manager.*control)(names.displayName, names.serviceName), refusedCode));
    return 0;
}

// The state number of the exactly named service, -1 when it cannot be read.
// The wait asks after the service it found when the stop was sent; once
// that service is gone (deleted while stopping) there is no state of it to
// read, so "not found" is a failed query too, not a state that never stops.
int QueryState(const ServiceNames& names)
{
    CQZNTServiceManager manager;
    CString state;
    if (manager.Query(names.displayName, names.serviceName, state) != CQZNTServiceManager::resultDone)
        return -1;
    const int number = ServiceStateNumber(state);
    return number > 0 ? number : -1;
}

// After the stop control: asks once a second, up to the seconds given,
// while the page's messages go on, and stops asking at "stopped" or when a
// query fails; then asks once more: 6005 when that query reads a state and
// it is not "stopped". A service that cannot be found or read at first ends
// the wait with 0.
int WaitForStop(const ServiceNames& names, int seconds)
{
    if (QueryState(names) < 0)
        return 0;
    for (int tries = 0; tries < seconds; ++tries) {
        const int state = QueryState(names);
        if (state < 0 || state == SERVICE_STOPPED)
            break;
        WaitPumping(kStopPollMs);
    }
    const int state = QueryState(names);
    return state >= 0 && state != SERVICE_STOPPED ? kErrorStop : 0;
}

int svc_Continue(lua_State* L)
{
    return RunControl(L, &CQZNTServiceManager::Continue, kErrorContinue);
}

int svc_Create(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ServiceSettings settings;
    settings.program = ScriptCheckString(L, 1);
    settings.displayName = ScriptCheckString(L, 2);
    settings.serviceName = ScriptOptString(L, 3, "");
    settings.typeSelector = ScriptOptInt(L, 4, 0);
    settings.interactive = ScriptOptBoolean(L, 5, FALSE);
    settings.startType = ScriptOptInt(L, 6, 3);
    settings.errorControl = ScriptOptInt(L, 7, 1);
    settings.loadOrderGroup = ScriptOptString(L, 8, "");
    settings.tag = static_cast<uint32_t>(ScriptOptInt(L, 9, 0));
    settings.dependencies = OptItems(L, 10);
    settings.account = ScriptOptString(L, 11, "");
    settings.password = ScriptOptString(L, 12, "");

    CQZNTServiceManager manager;
    const int result = manager.Create(settings);
    ScriptSetLastError(L, result < CQZNTServiceManager::resultNotFound ? ControlCode(result, 0)
                                                                       : kErrorCreateBase + result);
    return 0;
}

int svc_Delete(lua_State* L)
{
    return RunControl(L, &CQZNTServiceManager::Delete, kErrorDelete);
}

int svc_Pause(lua_State* L)
{
    return RunControl(L, &CQZNTServiceManager::Pause, kErrorPause);
}

int svc_Query(lua_State* L)
{
    ScriptResetLastError(L);
    ServiceNames names = CheckNames(L);
    CQZNTServiceManager manager;
    CString state;
    const int result = manager.Query(names.displayName, names.serviceName, state);
    const int number = result == CQZNTServiceManager::resultDone ? ServiceStateNumber(state) : -1;
    ScriptSetLastError(L,
                       result == CQZNTServiceManager::resultDone && number < 0 ? kErrorStatus : ControlCode(result, 0));
    lua_pushnumber(L, number);
    return 1;
}

int svc_Start(lua_State* L)
{
    ScriptResetLastError(L);
    ServiceNames names = CheckNames(L);
    std::vector<CString> arguments = OptItems(L, 3);
    CQZNTServiceManager manager;
    ScriptSetLastError(L, ControlCode(manager.Start(names.displayName, names.serviceName, arguments), kErrorStart));
    return 0;
}

int svc_Stop(lua_State* L)
{
    ScriptResetLastError(L);
    ServiceNames names = CheckNames(L);
    // NaN and negative waits ask once, as no wait does.
    const int seconds = ScriptOptInt(L, 3, 0);
    CQZNTServiceManager manager;
    int code = ControlCode(manager.Stop(names.displayName, names.serviceName), kErrorStop);
    if (code == 0)
        code = WaitForStop(names, seconds);
    ScriptSetLastError(L, code);
    return 0;
}

const luaL_Reg kServiceFunctions[] = {
    {"Continue", svc_Continue}, {"Create", svc_Create}, {"Delete", svc_Delete}, {"Pause", svc_Pause},
    {"Query", svc_Query},       {"Start", svc_Start},   {"Stop", svc_Stop},     {nullptr, nullptr},
};

}  // namespace

void RegisterServiceLib(lua_State* L)
{
    luaL_register(L, "Service", kServiceFunctions);
}
