/*
 * Hosts one ActiveX control inside a child window, answering the control's calls and passing its
 * events on. CreateControl runs the control through creation, initialisation, event connection and
 * in-place activation, in that order; a failure on the way goes back through ReleaseControl.
 * Events enter through the nested sink, whose reference count is the site's own, and FireEvent
 * passes them to the host's parent window. Close cuts the links to host and container at once, but
 * puts off ReleaseControl while an event is running, which the closed flag and the event depth
 * keep track of. Ambient properties are answered through the site's own IDispatch.
 */
#include "platform/afxwin/COleControlSite.h"

#include "platform/afxwin/COleControlContainer.h"
#include "platform/afxwin/COleDispatchDriver.h"
#include "platform/afxwin/CWnd.h"

#include <olectl.h>

#include <exception>

namespace {

// What a control asks of its container.
const DISPID kAmbientBackColor = DISPID_AMBIENT_BACKCOLOR;
const DISPID kAmbientFont = DISPID_AMBIENT_FONT;
const DISPID kAmbientForeColor = DISPID_AMBIENT_FORECOLOR;
const DISPID kAmbientLocale = DISPID_AMBIENT_LOCALEID;
const DISPID kAmbientUserMode = DISPID_AMBIENT_USERMODE;

void SetBool(VARIANT& value, BOOL bOn)
{
    value.vt = VT_BOOL;
    value.boolVal = bOn ? VARIANT_TRUE : VARIANT_FALSE;
}

// The control's default source interface: from its class information, or
// from the default source in its type information.
IID FindEventInterface(IUnknown* pObject)
{
    // IProvideClassInfo2 gives the id directly. When it is absent or fails, the type information
    // is searched, and IID_NULL comes back if neither route finds a source interface.
    IID iid = IID_NULL;
    IProvideClassInfo2* pInfo2 = nullptr;
    if (SUCCEEDED(pObject->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&pInfo2)))) {
        const HRESULT hr = pInfo2->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid);
        pInfo2->Release();
        if (SUCCEEDED(hr))
            return iid;
    }
    IProvideClassInfo* pInfo = nullptr;
    if (FAILED(pObject->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&pInfo))))
        return IID_NULL;
    ITypeInfo* pClass = nullptr;
    TYPEATTR* pAttr = nullptr;
    if (SUCCEEDED(pInfo->GetClassInfo(&pClass)) && SUCCEEDED(pClass->GetTypeAttr(&pAttr))) {
        for (UINT i = 0; i < pAttr->cImplTypes && iid == IID_NULL; ++i) {
            int nFlags = 0;
            HREFTYPE ref = 0;
            ITypeInfo* pSource = nullptr;
            TYPEATTR* pSourceAttr = nullptr;
            // Both flags must be set. FDEFAULT is 1 and FSOURCE is 2, so the mask is 3: the
            // default incoming interface has flags 1, gives 1 and is skipped, while a default
            // source with flags 3 passes. Further flags are masked away and do not matter.
            if (FAILED(pClass->GetImplTypeFlags(i, &nFlags)) ||
                (nFlags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) !=
                    (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE) ||
                FAILED(pClass->GetRefTypeOfImplType(i, &ref)) || FAILED(pClass->GetRefTypeInfo(ref, &pSource)))
                continue;
            if (SUCCEEDED(pSource->GetTypeAttr(&pSourceAttr))) {
                iid = pSourceAttr->guid;
                pSource->ReleaseTypeAttr(pSourceAttr);
            }
            pSource->Release();
        }
        pClass->ReleaseTypeAttr(pAttr);
    }
    // GetClassInfo may succeed and GetTypeAttr then fail, so the type information is released
    // outside the block that releases its attributes.
    if (pClass != nullptr)
        pClass->Release();
    pInfo->Release();
    return iid;
}

template <class T>
void ReleaseInterface(T*& pInterface)
{
    if (pInterface != nullptr)
        pInterface->Release();
    pInterface = nullptr;
}

}  // namespace

COleControlSite::COleControlSite(COleControlContainer* pCtrlCont) : m_pCtrlCont(pCtrlCont) {}

COleControlSite::~COleControlSite()
{
    ReleaseControl();
}

