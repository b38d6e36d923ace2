#include "core/view/CRuntimeView.h"

#include "core/document/CRuntimeDoc.h"
#include "platform/afxwin/CDC.h"

IMPLEMENT_DYNCREATE(CRuntimeView, CView)

CRuntimeView* g_pRuntimeView = nullptr;

CRuntimeView::CRuntimeView()
{
    g_pRuntimeView = this;
}

CRuntimeView::~CRuntimeView()
{
    if (g_pRuntimeView == this)
        g_pRuntimeView = nullptr;
}

CRuntimeDoc* CRuntimeView::GetDocument() const
{
    return static_cast<CRuntimeDoc*>(m_pDocument);
}

void CRuntimeView::OnDraw(CDC* pDC)
{
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, pDoc->GetProjectInfo().m_crBackground);
}
