/*
 * Holds the DC from BeginPaint for the object's lifetime; EndPaint gets it back before the handle
 * is detached.
 */
#include "platform/afxwin/CPaintDC.h"

#include "platform/afxwin/CWnd.h"

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->m_hWnd)
{
    AttachTemporary(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    DetachTemporary();
}
