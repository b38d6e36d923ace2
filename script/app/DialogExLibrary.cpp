// The script library DialogEx: the objects of the dialog on top of the
// open-dialog stack, through the functions the Page library has for the
// page's, with 5001 when no dialog is open.
#include "script/app/DialogExLibrary.h"

#include "core/document/ObjectLookup.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "platform/afxwin/AfxWin.h"
#include "script/app/ContainerObjectFunctions.h"
#include "script/app/ContainerObjectOperations.h"

#include <lua.hpp>

namespace {

const int kErrorNoDialog = 5001;

CQuorvelaMenuPage* GetTopDefinition()
{
    return GetCurrentDialogDefinition();
}

CWnd* GetTopClientWindow()
{
    CWnd* window = GetTopDialogWnd();
    return window != NULL && ::IsWindow(window->GetSafeHwnd()) ? window : NULL;
}

const ScriptObjectContainer kDialogContainer = {GetTopDefinition, GetTopClientWindow, kErrorNoDialog};

// In the library's registration order.
const luaL_Reg kDialogExFunctions[] = {
    {"ClickObject", BindContainer<ContainerClickObject, kDialogContainer>},
    {"DeleteObject", BindContainer<ContainerDeleteObject, kDialogContainer>},
    {"EnumerateObjects", BindContainer<ContainerEnumerateObjects, kDialogContainer>},
    {"GetFocus", BindContainer<ContainerGetFocus, kDialogContainer>},
    {"GetObjectType", BindContainer<ContainerGetObjectType, kDialogContainer>},
    {"GetObjectScript", BindContainer<ContainerGetObjectScript, kDialogContainer>},
    {"GetRadioValue", BindContainer<ContainerGetRadioValue, kDialogContainer>},
    {"SetFocus", BindContainer<ContainerSetFocus, kDialogContainer>},
    {"SetObjectScript", BindContainer<ContainerSetObjectScript, kDialogContainer>},
    {"SetObjectZOrder", BindContainer<ContainerSetObjectZOrder, kDialogContainer>},
    {"SetRadioValue", BindContainer<ContainerSetRadioValue, kDialogContainer>},
    {NULL, NULL}};

}  // namespace

void RegisterDialogExLib(lua_State* L)
{
    luaL_register(L, "DialogEx", kDialogExFunctions);
}
