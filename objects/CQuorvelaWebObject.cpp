/*
 * Hosts a browser control in a child window that is created on demand and thrown away freely. Draw
 * drives its life: a paint creates the browser, moves it, or notices that its window has gone.
 * CreateBrowser and DestroyControl set and clear the browser pointer and the control id together,
 * and the setters for border and scroll bars just destroy the control so that the next paint
 * builds another. Browser events come back through OnNavigate, OnLoaded and OnCommandStateChange,
 * which update the object's state and run scripts. Outside Windows only the settings and their
 * stream remain.
 */
#include "objects/CQuorvelaWebObject.h"

#ifdef _WIN32
#include "objects/CQVSCustomSiteManager.h"
#include "objects/CWebBrowser2.h"
#include "platform/afxwin/COleDispatchException.h"
#include "support/files/CQZFolder.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"

#include <mshtml.h>

#include <cstring>
#endif

IMPLEMENT_SERIAL(CQuorvelaWebObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 400, 300};
const char kDefaultURL[] = "http://www.example.com/";
}  // namespace

CQuorvelaWebObject::CQuorvelaWebObject() : CQuorvelaBaseObject(typeWeb, kDefaultRect), m_strURL(kDefaultURL)
{
    static const CQZEventList::StandardEvent kEvents[] = {
        {"On Navigate", "string e_URL", false},
        {"On Loaded", "string e_URL", false},
    };
    AddDefaultEvents(kEvents);
}

CQuorvelaWebObject::~CQuorvelaWebObject()
{
    // Inside a destructor this call resolves to this class's own version. It does nothing when the
    // control has already been destroyed.
    DestroyControl();
}

void CQuorvelaWebObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    // The version read back is not used, but it must still be consumed so that the fields after it
    // line up.
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_strURL << m_nReserved1 << m_strReserved2 << m_bShowBorder << m_bShowScrollbars;
    else
        ar >> nVersion >> m_strURL >> m_nReserved1 >> m_strReserved2 >> m_bShowBorder >> m_bShowScrollbars;
}

void CQuorvelaWebObject::EnableObjectWindow(BOOL bEnable)
{
    // Done before the base call, because a window disabled while it holds the focus would leave
    // the keyboard without a working target.
    FocusParentBeforeDisabling(GetControlWnd(TRUE), bEnable);
    CQuorvelaBaseObject::EnableObjectWindow(bEnable);
}

void CQuorvelaWebObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}

void CQuorvelaWebObject::SetShowBorder(BOOL bShow)
{
    // The field is one byte, so the flag is reduced to 0 or 1 first; a BOOL of 256 stored directly
    // would become 0.
    m_bShowBorder = bShow ? 1 : 0;
    // The browser's history is lost here, but m_strURL follows each navigation event, so the next
    // browser opens at the last reported address and not at the first one.
    DestroyControl();
}

void CQuorvelaWebObject::SetShowScrollbars(BOOL bShow)
{
    m_bShowScrollbars = bShow ? 1 : 0;
    DestroyControl();
}

#ifdef _WIN32

void CQuorvelaWebObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl*, int)
{
    // A hidden object does not create a browser, yet one that already exists goes on to the lines
    // below, where it is moved and hidden.
    if (m_pBrowser == nullptr && !m_bVisible)
        return;
    if (m_pBrowser != nullptr && GetLiveBrowser() == nullptr) {
        // Closed from inside the page: the object goes with its window.
        DestroyControl();
        // Without this the next paint would find no browser on a visible object and open the
        // closed page again.
        m_bVisible = 0;
        return;
    }
    // When creation fails m_pBrowser stays null, so the placeholder is painted and the next paint
    // tries again.
    if (m_pBrowser != nullptr)
        PlaceControlWindow(pWnd);
    else if (!CreateBrowser(pWnd))
        PaintPlaceholder(pDC);
    if (m_pBrowser != nullptr)
        m_pBrowser->ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
}

