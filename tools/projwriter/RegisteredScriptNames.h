// Every function the engine's script libraries register, "Library.Function",
// in name order and ended by a null: the list the reference in docs/ is
// checked against, taken by the build from script_names (tools/docs), so the
// writer knows the names without linking the engine. Empty in a build that
// cannot run the programs it builds (the i686 one).
#pragma once

extern const char* const g_registeredScriptNames[];
