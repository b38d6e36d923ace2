// Handle maps and ownership: which object a handle gives back, what
// subclassing takes over and gives back, and which handles an object
// deletes.
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/HandleMap.h"

#include <gtest/gtest.h>

namespace {

// Goes straight to the Windows API, so no CWnd knows the handle when a test starts. The caller
// owns the window and has to destroy it. Without WS_VISIBLE it stays hidden.
HWND CreateRawWindow(LPCSTR className = "STATIC")
{
    return ::CreateWindowExA(0, className, "raw", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

// The flag belongs to the test and must outlive the probe, because PostNcDestroy writes through
// the pointer.
class CDestroyProbe : public CWnd
{
public:
    explicit CDestroyProbe(bool* destroyed) : m_destroyed(destroyed) {}
    void PostNcDestroy() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// Answers a private message, so we can see whether it owns the window.
class CAnswering : public CWnd
{
protected:
    LRESULT OnAsk(WPARAM, LPARAM) { return 42; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAnswering, CWnd)
    ON_MESSAGE(WM_APP + 9, OnAsk)
END_MESSAGE_MAP()

TEST(HandleMap, ForeignWindowsGetATemporaryWrapperUntilIdleTime)
{
    HWND raw = CreateRawWindow();
    ASSERT_NE(raw, nullptr);
    // Asked before any FromHandle call: a window made outside the library has no permanent entry.
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    // The pointer is only borrowed. It must not be used after AfxDeleteTempMaps below, which ends
    // the wrapper.
    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temporary);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    AfxDeleteTempMaps();
    // The window itself is untouched by the wrapper's end.
    EXPECT_TRUE(::IsWindow(raw));
    ::DestroyWindow(raw);
}

TEST(HandleMap, AttachAndDetachMakeAndEndThePermanentEntry)
{
    HWND raw = CreateRawWindow();
    {
        // The inner scope makes both destructors run before the IsWindow check. Detach has to come
        // first, so that the destructor finds no handle left to act on.
        CWnd window;
        ASSERT_TRUE(window.Attach(raw));
        EXPECT_EQ(CWnd::FromHandle(raw), &window);
        CWnd second;
        // The refusal leaves the first object's claim intact, as the Detach that follows still
        // returns raw.
        EXPECT_FALSE(second.Attach(raw));  // one object per handle
        EXPECT_EQ(window.Detach(), raw);
        EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    }
    EXPECT_TRUE(::IsWindow(raw));  // a detached window outlives its object
    ::DestroyWindow(raw);
}

TEST(HandleMap, SubclassingTakesOverMessagesAndUnsubclassingGivesThemBack)
{
    // An EDIT control has behaviour of its own, so the test can also show that messages outside
    // the map still reach the original window procedure.
    HWND raw = CreateRawWindow("EDIT");
    {
        CAnswering window;
        ASSERT_TRUE(window.SubclassWindow(raw));
        EXPECT_EQ(::SendMessageA(raw, WM_APP + 9, 0, 0), 42);
        // The edit control still does its own work underneath.
        ::SetWindowTextA(raw, "typed");
        EXPECT_EQ(window.GetWindowText(), "typed");
        EXPECT_EQ(window.UnsubclassWindow(), raw);
    }
    // The same message that gave 42 while subclassed now gets the edit control's own answer, 0, so
    // OnAsk is out of the path.
    EXPECT_EQ(::SendMessageA(raw, WM_APP + 9, 0, 0), 0);
    ::DestroyWindow(raw);
}

TEST(HandleMap, DestroyingAWindowDetachesItsObjectAndCallsPostNcDestroy)
{
    bool destroyed = false;
    CDestroyProbe window(&destroyed);
    ASSERT_TRUE(window.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Copied now because m_hWnd is null after DestroyWindow, and the map lookup below still needs
    // the old value.
    HWND hwnd = window.m_hWnd;
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(HandleMap, FailedCreationStillCallsPostNcDestroy)
{
    bool destroyed = false;
    CDestroyProbe window(&destroyed);
    // The class name is not registered, so creation fails. Since PostNcDestroy runs even then, a
    // class that deletes itself there is already gone when CreateEx returns FALSE.
    EXPECT_FALSE(window.CreateEx(0, "NoSuchWindowClass", "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST(HandleMap, ZOrderPlaceholdersPlaceTheWindow)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros meaningless, so only the place in the Z order
    // changes.
    ASSERT_TRUE(window.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_TRUE(window.GetExStyle() & WS_EX_TOPMOST);
    ASSERT_TRUE(window.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_FALSE(window.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(CWnd::FromHandlePermanent(HWND_TOPMOST), nullptr);  // placeholders are no windows
}

TEST(GdiOwnership, ObjectsDeleteOnlyTheHandlesTheyOwn)
{
    // Declared outside the block so that the handle value can still be examined after the brush's
    // destructor has run.
    HGDIOBJ owned = nullptr;
    {
        CBrush brush(RGB(1, 2, 3));
        owned = brush.GetSafeHandle();
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(::GetObjectType(owned), static_cast<DWORD>(OBJ_BRUSH));
    }
    // GetObjectType returns 0 for a value that is no longer a GDI object.
    EXPECT_EQ(::GetObjectType(owned), 0u);

    HPEN raw = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    // The result is dropped on purpose: the call is made only so that a temporary wrapper exists
    // for AfxDeleteTempMaps to end.
    CPen::FromHandle(raw);
    AfxDeleteTempMaps();
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_PEN));  // temporaries borrow
    CPen pen;
    pen.Attach(raw);
    // Without this Detach the pen would still hold raw at the end of the test, after the explicit
    // DeleteObject.
    EXPECT_EQ(pen.Detach(), raw);
    EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_PEN));  // detached, not deleted
    ::DeleteObject(raw);

    CBrush system;
    ASSERT_TRUE(system.CreateSysColorBrush(COLOR_WINDOW));
    HGDIOBJ shared = system.GetSafeHandle();
    system.DeleteObject();
    EXPECT_EQ(::GetObjectType(shared), static_cast<DWORD>(OBJ_BRUSH));  // system brushes stay
}

TEST(GdiOwnership, SelectObjectHandsBackWhatWasSelected)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    // A new memory DC already holds a default 1x1 monochrome bitmap, so there is a previous object
    // to return.
    CBitmap* old = dc.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(dc.GetCurrentBitmap()->GetSafeHandle(), bitmap.GetSafeHandle());
    dc.FillSolidRect(0, 0, 4, 4, RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(10, 20, 30));
    // The bitmap is declared after the DC and so is destroyed first. It has to be out of the DC by
    // then, because GDI does not delete a bitmap that is still selected.
    dc.SelectObject(old);
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(4, 4));
}

}  // namespace
