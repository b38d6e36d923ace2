// The xButton library's changes, many of them, in-process on the page of
// xButtonPage.h beside a drawn Button: what they make they give back. A
// program of its own, with a time limit of its own: hundreds of changes and
// repaints under Wine on a loaded machine take longer than quick cases.
#include "objects/CQuorvelaButtonObject.h"
#include "tests/driver/LiveHandles.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/objects/xButtonPage.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

class xButtonHandlesTest : public ObjectLibraryFixture
{
protected:
    xButtonHandlesTest() { AddxButtons(*page); }
};

// The caption font made at each change, the icons of each image and the
// repaints of a drawn Button beside the skinned ones leave nothing behind.
// The counts must stay exactly as they were: an object lost at every
// change, or at every few, shows within a hundred rounds as it would in a
// thousand, at a tenth of the time (a thousand took 45 s on a busy machine).
TEST_F(xButtonHandlesTest, LiveGdiAndUserObjectsStayFlatOverAHundredRoundsOfChanges)
{
    ASSERT_TRUE(qzdrv::LiveHandles::Start());
    auto* drawn = new CQuorvelaButtonObject;
    drawn->m_strObjectName = "B";
    drawn->m_rcRect = {200, 20, 300, 60};
    page->m_objects.AddTail(drawn);
    lua_State* L = doc.GetLuaState();
    const std::string round = std::string("local icon = '") + TestPath(QZ_OBJECT_FIXTURES) +
                              "\\\\btn_red.ico'\n"
                              "for i = 1, ROUNDS do\n"
                              "  xButton.SetProperties('X', {FontSize = 8 + i % 3, Text = 'T' .. i})\n"
                              "  xButton.SetImage('X', i % 2 == 0 and icon or '')\n"
                              "  xButton.SetProperties('T', {ButtonImage = icon, EnableMarkup = i % 2 == 0})\n"
                              "end\n";
    const auto run = [&](int rounds) {
        lua_pushnumber(L, rounds);
        lua_setglobal(L, "ROUNDS");
        ASSERT_EQ(luaL_dostring(L, round.c_str()), 0) << lua_tostring(L, -1);
        for (int i = 0; i < rounds; ++i)
            view->RedrawWindow(&drawn->m_rcRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    run(2);
    const size_t gdi = qzdrv::LiveHandles::Gdi(), user = qzdrv::LiveHandles::User();
    run(100);
    EXPECT_EQ(qzdrv::LiveHandles::Gdi(), gdi);
    EXPECT_EQ(qzdrv::LiveHandles::User(), user);
}

}  // namespace
