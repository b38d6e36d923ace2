// The frame of the single-document framework: a top-level window with the
// title, menu and accelerators of its resource id, whose client area is
// filled by its view. Commands go to the active view (and its document),
// then to the frame, then to the application.
#pragma once

#include "platform/afxwin/AfxRes.h"
#include "platform/afxwin/CWnd.h"

class CDocument;
class CView;
struct CCreateContext;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

public:
    // Creation: the title is the first line of the string resource, the
    // menu and accelerators those of the same id when they exist.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);

    // Overridables
    virtual BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context);
    virtual void RecalcLayout();
    virtual void ActivateFrame(int showCommand = -1);
    virtual CDocument* GetActiveDocument();

    // Views
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view) { m_pViewActive = view; }
    // Makes the first view active, runs each view's first update, and shows
    // the frame when asked.
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, UINT code, void* extra) override;
    void PostNcDestroy() override;

    HACCEL m_hAccelTable = nullptr;

protected:
    int OnCreate(LPCREATESTRUCTA cs);
    // Closing the frame closes its document, which destroys the frame.
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* previous);
    // Runs the update handlers of the popup's items before it opens.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);

    UINT m_nIDResource = 0;

    DECLARE_MESSAGE_MAP()

private:
    CView* m_pViewActive = nullptr;
};
