// A text input field on a page: single- or multi-line, plain, password or
// masked. The object keeps the text; while its page or dialog is shown an
// edit field shows it and writes every change back, so scripts read the
// text whether or not the page is shown and it survives page changes.
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/edit/CEditFieldOwner.h"
#include "ui/font/CQZFont.h"

class CQVSEditField;

class CQuorvelaEditFieldObject : public CQuorvelaBaseObject, public CEditFieldOwner
{
    DECLARE_SERIAL(CQuorvelaEditFieldObject)

public:
    enum InputStyle { styleStandard = 0, stylePassword = 1, styleMasked = 2 };

    CQuorvelaEditFieldObject();
    ~CQuorvelaEditFieldObject() override;

    // Stream after the head: version (written as 1, ignored), Text,
    // FontColor, BackgroundColor, the font, Alignment, Border, VScrollbar,
    // HScrollbar, ReadOrder, Multiline, InputStyle, MaskText, Placeholder,
    // MaskReturnMode, ReadOnly.
    void Serialize(CArchive& ar) override;
    // Creates the field when there is none, else moves it to the rectangle;
    // then shows or hides it.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Gives the id back and lets the field go; its window goes once the
    // handler that may be running has returned.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    CString GetObjectText() const override { return m_strText; }

    // The stored text into the live field: masked, the prompt, the mask and
    // the text as input data; otherwise the window text.
    void ApplyTextToControl();
    // The new background at once, in the live field too.
    void ApplyBackgroundColor(COLORREF crBackground);
    // The field while it exists.
    CQVSEditField* GetField() const { return m_pField; }

    // The window styles the field is created with.
    DWORD GetWindowStyle() const;
    DWORD GetWindowExStyle() const;
    BOOL IsMultiLine() const { return m_nMultiline == 1; }
    BOOL IsMasked() const { return m_nInputStyle == styleMasked; }
    // The placeholder's character when it is exactly one, else a blank.
    char GetPromptSymbol() const;

    CString m_strText;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    CQZFont m_font;
    int m_nAlignment = 0;  // 0 left, 1 centred, 2 right
    int m_nBorder = 2;     // 0 none, 1 line, 2 sunken
    int m_bVScrollbar = 1;
    int m_bHScrollbar = 0;
    int m_nReadOrder = 0;  // nonzero: right to left
    int m_nMultiline = 0;  // 1 multi-line, any other value single-line
    int m_nInputStyle = styleStandard;
    CString m_strMaskText;
    CString m_strPlaceholder = " ";
    int m_nMaskReturnMode = 0;
    int m_bReadOnly = 0;

private:
    // The field's side.
    BOOL KeepsInputData() const override;
    void StoreFieldText(const CString& strText) override { m_strText = strText; }
    void OnFieldFocus() override;
    void OnFieldKey(UINT nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift) override;
    void MoveFieldFocus(BOOL bForward) override;
    void OnFieldGone() override;

    void CreateField(CWnd* pParent);
    void PlaceField();

    CQVSEditField* m_pField = nullptr;
    int m_nControlId = -1;
};
