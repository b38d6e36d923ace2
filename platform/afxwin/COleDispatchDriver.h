// Calls through an IDispatch by dispatch id: a method, a property get or a
// property put, with arguments described by a string of VTS_ codes and
// passed after it, and a result of one type. A refused or failed call, and
// a result that cannot be had as the asked type, throw
// COleDispatchException.
//
//   long frames = 0;
//   driver.InvokeHelper(124, DISPATCH_PROPERTYGET, VT_I4, &frames, nullptr);
//   driver.InvokeHelper(102, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, "movie.swf");
//
// Arguments by code: VTS_BSTR an ANSI LPCTSTR, VTS_BOOL a BOOL, VTS_I2 a
// short, VTS_I4 a long, VTS_R4 a float, VTS_R8 a double, VTS_VARIANT a
// const VARIANT*, VTS_PVARIANT a VARIANT* passed by reference, VTS_DISPATCH
// an LPDISPATCH. Results by type: VT_BSTR a CString*, VT_BOOL a BOOL*, VT_I2
// a short*, VT_I4 a long*, VT_R4 a float*, VT_R8 a double*, VT_VARIANT a
// VARIANT* the caller clears, VT_DISPATCH an LPDISPATCH* the caller releases
// (null when the object answered nothing); VT_EMPTY for none.
#pragma once

#include "platform/afx/Afx.h"

#include <oaidl.h>

#include <cstdarg>

#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_PVARIANT "\x4C"  // 0x40: by reference

// The call itself, shared by the driver and the control sites.
void AfxInvokeDispatch(IDispatch* pDispatch, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                       LPCSTR pszParamInfo, va_list args);

// Wide text of the ANSI code page, and back; every character kept.
BSTR AfxAllocAnsiBstr(LPCTSTR pszText);
CString AfxBstrToAnsi(BSTR bstr);

class COleDispatchDriver
{
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(LPDISPATCH pDispatch, BOOL bAutoRelease = TRUE);
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;
    ~COleDispatchDriver() { ReleaseDispatch(); }

    // With bAutoRelease the driver releases the interface when it lets it go.
    void AttachDispatch(LPDISPATCH pDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, LPCSTR pszParamInfo, ...);

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
