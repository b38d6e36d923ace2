// The page view: the main frame's client window, where the pages show. It
// paints the current page off screen, starts the run with its first update,
// turns mouse input into page events and performs the page changes that
// scripts ask for.
#pragma once

#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "platform/afxwin/CPalette.h"
#include "platform/afxwin/CView.h"

#include <string>
#include <vector>

class CISImageEx;
class CQuorvelaBaseObject;
class CQuorvelaMenuPage;
class CRuntimeDoc;

class CRuntimeView : public CView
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

    BOOL IsFirstPaintPending() const { return m_bFirstPaint; }
    int GetPageLeft() const { return m_nPageLeft; }
    int GetPageTop() const { return m_nPageTop; }
    CMFCToolTipCtrl& GetToolTip() { return m_toolTip; }

    // Objects under the mouse: the view's hit test, and the topmost object
    // of the current page that it hits.
    BOOL HitTestObject(const CQuorvelaBaseObject* pObject, CPoint point) const;
    CQuorvelaBaseObject* ObjectAt(CPoint point) const;
    // The page is being left: its objects are no longer pressed or holding
    // the mouse.
    void ForgetPageObjects();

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
    LRESULT OnBeginObjectCapture(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndObjectCapture(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCaptureMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnRadioClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnRadioArrowKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnForgetObject(WPARAM wParam, LPARAM lParam);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnCloseCommand();
    LRESULT OnPageShown(WPARAM wParam, LPARAM lParam);
    LRESULT OnAudioState(WPARAM wParam, LPARAM lParam);
    LRESULT OnJumpToPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNothing(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void RunPageEvent(LPCTSTR pszEvent, const CString& strPrefix);
    void RunMouseButtonEvent(LPCTSTR pszFormat, int nType, CPoint point);
    void StartTooltips();
    void PreviewDialog();
    void RunStartupEvents();
    void BeginWindowDrag(CPoint point);
    void EndWindowDrag();
    // Draws a page's background into a DC as the page area shows it.
    void PaintPage(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& rect, int nOffsetX, int nOffsetY);
    // The drawn objects in list order, those the clip box meets and the DC
    // shows; then the windowed ones from the last to the first.
    void DrawObjects(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& clip);
    void DrawWindowedObjects(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& clip);
    // The current page's objects from the top (the last) to the first, as
    // they are now: scripts run by one may reorder the list.
    std::vector<CQuorvelaBaseObject*> ObjectsFromTheTop() const;
    BOOL IsOnCurrentPage(const CQuorvelaBaseObject* pObject) const;
    // Left button down on the objects from the top; FALSE when none took it.
    BOOL PressObjects(CPoint point);
    void PressRightButton(CPoint point, BOOL bDown);
    // A page is shown, the status window is not: the page takes the mouse.
    BOOL TakesPageInput() const;
    void RelayChildMouse(const MSG& msg);
    void ReleaseObjects(CPoint point);
    void HoverObjects(CPoint point);
    void EndObjectCapture();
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
    BOOL m_bDragging = FALSE;
    CPoint m_ptDragStart;
    HCURSOR m_hCursorBeforeDrag = nullptr;
    std::vector<CQuorvelaBaseObject*> m_pressed;
    CQuorvelaBaseObject* m_pCaptureObject = nullptr;
    int m_nCaptureMode = -1;
    UINT_PTR m_nCaptureTimer = 0;
    // The last tooltip text handed out, alive until the next request.
    char m_szToolTipText[260] = {};
    wchar_t m_wszToolTipText[260] = {};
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
