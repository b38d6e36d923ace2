/*
 * Keeps the text and settings of an input field and runs the edit control that shows them. The
 * first Draw creates the control from the stored settings, and later ones only move, show or hide
 * it. Text travels both ways: ApplyTextToControl pushes the stored text out, and the control hands
 * changes back through its owner interface, which also turns focus and keys into script events.
 * The control pointer may be cleared from either side, by DestroyControl or by the field's own
 * notice that it is gone, so code using it tests for null first.
 */
#include "objects/CQuorvelaEditFieldObject.h"

#include "support/strings/CQZLuaLocals.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "ui/edit/CQVSEditField.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaEditFieldObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 23};

// The styles, spelled out so that the portable build reads them too.
const DWORD kChild = 0x40000000L;
const DWORD kBorder = 0x00800000L;
const DWORD kVScroll = 0x00200000L;
const DWORD kHScroll = 0x00100000L;
const DWORD kCenter = 0x0001L;
const DWORD kRight = 0x0002L;
const DWORD kMultiLine = 0x0004L;
const DWORD kAutoVScroll = 0x0040L;
const DWORD kAutoHScroll = 0x0080L;
const DWORD kPassword = 0x0020L;
const DWORD kReadOnly = 0x0800L;
const DWORD kWantReturn = 0x1000L;
const DWORD kExClientEdge = 0x00000200L;
const DWORD kExRtlReading = 0x00002000L;
}  // namespace

CQuorvelaEditFieldObject::CQuorvelaEditFieldObject() : CQuorvelaBaseObject(typeInput, kDefaultRect)
{
    // This is only the default for a new object; loading replaces it with the stored reading
    // order.
    m_nReadOrder = GetHost() != nullptr && GetHost()->IsRightToLeftReading() ? 1 : 0;
    static const CQZEventList::StandardEvent kEvents[] = {
        {"On Key", "number e_Key, table e_Modifiers", false},
        {"On Focus", "", false},
    };
    AddDefaultEvents(kEvents);
}

CQuorvelaEditFieldObject::~CQuorvelaEditFieldObject()
{
    DestroyControl();
}

void CQuorvelaEditFieldObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        // The font writes itself in the middle of the stream, which is why the fields are split in
        // two. Both halves must keep the same order as the reading code below.
        ar << nVersion << m_strText << m_crText << m_crBackground;
        m_font.Serialize(ar);
        ar << m_nAlignment << m_nBorder << m_bVScrollbar << m_bHScrollbar << m_nReadOrder << m_nMultiline
           << m_nInputStyle << m_strMaskText << m_strPlaceholder << m_nMaskReturnMode << m_bReadOnly;
        return;
    }
    ar >> nVersion >> m_strText >> m_crText >> m_crBackground;
    m_font.Serialize(ar);
    ar >> m_nAlignment >> m_nBorder >> m_bVScrollbar >> m_bHScrollbar >> m_nReadOrder >> m_nMultiline >>
        m_nInputStyle >> m_strMaskText >> m_strPlaceholder >> m_nMaskReturnMode >> m_bReadOnly;
}

// WS_VISIBLE is left out because Draw shows the window afterwards. With the defaults (single line,
// border 2, left aligned) the result is kChild, kAutoHScroll and kBorder, or 0x40800080.
DWORD CQuorvelaEditFieldObject::GetWindowStyle() const
{
    DWORD dwStyle = kChild;
    if (IsMultiLine()) {
        // In a dialog, kWantReturn makes Enter start a new line instead of pressing the default
        // button.
        dwStyle |= kMultiLine | kWantReturn;
        if (m_bVScrollbar)
            dwStyle |= kVScroll | kAutoVScroll;
        if (m_bHScrollbar)
            dwStyle |= kHScroll;
    } else {
        // The password style belongs to this branch because Windows supports it for single-line
        // edit controls only; a multi-line field ignores that input style here.
        dwStyle |= kAutoHScroll;
        if (m_nInputStyle == stylePassword)
            dwStyle |= kPassword;
    }
    if (m_nBorder == 1 || m_nBorder == 2)
        dwStyle |= kBorder;
    if (m_bReadOnly)
        dwStyle |= kReadOnly;
    if (m_nAlignment == 1)
        dwStyle |= kCenter;
    else if (m_nAlignment == 2)
        dwStyle |= kRight;
    return dwStyle;
}

DWORD CQuorvelaEditFieldObject::GetWindowExStyle() const
{
    DWORD dwExStyle = 0;
    // The sunken border is made of two parts: this edge and the kBorder bit that GetWindowStyle
    // sets for both 1 and 2.
    if (m_nBorder == 2)
        dwExStyle |= kExClientEdge;
    if (m_nReadOrder != 0)
        dwExStyle |= kExRtlReading;
    return dwExStyle;
}

char CQuorvelaEditFieldObject::GetPromptSymbol() const
{
    // A placeholder of "_" gives '_', while "__" is too long and gives a blank.
    return m_strPlaceholder.GetLength() == 1 ? m_strPlaceholder[0] : ' ';
}

BOOL CQuorvelaEditFieldObject::KeepsInputData() const
{
    return !IsMultiLine() && IsMasked() && m_nMaskReturnMode == 0;
}

void CQuorvelaEditFieldObject::OnFieldFocus()
{
    FireEvent("On Focus", ThisPrefix(), "On SetFocus");
}

