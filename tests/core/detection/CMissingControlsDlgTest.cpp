// The detection of one item in-process: the detected version against the
// required one, and the version variable it leaves.
#include "core/detection/CMissingControlsDlg.h"
#include "core/document/CRuntimeDoc.h"
#include "core/records/CMissingTechnologyItemRT.h"
#include "core/script/CLUAEngine.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace {

std::string GlobalText(CRuntimeDoc& doc, const char* name)
{
    // A number passes lua_isstring too and comes back as its text. The text is copied before
    // lua_pop, because the pointer is only good while the value is on the stack.
    lua_State* L = doc.GetLuaState();
    lua_getglobal(L, name);
    const std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : lua_isnil(L, -1) ? "nil" : "other";
    lua_pop(L, 1);
    return text;
}

}  // namespace

TEST(MissingControlsDlg, ComparesTheDetectedVersionWithTheRequiredOne)
{
    const struct
    {
        const char* returned;  // Lua expression the function returns
        const char* required;
        int missing;
        const char* version;  // left in the version variable
    } cases[] = {
        {"nil", "1.0", 1, "0.0.0.0"},
        {"'10.0.1.0'", "9.0", 0, "10.0.1.0"},
        {"'9.0.0.1'", "10.0", 1, "9.0.0.1"},
        {"'true'", "1", 0, "true"},
        {"'5'", "", 1, "5"},
        {"5", "4", 0, "5"},
        {"{}", "1", 1, "0.0.0.0"},
        {"'2'", "((", 1, "2"},
        {"''", "0", 1, "0.0.0.0"},
    };
    // One document and one dialog serve all the rows, so globals carry over from row to row. The
    // 99 set before each check would pass the nil row, which needs 1.0, if the old result were
    // still read.
    CRuntimeDoc doc;
    CMissingControlsDlg dialog(&doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.returned) + " >= " + c.required);
        ASSERT_EQ(doc.GetScriptEngine().RunString(CString("function Detect() return ") + c.returned + " end"), 0);
        // A value left from an earlier check must not count.
        doc.GetScriptEngine().SetGlobalString("__QZ_TEMP_DETECT_VER", "99");
        CMissingTechnologyItemRT item;
        item.m_strFunction = "Detect";
        item.m_strRequiredVersion = c.required;
        item.m_strVersionVariable = "found";
        EXPECT_EQ(dialog.DetectItem(item), c.missing);
        EXPECT_EQ(GlobalText(doc, "found"), c.version);
    }
}

TEST(MissingControlsDlg, AnItemWithoutAFunctionIsMissingAndCallsNothing)
{
    CRuntimeDoc doc;
    CMissingControlsDlg dialog(&doc);
    CMissingTechnologyItemRT item;
    item.m_strRequiredVersion = "1";
    item.m_strVersionVariable = "found";
    EXPECT_EQ(dialog.DetectItem(item), 1);
    EXPECT_EQ(GlobalText(doc, "found"), "0.0.0.0");
    // The document is fresh, so nil here shows that the check left no result in the temporary
    // variable.
    EXPECT_EQ(GlobalText(doc, "__QZ_TEMP_DETECT_VER"), "nil");
}
