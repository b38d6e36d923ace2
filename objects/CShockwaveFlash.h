// The Shockwave Flash ActiveX control in a child window: made by its class
// id, driven through its dispatch interface by dispatch id. Every call
// throws COleDispatchException when the control refuses it or fails.
#pragma once

#include "platform/afxwin/CWnd.h"

class CShockwaveFlash : public CWnd
{
    DECLARE_DYNCREATE(CShockwaveFlash)

public:
    static const CLSID kClassId;

    // The control as a child window; FALSE when it cannot be made (not
    // installed), with no window left.
    BOOL Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId);

    // Properties put
    void SetMovie(LPCTSTR pszPath);
    void SetLoop(BOOL bLoop);
    void SetScaleMode(long nMode);
    // The alignment bits: 1 left, 2 right, 4 top, 8 bottom; 0 centred.
    void SetAlignmentMask(long nMask);
    // 0xRRGGBB, or -1 for the movie's own.
    void SetBackgroundColor(long nColor);
    void SetMenu(BOOL bMenu);
    void SetDeviceFont(BOOL bDeviceFont);
    // "low", "high", "autolow" or "autohigh".
    void SetQuality2(LPCTSTR pszQuality);

    // Methods
    void Play();
    void Stop();
    void GoToStart();
    void GoToFrameNumber(long nFrame);
    long CurrentFrame();
    CString ReadMovieVariable(LPCTSTR pszName);
    void SetVariable(LPCTSTR pszName, LPCTSTR pszValue);
    CString CallMovieFunction(LPCTSTR pszRequest);
    void SetReturnValue(LPCTSTR pszValue);

    // Properties got
    long GetTotalFrames();
    long GetReadyState();

private:
    void PutLong(DISPID id, long nValue);
    void PutBool(DISPID id, BOOL bValue);
    void PutText(DISPID id, LPCTSTR pszText);
    void Call(DISPID id);
};
