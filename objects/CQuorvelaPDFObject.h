// A PDF document on a page, shown by the PDF reader's control in a child
// window "PDF" (CAcroAXDocShim). The object keeps the document and its view
// settings; the control exists from the first paint of the shown page or
// dialog until DestroyControl and gets them when it is made. Without the
// reader the placeholder shows. The object raises no events.
//
// The operations on the control answer a code: 0 done, 8000 no control
// window, 1115 the control refused the call.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

class CAcroAXDocShim;

class CQuorvelaPDFObject : public CQuorvelaBaseObject
{
    DECLARE_SERIAL(CQuorvelaPDFObject)

public:
    static const int kErrorNoControl = 8000;

    CQuorvelaPDFObject();
    ~CQuorvelaPDFObject() override;

    // Stream after the head: version (written as 1, ignored), File,
    // ShowScrollbars, ShowToolbar, ShowBorder (a byte each), Layout, Page,
    // View, ViewOffset.
    void Serialize(CArchive& ar) override;
    // Nothing while hidden. Places an existing control (inside the frame
    // when the border shows); otherwise makes one and hands it the file and
    // the settings, or paints the placeholder.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Clears the control's document, destroys it and gives its id back.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    void MoveControlWindow() override;

    // Store only, TRUE when changed; ApplyView then hands both over.
    BOOL SetView(const CString& strView);
    BOOL SetViewOffset(int nOffset);

#ifdef _WIN32
    BOOL HasControl() const
    {
        return GetLiveControl() != nullptr;
    }
    // The control while its window exists, else null.
    CAcroAXDocShim* GetLiveControl() const;
    // Stores a different path (compared exactly) and loads it into the
    // control; a load the control answers false puts the path into its
    // source instead. The same path does nothing, with 0.
    void SetFile(const CString& strFile, int* pCode = nullptr);
    // Each stores a changed value and hands it to the control: TRUE when
    // sent; an unchanged value sends nothing (FALSE, 0).
    BOOL SetShowScrollbars(BOOL bShow, int* pCode = nullptr);
    BOOL SetShowToolbar(BOOL bShow, int* pCode = nullptr);
    BOOL SetLayout(const CString& strLayout, int* pCode = nullptr);
    BOOL SetPageMode(const CString& strMode, int* pCode = nullptr);
    // A changed border makes the control go, so that the next paint makes
    // it again with or without the frame: TRUE; without a control FALSE
    // and 8000, the value kept.
    BOOL SetShowBorder(BOOL bShow, int* pCode = nullptr);
    // "ActualSize" (exact) zooms to 100 %; any other view goes with the
    // offset.
    BOOL ApplyView(int* pCode = nullptr);
    // 0 to 5: first, last, next, previous page, forward, back; another kind
    // sends nothing (FALSE, 0).
    BOOL Navigate(int nKind, int* pCode = nullptr);
    BOOL GoToPage(int nPage, int* pCode = nullptr);
    BOOL SetZoomScroll(float percent, float left, float top, int* pCode = nullptr);
    BOOL PrintWithDialog(int* pCode = nullptr);
    // A last page of -1 prints every page.
    BOOL Print(int nFirst, int nLast, BOOL bShrink, int* pCode = nullptr);
    BOOL SetNamedDest(const CString& strDestination, int* pCode = nullptr);
#endif

    CString m_strFile;
    BYTE m_bShowScrollbars = 1;
    BYTE m_bShowToolbar = 1;
    BYTE m_bShowBorder = 1;
    CString m_strLayout = "SinglePage";
    CString m_strPageMode = "none";
    CString m_strView = "FitH";
    int m_nViewOffset = 0;
    int m_nControlId = 0;

private:
    // The control's rectangle: the object's, inside the frame when it shows.
    RECT ControlRect() const;
#ifdef _WIN32
    BOOL CreateControl(CWnd* pParent);
    void SetUpControl();
    void PaintFrame(CDC* pDC) const;
    void PaintPlaceholder(CDC* pDC) const;
    // Runs the calls on the live control: 8000 without one, 1115 when it
    // refuses, else 0; TRUE only for 0.
    template <class Calls>
    BOOL CallControl(Calls calls, int* pCode) const;
    // Stores a changed value, then hands it over with the call.
    template <class T, class Calls>
    BOOL StoreAndSend(T& field, const T& value, Calls calls, int* pCode);

    CAcroAXDocShim* m_pControl = nullptr;
#endif
};
