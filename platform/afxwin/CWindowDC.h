// The whole-window DC of a window (the screen's for null), released at the end.
#pragma once

#include "platform/afxwin/CWnd.h"

class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
    {
        AttachTemporary(::GetWindowDC(m_hWnd));
    }
    ~CWindowDC() override { ::ReleaseDC(m_hWnd, Detach()); }

private:
    HWND m_hWnd;
};
