// The client window of a project dialog: it shows one dialog definition as
// the page view shows a page. It loads the definition and runs its "On
// Preload", paints background and objects, keeps the tooltips, runs "On
// Show", hands the mouse to the objects, raises the dialog's own events and
// runs the close check. Every client window is on the open-dialog stack from
// its creation to its destruction.
#pragma once

#include "core/view/CPageObjectInput.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "platform/afxwin/CPalette.h"
#include "platform/afxwin/CWnd.h"

#include <vector>

class CDC;
class CQuorvelaBaseObject;
class CQuorvelaMenuDialog;
class CRuntimeDoc;

class CPageDialogWnd : public CWnd, private CPageObjectInput::Host
{
    DECLARE_DYNCREATE(CPageDialogWnd)

public:
    // The document runs the definition's scripts; without one the dialog
    // shows its objects and runs nothing.
    explicit CPageDialogWnd(CRuntimeDoc* pDocument = nullptr);
    ~CPageDialogWnd() override;

    BOOL CreateIn(CWnd* pParent, const RECT& rect, UINT nId);

    // The definition loading, else the one shown; null before the load.
    CQuorvelaMenuDialog* GetDefinition() const;
    CString GetDefinitionName() const;
    CSize GetDefinitionSize() const;
    CMFCToolTipCtrl& GetToolTipCtrl() { return m_toolTip; }
    // The first object of the definition with that type and exact name.
    CQuorvelaBaseObject* FindObject(LPCTSTR pszName, int nType) const;
    BOOL IsClosing() const { return m_bClosing; }

    // Dialog timers (DialogEx.StartTimer and StopTimer): a running one of the
    // same id is replaced; the id is returned. Killing an id that is not one
    // of these answers 1.
    UINT SetDialogTimer(int nInterval, UINT nId);
    int KillDialogTimer(UINT nId);
    CRect GetVisibleDialogRect() const;

    // Shows the definition: "On Preload", then the objects, then "On Show".
    void LoadDefinition(CQuorvelaMenuDialog* pDefinition);
    // The close check: QueryAllowDialogClose, then "On Close" once for good.
    // Nonzero when the dialog may close.
    int CanClose();
    // The close without asking, for the end of the run.
    void CloseUnasked();
    // The dialog's event from the definition's list; TRUE when a script ran
    // and succeeded.
    BOOL RunDialogEvent(LPCTSTR pszEvent, const CString& strPrefix);
    // Draws background and objects into the DC (paint and printing).
    void DrawContent(CDC* pDC);
    void BuildToolTips();

    // Overridables
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnParentNotify(UINT message, LPARAM lParam);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    BOOL OnToolTipNeedText(UINT nID, NMHDR* pHeader, LRESULT* pResult);
    LRESULT OnAudioMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSlideShowNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowMessage(WPARAM wParam, LPARAM lParam);

    // The players' events, to the object input.
    DECLARE_PAGE_PLAYER_EVENTS()

    DECLARE_EVENTSINK_MAP()
    DECLARE_MESSAGE_MAP()

private:
    int AskQueryAllowDialogClose();
    // "On Close" once, the slide shows stopped, the definition not showing.
    void RunCloseEvent();
    // The objects give up their windows: in release mode 1 the windowed
    // kinds only, else every object.
    void ReleaseControls();
    BOOL HasDocument() const;
    // The host of the shown definition's objects. The dialog takes the mouse
    // while a definition is shown, the document exists and the status
    // window is not up; its "On Mouse Button" runs while one is shown.
    CQuorvelaMenuPage* GetShownContainer() const override;
    BOOL TakesObjectInput() const override;
    void RunMouseButtonEvent(int nType, CPoint point) override;
    // The dialog's "On Key" for a key-down of this window; TRUE when it ran.
    BOOL RunKeyEvent(const MSG& msg);
    BOOL MoveInRadioGroup(const MSG& msg);
    void RelayChildButton(const MSG& msg);
    void ShowDefinedObjects();

    CRuntimeDoc* m_pDocument;
    CQuorvelaMenuDialog* m_pShownDefinition = nullptr;
    CQuorvelaMenuDialog* m_pLoadingDefinition = nullptr;
    CPalette m_palette;
    int m_nLastClientWidth = 0;
    int m_nLastClientHeight = 0;
    BOOL m_bFirstPaint = TRUE;
    CMFCToolTipCtrl m_toolTip;
    BOOL m_bDestroying = FALSE;
    int m_nMouseMoveScript = -1;
    std::vector<UINT> m_timers;
    BOOL m_bClosing = FALSE;
    // The shown definition's objects under the mouse.
    CPageObjectInput m_objectInput;
};
