// Letting go of a window whose own messages may be running: destroyed at
// once when idle, later when at work, and the object deleted with it.
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CReleasableWnd.h"

#include <gtest/gtest.h>

namespace {

class CProbe : public CReleasableWnd<CWnd>
{
public:
    explicit CProbe(bool* deleted) : m_deleted(deleted) {}
    ~CProbe() override { *m_deleted = true; }

    // Releases itself from inside one of its own messages.
    void ReleaseFromOwnMessage() { SendMessage(WM_APP + 5); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP + 5) {
            Release();
            return 0;
        }
        return CReleasableWnd<CWnd>::HandleMessage(message, wParam, lParam);
    }

private:
    bool* m_deleted;
};

// The application messages waiting for the thread, taken off the queue.
int TakeAppMessages()
{
    int count = 0;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_APP, 0xBFFF, PM_REMOVE)) {
        ::DispatchMessageA(&msg);
        ++count;
    }
    return count;
}

TEST(ReleasableWnd, AnIdleWindowGoesAtOnce)
{
    TakeAppMessages();
    bool deleted = false;
    auto* probe = new CProbe(&deleted);
    ASSERT_TRUE(probe->CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    const HWND hwnd = probe->m_hWnd;
    probe->Release();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(ReleasableWnd, AWindowReleasedInItsOwnMessageGoesOnceTheQueueTurns)
{
    TakeAppMessages();
    bool deleted = false;
    auto* probe = new CProbe(&deleted);
    ASSERT_TRUE(probe->CreateEx(0, nullptr, "probe", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    const HWND hwnd = probe->m_hWnd;
    probe->ReleaseFromOwnMessage();
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    EXPECT_EQ(TakeAppMessages(), 1);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hwnd));
}

}  // namespace
