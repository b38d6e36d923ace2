// The QuickTime ActiveX control in a child window: made by its class id,
// driven through its dispatch interface by dispatch id. Every call throws
// COleDispatchException when the control refuses it or fails.
#pragma once

#include "platform/afxwin/CWnd.h"

class CQTControl : public CWnd
{
    DECLARE_DYNCREATE(CQTControl)

public:
    static const CLSID kClassId;

    // The control as a child window; FALSE when it cannot be made (no
    // player installed), with no window left.
    BOOL Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId);

    // Methods
    // The first call after creation, with two zero integers.
    long Initialize();
    // After the movie was unloaded, when the control goes.
    void Uninitialize();

    // Properties
    // The open movie's dispatch interface (the caller releases it), or null.
    LPDISPATCH GetMovie();
    // The movie file's path; an empty text unloads it.
    void SetURL(LPCTSTR pszPath);
    void SetMovieControllerVisible(BOOL bVisible);
    void SetFullScreen(BOOL bFullScreen);
    void SetMovieLoaded();
    void SetSizing(long nMode);
    void SetFullScreenFlags(long nFlags);
    void SetFullScreenMonitor(long nMonitor);
    void SetFullScreenSizing(long nMode);
    void SetBackColor(COLORREF color);
    void SetBorderStyle(long nStyle);

private:
    void PutLong(DISPID id, long nValue);
};