// ------------------------------------------------------------ operations

HRESULT COleControlSite::CreateControl(CWnd* pWndCtrl, REFCLSID clsid)
{
    // The host is set before activation because the control calls back into the site while it is
    // being activated, and GetWindow, GetWindowContext and HostRect all read it.
    m_pWndCtrl = pWndCtrl;
    const HRESULT hr = ActivateControl(clsid);
    if (FAILED(hr)) {
        // Activation may stop at any step. ReleaseControl tests each pointer, so it undoes just
        // the steps that were reached.
        ReleaseControl();
        m_pWndCtrl = nullptr;
    }
    return hr;
}

HRESULT COleControlSite::ActivateControl(REFCLSID clsid)
{
    HRESULT hr =
        ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, reinterpret_cast<void**>(&m_pObject));
    if (FAILED(hr))
        return hr;
    DWORD dwMisc = 0;
    m_pObject->GetMiscStatus(DVASPECT_CONTENT, &dwMisc);
    // Some controls need their site, and with it the ambient properties, before they load or
    // initialise their state, and say so with this flag. For the others the site is set after
    // InitNew. Either way SetClientSite runs once and its failure ends the activation.
    const BOOL bSiteFirst = (dwMisc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (bSiteFirst && FAILED(hr = m_pObject->SetClientSite(this)))
        return hr;
    IPersistStreamInit* pInit = nullptr;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pInit)))) {
        pInit->InitNew();
        pInit->Release();
    }
    if (!bSiteFirst && FAILED(hr = m_pObject->SetClientSite(this)))
        return hr;
    // Events are joined before the activating verb, so those raised during activation already
    // reach the sink. A control without usable events still activates, since ConnectEvents reports
    // nothing back.
    ConnectEvents();
    RECT rect = HostRect();
    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_pWndCtrl->GetSafeHwnd(), &rect);
    if (FAILED(hr))
        return hr;
    // Both queries are optional. Without the in-place interface SetObjectRects does nothing;
    // without IDispatch, InvokeHelperV ends in an exception carrying E_POINTER.
    m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&m_pInPlaceObject));
    m_pObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_pDispatch));
    SetObjectRects();
    return S_OK;
}

void COleControlSite::ConnectEvents()
{
    // The id is stored before Advise because the connection point may ask the sink for exactly
    // this interface, and CEventSink::QueryInterface compares against the stored id.
    m_iidEvents = FindEventInterface(m_pObject);
    if (m_iidEvents == IID_NULL)
        return;
    IConnectionPointContainer* pPoints = nullptr;
    if (FAILED(m_pObject->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pPoints))))
        return;
    // If Advise fails the connection point is dropped at once. A non-null m_pEventPoint therefore
    // means a live connection with a valid cookie, which ReleaseControl relies on when it calls
    // Unadvise.
    if (SUCCEEDED(pPoints->FindConnectionPoint(m_iidEvents, &m_pEventPoint)) &&
        FAILED(m_pEventPoint->Advise(&m_eventSink, &m_dwEventCookie)))
        ReleaseInterface(m_pEventPoint);
    pPoints->Release();
}

RECT COleControlSite::HostRect() const
{
    // The rectangle is in the host's client coordinates, the same window that GetWindow names as
    // the control's parent. A host with a client area of 200 by 100 gives 0, 0, 200, 100; without
    // a host the rectangle stays empty.
    RECT rect{};
    if (m_pWndCtrl != nullptr)
        ::GetClientRect(m_pWndCtrl->GetSafeHwnd(), &rect);
    return rect;
}

void COleControlSite::SetObjectRects()
{
    if (m_pInPlaceObject == nullptr || m_bClosed)
        return;
    const RECT rect = HostRect();
    m_pInPlaceObject->SetObjectRects(&rect, &rect);
}

void COleControlSite::Close()
{
    // The flag goes up before anything is released, so calls that come back in during the shutdown
    // find the site closed and do nothing. Inside an event the depth is at least 1, and FireEvent
    // does the release once the outermost handler has returned.
    m_bClosed = TRUE;
    m_pWndCtrl = nullptr;
    m_pCtrlCont = nullptr;
    if (m_nEventDepth == 0)
        ReleaseControl();
}

