// Plug-ins built against Lua import it from lua5.1.dll. The engine ships a
// lua5.1.dll of its own beside the executable that forwards every call to
// the executable's own Lua, and loads it before the first plug-in, so that
// each plug-in binds to that one rather than to another copy of Lua on the
// search path.
#pragma once

// Loads the forwarding DLL beside the executable once for the process;
// nothing when it is not there (plug-ins without Lua still load).
void LoadLuaForwarder();
