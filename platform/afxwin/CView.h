// A view: the child window of a frame that shows its document.
#pragma once

#include "platform/afxwin/CWnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // Overridables
    // The first update, once the document is ready: by default a repaint.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC*) {}

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // The view first, then its document.
    BOOL OnCmdMsg(UINT id, UINT code, void* extra) override;
    void PostNcDestroy() override;

protected:
    CView() = default;

    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    void OnPaint();

    CDocument* m_pDocument = nullptr;

    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};
