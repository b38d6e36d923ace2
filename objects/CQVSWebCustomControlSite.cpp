/*
 * Adds the browser's host interface to the control site. The two settings are copied at
 * construction and reach the browser as flags when it calls GetHostInfo, so later changes to the
 * object do not alter this site.
 */
#include "objects/CQVSWebCustomControlSite.h"

namespace {
// The part of the structure the browser's hosts have always filled.
const ULONG kHostInfoSize = 20;
const DWORD kNo3DBorder = 4;   // DOCHOSTUIFLAG_NO3DBORDER
const DWORD kNoScrollBar = 8;  // DOCHOSTUIFLAG_SCROLL_NO
}  // namespace

CQVSWebCustomControlSite::CQVSWebCustomControlSite(COleControlContainer* pCtrlCont, BOOL bShowBorder,
                                                   BOOL bShowScrollbars)
    : COleControlSite(pCtrlCont), m_bShowBorder(bShowBorder), m_bShowScrollbars(bShowScrollbars)
{}

STDMETHODIMP CQVSWebCustomControlSite::QueryInterface(REFIID iid, void** ppv)
{
    // A null ppv is left to the base class; the cast below is needed because the host interface
    // has its own vtable within this object.
    if (ppv == nullptr || iid != IID_IDocHostUIHandler)
        return COleControlSite::QueryInterface(iid, ppv);
    *ppv = static_cast<IDocHostUIHandler*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP CQVSWebCustomControlSite::GetHostInfo(DOCHOSTUIINFO* pInfo)
{
    if (pInfo == nullptr)
        return E_POINTER;
    pInfo->cbSize = kHostInfoSize;
    // Flags are only added, so bits already set stay; with border and scroll bars both off, 4 | 8
    // = 12 is added.
    if (!m_bShowBorder)
        pInfo->dwFlags |= kNo3DBorder;
    if (!m_bShowScrollbars)
        pInfo->dwFlags |= kNoScrollBar;
    pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

STDMETHODIMP CQVSWebCustomControlSite::GetExternal(IDispatch** ppDispatch)
{
    // Set to null because the browser may read the pointer after S_OK.
    if (ppDispatch != nullptr)
        *ppDispatch = nullptr;
    return S_OK;
}
