// The site of a Web object's browser: the class library's control site
// that also answers the browser as its host (IDocHostUIHandler), so that
// the object's border and scroll-bar settings reach the browser. Reference
// counting and interface queries are the site's.
#pragma once

#include "platform/afxwin/COleControlSite.h"

#include <mshtmhst.h>

class CQVSWebCustomControlSite : public COleControlSite, public IDocHostUIHandler
{
public:
    CQVSWebCustomControlSite(COleControlContainer* pCtrlCont, BOOL bShowBorder, BOOL bShowScrollbars);

    // IUnknown, the site's, with the host interface added
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return COleControlSite::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return COleControlSite::Release(); }

    // IDocHostUIHandler: the browser's own context menu and keys, no
    // external object; the host information carries the two settings.
    STDMETHODIMP ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_FALSE; }
    STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* pInfo) override;
    STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                        IOleInPlaceUIWindow*) override
    {
        return S_OK;
    }
    STDMETHODIMP HideUI() override { return S_OK; }
    STDMETHODIMP UpdateUI() override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
    STDMETHODIMP GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
    STDMETHODIMP GetExternal(IDispatch** ppDispatch) override;
    STDMETHODIMP TranslateUrl(DWORD, LPWSTR, LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP FilterDataObject(IDataObject*, IDataObject**) override { return E_NOTIMPL; }

    BOOL ShowsBorder() const { return m_bShowBorder; }
    BOOL ShowsScrollbars() const { return m_bShowScrollbars; }

protected:
    ~CQVSWebCustomControlSite() override = default;

private:
    BOOL m_bShowBorder;
    BOOL m_bShowScrollbars;
};
