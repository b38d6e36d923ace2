// The Zip library in-process, inside a document, through its Lua check file
// and the archives Info-ZIP and python's zipfile made at build time. Zip's
// status-window path shows the real status window, so the program carries
// its dialog template.
#include "core/document/CRuntimeDoc.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/script/system/ZipTestFolders.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(ZipLibrary, Checks)
{
    CRuntimeDoc doc;
    SetFolderGlobal(doc.GetLuaState(), "ZipFixtures", TestPath(QZ_ZIP_FIXTURES));
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ZipLibrary.lua"));
}

}  // namespace
