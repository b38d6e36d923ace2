// The tooltip tools of objects made by Page.CreateObject, in-process: the
// page view's tooltip control and the application's tool-id counter, as the
// running engine has them.
#include "core/app/CRuntimeApp.h"
#include "objects/CQuorvelaBaseObject.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"

#include <gtest/gtest.h>

namespace {

class CreateObjectToolsTest : public ObjectLibraryFixture
{
protected:
    const CQuorvelaBaseObject* Find(const char* name) const
    {
        const POSITION pos = page->FindObjectNode(name);
        return pos != nullptr ? static_cast<const CQuorvelaBaseObject*>(page->m_objects.GetAt(pos)) : nullptr;
    }

    // The tool of the view with that id; an empty rectangle when the control
    // has none.
    RECT ToolRect(UINT_PTR id) const
    {
        TTTOOLINFOA info{};
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.hwnd = view->GetSafeHwnd();
        info.uId = id;
        if (!view->GetToolTip().SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)))
            return {};
        return info.rect;
    }
};

// Each object made takes the id after the application's last one, so two
// made one after the other hold consecutive ids, each a tool of the view
// over the object's rectangle.
TEST_F(CreateObjectToolsTest, TwoCreationsTakeConsecutiveToolsOverTheirRectangles)
{
    ASSERT_TRUE(view->GetToolTip().Create(view));
    {
        CRuntimeApp runtimeApp;
        runtimeApp.m_pMainWnd = frame;
        runtimeApp.m_nNextToolId = 40;
        EXPECT_TRUE(
            luacheck::RunText(doc.GetLuaState(), "tools.lua",
                              "check{'Page.CreateObject', {8, 'First', {X = 10, Y = 20, Width = 30, Height = 40,"
                              " TooltipText = 'one'}}, {}, 0}\n"
                              "check{'Page.CreateObject', {8, 'Second', {X = 100, Y = 20, Width = 30, Height = 40,"
                              " TooltipText = 'two'}}, {}, 0}\n"));
        EXPECT_EQ(runtimeApp.m_nNextToolId, 42);
    }
    struct Case
    {
        const char* name;
        int id;
        RECT rect;
    };
    for (const Case& c : {Case{"First", 41, {10, 20, 40, 60}}, Case{"Second", 42, {100, 20, 130, 60}}}) {
        const CQuorvelaBaseObject* object = Find(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->m_nTooltipId, c.id) << c.name;
        EXPECT_TRUE(::EqualRect(&object->m_rcRect, &c.rect)) << c.name;
        const RECT tool = ToolRect(static_cast<UINT_PTR>(c.id));
        EXPECT_TRUE(::EqualRect(&tool, &c.rect)) << c.name;
    }
}

}  // namespace
