// The PDF reader's ActiveX control in a child window: made by its class id,
// driven through its dispatch interface by dispatch id. Every call throws
// COleDispatchException when the control refuses it or fails. The reader
// asks its host to move the focus on with message 5200; that message moves
// it to the next object in the tab order.
#pragma once

#include "platform/afxwin/CWnd.h"

class CAcroAXDocShim : public CWnd
{
    DECLARE_DYNCREATE(CAcroAXDocShim)

public:
    static const CLSID kClassId;
    static const UINT kFocusNextMessage = 5200;

    // The control as a child window; FALSE when it cannot be made (no
    // reader installed), with no window left.
    BOOL Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Properties put
    void SetSrc(LPCTSTR pszPath);

    // Methods
    BOOL LoadFile(LPCTSTR pszPath);
    void SetShowToolbar(BOOL bShow);
    void GotoFirstPage();
    void GotoLastPage();
    void GotoNextPage();
    void GotoPreviousPage();
    void SetCurrentPage(long nPage);
    void GoForwardStack();
    void GoBackwardStack();
    void SetPageMode(LPCTSTR pszMode);
    void SetLayoutMode(LPCTSTR pszLayout);
    void SetNamedDest(LPCTSTR pszDestination);
    void PrintWithDialog();
    void SetZoom(float percent);
    void SetZoomScroll(float percent, float left, float top);
    void SetView(LPCTSTR pszView, float offset);
    void PrintPagesFit(long nFirst, long nLast, BOOL bShrink);
    void PrintAllFit(BOOL bShrink);
    void SetShowScrollbars(BOOL bShow);

private:
    void Call(DISPID id);
    void CallWithText(DISPID id, LPCTSTR pszText);
    void CallWithFlag(DISPID id, BOOL bFlag);
};
