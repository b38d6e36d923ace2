// The Dialog library in-process, inside a document: the calls that end
// without showing anything and the argument checks, through the Lua check
// file.
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogLibrary, Checks)
{
    CRuntimeDoc doc;
    std::string dataDir = TestPath(QZ_TEST_DATA_DIR);
    for (char& ch : dataDir) {
        if (ch == '/')
            ch = '\\';
    }
    ASSERT_EQ(0, doc.GetScriptEngine().RunString(("dataDir = [[" + dataDir + "]]").c_str()));
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/DialogLibrary.lua"));
}

}  // namespace
