/*
 * Calls Automation objects from C++ argument lists and converts results and errors back.
 * InvokeHelper packs its variable arguments and passes them to AfxInvokeDispatch, which builds the
 * VARIANT array, calls Invoke and either stores the converted result or throws an OLE dispatch
 * exception. DispatchArguments owns the converted arguments for the length of the call, so they
 * are freed on the throwing paths too. COleDispatchDriver itself holds just an interface pointer
 * and a flag saying whether to release it.
 */
#include "platform/afxwin/COleDispatchDriver.h"

#include "platform/afxwin/COleDispatchException.h"

#include <oleauto.h>

#include <vector>

namespace {

// The arguments in the order IDispatch::Invoke wants them: the last first.
class DispatchArguments
{
public:
    DispatchArguments(LPCSTR pszParamInfo, va_list args);
    DispatchArguments(const DispatchArguments&) = delete;
    DispatchArguments& operator=(const DispatchArguments&) = delete;
    ~DispatchArguments();

    DISPPARAMS Params(WORD wFlags);

private:
    static VARIANT Next(VARTYPE vt, va_list& args);

    std::vector<VARIANT> m_values;
    // A member, because the DISPPARAMS from Params points at it as well as into m_values; the
    // object must outlive the Invoke call.
    DISPID m_putId = DISPID_PROPERTYPUT;
};

DispatchArguments::DispatchArguments(LPCSTR pszParamInfo, va_list args)
{
    va_list walk;
    va_copy(walk, args);
    for (LPCSTR p = pszParamInfo; p != nullptr && *p != '\0'; ++p) {
        // A code is a VARTYPE in one byte, 0x40 standing for VT_BYREF.
        const BYTE code = static_cast<BYTE>(*p);
        // For example 0x4C has the 0x40 bit; the rest, 0x0C, is VT_VARIANT, so the type becomes
        // VT_BYREF | VT_VARIANT. A plain 0x03 stays VT_I4.
        const VARTYPE vt = (code & 0x40) != 0 ? static_cast<VARTYPE>(VT_BYREF | (code & ~0x40)) : code;
        // Inserting at the front reverses the order: arguments a, b, c end up as c, b, a.
        m_values.insert(m_values.begin(), Next(vt, walk));
    }
    va_end(walk);
}

DispatchArguments::~DispatchArguments()
{
    for (VARIANT& value : m_values)
        ::VariantClear(&value);
}

VARIANT DispatchArguments::Next(VARTYPE vt, va_list& args)
{
    VARIANT value;
    ::VariantInit(&value);
    value.vt = vt;
    // Variable arguments arrive promoted, so a short is read as int and a float as double.
    // Strings, interfaces and variants are copied or given a reference of their own, because the
    // destructor clears each value. A by-reference variant remains the caller's, and VariantClear
    // leaves its target alone. A new type code needs a case that takes exactly its argument, or
    // the ones after it are misread.
    switch (vt) {
    case VT_I2: value.iVal = static_cast<SHORT>(va_arg(args, int)); break;
    case VT_I4: value.lVal = va_arg(args, long); break;
    case VT_R4: value.fltVal = static_cast<float>(va_arg(args, double)); break;
    case VT_R8: value.dblVal = va_arg(args, double); break;
    case VT_BOOL: value.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_BSTR: value.bstrVal = AfxAllocAnsiBstr(va_arg(args, LPCSTR)); break;
    case VT_DISPATCH:
        value.pdispVal = va_arg(args, LPDISPATCH);
        if (value.pdispVal != nullptr)
            value.pdispVal->AddRef();
        break;
    case VT_VARIANT: {
        value.vt = VT_EMPTY;
        const VARIANT* pSource = va_arg(args, const VARIANT*);
        if (pSource != nullptr)
            ::VariantCopy(&value, const_cast<VARIANT*>(pSource));
        break;
    }
    case VT_BYREF | VT_VARIANT: value.pvarVal = va_arg(args, VARIANT*); break;
    default: value.vt = VT_EMPTY; break;
    }
    return value;
}

DISPPARAMS DispatchArguments::Params(WORD wFlags)
{
    DISPPARAMS params{};
    params.rgvarg = m_values.empty() ? nullptr : m_values.data();
    params.cArgs = static_cast<UINT>(m_values.size());
    // A property put must name its new value with DISPID_PROPERTYPUT. The single name belongs to
    // the first array element, which after the reversal is the last argument passed; any index
    // arguments stay unnamed.
    if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        params.rgdispidNamedArgs = &m_putId;
        params.cNamedArgs = 1;
    }
    return params;
}

