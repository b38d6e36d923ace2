// A rich-text document on a page, in a rich edit control made the first
// time its page or dialog is painted. The object keeps the document as RTF,
// written back by the control on every change, so that a new control (the
// page shown again, or a setting that needs a new window) shows the latest
// contents. Keys, focus, link clicks and selection changes raise "On Key",
// "On Focus", "On Link" and "On Selection Changed".
#pragma once

#include "objects/CQuorvelaBaseObject.h"

#ifdef _WIN32
#include "ui/richedit/CQZRichEditCtrl.h"
#endif

class CQuorvelaRichTextObject : public CQuorvelaBaseObject
#ifdef _WIN32
    ,
                                private CQZRichEditCtrl::Owner
#endif
{
    DECLARE_SERIAL(CQuorvelaRichTextObject)

public:
    CQuorvelaRichTextObject();
    ~CQuorvelaRichTextObject() override;

    // Stream after the head: schema (written as 1, ignored), RTF text,
    // transparent, background colour, read only, auto word selection,
    // vertical and horizontal scroll bars, detect links, border, reading
    // order, show context menu; 32-bit each.
    void Serialize(CArchive& ar) override;
    // Creates the control the first time, with the stored settings and
    // text, afterwards moves it when the rectangle changed; then applies
    // Visible. A failed creation is tried again at the next paint.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Gives the id back and lets the control go; a control whose own event
    // runs the script that destroys it goes once that event is over.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    // The control's window text while it exists, else empty.
    CString GetObjectText() const override;
    void SetVisible(BOOL bVisible);

#ifdef _WIN32
    // The control, or null while it has no window.
    CQZRichEditCtrl* GetLiveControl() const;
    // A whole new document, stored and shown by the live control.
    void SetDocument(const CString& strText, BOOL bRTF);
    // The file's RTF as the live control's whole document; the characters
    // read, or -1 without a control.
    long LoadDocument(HANDLE hFile);
#endif

    CString m_strRTFText;
    int m_bTransparent = 1;
    COLORREF m_crBackground = 0xFFFFFF;
    int m_bReadOnly = 1;
    int m_bAutoWordSelection = 1;
    int m_bVScrollbar = 1;
    int m_bHScrollbar = 0;
    int m_bDetectLinks = 0;
    int m_nBorder = 2;
    int m_nReadingOrder = 0;  // kept and reported only
    int m_bShowContextMenu = 1;
    // Run time: 1 when the stored text goes into a new control as RTF, 0
    // as plain text.
    int m_bTextIsRTF = 1;

private:
#ifdef _WIN32
    BOOL CreateControl(CWnd* pParent, BOOL bWithText = TRUE);
    void SetUpControl(BOOL bWithText);
    // The control to take a whole new document: the live one, or a new one
    // in its place when it holds a long text.
    CQZRichEditCtrl* ControlForNewDocument();

    // What the control reports.
    BOOL IsReadOnly() const override
    {
        return m_bReadOnly;
    }
    void MoveTabFocus(BOOL bForward) override;
    void OnRTFChanged(const CString& strRTF) override;
    void OnKey(UINT nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift) override;
    void OnFocus() override;
    void OnLink(long nMin, long nMax, const CString& strLink) override;
    void OnSelectionChanged(long nMin, long nMax) override;

    CQZRichEditCtrl* m_pControl = nullptr;
    int m_nControlId = 0;
#endif
};
