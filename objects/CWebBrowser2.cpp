/*
 * Drives the web browser control by late binding, one InvokeHelper call per operation. Commands
 * without arguments share Call; Navigate and ExecWB fill their optional arguments with empty
 * variants, and the getters read properties. Create has to succeed before any other call.
 */
#include "objects/CWebBrowser2.h"

#include "platform/afxwin/COleDispatchDriver.h"

IMPLEMENT_DYNCREATE(CWebBrowser2, CWnd)

// {8856F961-340A-11D0-A96B-00C04FD705A2}
const CLSID CWebBrowser2::kClassId = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

namespace {
enum : DISPID {
    idRefresh = -550,
    idGoBack = 100,
    idGoForward = 101,
    idNavigate = 104,
    idStop = 106,
    idDocument = 203,
    idLocationURL = 211,
    idExecWB = 502,
};

// An optional argument left out: an empty variant by reference.
struct EmptyArgument
{
    VARIANT value;
    // A VARIANT has no constructor of its own; without this the destructor's VariantClear would
    // act on random contents.
    EmptyArgument() { ::VariantInit(&value); }
    // Not copyable, since two copies would both clear the same contents.
    EmptyArgument(const EmptyArgument&) = delete;
    EmptyArgument& operator=(const EmptyArgument&) = delete;
    ~EmptyArgument() { ::VariantClear(&value); }
};
}  // namespace

BOOL CWebBrowser2::Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId)
{
    return CreateControl(kClassId, pszWindowName, dwStyle, rect, pParent, nId);
}

void CWebBrowser2::Call(DISPID id)
{
    InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CWebBrowser2::GoBack()
{
    Call(idGoBack);
}

void CWebBrowser2::GoForward()
{
    Call(idGoForward);
}

void CWebBrowser2::Navigate(LPCTSTR pszURL)
{
    // Four separate variants, because each is passed by address and the control may write to it.
    EmptyArgument flags, target, post, headers;
    InvokeHelper(idNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT, pszURL, &flags.value, &target.value,
                 &post.value, &headers.value);
}

void CWebBrowser2::Stop()
{
    Call(idStop);
}

void CWebBrowser2::Refresh()
{
    Call(idRefresh);
}

void CWebBrowser2::ExecWB(long nCommand, long nOption)
{
    // Anything the control stores in out is dropped: the destructor clears it, also when
    // InvokeHelper throws.
    EmptyArgument in, out;
    InvokeHelper(idExecWB, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4 VTS_I4 VTS_PVARIANT VTS_PVARIANT, nCommand,
                 nOption, &in.value, &out.value);
}

LPDISPATCH CWebBrowser2::GetDocument()
{
    // The reference that comes back is passed on as it is, without a wrapper that would release it
    // here.
    LPDISPATCH pDocument = nullptr;
    InvokeHelper(idDocument, DISPATCH_PROPERTYGET, VT_DISPATCH, &pDocument, nullptr);
    return pDocument;
}

CString CWebBrowser2::GetLocationURL()
{
    CString strURL;
    InvokeHelper(idLocationURL, DISPATCH_PROPERTYGET, VT_BSTR, &strURL, nullptr);
    return strURL;
}
