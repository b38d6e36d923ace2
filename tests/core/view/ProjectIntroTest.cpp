// The intro window's client size by window mode and layout mode.
#include "core/records/CIntroVideoSettings.h"
#include "core/view/ProjectIntro.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectIntro, ClientSizeFollowsWindowModeAndScale)
{
    // Odd sides show the rounding: layout mode 0 expects 641 by 481 halved and cut to 320 by 240.
    const CSize media(641, 481);
    const CSize screen(1024, 768);
    // Window modes other than 1 and 2 expect the screen size, -1 included, and layout mode 9
    // expects the media size, as 1 and 3 do.
    const struct
    {
        int windowMode;
        int layoutMode;
        CSize size;
    } cases[] = {
        {0, 1, screen}, {3, 1, screen},          {-1, 1, screen},          {1, 0, CSize(320, 240)},
        {1, 1, media},  {1, 3, media},           {1, 2, CSize(1282, 962)}, {1, 4, CSize(200, 100)},
        {1, 9, media},  {2, 0, CSize(500, 400)},
    };
    for (const auto& c : cases) {
        CIntroVideoSettings intro;
        intro.m_nWindowMode = c.windowMode;
        intro.m_nLayoutMode = c.layoutMode;
        intro.m_nContentWidth = 200;
        intro.m_nContentHeight = 100;
        intro.m_nWindowWidth = 500;
        intro.m_nWindowHeight = 400;
        const CSize size = IntroClientSize(intro, media, screen);
        EXPECT_EQ(c.size.cx, size.cx) << c.windowMode << " " << c.layoutMode;
        EXPECT_EQ(c.size.cy, size.cy) << c.windowMode << " " << c.layoutMode;
    }
}

// Sizes beyond the window system's reach are held; negative ones are 0.
TEST(ProjectIntro, HugeAndNegativeSizesAreHeld)
{
    CIntroVideoSettings intro;
    intro.m_nWindowMode = 1;
    intro.m_nLayoutMode = 2;
    // Doubling 2000000000 passes the range of a 32-bit int, so the width must be held without
    // wrapping; the height, 10000 doubled, stays under the limit and comes out whole.
    const CSize huge = IntroClientSize(intro, CSize(2000000000, 10000), CSize(1024, 768));
    EXPECT_EQ(0x7FFF, huge.cx);
    EXPECT_EQ(20000, huge.cy);
    intro.m_nWindowMode = 2;
    intro.m_nWindowWidth = -5;
    intro.m_nWindowHeight = 10000;
    // The layout mode is still 2, so a height of 10000 and not 20000 shows that window mode 2 does
    // not scale.
    const CSize custom = IntroClientSize(intro, CSize(0, 0), CSize(1024, 768));
    EXPECT_EQ(0, custom.cx);
    EXPECT_EQ(10000, custom.cy);
}

}  // namespace
