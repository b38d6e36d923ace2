#include "script/app/ContainerObjectFunctions.h"

#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/app/ContainerObjectOperations.h"

#include <lua.hpp>

namespace {

// Reports the code; the function returns what it pushed.
int Report(lua_State* L, int code, int results = 0)
{
    ScriptSetLastError(L, code);
    return results;
}

int ReportWithNil(lua_State* L, int code)
{
    lua_pushnil(L);
    return Report(L, code, 1);
}

int ReportWithText(lua_State* L, int code, const CString& text)
{
    ScriptPushText(L, text);
    return Report(L, code, 1);
}

// An optional text argument: "" when absent or nil.
CString OptText(lua_State* L, int position)
{
    return ScriptIsArgGiven(L, position) ? CString(ScriptCheckString(L, position)) : CString();
}

}  // namespace

int ContainerClickObject(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString name = ScriptCheckString(L, 1);
    CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL || g_pRuntimeDoc == NULL)
        return Report(L, source.nNoContainer);
    return Report(L, ClickObjectByName(*g_pRuntimeDoc, *container, name));
}

int ContainerDeleteObject(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCTSTR name = ScriptCheckString(L, 1);
    CQuorvelaMenuPage* container = source.pickContainer();
    CWnd* window = source.pickWindow();
    if (container == NULL || window == NULL)
        return Report(L, source.nNoContainer);
    return Report(L, DeleteObjectByName(*container, name, window));
}

int ContainerEnumerateObjects(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return ReportWithNil(L, source.nNoContainer);
    if (!EnumerateObjectNames(*container, L))
        lua_pushnil(L);
    return Report(L, ObjectResult::kOk, 1);
}

int ContainerGetFocus(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return ReportWithText(L, source.nNoContainer, CString());
    return ReportWithText(L, ObjectResult::kOk, GetFocusObjectName(*container));
}

int ContainerGetObjectType(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCTSTR name = ScriptCheckString(L, 1);
    const CQuorvelaMenuPage* container = source.pickContainer();
    int type = -1;
    const int code = container != NULL ? GetObjectTypeByName(*container, name, type) : source.nNoContainer;
    lua_pushinteger(L, type);
    return Report(L, code, 1);
}

int ContainerGetObjectScript(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCTSTR name = ScriptCheckString(L, 1);
    LPCTSTR event = ScriptCheckString(L, 2);
    const CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return ReportWithText(L, source.nNoContainer, CString());
    CString script;
    const int code = GetObjectScript(*container, name, event, script);
    return ReportWithText(L, code, script);
}

int ContainerGetRadioValue(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CString group = OptText(L, 1);
    const int mode = ScriptToInt(L, 2);
    const CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return ReportWithNil(L, source.nNoContainer);
    CString text;
    const int code = GetRadioValue(*container, group, mode, text);
    if (code != ObjectResult::kOk)
        return ReportWithNil(L, code);
    return ReportWithText(L, code, text);
}

int ContainerSetFocus(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CString name = OptText(L, 1);
    const CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return Report(L, source.nNoContainer);
    SetObjectFocus(*container, name);
    return Report(L, ObjectResult::kOk);
}

int ContainerSetObjectScript(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCTSTR name = ScriptCheckString(L, 1);
    LPCTSTR event = ScriptCheckString(L, 2);
    const CString script = ScriptCheckText(L, 3);
    const CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return Report(L, source.nNoContainer);
    return Report(L, SetObjectScript(*container, name, event, script));
}

int ContainerSetObjectZOrder(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCTSTR name = ScriptCheckString(L, 1);
    const int position = ScriptToInt(L, 2);
    // A reference that is given at all must be a text.
    const CString reference = lua_gettop(L) >= 3 ? CString(ScriptCheckString(L, 3)) : CString();
    CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return Report(L, source.nNoContainer);
    return Report(L, SetObjectZOrder(*container, name, position, reference));
}

int ContainerSetRadioValue(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString value = ScriptCheckString(L, 1);
    const CString group = OptText(L, 2);
    const int mode = ScriptToInt(L, 3);
    CQuorvelaMenuPage* container = source.pickContainer();
    if (container == NULL)
        return Report(L, source.nNoContainer);
    SetRadioValue(*container, group, value, mode);
    return Report(L, ObjectResult::kOk);
}
