// The window that holds ActiveX controls, as the control sites see it. A
// window makes its container when the first control is created in it and
// keeps it until it is destroyed.
#pragma once

class CWnd;

class COleControlContainer
{
public:
    explicit COleControlContainer(CWnd* pWnd) : m_pWnd(pWnd) {}
    COleControlContainer(const COleControlContainer&) = delete;
    COleControlContainer& operator=(const COleControlContainer&) = delete;

    CWnd* m_pWnd;
};
