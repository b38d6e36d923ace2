// The String, Math, Table, Crypto and XML libraries, each from its check
// file in a fresh document (so a fresh engine state); the file libraries get
// a fresh folder as the global Folder.
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

namespace {

class DataLibrariesTest : public ::testing::Test
{
protected:
    void GiveFolder() { doc.GetScriptEngine().SetGlobalString("Folder", folder.Root().c_str()); }

    CRuntimeDoc doc;
    TempFolder folder;
};

TEST_F(DataLibrariesTest, String)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/StringLibrary.lua"));
}

TEST_F(DataLibrariesTest, MathAndTable)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/MathTableLibrary.lua"));
}

TEST_F(DataLibrariesTest, Crypto)
{
    GiveFolder();
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/CryptoLibrary.lua"));
}

TEST_F(DataLibrariesTest, XML)
{
    GiveFolder();
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/XMLLibrary.lua"));
}

}  // namespace
