// A web page on a page: the system's browser control in a child window
// "WebWindow", showing a web address or a file beside the program. The
// browser exists from the first paint of the shown page or dialog until
// DestroyControl; it gets its border and scroll bars from the object through
// its own site (CQVSWebCustomControlSite). Without the control the
// placeholder shows. Its navigation events reach scripts as "On Navigate"
// and "On Loaded", handed here by the page view and the dialog windows.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

class CWebBrowser2;

class CQuorvelaWebObject : public CQuorvelaBaseObject
{
    DECLARE_SERIAL(CQuorvelaWebObject)

public:
    CQuorvelaWebObject();
    ~CQuorvelaWebObject() override;

    // Stream after the head: version (written as 1, ignored), URL, two
    // reserved fields (int, string), ShowBorder, ShowScrollbars (a byte
    // each).
    void Serialize(CArchive& ar) override;
    // Moves an existing browser to the rectangle; otherwise makes one for
    // the address, or paints the placeholder. A browser whose window was
    // closed from the page goes, and the object with it.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Gives the id back and destroys the browser.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    void EnableObjectWindow(BOOL bEnable) override;

    // The flag, and the browser goes: the next paint makes one with a site
    // of the new setting, showing URL again.
    void SetShowBorder(BOOL bShow);
    void SetShowScrollbars(BOOL bShow);
    BOOL GetShowScrollbars() const { return m_bShowScrollbars; }

#ifdef _WIN32
    // The browser's events: the address becomes the object's and "On
    // Navigate" runs; a loaded document first gets automatic scroll bars,
    // then "On Loaded" runs; command 1 says whether the browser can go
    // forward, 2 back.
    void OnNavigate(LPCTSTR pszURL);
    void OnLoaded(LPCTSTR pszURL);
    void OnCommandStateChange(long nCommand, BOOL bEnabled);
    // The browser while its window exists, else null.
    CWebBrowser2* GetLiveBrowser() const;
    // Puts the HTML text, with its terminating zero, into the browser's
    // document; FALSE without a browser window, without a document after
    // one retry, or when the document refuses it. A refused dispatch call
    // throws COleDispatchException.
    BOOL LoadHTML(const CString& strText);
    // The loaded document's body gets automatic scroll bars; any step
    // failing ends it quietly.
    void SetDocumentScrollAuto();
    // The browser window is the window or one of its ancestors.
    BOOL HoldsWindow(HWND hWnd) const;
    // The key message to the document's in-place object; TRUE when it took
    // it (Tab, Enter and the clipboard keys inside the page).
    BOOL TranslateKey(MSG* pMsg);
#endif

    CString m_strURL;
    int m_nReserved1 = 1;
    CString m_strReserved2;
    BYTE m_bShowBorder = 1;
    BYTE m_bShowScrollbars = 1;
    // From the browser's command-state events: history to go back or
    // forward through.
    int m_bCanGoBack = 0;
    int m_bCanGoForward = 0;
    int m_nControlId = 0;

private:
#ifdef _WIN32
    void RaiseNavigationEvent(LPCTSTR pszEvent, LPCTSTR pszURL);
    BOOL CreateBrowser(CWnd* pParent);
    void PaintPlaceholder(CDC* pDC) const;
    // The browser's document, asked once more after 10 ms; null when none
    // comes (the caller releases it).
    LPDISPATCH WaitForDocument();

    CWebBrowser2* m_pBrowser = nullptr;
#endif
};
