/*
 * Turns each call on the wrapper into one IDispatch invocation on the QuickTime control, so the
 * control has to be created before the other methods are used. Properties are written with
 * DISPATCH_PROPERTYPUT and methods run with DISPATCH_METHOD. The VTS_ strings tell InvokeHelper
 * how to read the variable arguments behind them, so they must match those arguments in number and
 * type. Whole-number properties share one helper, while text and flags are written directly.
 */
#include "objects/CQTControl.h"

#include "platform/afxwin/COleDispatchDriver.h"

IMPLEMENT_DYNCREATE(CQTControl, CWnd)

// {24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}
const CLSID CQTControl::kClassId = {0x24BA3CAF, 0x4BE8, 0x4AEC, {0xA7, 0xC8, 0x6F, 0x47, 0xD5, 0x68, 0x46, 0x02}};

namespace {
enum : DISPID {
    idInitialize = 1,
    idUninitialize = 2,
    idMovie = 4,
    idMovieControllerVisible = 12,
    idFullScreen = 18,
    idMovieLoaded = 19,
    idSizing = 21,
    idFullScreenFlags = 23,
    idFullScreenMonitor = 50,
    idFullScreenSizing = 51,
    idURL = 52,
    idBackColor = -501,
    idBorderStyle = -504,
};
}  // namespace

BOOL CQTControl::Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId)
{
    return CreateControl(kClassId, pszWindowName, dwStyle, rect, pParent, nId);
}

void CQTControl::PutLong(DISPID id, long nValue)
{
    InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4, nValue);
}

long CQTControl::Initialize()
{
    // VTS_VARIANT takes a pointer, so one VARIANT can serve as both arguments; a VT_I4 owns no
    // memory, so it needs no VariantClear.
    VARIANT zero;
    ::VariantInit(&zero);
    zero.vt = VT_I4;
    zero.lVal = 0;
    long nResult = 0;
    InvokeHelper(idInitialize, DISPATCH_METHOD, VT_I4, &nResult, VTS_VARIANT VTS_VARIANT, &zero, &zero);
    return nResult;
}

void CQTControl::Uninitialize()
{
    InvokeHelper(idUninitialize, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

LPDISPATCH CQTControl::GetMovie()
{
    // Starts at null so that the caller gets null when the control answers without a movie.
    LPDISPATCH pMovie = nullptr;
    InvokeHelper(idMovie, DISPATCH_PROPERTYGET, VT_DISPATCH, &pMovie, nullptr);
    return pMovie;
}

void CQTControl::SetURL(LPCTSTR pszPath)
{
    InvokeHelper(idURL, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, pszPath);
}

void CQTControl::SetMovieControllerVisible(BOOL bVisible)
{
    InvokeHelper(idMovieControllerVisible, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BOOL, bVisible);
}

void CQTControl::SetFullScreen(BOOL bFullScreen)
{
    InvokeHelper(idFullScreen, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BOOL, bFullScreen);
}

void CQTControl::SetMovieLoaded()
{
    PutLong(idMovieLoaded, 1);
}

void CQTControl::SetSizing(long nMode)
{
    PutLong(idSizing, nMode);
}

void CQTControl::SetFullScreenFlags(long nFlags)
{
    PutLong(idFullScreenFlags, nFlags);
}

void CQTControl::SetFullScreenMonitor(long nMonitor)
{
    PutLong(idFullScreenMonitor, nMonitor);
}

void CQTControl::SetFullScreenSizing(long nMode)
{
    PutLong(idFullScreenSizing, nMode);
}

void CQTControl::SetBackColor(COLORREF color)
{
    // A COLORREF is 0x00BBGGRR, so pure blue goes out as 0xFF0000 = 16711680 and stays positive as
    // a long.
    PutLong(idBackColor, static_cast<long>(color));
}

void CQTControl::SetBorderStyle(long nStyle)
{
    PutLong(idBorderStyle, nStyle);
}
