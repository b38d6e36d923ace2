#include "core/view/PageObjectDrawing.h"

#include "core/records/CQuorvelaMenuPage.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/CDC.h"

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
