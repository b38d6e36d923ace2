// The DC of one WM_PAINT: BeginPaint at construction, EndPaint at the end.
#pragma once

#include "platform/afxwin/CDC.h"

class CWnd;

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