[[noreturn]] void ThrowFromException(HRESULT hr, EXCEPINFO& info)
{
    // A server may postpone filling in the details, so they are fetched before any field is read.
    // If scode is still 0, the HRESULT of the call is used instead.
    if (info.pfnDeferredFillIn != nullptr)
        info.pfnDeferredFillIn(&info);
    const HRESULT scode = info.scode != 0 ? info.scode : hr;
    // The text is copied before the strings are freed; they belong to the caller of Invoke, and
    // the throw below leaves no later chance.
    const CString strDescription = AfxBstrToAnsi(info.bstrDescription);
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrHelpFile);
    AfxThrowOleDispatchException(scode, info.wCode, strDescription);
}

// Hands the result over in the asked type; the variant is consumed.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet)
{
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result;
        return;
    }
    // An empty result means no object. It is caught here because converting it to VT_DISPATCH
    // would fail and turn a null answer into an exception.
    if (vtRet == VT_DISPATCH && (result.vt == VT_EMPTY || result.vt == VT_NULL)) {
        *static_cast<LPDISPATCH*>(pvRet) = nullptr;
        return;
    }
    const HRESULT hr = ::VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr)) {
        ::VariantClear(&result);
        AfxThrowOleDispatchException(hr);
    }
    switch (vtRet) {
    case VT_I2: *static_cast<short*>(pvRet) = result.iVal; break;
    case VT_I4: *static_cast<long*>(pvRet) = result.lVal; break;
    case VT_R4: *static_cast<float*>(pvRet) = result.fltVal; break;
    case VT_R8: *static_cast<double*>(pvRet) = result.dblVal; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE; break;
    case VT_BSTR: *static_cast<CString*>(pvRet) = AfxBstrToAnsi(result.bstrVal); break;
    case VT_DISPATCH: *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal; return;  // the reference goes to the caller
    default: break;
    }
    ::VariantClear(&result);
}

}  // namespace

BSTR AfxAllocAnsiBstr(LPCTSTR pszText)
{
    if (pszText == nullptr)
        return ::SysAllocString(L"");
    const int nLength = lstrlenA(pszText);
    // The length excludes the terminator, which SysAllocStringLen adds itself. The first call only
    // measures, as the count of wide characters can differ from the count of bytes.
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, pszText, nLength, nullptr, 0);
    BSTR bstr = ::SysAllocStringLen(nullptr, static_cast<UINT>(nWide));
    if (bstr != nullptr)
        ::MultiByteToWideChar(CP_ACP, 0, pszText, nLength, bstr, nWide);
    return bstr;
}

CString AfxBstrToAnsi(BSTR bstr)
{
    // SysStringLen gives 0 for a null BSTR, so null and empty both become an empty string.
    const int nWide = static_cast<int>(::SysStringLen(bstr));
    if (nWide == 0)
        return CString();
    const int nLength = ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, nullptr, 0, nullptr, nullptr);
    CString strText;
    LPTSTR pszBuffer = strText.GetBuffer(nLength);
    ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, pszBuffer, nLength, nullptr, nullptr);
    strText.ReleaseBuffer(nLength);
    return strText;
}

void AfxInvokeDispatch(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                       LPCSTR pszParamInfo, va_list args)
{
    if (pDispatch == nullptr)
        AfxThrowOleDispatchException(E_POINTER);
    DispatchArguments arguments(pszParamInfo, args);
    DISPPARAMS params = arguments.Params(wFlags);
    VARIANT result;
    ::VariantInit(&result);
    EXCEPINFO info{};
    UINT nArgError = 0;
    // With VT_EMPTY the server is told that no result is wanted, and pvRet is never touched.
    const HRESULT hr = pDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                         vtRet == VT_EMPTY ? nullptr : &result, &info, &nArgError);
    if (hr == DISP_E_EXCEPTION)
        ThrowFromException(hr, info);
    if (FAILED(hr)) {
        ::VariantClear(&result);
        AfxThrowOleDispatchException(hr);
    }
    if (vtRet != VT_EMPTY)
        StoreResult(result, vtRet, pvRet);
}

COleDispatchDriver::COleDispatchDriver(LPDISPATCH pDispatch, BOOL bAutoRelease)
    : m_lpDispatch(pDispatch), m_bAutoRelease(bAutoRelease)
{}

void COleDispatchDriver::AttachDispatch(LPDISPATCH pDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = pDispatch;
    m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    // The reference passes to the caller, and the driver no longer releases it.
    LPDISPATCH pDispatch = m_lpDispatch;
    m_lpDispatch = nullptr;
    return pDispatch;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch != nullptr && m_bAutoRelease)
        m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, LPCSTR pszParamInfo,
                                      ...)
{
    va_list args;
    va_start(args, pszParamInfo);
    try {
        // The exception is caught only so that va_end runs before it travels on; the bare throw
        // passes on the same object, undeleted.
        AfxInvokeDispatch(m_lpDispatch, dwDispID, wFlags, vtRet, pvRet, pszParamInfo, args);
    } catch (CException*) {
        va_end(args);
        throw;
    }
    va_end(args);
}
