// The main of the test programs that open the script engine: like the
// engine's program, it hands the engine the script libraries before anything
// runs, then runs the tests.
#include "core/script/CLUAEngine.h"
#include "script/ScriptLibraries.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    CLUAEngine::SetLibraries(g_scriptLibraries);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
