// The page view: the main frame's client window, where the pages show. It
// paints the current page off screen, starts the run with its first update,
// turns mouse input into page events, asks the navigator for the page
// changes that scripts ask for and is the surface those changes draw on.
#pragma once

#include "core/document/CPageNavigator.h"
#include "core/view/CPageObjectInput.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "platform/afxwin/CPalette.h"
#include "platform/afxwin/CView.h"

#include <memory>

class CIntroVideoWnd;

class CISImageEx;
class CQuorvelaMenuPage;
class CRuntimeDoc;

class CRuntimeView : public CView, private CPageObjectInput::Host, private CPageNavigator::Surface
{
    DECLARE_DYNCREATE(CRuntimeView)

public:
    CRuntimeView();
    ~CRuntimeView() override;

    CRuntimeDoc* GetDocument() const;

    // Overridables
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The start of the run: "On Startup", then the first page.
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // The page area: the design size centred on the screen in full-screen
    // style, else the client area, which each paint follows.
    void LayoutPage();
    CRect GetVisiblePageRect() const;
    // The page of that index drawn as it will look on screen, or what the
    // view shows now, in a 24-bit image of the visible page's size.
    void RenderPageToImage(CISImageEx* pImage, int nPageIndex);
    int CaptureViewToImage(CISImageEx* pImage);
    // Plays a transition plug-in from what the view shows to the new page's
    // picture; paints wait meanwhile. The old picture is not used. The
    // plug-in may write to its copy of the settings only.
    void DoPageTransition(CISImageEx* pOldImage, CISImageEx* pNewImage, const CString& strPluginPath,
                          const CString& strSettings);

    BOOL IsFirstPaintPending() const { return m_bFirstPaint; }
    // Paints a page just shown at once: the paint that makes its controls.
    void PaintNewPage();
    int GetPageLeft() const { return m_nPageLeft; }
    int GetPageTop() const { return m_nPageTop; }
    CMFCToolTipCtrl& GetToolTip() { return m_toolTip; }

protected:
    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnQueryEndSession();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    BOOL OnToolTipText(UINT nID, NMHDR* pHeader, LRESULT* pResult);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnCloseCommand();
    LRESULT OnPageShown(WPARAM wParam, LPARAM lParam);
    LRESULT OnAudioState(WPARAM wParam, LPARAM lParam);
    LRESULT OnJumpToPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSlideShowNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnNothing(WPARAM wParam, LPARAM lParam);
    LRESULT OnCustomControlSite(WPARAM wParam, LPARAM lParam);

    // The players' events, to the object input.
    DECLARE_PAGE_PLAYER_EVENTS()

    DECLARE_EVENTSINK_MAP()
    DECLARE_MESSAGE_MAP()

private:
    // The surface of the page changes.
    SIZE GetPageAreaSize() const override;
    void ForgetPageObjects() override;
    void PlayTransition(int nIndex, const CString& strName, const CString& strSettings) override;
    void ShowNewPage(CQuorvelaMenuPage& page) override;
    void FinishPageChange() override;
    // The tool tips of the current page's objects, numbered afresh.
    void RefreshPageToolTips();

    void RunPageEvent(LPCTSTR pszEvent, const CString& strPrefix);
    // The missing-technology dialog, unless every item is present or the
    // run previews one page or dialog; FALSE when the user aborted.
    BOOL CheckRequiredTechnologies();
    void PreviewDialog();
    void RunStartupEvents();
    void BeginWindowDrag(CPoint point);
    void EndWindowDrag();
    // Draws a page's background into a DC as the page area shows it.
    void PaintPage(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& rect, int nOffsetX, int nOffsetY);
    // The host of the page's objects: the current page, which takes the
    // mouse while the status window is not up, and its "On Mouse Button".
    CQuorvelaMenuPage* GetShownContainer() const override;
    BOOL TakesObjectInput() const override;
    void RunMouseButtonEvent(int nType, CPoint point) override;
    void RelayChildMouse(const MSG& msg);
    // The visible page cut out of a 24-bit picture of the client area.
    BOOL CopyVisiblePage(CDC* pDC, CISImageEx* pImage);
    // The page size follows the client area; stretched backgrounds load
    // again at the new size.
    void FollowClientSize(const CRect& client);

    CMFCToolTipCtrl m_toolTip;
    CPalette m_palette;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nPageLeft = 0;
    int m_nPageTop = 0;
    BOOL m_bFirstPaint = TRUE;
    BOOL m_bMakingControls = FALSE;  // while PaintNewPage paints
    BOOL m_bTransitionRunning = FALSE;
    BOOL m_bDragging = FALSE;
    CPoint m_ptDragStart;
    HCURSOR m_hCursorBeforeDrag = nullptr;
    // The current page's objects under the mouse.
    CPageObjectInput m_objectInput;
    // The intro's window after it played, until the first paint.
    std::unique_ptr<CIntroVideoWnd> m_pIntroWnd;
};

// The view of the run; null before it is built and after it is gone.
extern CRuntimeView* g_pRuntimeView;

// Shows the cursor of an object's cursor code: 0 arrow, 3 cross, 5 hand, 13
// up arrow, and the program's cursors for 1, 2, 4 and 6-12; any other code
// changes nothing.
void SetObjectCursor(int nCode);
// Sends the view a mouse move at the cursor, so hover states follow a
// change under a resting mouse. A move asked for while one is being handled
// is dropped: hover scripts that change each other never nest.
void SendMouseMoveToView();
// The page's offset in the view: page coordinates plus the origin are the
// client coordinates objects are held in. (0, 0) without a view.
POINT GetPageOrigin();
