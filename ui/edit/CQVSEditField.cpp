/*
 * Turns the messages of an edit control into calls on its owner. Typing, key releases, changes and
 * loss of focus store the text through UpdateText; key presses go through KeyPrelude, which posts
 * WM_QZ_FIELDKEY so that OnKeyEvent raises the key event later, outside the key-down handler.
 * m_nKeyEventsDue counts these posts and keeps IsAtWork true until they have arrived. OnRelease
 * clears m_pOwner, so the handlers test it before each use.
 */
#include "ui/edit/CQVSEditField.h"

#include "platform/afxwin/AfxWin.h"
#include "ui/edit/CEditFieldOwner.h"
#include "ui/font/CQZFont.h"

namespace {
BOOL IsKeyDown(int nKey)
{
    return (::GetKeyState(nKey) & 0x8000) != 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CQVSEditField, CMaskedEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_CONTROL_REFLECT(EN_SETFOCUS, OnFocus)
    ON_MESSAGE(WM_QZ_FIELDKEY, OnKeyEvent)
END_MESSAGE_MAP()

CQVSEditField::~CQVSEditField()
{
    m_font.DeleteObject();
    m_brush.DeleteObject();
}

void CQVSEditField::SetColors(COLORREF crText, COLORREF crBackground)
{
    m_crText = crText;
    SetBackgroundColor(crBackground);
}

void CQVSEditField::SetBackgroundColor(COLORREF crBackground)
{
    m_crBackground = crBackground;
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(crBackground);
}

void CQVSEditField::SetFieldFont(const CQZFont& font)
{
    // Only a successful creation sets the flag, so a failed one can be tried again; after a
    // success later fonts are ignored.
    if (m_bFontSet || !font.CreateFont(&m_font, CQZFont::kAutomaticQuality))
        return;
    m_bFontSet = TRUE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
}

// The background colour fills the cells behind the characters and the brush the rest of the field.
// The brush stays the field's own, as the system paints with it after the return.
HBRUSH CQVSEditField::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBackground);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void CQVSEditField::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CMaskedEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    KeyPrelude(nChar);
}

void CQVSEditField::OnSysKeyDown(UINT nChar, UINT, UINT)
{
    Default();
    KeyPrelude(nChar);
}

void CQVSEditField::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    UpdateText();
    // A single-line edit control beeps at Enter, and Tab is a focus move rather than text, so
    // neither reaches the base class.
    if (nChar == VK_TAB || (nChar == VK_RETURN && !IsMultiLine()))
        return;
    CMaskedEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CQVSEditField::OnKeyUp(UINT nChar, UINT, UINT)
{
    // After a Tab the focus has moved, so the key's release arrives at the field that received the
    // focus, not the one where it was pressed.
    if (nChar == VK_TAB)
        return;
    UpdateText();
    Default();
}

void CQVSEditField::OnKillFocus(CWnd*)
{
    UpdateText();
    Default();
}

void CQVSEditField::OnChange()
{
    UpdateText();
}

void CQVSEditField::OnFocus()
{
    PlaceCaretOnFocus();
    if (m_pOwner != nullptr)
        m_pOwner->OnFieldFocus();
}

LRESULT CQVSEditField::OnKeyEvent(WPARAM wParam, LPARAM)
{
    // Counted down before the owner is called, so this event no longer holds the field when its
    // script lets it go. The modifier keys are read now, not when the key went down.
    --m_nKeyEventsDue;
    if (m_pOwner != nullptr)
        m_pOwner->OnFieldKey(static_cast<UINT>(wParam), IsKeyDown(VK_CONTROL), IsKeyDown(VK_MENU), IsKeyDown(VK_SHIFT));
    return 0;
}

// The field goes with its window, released or not.
void CQVSEditField::PostNcDestroy()
{
    // The owner is told first, because OnRelease clears m_pOwner.
    if (m_pOwner != nullptr)
        m_pOwner->OnFieldGone();
    Release();
}

void CQVSEditField::UpdateText()
{
    if (m_pOwner == nullptr || m_hWnd == nullptr)
        return;
    if (m_pOwner->KeepsInputData()) {
        m_pOwner->StoreFieldText(GetInputData());
        return;
    }
    CString strText;
    GetWindowText(strText);
    m_pOwner->StoreFieldText(strText);
}

// Moving the focus can run owner code that ends the window, hence the window test before the post.
// Only a successful post is counted; counting a failed one would keep IsAtWork true for good.
void CQVSEditField::KeyPrelude(UINT nChar)
{
    if (nChar == VK_TAB && m_pOwner != nullptr)
        m_pOwner->MoveFieldFocus(!IsKeyDown(VK_SHIFT));
    if (nChar == 'A' && IsKeyDown(VK_CONTROL) && IsWindowEnabled())
        SetSel(0, -1);
    // The handlers above may have let the field go.
    if (m_hWnd != nullptr && PostMessage(WM_QZ_FIELDKEY, nChar))
        ++m_nKeyEventsDue;
}
