/*
 * Carries out script calls on the objects of one container. A call clears the last error, reads
 * its arguments if it takes some, asks the descriptor for the container and hands the work to the
 * matching operation. Arguments are read before the container is looked up, so a bad argument is
 * met first even when there is no container. Functions that answer with a value push it and then
 * set the code; the others return through ScriptReportCode.
 */
#include "script/app/ContainerObjectFunctions.h"

#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/app/ContainerObjectOperations.h"

#include <lua.hpp>

namespace {

// Reports the code after the one result the function pushed.
int ReportWithPushed(lua_State* L, int code)
{
    ScriptSetLastError(L, code);
    // Lua takes the top of the stack as the one result, so the answer must be the last thing
    // pushed before coming here.
    return 1;
}

// Nil marks an answer that does not exist, which a script can tell from an empty text; the code
// gives the reason.
int ReportWithNil(lua_State* L, int code)
{
    lua_pushnil(L);
    return ReportWithPushed(L, code);
}

int ReportWithText(lua_State* L, int code, const CString& text)
{
    ScriptPushText(L, text);
    return ReportWithPushed(L, code);
}

}  // namespace

int ContainerClickObject(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString name = ScriptCheckString(L, 1);
    CQuorvelaMenuPage* container = source.pickContainer(L);
    CRuntimeDoc* doc = RuntimeDocOf(L);
    // The click runs its script through the document, so a missing document counts the same as a
    // missing container.
    if (container == nullptr || doc == nullptr)
        return ScriptReportCode(L, source.nNoContainer);
    return ScriptReportCode(L, ClickObjectByName(*doc, *container, name));
}

int ContainerDeleteObject(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCTSTR name = ScriptCheckString(L, 1);
    CQuorvelaMenuPage* container = source.pickContainer(L);
    // Without a window object nothing is deleted, even if the container exists. A window object
    // whose handle is gone does not stop the deletion; it only leaves out the repaint.
    CWnd* window = source.pickWindow();
    if (container == nullptr || window == nullptr)
        return ScriptReportCode(L, source.nNoContainer);
    return ScriptReportCode(L, DeleteObjectByName(*container, name, window));
}

int ContainerEnumerateObjects(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ReportWithNil(L, source.nNoContainer);
    // A container without objects gives nil with the success code, so only the code separates it
    // from a missing container.
    if (!EnumerateObjectNames(*container, L))
        lua_pushnil(L);
    return ReportWithPushed(L, ObjectResult::kOk);
}

int ContainerGetFocus(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ReportWithText(L, source.nNoContainer, CString());
    // With a container the answer is the focused object's name or, failing that, the container's
    // own name.
    return ReportWithText(L, ObjectResult::kOk, GetFocusObjectName(*container));
}

int ContainerGetObjectType(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCTSTR name = ScriptCheckString(L, 1);
    const CQuorvelaMenuPage* container = source.pickContainer(L);
    // Stays -1 when there is no container; the lookup writes the same -1 for an unknown name, so
    // the code tells the two apart.
    int type = -1;
    const int code = container != nullptr ? GetObjectTypeByName(*container, name, type) : source.nNoContainer;
    lua_pushinteger(L, type);
    return ReportWithPushed(L, code);
}

int ContainerGetObjectScript(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCTSTR name = ScriptCheckString(L, 1);
    LPCTSTR event = ScriptCheckString(L, 2);
    const CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ReportWithText(L, source.nNoContainer, CString());
    CString script;
    const int code = GetObjectScript(*container, name, event, script);
    return ReportWithText(L, code, script);
}

int ContainerGetRadioValue(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CString group = ScriptOptString(L, 1, "");
    // The range is not checked here: the operation treats a mode outside 0 to 2, such as 7, as 0.
    const int mode = ScriptToInt(L, 2);
    const CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ReportWithNil(L, source.nNoContainer);
    CString text;
    const int code = GetRadioValue(*container, group, mode, text);
    // Nil means that no button is checked; a checked button whose value is empty goes on to answer
    // an empty text.
    if (code != ObjectResult::kOk)
        return ReportWithNil(L, code);
    return ReportWithText(L, code, text);
}

int ContainerSetFocus(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    const CString name = ScriptOptString(L, 1, "");
    const CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ScriptReportCode(L, source.nNoContainer);
    // An unknown name is no error: the focus then goes to the container's window, and success is
    // reported.
    SetObjectFocus(*container, name);
    return ScriptReportCode(L, ObjectResult::kOk);
}

int ContainerSetObjectScript(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCTSTR name = ScriptCheckString(L, 1);
    LPCTSTR event = ScriptCheckString(L, 2);
    const CString script = ScriptCheckText(L, 3);
    const CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ScriptReportCode(L, source.nNoContainer);
    return ScriptReportCode(L, SetObjectScript(*container, name, event, script));
}

int ContainerSetObjectZOrder(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCTSTR name = ScriptCheckString(L, 1);
    // 0 to 5 choose the move, and only 4 (after) and 5 (before) use the reference.
    const int position = ScriptToInt(L, 2);
    // A reference that is given at all must be a text.
    const CString reference = ScriptOptStringNilRefused(L, 3, "");
    CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ScriptReportCode(L, source.nNoContainer);
    return ScriptReportCode(L, SetObjectZOrder(*container, name, position, reference));
}

int ContainerSetRadioValue(lua_State* L, const ScriptObjectContainer& source)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString value = ScriptCheckString(L, 1);
    // The value comes first and the group second here, while ContainerGetRadioValue takes the
    // group first.
    const CString group = ScriptOptString(L, 2, "");
    const int mode = ScriptToInt(L, 3);
    CQuorvelaMenuPage* container = source.pickContainer(L);
    if (container == nullptr)
        return ScriptReportCode(L, source.nNoContainer);
    // The operation returns nothing, so success is reported whatever it found in the group.
    SetRadioValue(*container, group, value, mode);
    return ScriptReportCode(L, ObjectResult::kOk);
}