void COleControlSite::ReleaseControl()
{
    // The event connection goes first, so that nothing raised during deactivation or closing
    // reaches the sink. The control is then deactivated, closed and told to forget its site, which
    // drops the reference it holds on the site; without that the two would keep each other alive.
    // Each pointer is nulled after its release, so a second call finds nothing left to do.
    if (m_pEventPoint != nullptr)
        m_pEventPoint->Unadvise(m_dwEventCookie);
    ReleaseInterface(m_pEventPoint);
    if (m_pInPlaceObject != nullptr)
        m_pInPlaceObject->InPlaceDeactivate();
    ReleaseInterface(m_pInPlaceObject);
    ReleaseInterface(m_pDispatch);
    if (m_pObject != nullptr) {
        m_pObject->Close(OLECLOSE_NOSAVE);
        m_pObject->SetClientSite(nullptr);
    }
    ReleaseInterface(m_pObject);
}

void COleControlSite::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, LPCSTR pszParamInfo,
                                    va_list args)
{
    // While a handler that closed the control is still running, m_pDispatch is not yet released.
    // The closed flag hides it, so such a call fails with the same E_POINTER exception as one made
    // without a dispatch interface.
    AfxInvokeDispatch(m_bClosed ? nullptr : m_pDispatch, dwDispID, wFlags, vtRet, pvRet, pszParamInfo, args);
}

// A handler may close the control; the site and the control stay until the
// call has returned. Nothing thrown by a handler leaves the control's call.
void COleControlSite::FireEvent(DISPID dispid, DISPPARAMS* params)
{
    if (m_bClosed || m_pWndCtrl == nullptr)
        return;
    // Only a parent already attached to a CWnd can receive the event; for any other parent the
    // event is dropped.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_pWndCtrl->GetSafeHwnd()));
    if (pParent == nullptr)
        return;
    // The id is read and the references are taken before the handler runs, because the handler may
    // call Close, which clears m_pWndCtrl. The object is kept in a local since ReleaseControl
    // nulls the member.
    const UINT nId = static_cast<UINT>(m_pWndCtrl->GetDlgCtrlID());
    AddRef();
    IOleObject* pObject = m_pObject;
    pObject->AddRef();
    ++m_nEventDepth;
    try {
        pParent->OnEvent(nId, dispid, params);
    } catch (CException* e) {
        e->Delete();
    } catch (const std::exception&) {
    }
    --m_nEventDepth;
    // Events can nest. With two running, the inner one leaves the depth at 1 and a closed control
    // stays; the outer one brings it to 0 and releases it.
    if (m_bClosed && m_nEventDepth == 0)
        ReleaseControl();
    pObject->Release();
    // This may be the last reference and delete the site, so no member may be touched after it.
    Release();
}

// ------------------------------------------------------------- IUnknown

STDMETHODIMP COleControlSite::QueryInterface(REFIID iid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // Each interface is a separate base with its own pointer value, so the cast must match the id
    // asked for. IUnknown is always answered through IOleClientSite, because COM compares objects
    // by that one pointer.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *ppv = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleControlSite)
        *ppv = static_cast<IOleControlSite*>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
        *ppv = static_cast<IOleInPlaceFrame*>(this);
    else if (iid == IID_IDispatch)
        *ppv = static_cast<IDispatch*>(this);
    if (*ppv == nullptr)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleControlSite::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) COleControlSite::Release()
{
    // The count is kept in a local because m_cRef is gone once the site has deleted itself.
    const LONG cRef = ::InterlockedDecrement(&m_cRef);
    if (cRef == 0)
        delete this;
    return static_cast<ULONG>(cRef);
}

// --------------------------------------------------------- site answers

