// The modal shell of a project dialog: caption, style, border, mask region,
// icon, size, minimum size, position and the drag of a borderless dialog.
// Its whole client area is the client window that shows the definition.
#pragma once

#include "core/dialog/CPageDialogWnd.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "platform/afxwin/CDialog.h"

class CPageDialog : public CDialog, public CQuorvelaMenuDialog::Shell
{
    DECLARE_DYNAMIC(CPageDialog)

public:
    // The window takes the definition's settings; with a position its
    // top-left corner goes there once initialised: in the parent's client
    // coordinates when bClientPosition is set, else on the screen; without
    // one it opens in the middle of its parent. The document runs the
    // definition's scripts.
    CPageDialog(CRuntimeDoc* pDocument, CQuorvelaMenuDialog* pDefinition, CWnd* pParent, const POINT* pPosition,
                BOOL bClientPosition);
    ~CPageDialog() override;
    CPageDialog(const CPageDialog&) = delete;
    CPageDialog& operator=(const CPageDialog&) = delete;

    CPageDialogWnd& GetClientWnd() { return m_clientWnd; }
    CQuorvelaMenuDialog* GetDefinition() const { return m_pDefinition; }

    // Ends the modal loop with the result when the close check allows.
    void CloseWithResult(int nResult);
    // Ends the dialog for the end of the run: "On Close" runs unless it ran
    // already, whatever QueryAllowDialogClose says.
    void EndForExit();

    // CQuorvelaMenuDialog::Shell: the window follows changed properties.
    void SetResizable(BOOL bResizable) override;
    void SetMinSize(int nWidth, int nHeight) override;
    void SetTitle(const CString& strTitle) override;
    void SetDialogIcon(const CString& strFile) override;
    // The window sized so that its client area has this size; either 0
    // sizes the window itself to the values.
    void SetClientSize(int nWidth, int nHeight) override;
    void ApplyStyle(int nStyle, const CString& strMask, BOOL bFitMask) override;
    void Repaint() override;

    // Overridables
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // Enter never ends the dialog.
    void OnOK() override {}
    void OnCancel() override;

protected:
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnPaint();
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnBeginDrag(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetClientSize(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void HandOverDefinition();
    // The mask's region, stretched to the client size given with the fit flag.
    void ApplyMask(CSize size);
    void RemoveMask();
    void PlaceAtPosition();
    void EndDrag();

    CSize m_clientSize;
    CQuorvelaMenuDialog* m_pDefinition;  // not owned
    CPageDialogWnd m_clientWnd;
    BOOL m_bDefinitionPending = TRUE;
    CString m_strTitle;
    int m_nStyle;
    CString m_strIconFile;
    HICON m_hIcon = nullptr;
    BOOL m_bAlwaysOnTop;
    BOOL m_bResizable;
    int m_nMinWidth;
    int m_nMinHeight;
    int m_nMinTrackWidth = 0;
    int m_nMinTrackHeight = 0;
    CString m_strMaskFile;
    BOOL m_bFitMask;
    POINT m_position = {0, 0};
    BOOL m_bHasPosition;
    BOOL m_bClientPosition;
    BOOL m_bDragging = FALSE;
    CPoint m_ptDragStart;
    HCURSOR m_hCursorBeforeDrag = nullptr;
    BOOL m_bMovable;
    BOOL m_bRegionApplied = FALSE;
};
