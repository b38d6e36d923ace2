// Plug-in code that runs outside any script (registering its functions when
// it is loaded or its object is made) may raise a script error; it is caught
// here rather than unwinding through the engine's window code.
#pragma once

#include <functional>

struct lua_State;

// Runs the call in a protected call of the state and leaves the stack as it
// found it; FALSE when the call raised an error.
bool CallProtected(lua_State* L, const std::function<void()>& call);