BOOL CQuorvelaWebObject::CreateBrowser(CWnd* pParent)
{
    // The id is taken before the parent is checked, so the early exit has to give it back as well.
    const int nId = AllocateControlId();
    if (nId == -1 || pParent == nullptr) {
        ReleaseControlId(nId);
        return FALSE;
    }
    auto* pBrowser = new CWebBrowser2;
    // Announced before Create and withdrawn right after it, because m_pBrowser is not yet assigned
    // while that call runs.
    SetPendingWebObject(this);
    const BOOL bMade = pBrowser->Create("WebWindow", WS_CHILD | WS_VISIBLE, m_rcRect, pParent, static_cast<UINT>(nId));
    // Only this browser gets the object's site, made or not.
    SetPendingWebObject(nullptr);
    if (!bMade) {
        // The id goes back, or every paint without the control would take
        // another.
        ReleaseControlId(nId);
        delete pBrowser;
        return FALSE;
    }
    // Assigned before Navigate, so an event that arrives during that call already finds the
    // browser.
    m_pBrowser = pBrowser;
    m_nControlId = nId;
    const CPageObjectHost* pHost = GetHost();
    const CString strFile = pHost != nullptr ? pHost->ResolveSourcePath(m_strURL) : m_strURL;
    // An address that resolves to an existing file is opened by its resolved path; anything else,
    // such as a web address, is passed on unchanged.
    const CString strAddress = FileExistsNotFolder(strFile) ? strFile : m_strURL;
    try {
        pBrowser->Navigate(strAddress);
    } catch (COleDispatchException* e) {
        // A refused navigation is dropped and the empty browser stays, so the result is still TRUE
        // and no placeholder is painted.
        e->Delete();
    }
    if (!m_bEnabled)
        pBrowser->EnableWindow(FALSE);
    return TRUE;
}

void CQuorvelaWebObject::PaintPlaceholder(CDC* pDC) const
{
    if (!m_bVisible || pDC == nullptr)
        return;
    CQZBrokenLinkPainter painter;
    const CRect rect(m_rcRect);
    painter.SetTarget(typeWeb, &rect, m_strURL);
    painter.Paint(pDC);
}

void CQuorvelaWebObject::DestroyControl()
{
    if (m_pBrowser == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    CWebBrowser2* pBrowser = m_pBrowser;
    // The members are cleared before the window is destroyed, so code called back during
    // DestroyWindow sees an object without a browser and not one half gone.
    m_pBrowser = nullptr;
    m_nControlId = 0;
    m_bCanGoBack = 0;
    m_bCanGoForward = 0;
    pBrowser->DestroyWindow();
    delete pBrowser;
}

void CQuorvelaWebObject::RaiseNavigationEvent(LPCTSTR pszEvent, LPCTSTR pszURL)
{
    // Stored before the event runs, so a script that reads the object's address gets the same
    // value as e_URL.
    m_strURL = pszURL;
    FireEvent(pszEvent, CQZLuaLocals().AddThis(m_strObjectName).AddText("e_URL", pszURL).GetText());
}

void CQuorvelaWebObject::OnNavigate(LPCTSTR pszURL)
{
    RaiseNavigationEvent("On Navigate", pszURL);
}

void CQuorvelaWebObject::OnLoaded(LPCTSTR pszURL)
{
    SetDocumentScrollAuto();
    RaiseNavigationEvent("On Loaded", pszURL);
}

void CQuorvelaWebObject::OnCommandStateChange(long nCommand, BOOL bEnabled)
{
    // Other commands, such as the general toolbar update that the control reports as -1, leave
    // both flags as they are.
    if (nCommand == 1)
        m_bCanGoForward = bEnabled ? 1 : 0;
    else if (nCommand == 2)
        m_bCanGoBack = bEnabled ? 1 : 0;
}

CWebBrowser2* CQuorvelaWebObject::GetLiveBrowser() const
{
    // The wrapper object can outlive its window when the page closes itself, so a non-null pointer
    // alone does not prove that there is a browser to use.
    return m_pBrowser != nullptr && ::IsWindow(m_pBrowser->GetSafeHwnd()) ? m_pBrowser : nullptr;
}

CWnd* CQuorvelaWebObject::GetControlWnd(BOOL bExisting) const
{
    // With bExisting FALSE the result may be a browser whose window is already gone.
    return bExisting ? GetLiveBrowser() : m_pBrowser;
}

LPDISPATCH CQuorvelaWebObject::WaitForDocument()
{
    // The pointer is not tested here; the caller must have checked for a live browser first, as
    // LoadHTML does.
    LPDISPATCH pDocument = m_pBrowser->GetDocument();
    if (pDocument != nullptr)
        return pDocument;
    ::Sleep(10);
    return m_pBrowser->GetDocument();
}

BOOL CQuorvelaWebObject::LoadHTML(const CString& strText)
{
    if (GetLiveBrowser() == nullptr)
        return FALSE;
    LPDISPATCH pDocument = WaitForDocument();
    if (pDocument == nullptr)
        return FALSE;
    // One byte per character plus the terminating zero: "<p>" gives 4.
    const SIZE_T nBytes = static_cast<SIZE_T>(strText.GetLength()) + 1;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBytes);
    IStream* pStream = nullptr;
    if (hText != nullptr) {
        if (void* pBytes = ::GlobalLock(hText)) {
            std::memcpy(pBytes, static_cast<LPCTSTR>(strText), nBytes);
            ::GlobalUnlock(hText);
        }
        // TRUE makes the stream own the memory and free it on its last release, so the block is
        // freed by hand only when no stream was made.
        if (FAILED(::CreateStreamOnHGlobal(hText, TRUE, &pStream)))
            ::GlobalFree(hText);
    }
    // Any failed step from here on falls through to the releases at the end, so the document
    // reference taken above is given back on each path.
    IPersistStreamInit* pPersist = nullptr;
    BOOL bLoaded = FALSE;
    if (pStream != nullptr &&
        SUCCEEDED(pDocument->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pPersist)))) {
        ULARGE_INTEGER size;
        size.QuadPart = nBytes;
        // A global block may be larger than requested, and the stream takes the block's size; this
        // cuts it back to the text.
        pStream->SetSize(size);
        pPersist->InitNew();
        bLoaded = SUCCEEDED(pPersist->Load(pStream));
        pPersist->Release();
    }
    if (pStream != nullptr)
        pStream->Release();
    pDocument->Release();
    return bLoaded;
}