void CQuorvelaEditFieldObject::OnFieldKey(UINT nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift)
{
    FireEvent("On Key", CQZLuaLocals().AddThis(m_strObjectName).AddKey(nKey, bCtrl, bAlt, bShift).GetText());
}

void CQuorvelaEditFieldObject::MoveFieldFocus(BOOL bForward)
{
    if (GetHost() != nullptr)
        GetHost()->MoveTabFocus(bForward);
}

void CQuorvelaEditFieldObject::OnFieldGone()
{
    // Only the pointer is dropped, so a later DestroyControl still returns the id but does not
    // release the field a second time.
    m_pField = nullptr;
}

#ifdef _WIN32
void CQuorvelaEditFieldObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    if (m_pField == nullptr)
        CreateField(pWnd);
    else
        PlaceField();
    // Creation can fail and leave no field, so the pointer is tested again.
    if (m_pField != nullptr)
        m_pField->ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
}

void CQuorvelaEditFieldObject::CreateField(CWnd* pParent)
{
    if (pParent == nullptr || !::IsWindow(pParent->GetSafeHwnd()))
        return;
    m_nControlId = AllocateControlId();
    auto* pField = new CQVSEditField(this);
    if (!pField->CreateEx(GetWindowExStyle(), "EDIT", "", GetWindowStyle(), m_rcRect, pParent,
                          static_cast<UINT>(m_nControlId))) {
        // Resetting the id to -1 after giving it back keeps DestroyControl from releasing it
        // twice.
        ReleaseControlId(m_nControlId);
        m_nControlId = -1;
        return;  // a field whose window never came to exist deleted itself
    }
    m_pField = pField;
    // The creation style carries no disabled bit, so a disabled object has to switch its window
    // off here.
    if (!m_bEnabled)
        m_pField->EnableWindow(FALSE);
    m_pField->SetColors(m_crText, m_crBackground);
    m_pField->SetFieldFont(m_font);
    m_pField->MoveWindow(&m_rcRect, TRUE);
    // This works through m_pField, so it has to follow the assignment above.
    ApplyTextToControl();
}

void CQuorvelaEditFieldObject::PlaceField()
{
    CRect rcWindow;
    // The window rectangle comes in screen coordinates, while m_rcRect is relative to the parent.
    // With the parent's client origin at (100, 50), a left top corner of (110, 60) becomes (10,
    // 10) before the comparison. An unchanged rectangle skips the move and its repaint.
    m_pField->GetWindowRect(&rcWindow);
    m_pField->GetParent()->ScreenToClient(&rcWindow);
    if (rcWindow != CRect(m_rcRect))
        m_pField->MoveWindow(&m_rcRect, TRUE);
}

void CQuorvelaEditFieldObject::ApplyTextToControl()
{
    if (m_pField == nullptr || !::IsWindow(m_pField->GetSafeHwnd()))
        return;
    // The field writes its text back while it is set: keep the text to set.
    const CString strText = m_strText;
    if (IsMasked()) {
        m_pField->SetPromptSymbol(GetPromptSymbol());
        m_pField->SetMask(m_strMaskText);
        m_pField->SetInputData(strText, 0, TRUE);
        return;
    }
    m_pField->SetMask("");
    m_pField->SetWindowText(strText);
}

void CQuorvelaEditFieldObject::ApplyBackgroundColor(COLORREF crBackground)
{
    // Stored even without a field, so that the next CreateField passes it on with the text colour.
    m_crBackground = crBackground;
    if (m_pField == nullptr)
        return;
    m_pField->SetBackgroundColor(crBackground);
    if (!::IsWindow(m_pField->GetSafeHwnd()))
        return;
    // Nothing moves or changes size; SWP_FRAMECHANGED makes Windows recalculate and redraw the
    // frame, which the Invalidate below does not reach, as it covers the client area only.
    m_pField->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    m_pField->Invalidate(TRUE);
}

void CQuorvelaEditFieldObject::DestroyControl()
{
    // The id is returned before the null test because the field may already have gone by itself
    // while the id was still held.
    if (m_nControlId != -1)
        ReleaseControlId(m_nControlId);
    m_nControlId = -1;
    if (m_pField == nullptr)
        return;
    // The member is cleared before the release, so a call that comes back into this object
    // meanwhile finds no field.
    CQVSEditField* pField = m_pField;
    m_pField = nullptr;
    pField->Release();
}

CWnd* CQuorvelaEditFieldObject::GetControlWnd(BOOL bExisting) const
{
    // With bExisting FALSE the pointer is returned as it is, even when its window no longer
    // exists.
    if (bExisting && (m_pField == nullptr || !::IsWindow(m_pField->GetSafeHwnd())))
        return nullptr;
    return m_pField;
}

#else
// The portable build reads, writes and scripts the object; it has no field.
void CQuorvelaEditFieldObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaEditFieldObject::CreateField(CWnd*) {}
void CQuorvelaEditFieldObject::PlaceField() {}
void CQuorvelaEditFieldObject::ApplyTextToControl() {}
void CQuorvelaEditFieldObject::ApplyBackgroundColor(COLORREF crBackground)
{
    // The colour is still kept here, since Serialize writes it.
    m_crBackground = crBackground;
}
void CQuorvelaEditFieldObject::DestroyControl()
{
    m_nControlId = -1;
}
CWnd* CQuorvelaEditFieldObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
#endif

void CQuorvelaEditFieldObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}
