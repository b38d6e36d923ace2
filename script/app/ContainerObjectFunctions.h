// The object functions the Page and DialogEx libraries share: written once,
// each takes the container its library means (the current page, or the top
// dialog's definition) from a descriptor bound into the library's table:
//
//   {"ClickObject", BindContainer<ContainerClickObject, kPageContainer>},
//
// Without a container (or the window a function needs) a function does
// nothing else and reports the descriptor's code with its empty answer.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaMenuPage;
class CWnd;
struct lua_State;

struct ScriptObjectContainer
{
    // The container, null when there is none.
    CQuorvelaMenuPage* (*pickContainer)(lua_State* L);
    // The live window showing the container, where deletions repaint; null
    // when there is none.
    CWnd* (*pickWindow)();
    // The code for "no container".
    int nNoContainer;
};

typedef int (*ContainerFunction)(lua_State* L, const ScriptObjectContainer& source);

template <ContainerFunction F, const ScriptObjectContainer& Source>
int BindContainer(lua_State* L)
{
    return F(L, Source);
}

int ContainerClickObject(lua_State* L, const ScriptObjectContainer& source);
int ContainerDeleteObject(lua_State* L, const ScriptObjectContainer& source);
int ContainerEnumerateObjects(lua_State* L, const ScriptObjectContainer& source);
int ContainerGetFocus(lua_State* L, const ScriptObjectContainer& source);
int ContainerGetObjectType(lua_State* L, const ScriptObjectContainer& source);
int ContainerGetObjectScript(lua_State* L, const ScriptObjectContainer& source);
int ContainerGetRadioValue(lua_State* L, const ScriptObjectContainer& source);
int ContainerSetFocus(lua_State* L, const ScriptObjectContainer& source);
int ContainerSetObjectScript(lua_State* L, const ScriptObjectContainer& source);
int ContainerSetObjectZOrder(lua_State* L, const ScriptObjectContainer& source);
int ContainerSetRadioValue(lua_State* L, const ScriptObjectContainer& source);
