// The Feature Pack frame: the same frame, under the name the engine's main
// frame derives from.
#pragma once

#include "platform/afxwin/CFrameWnd.h"

class CFrameWndEx : public CFrameWnd
{
    DECLARE_DYNCREATE(CFrameWndEx)
};
