// The StatusDlg library in-process, inside a document: the state behind the
// status window through its Lua check file.
#include "core/document/CRuntimeDoc.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusDlgLibrary, Checks)
{
    CRuntimeDoc doc;
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/StatusDlgLibrary.lua"));
    EXPECT_EQ(nullptr, doc.GetStatusWindow().GetDialog());
}

}  // namespace
