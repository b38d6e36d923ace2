/*
 * Gives CFrameWndEx its run-time class, based on CFrameWnd, for dynamic creation.
 */
#include "platform/afxwin/CFrameWndEx.h"

IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)
