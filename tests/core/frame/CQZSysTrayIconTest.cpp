// The tray icon in-process: what the shell is told and which notifications
// the icon answers.
#include "core/frame/CQZSysTrayIcon.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

TEST(CQZSysTrayIcon, TheShellIsToldThePlatformsVersion2Size)
{
#ifdef _WIN64
    EXPECT_EQ(504u, CQZSysTrayIcon::kNotifyDataSize);
#endif
    EXPECT_EQ(offsetof(NOTIFYICONDATAA, guidItem), CQZSysTrayIcon::kNotifyDataSize);
}

TEST(CQZSysTrayIcon, ALongTitleGivesTheFirst63CharactersAsTooltip)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
    const std::string title = std::string(60, 'a') + std::string(40, 'b');
    {
        CQZSysTrayIcon tray;
        ASSERT_TRUE(tray.Create(title.c_str(), &owner, 1, 144, 32775, FALSE));
        EXPECT_TRUE(tray.IsInTray());
        EXPECT_EQ(title.substr(0, 63), std::string(tray.GetTooltipText()));
        // Later texts may use the whole field.
        EXPECT_TRUE(tray.SetTooltipText(title.c_str()));
        EXPECT_EQ(title, std::string(tray.GetTooltipText()));
        // Another icon's notifications are not this one's.
        EXPECT_EQ(0, tray.OnTrayNotification(145, WM_LBUTTONDBLCLK));
        EXPECT_TRUE(tray.RemoveIcon());
        EXPECT_FALSE(tray.IsInTray());
    }
    owner.DestroyWindow();
}

}  // namespace
