// The script libraries of the engine, in the order they are registered: the
// table the program hands the script engine at start-up.
#pragma once

#include "core/script/CLUAEngine.h"

const int kScriptLibraryCount = 49;
extern const ScriptLibrary g_scriptLibraries[kScriptLibraryCount];
