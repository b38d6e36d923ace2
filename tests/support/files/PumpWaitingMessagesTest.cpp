// The pump that long operations and the skinned frame's start run: what
// waits is delivered, and a quit met on the way stays queued with its code
// for the run loop.
#include "support/files/PumpWaitingMessages.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

int g_delivered = 0;

LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        ++g_delivered;
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

HWND MakeWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "PumpWaitingMessagesTest";
    ::RegisterClassA(&wc);
    return ::CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace

TEST(PumpWaitingMessages, DeliversWhatWaitsAndKeepsAQuitQueuedWithItsCode)
{
    const HWND hWnd = MakeWindow();
    ASSERT_NE(hWnd, nullptr);

    g_delivered = 0;
    ::PostMessageA(hWnd, WM_APP, 0, 0);
    ::PostMessageA(hWnd, WM_APP, 0, 0);
    EXPECT_TRUE(PumpWaitingMessages());
    EXPECT_EQ(g_delivered, 2);

    g_delivered = 0;
    ::PostMessageA(hWnd, WM_APP, 0, 0);
    ::PostQuitMessage(5);
    EXPECT_FALSE(PumpWaitingMessages());
    EXPECT_EQ(g_delivered, 1);
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);

    ::DestroyWindow(hWnd);
}
