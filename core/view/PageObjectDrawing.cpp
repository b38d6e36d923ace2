#include "core/view/PageObjectDrawing.h"

#include "core/records/CQuorvelaMenuPage.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "platform/afxwin/CDC.h"
#include "platform/afxwin/CWnd.h"

void DrawDrawnObjects(CQuorvelaMenuPage& container, CWnd* pWnd, CDC* pDC, const CRect& clip, CMFCToolTipCtrl* pToolTip)
{
    for (POSITION pos = container.m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(container.m_objects.GetNext(pos));
        const CRect rect(pObject->m_rcRect);
        CRect common;
        if (CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitDrawnFirst) &&
            common.IntersectRect(&rect, &clip) && pDC->RectVisible(&rect))
            pObject->Draw(pWnd, pDC, pToolTip, 0);
    }
}

void DrawWindowedObjects(CQuorvelaMenuPage& container, CWnd* pWnd, CDC* pDC, const CRect& clip,
                         CMFCToolTipCtrl* pToolTip)
{
    for (POSITION pos = container.m_objects.GetTailPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(container.m_objects.GetPrev(pos));
        const CRect rect(pObject->m_rcRect);
        CRect common;
        if (CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitWindowedPass) &&
            common.IntersectRect(&rect, &clip))
            pObject->Draw(pWnd, pDC, pToolTip, 0);
    }
}

void MakeWindowedObjects(CQuorvelaMenuPage& container, CWnd* pWnd, CDC* pDC, const CRect& clip,
                         CMFCToolTipCtrl* pToolTip)
{
    // A control set up step by step (font, colours, items, text, frame)
    // would otherwise draw itself after each step, and the system would
    // recompute what the window shows for every child made or moved. While
    // drawing is off the window counts as hidden and its children are
    // validated; they are drawn again once all are there.
    pWnd->SendMessage(WM_SETREDRAW, FALSE);
    DrawWindowedObjects(container, pWnd, pDC, clip, pToolTip);
    pWnd->SendMessage(WM_SETREDRAW, TRUE);
    for (HWND hChild = ::GetWindow(pWnd->GetSafeHwnd(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::RedrawWindow(hChild, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

int AddObjectToolTips(CQuorvelaMenuPage& container, CWnd* pWnd, CMFCToolTipCtrl& toolTip, int nFirstId)
{
    int nAdded = 0;
    for (POSITION pos = container.m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(container.m_objects.GetNext(pos));
        pObject->m_nTooltipId = -1;
        if (!CQuorvelaPluginObject::TakesPartInToolTips(*pObject))
            continue;
        const int nId = nFirstId + nAdded++;
        CWnd* pControl = pObject->GetControlWnd(TRUE);
        if (pControl != nullptr)
            toolTip.AddTool(pControl, LPSTR_TEXTCALLBACKA);
        else
            toolTip.AddTool(pWnd, LPSTR_TEXTCALLBACKA, &pObject->m_rcRect, static_cast<UINT_PTR>(nId));
        pObject->m_nTooltipId = nId;
    }
    return nAdded;
}
