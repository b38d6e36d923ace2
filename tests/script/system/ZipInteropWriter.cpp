// Packs the archives that check-zip-interop.py reads back with Info-ZIP and
// zipfile, through Zip.Add in a document (ZipInterop.lua). A test program of
// its own, so that the host check runs only after it.
#include "core/document/CRuntimeDoc.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/script/system/ZipTestFolders.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(ZipInterop, PacksTheArchives)
{
    CRuntimeDoc doc;
    SetFolderGlobal(doc.GetLuaState(), "ZipFixtures", TestPath(QZ_ZIP_FIXTURES));
    SetFolderGlobal(doc.GetLuaState(), "ZipInteropOut", TestPath(QZ_ZIP_INTEROP_OUT));
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ZipInterop.lua"));
}

}  // namespace
