/*
 * Drives the Flash control by late binding: apart from Create, each public method comes down to
 * one InvokeHelper call with a dispatch id, a call kind, a result type and a string of argument
 * types. Property puts share PutLong, PutBool and PutText, and methods with neither argument nor
 * result share Call; the others invoke directly. Create has to come first, as the other calls need
 * a control to talk to. Nothing of the control's state is kept here, so every getter asks the
 * control again.
 */
#include "objects/CShockwaveFlash.h"

#include "platform/afxwin/COleDispatchDriver.h"

IMPLEMENT_DYNCREATE(CShockwaveFlash, CWnd)

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
const CLSID CShockwaveFlash::kClassId = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {
// The numbers belong to the control's own interface and are all that is sent, so the compiler
// cannot notice a wrong one.
enum : DISPID {
    idReadyState = -525,
    idMovie = 102,
    idLoop = 106,
    idPlay = 112,
    idStop = 113,
    idGoToStart = 116,
    idScaleMode = 120,
    idAlignment = 121,
    idBackgroundColor = 123,
    idTotalFrames = 124,
    idGoToFrame = 127,
    idCurrentFrame = 128,
    idMenu = 135,
    idDeviceFont = 138,
    idQuality2 = 141,
    idSetVariable = 151,
    idGetVariable = 152,
    idCallFunction = 198,
    idSetReturnValue = 199,
};
}  // namespace

BOOL CShockwaveFlash::Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId)
{
    return CreateControl(kClassId, pszWindowName, dwStyle, rect, pParent, nId);
}

void CShockwaveFlash::PutLong(DISPID id, long nValue)
{
    // The value travels as a variadic argument, which nothing checks against VTS_I4; the
    // parameter's type and the type string must be changed together.
    InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4, nValue);
}

void CShockwaveFlash::PutBool(DISPID id, BOOL bValue)
{
    // VTS_BOOL reads a BOOL from the argument list and hands the control a VARIANT_BOOL, so TRUE
    // arrives as -1.
    InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BOOL, bValue);
}

void CShockwaveFlash::PutText(DISPID id, LPCTSTR pszText)
{
    InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, pszText);
}

void CShockwaveFlash::Call(DISPID id)
{
    InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CShockwaveFlash::SetMovie(LPCTSTR pszPath)
{
    PutText(idMovie, pszPath);
}

void CShockwaveFlash::SetLoop(BOOL bLoop)
{
    PutBool(idLoop, bLoop);
}

void CShockwaveFlash::SetScaleMode(long nMode)
{
    PutLong(idScaleMode, nMode);
}

void CShockwaveFlash::SetAlignmentMask(long nMask)
{
    PutLong(idAlignment, nMask);
}

void CShockwaveFlash::SetBackgroundColor(long nColor)
{
    PutLong(idBackgroundColor, nColor);
}

void CShockwaveFlash::SetMenu(BOOL bMenu)
{
    PutBool(idMenu, bMenu);
}

void CShockwaveFlash::SetDeviceFont(BOOL bDeviceFont)
{
    PutBool(idDeviceFont, bDeviceFont);
}

void CShockwaveFlash::SetQuality2(LPCTSTR pszQuality)
{
    PutText(idQuality2, pszQuality);
}

void CShockwaveFlash::Play()
{
    Call(idPlay);
}

void CShockwaveFlash::Stop()
{
    Call(idStop);
}

void CShockwaveFlash::GoToStart()
{
    Call(idGoToStart);
}

void CShockwaveFlash::GoToFrameNumber(long nFrame)
{
    InvokeHelper(idGoToFrame, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4, nFrame);
}

long CShockwaveFlash::CurrentFrame()
{
    long nFrame = 0;
    // The frame number is asked for as a method call, unlike the total, which is a property get.
    // VT_I4 has to match the long behind the untyped result pointer.
    InvokeHelper(idCurrentFrame, DISPATCH_METHOD, VT_I4, &nFrame, nullptr);
    return nFrame;
}

CString CShockwaveFlash::ReadMovieVariable(LPCTSTR pszName)
{
    CString strValue;
    // For VT_BSTR the result pointer must be a CString, which receives the converted text.
    InvokeHelper(idGetVariable, DISPATCH_METHOD, VT_BSTR, &strValue, VTS_BSTR, pszName);
    return strValue;
}

void CShockwaveFlash::SetVariable(LPCTSTR pszName, LPCTSTR pszValue)
{
    // The two adjacent VTS_BSTR literals join into one type string, one entry per argument, in the
    // order name, then value.
    InvokeHelper(idSetVariable, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_BSTR, pszName, pszValue);
}

CString CShockwaveFlash::CallMovieFunction(LPCTSTR pszRequest)
{
    CString strResponse;
    InvokeHelper(idCallFunction, DISPATCH_METHOD, VT_BSTR, &strResponse, VTS_BSTR, pszRequest);
    return strResponse;
}

void CShockwaveFlash::SetReturnValue(LPCTSTR pszValue)
{
    InvokeHelper(idSetReturnValue, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, pszValue);
}

long CShockwaveFlash::GetTotalFrames()
{
    long nFrames = 0;
    InvokeHelper(idTotalFrames, DISPATCH_PROPERTYGET, VT_I4, &nFrames, nullptr);
    return nFrames;
}

long CShockwaveFlash::GetReadyState()
{
    long nState = 0;
    InvokeHelper(idReadyState, DISPATCH_PROPERTYGET, VT_I4, &nState, nullptr);
    return nState;
}
