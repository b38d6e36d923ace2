#include "objects/CFullScreenVideoWnd.h"

#include "objects/CDirectShowWnd.h"
#include "platform/afxwin/CPaintDC.h"
#include "ui/image/CDIBSMemDC.h"

BEGIN_MESSAGE_MAP(CFullScreenVideoWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

// A class without cursor, brush or icon: the video and our black paint are
// all that shows.
BOOL CFullScreenVideoWnd::CreatePopup()
{
    LPCTSTR className = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    return CreateEx(WS_EX_TOOLWINDOW, className, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
}

void CFullScreenVideoWnd::LeaveFullScreen()
{
    if (m_pOwner != nullptr)
        m_pOwner->SetFullScreen(FALSE);
}

void CFullScreenVideoWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDIBSMemDC surface(&paint, &client, nullptr, TRUE, TRUE, TRUE, FALSE);
    surface.FillSolidRect(&client, RGB(0, 0, 0));
}

void CFullScreenVideoWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_pOwner == nullptr) {
        Default();
        return;
    }
    LeaveFullScreen();
}

void CFullScreenVideoWnd::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_ESCAPE)
        LeaveFullScreen();
}

void CFullScreenVideoWnd::OnKillFocus(CWnd*)
{
    LeaveFullScreen();
}
