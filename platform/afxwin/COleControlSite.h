// The site of one ActiveX control: the control's client site, in-place site,
// control site and frame, and the source of its ambient properties (user
// mode, locale, colours, font). The control lives in place inside a child
// window of ours (the host, a CWnd made by CWnd::CreateControl), which
// follows it: moving the host moves the control, destroying the host closes
// it. The site joins the control's default source interface and hands each
// event to the event-sink map of the host's parent, with the host's id.
//
// A site is reference counted. An event keeps the site and the control
// alive until its handler returns, so a handler may destroy the host (and
// so close the control) while the control is still raising the event: the
// last reference to the control goes when the event call has returned.
#pragma once

#include "platform/afx/Afx.h"

#include <ocidl.h>
#include <oleidl.h>

#include <cstdarg>

class COleControlContainer;
class CWnd;

class COleControlSite : public IOleClientSite,
                        public IOleInPlaceSite,
                        public IOleControlSite,
                        public IOleInPlaceFrame,
                        public IDispatch
{
public:
    explicit COleControlSite(COleControlContainer* pCtrlCont);
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    // Operations
    // Makes the control of the class inside the host window, which exists,
    // activates it in place over the host's client area and joins its
    // events. On failure nothing of the control is left.
    HRESULT CreateControl(CWnd* pWndCtrl, REFCLSID clsid);
    // The control follows the host's client area.
    void SetObjectRects();
    // Leaves the host: deactivates and closes the control and lets every
    // reference to it go, at once or when the running event returns.
    void Close();
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, LPCSTR pszParamInfo, va_list args);
    IUnknown* GetControlUnknown() const { return m_pObject; }
    COleControlContainer* GetContainer() const { return m_pCtrlCont; }
    CWnd* GetHostWnd() const { return m_pWndCtrl; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override;
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, of the in-place site and of the frame
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override;

    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** ppDisp) override;
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

    // IOleInPlaceUIWindow and IOleInPlaceFrame: no tools, menus or status
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the ambient properties
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD wFlags, DISPPARAMS*, VARIANT* pResult, EXCEPINFO*,
                        UINT*) override;

protected:
    virtual ~COleControlSite();

    // An ambient property; FALSE for one the site does not know.
    virtual BOOL GetAmbientProperty(DISPID dispid, VARIANT& value);

private:
    // The events of the control, as its default source interface.
    class CEventSink : public IDispatch
    {
    public:
        explicit CEventSink(COleControlSite& site) : m_site(site) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override { return m_site.AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_site.Release(); }
        STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                            UINT*) override;

    private:
        COleControlSite& m_site;
    };

    HRESULT ActivateControl(REFCLSID clsid);
    void ConnectEvents();
    void ReleaseControl();
    void FireEvent(DISPID dispid, DISPPARAMS* params);
    RECT HostRect() const;

    LONG m_cRef = 1;
    COleControlContainer* m_pCtrlCont;
    CWnd* m_pWndCtrl = nullptr;  // the host, while the control is in it
    IOleObject* m_pObject = nullptr;
    IOleInPlaceObject* m_pInPlaceObject = nullptr;
    IDispatch* m_pDispatch = nullptr;
    CEventSink m_eventSink{*this};
    IID m_iidEvents = IID_NULL;
    IConnectionPoint* m_pEventPoint = nullptr;
    DWORD m_dwEventCookie = 0;
    int m_nEventDepth = 0;
    BOOL m_bClosed = FALSE;
};
