/*
 * Turns typed C++ calls into late-bound calls on a PDF control hosted in a child window. Create
 * makes the control from kClassId, and the dispatch wrappers need that control to exist. They hand
 * InvokeHelper a dispatch id, a return type and a VTS_ string describing the arguments, either
 * directly or through Call, CallWithText and CallWithFlag for the three common shapes.
 * PreTranslateMessage stands apart from that path and catches the request to hand on the focus.
 */
#include "objects/CAcroAXDocShim.h"

#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/COleDispatchDriver.h"

IMPLEMENT_DYNCREATE(CAcroAXDocShim, CWnd)

// {CA8A9780-280D-11CF-A24D-444553540000}
const CLSID CAcroAXDocShim::kClassId = {0xCA8A9780, 0x280D, 0x11CF, {0xA2, 0x4D, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {
// These must equal the ids of the control's own dispatch interface, so they cannot be renumbered.
// The sequence has gaps, as from 13 to 15, hence the explicit values.
enum : DISPID {
    idSrc = 1,
    idLoadFile = 2,
    idShowToolbar = 3,
    idFirstPage = 4,
    idLastPage = 5,
    idNextPage = 6,
    idPreviousPage = 7,
    idCurrentPage = 8,
    idForwardStack = 9,
    idBackwardStack = 10,
    idPageMode = 11,
    idLayoutMode = 12,
    idNamedDest = 13,
    idPrintWithDialog = 15,
    idZoom = 16,
    idZoomScroll = 17,
    idView = 19,
    idPrintPagesFit = 22,
    idPrintAllFit = 24,
    idShowScrollbars = 25,
};
}  // namespace

BOOL CAcroAXDocShim::Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId)
{
    return CreateControl(kClassId, pszWindowName, dwStyle, rect, pParent, nId);
}

BOOL CAcroAXDocShim::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != kFocusNextMessage)
        return CWnd::PreTranslateMessage(pMsg);
    // Without a host no focus moves, yet the message is still swallowed.
    if (CPageObjectHost* pHost = CQuorvelaBaseObject::GetHost())
        pHost->MoveTabFocus(TRUE);
    // TRUE marks the message as handled, so the message loop does not dispatch it.
    return TRUE;
}

void CAcroAXDocShim::Call(DISPID id)
{
    InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CAcroAXDocShim::CallWithText(DISPID id, LPCTSTR pszText)
{
    InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, pszText);
}

void CAcroAXDocShim::CallWithFlag(DISPID id, BOOL bFlag)
{
    InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BOOL, bFlag);
}

void CAcroAXDocShim::SetSrc(LPCTSTR pszPath)
{
    // A property put, so it cannot go through CallWithText, which passes DISPATCH_METHOD.
    InvokeHelper(idSrc, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, pszPath);
}

BOOL CAcroAXDocShim::LoadFile(LPCTSTR pszPath)
{
    // Stays FALSE unless InvokeHelper stores the control's answer here.
    BOOL bLoaded = FALSE;
    InvokeHelper(idLoadFile, DISPATCH_METHOD, VT_BOOL, &bLoaded, VTS_BSTR, pszPath);
    return bLoaded;
}

void CAcroAXDocShim::SetShowToolbar(BOOL bShow)
{
    CallWithFlag(idShowToolbar, bShow);
}

void CAcroAXDocShim::GotoFirstPage()
{
    Call(idFirstPage);
}

void CAcroAXDocShim::GotoLastPage()
{
    Call(idLastPage);
}

void CAcroAXDocShim::GotoNextPage()
{
    Call(idNextPage);
}

void CAcroAXDocShim::GotoPreviousPage()
{
    Call(idPreviousPage);
}

void CAcroAXDocShim::SetCurrentPage(long nPage)
{
    InvokeHelper(idCurrentPage, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, nPage);
}

void CAcroAXDocShim::GoForwardStack()
{
    Call(idForwardStack);
}

void CAcroAXDocShim::GoBackwardStack()
{
    Call(idBackwardStack);
}

void CAcroAXDocShim::SetPageMode(LPCTSTR pszMode)
{
    CallWithText(idPageMode, pszMode);
}

void CAcroAXDocShim::SetLayoutMode(LPCTSTR pszLayout)
{
    CallWithText(idLayoutMode, pszLayout);
}

void CAcroAXDocShim::SetNamedDest(LPCTSTR pszDestination)
{
    CallWithText(idNamedDest, pszDestination);
}

void CAcroAXDocShim::PrintWithDialog()
{
    Call(idPrintWithDialog);
}

void CAcroAXDocShim::SetZoom(float percent)
{
    // A float in a variable argument list is promoted to double, and VTS_R4 reads it as one; the
    // cast spells that out.
    InvokeHelper(idZoom, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_R4, static_cast<double>(percent));
}

void CAcroAXDocShim::SetZoomScroll(float percent, float left, float top)
{
    // One VTS_ entry per argument, in the same order: the compiler cannot check the arguments
    // against this string.
    InvokeHelper(idZoomScroll, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_R4 VTS_R4 VTS_R4, static_cast<double>(percent),
                 static_cast<double>(left), static_cast<double>(top));
}

void CAcroAXDocShim::SetView(LPCTSTR pszView, float offset)
{
    InvokeHelper(idView, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_R4, pszView, static_cast<double>(offset));
}

void CAcroAXDocShim::PrintPagesFit(long nFirst, long nLast, BOOL bShrink)
{
    InvokeHelper(idPrintPagesFit, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4 VTS_I4 VTS_BOOL, nFirst, nLast, bShrink);
}

void CAcroAXDocShim::PrintAllFit(BOOL bShrink)
{
    CallWithFlag(idPrintAllFit, bShrink);
}

void CAcroAXDocShim::SetShowScrollbars(BOOL bShow)
{
    CallWithFlag(idShowScrollbars, bShow);
}