void CQuorvelaWebObject::SetDocumentScrollAuto()
{
    if (m_pBrowser == nullptr)
        return;
    LPDISPATCH pDocument = nullptr;
    try {
        pDocument = m_pBrowser->GetDocument();
    } catch (COleDispatchException* e) {
        e->Delete();
    }
    if (pDocument == nullptr)
        return;
    IHTMLDocument2* pHtml = nullptr;
    IHTMLElement* pBody = nullptr;
    IHTMLBodyElement* pBodyElement = nullptr;
    // The chain stops at the first failure and leaves the later pointers null, which is why each
    // is tested before its release. A frameset page, for example, has a body that is not a body
    // element.
    if (SUCCEEDED(pDocument->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pHtml))) &&
        SUCCEEDED(pHtml->get_body(&pBody)) && pBody != nullptr &&
        SUCCEEDED(pBody->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&pBodyElement)))) {
        BSTR bstrAuto = ::SysAllocString(L"auto");
        pBodyElement->put_scroll(bstrAuto);
        ::SysFreeString(bstrAuto);
    }
    if (pBodyElement != nullptr)
        pBodyElement->Release();
    if (pBody != nullptr)
        pBody->Release();
    if (pHtml != nullptr)
        pHtml->Release();
    pDocument->Release();
}

BOOL CQuorvelaWebObject::HoldsWindow(HWND hWnd) const
{
    const CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr || hWnd == nullptr)
        return FALSE;
    const HWND hBrowser = pBrowser->GetSafeHwnd();
    // IsChild finds descendants at any depth but does not count the window itself, hence the
    // separate comparison.
    return hWnd == hBrowser || ::IsChild(hBrowser, hWnd);
}

BOOL CQuorvelaWebObject::TranslateKey(MSG* pMsg)
{
    CWebBrowser2* pBrowser = GetLiveBrowser();
    if (pBrowser == nullptr)
        return FALSE;
    LPDISPATCH pDocument = nullptr;
    try {
        pDocument = pBrowser->GetDocument();
    } catch (COleDispatchException* e) {
        e->Delete();
    }
    if (pDocument == nullptr)
        return FALSE;
    IOleInPlaceActiveObject* pActive = nullptr;
    BOOL bTaken = FALSE;
    if (SUCCEEDED(pDocument->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&pActive)))) {
        // S_FALSE means the key was not taken, yet it passes SUCCEEDED, so the result is compared
        // with S_OK exactly.
        bTaken = pActive->TranslateAccelerator(pMsg) == S_OK;
        pActive->Release();
    }
    pDocument->Release();
    return bTaken;
}

#else

void CQuorvelaWebObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaWebObject::DestroyControl() {}
// Null tells callers that there is no window to move, focus or disable.
CWnd* CQuorvelaWebObject::GetControlWnd(BOOL) const
{
    return nullptr;
}

#endif
