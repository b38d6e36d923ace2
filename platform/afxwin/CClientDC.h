// The client-area DC of a window (the screen's for null), released at the end.
#pragma once

#include "platform/afxwin/CWnd.h"

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { AttachTemporary(::GetDC(m_hWnd)); }
    ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }

private:
    HWND m_hWnd;
};
