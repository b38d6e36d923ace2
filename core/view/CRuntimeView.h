// The page view: the main frame's client window, where the pages show.
#pragma once

#include "platform/afxwin/CView.h"

class CRuntimeDoc;

class CRuntimeView : public CView
{
    DECLARE_DYNCREATE(CRuntimeView)

public:
    CRuntimeView();
    ~CRuntimeView() override;

    CRuntimeDoc* GetDocument() const;
    void OnDraw(CDC* pDC) override;
};

// The view of the run; null before it is built and after it is gone.
extern CRuntimeView* g_pRuntimeView;
