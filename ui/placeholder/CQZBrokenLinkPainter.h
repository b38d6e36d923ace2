// The placeholder a page object paints in its rectangle when it cannot show
// its content: a white box with a thin frame, the icon of the object's kind
// and a message naming the kind, the file and the reason. Objects make one
// on the stack while painting.
#pragma once

#include "platform/afx/CString.h"
#include "platform/afxwin/CDC.h"
#include "platform/afxwin/CRect.h"

class CQZBrokenLinkPainter
{
public:
    CQZBrokenLinkPainter() = default;
    virtual ~CQZBrokenLinkPainter() = default;

    // Nothing is set when `pRect` is null.
    void SetTarget(int nObjectType, const CRect* pRect, const CString& strFileName);
    // Chooses the kind's message and icon, then draws; always 1.
    int Paint(CDC* pDC);

    // For the player-based kinds: 1 the file cannot be found, 0 the player
    // could not be started. Set by the object before painting.
    int m_nReason = 0;
    int m_nObjectType = -1;
    CRect m_rect{0, 0, 100, 100};
    CString m_strMessage;
    CDC* m_pDC = nullptr;
    CString m_strFileName;
    int m_nIconIndex = 0;

protected:
    void DrawFrame();
    void DrawIcon(const CRect& rect);
};