STDMETHODIMP COleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != nullptr)
        *ppmk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = m_pWndCtrl != nullptr ? m_pWndCtrl->GetSafeHwnd() : nullptr;
    return *phwnd != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                               LPRECT lprcPosRect, LPRECT lprcClipRect,
                                               LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr)
        return E_POINTER;
    *ppFrame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer handed out is the site itself and counts as a reference that the control
    // must release. The document window stays null, which tells the control that it is the same as
    // the frame window.
    AddRef();
    *ppDoc = nullptr;
    *lprcPosRect = HostRect();
    *lprcClipRect = *lprcPosRect;
    if (lpFrameInfo != nullptr) {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = m_pWndCtrl != nullptr ? ::GetAncestor(m_pWndCtrl->GetSafeHwnd(), GA_ROOT) : nullptr;
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP COleControlSite::OnPosRectChange(LPCRECT lprcPosRect)
{
    if (lprcPosRect == nullptr)
        return E_POINTER;
    // The rectangle asked for is not used: the host decides the size. A control asking for a width
    // of 300 in a host 200 wide is given 200 again.
    SetObjectRects();
    return S_OK;
}

STDMETHODIMP COleControlSite::GetExtendedControl(IDispatch** ppDisp)
{
    if (ppDisp != nullptr)
        *ppDisp = nullptr;
    return E_NOTIMPL;
}

// ------------------------------------------------------ ambient properties

STDMETHODIMP COleControlSite::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::Invoke(DISPID dispid, REFIID, LCID, WORD wFlags, DISPPARAMS*, VARIANT* pResult,
                                     EXCEPINFO*, UINT*)
{
    // Ambient properties are read-only here, so a put or a plain method call is answered as an
    // unknown member.
    if ((wFlags & DISPATCH_PROPERTYGET) == 0)
        return DISP_E_MEMBERNOTFOUND;
    VARIANT value;
    ::VariantInit(&value);
    if (!GetAmbientProperty(dispid, value))
        return DISP_E_MEMBERNOTFOUND;
    // The value may own a reference, as the font does. It is either cleared here or moved to the
    // caller by the plain copy below, which is why it is not cleared after that.
    if (pResult == nullptr) {
        ::VariantClear(&value);
        return S_OK;
    }
    *pResult = value;
    return S_OK;
}

BOOL COleControlSite::GetAmbientProperty(DISPID dispid, VARIANT& value)
{
    switch (dispid) {
    case kAmbientUserMode: SetBool(value, TRUE); return TRUE;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_MESSAGEREFLECT: SetBool(value, FALSE); return TRUE;
    case kAmbientLocale:
        value.vt = VT_I4;
        value.lVal = static_cast<LONG>(::GetUserDefaultLCID());
        return TRUE;
    case kAmbientBackColor:
    case kAmbientForeColor:
        value.vt = VT_I4;
        value.lVal = static_cast<LONG>(::GetSysColor(dispid == kAmbientBackColor ? COLOR_WINDOW : COLOR_WINDOWTEXT));
        return TRUE;
    case kAmbientFont: {
        // The stock GUI font supplies face, weight, character set and style, but not the size,
        // which is fixed below. The description points into logFont for the name, so logFont must
        // live until the font is created. The new font's one reference passes to the caller in the
        // variant.
        LOGFONTW logFont{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
        FONTDESC desc{sizeof(FONTDESC),
                      logFont.lfFaceName,
                      {},
                      static_cast<SHORT>(logFont.lfWeight),
                      logFont.lfCharSet,
                      logFont.lfItalic,
                      logFont.lfUnderline,
                      logFont.lfStrikeOut};
        desc.cySize.int64 = 80000;  // 8 points, in ten-thousandths
        IFontDisp* pFont = nullptr;
        if (FAILED(::OleCreateFontIndirect(&desc, IID_IFontDisp, reinterpret_cast<void**>(&pFont))))
            return FALSE;
        value.vt = VT_DISPATCH;
        value.pdispVal = pFont;
        return TRUE;
    }
    default: return FALSE;
    }
}

// ------------------------------------------------------------ event sink

STDMETHODIMP COleControlSite::CEventSink::QueryInterface(REFIID iid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // The control's own event interface is accepted next to IDispatch, and the same IDispatch
    // pointer serves for both, since events arrive through Invoke.
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != m_site.m_iidEvents)
        return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP COleControlSite::CEventSink::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == nullptr)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP COleControlSite::CEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                                 EXCEPINFO*, UINT*)
{
    // The control is told S_OK even if the event was dropped or the handler threw. The result
    // variant is ignored, so a handler can answer only through by-reference arguments in params.
    m_site.FireEvent(dispid, params);
    return S_OK;
}
