// The black popup that covers the screen while a video plays full screen
// through it; a click, Escape or the loss of the focus ends full screen.
#pragma once

#include "platform/afxwin/CWnd.h"

class CDirectShowWnd;

class CFullScreenVideoWnd : public CWnd
{
public:
    BOOL CreatePopup();

    CDirectShowWnd* m_pOwner = nullptr;

protected:
    void OnPaint();
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* pNewFocus);

    DECLARE_MESSAGE_MAP()

private:
    void LeaveFullScreen();
};
