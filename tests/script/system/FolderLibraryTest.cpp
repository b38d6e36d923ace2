// The Folder and Drive libraries in-process, inside a document, through their
// Lua check files. The folder deletion shows the status window, so the
// program carries its dialog template.
#include "core/document/CRuntimeDoc.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(FolderLibrary, Checks)
{
    CRuntimeDoc doc;
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/FolderLibrary.lua"));
}

TEST(DriveLibrary, Checks)
{
    CRuntimeDoc doc;
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/DriveLibrary.lua"));
}

TEST(DriveLibrary, VolumeQueriesRestoreTheErrorModeTheyFound)
{
    CRuntimeDoc doc;
    const UINT original = ::SetErrorMode(SEM_NOOPENFILEERRORBOX);
    ASSERT_TRUE(luacheck::RunText(doc.GetLuaState(), "ErrorMode",
                                  "check{'Drive.GetInformation', {'Q'}, {nil}, 2104}\n"
                                  "check{'Drive.GetSize', {'Q'}, {-1}, 2102}\n"
                                  "expect(type(Drive.GetInformation('C')), 'table', 'C')\n"));
    EXPECT_EQ(UINT(SEM_NOOPENFILEERRORBOX), ::SetErrorMode(original));
}

}  // namespace
