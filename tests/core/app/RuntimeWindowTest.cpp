// The engine as a user meets it: its main window appears, paints, and the
// program ends with exit code 0 when the window is closed.
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

using namespace qzdrv;

TEST(RuntimeWindow, OpensPaintsAndExitsWithZeroWhenClosed)
{
    Program engine = Program::Start(QZ_ENGINE_EXE);
    ASSERT_TRUE(engine.IsRunning());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Runtime");
    ASSERT_NE(frame, nullptr);

    Bitmap client = CaptureClient(frame);
    ASSERT_FALSE(client.Empty());
    EXPECT_TRUE(ColorNear(client.Pixel(client.Width() / 2, client.Height() / 2), RGB(0, 96, 160), 2))
        << std::hex << client.Pixel(client.Width() / 2, client.Height() / 2);

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kDefaultTimeoutMs), 0);
}
