/*
 * Runs a combo box for its owner: it paints in the object's colours, owns the data text behind
 * each entry and reports selection, focus and keys as events. Keys of the control itself raise "On
 * Key" at once through OnKey; those of the edit field wait in m_edit until OnTimer calls
 * FireEditKey. The edit field is subclassed at its first colour request. FreeItemData must run
 * while the entries still exist, as their item data holds the pointers to the texts.
 */
#include "ui/lists/CQZComboBox.h"

#include "platform/afxwin/CDC.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/font/CQZFont.h"

BEGIN_MESSAGE_MAP(CQZComboBox, CReleasableWnd<CComboBox>)
    ON_WM_CTLCOLOR()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_QZ_REDRAWBATCHEND, OnRedrawBatchEnd)
END_MESSAGE_MAP()

CQZComboBox::CQZComboBox()
{
    m_brush.CreateSolidBrush(m_crBackground);
}

CQZComboBox::~CQZComboBox()
{
    // m_edit is destroyed with this object, so a window still attached to it gets its former
    // procedure back first.
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.UnsubclassWindow();
}

void CQZComboBox::SetColors(COLORREF crText, COLORREF crBackground)
{
    m_crText = crText;
    m_crBackground = crBackground;
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(crBackground);
}

void CQZComboBox::SetControlFont(const CQZFont& font)
{
    if (m_bFontSet)
        return;
    font.CreateFont(&m_font, CQZFont::kAutomaticQuality);
    SetFont(&m_font, TRUE);
    m_bFontSet = TRUE;
}

const CString* CQZComboBox::GetEntryData(int nIndex) const
{
    const DWORD_PTR data = GetItemData(nIndex);
    if (data == 0 || data == static_cast<DWORD_PTR>(CB_ERR))
        return nullptr;
    return reinterpret_cast<const CString*>(data);
}

BOOL CQZComboBox::AttachEntryData(int nIndex, const CString& strData)
{
    const CString* pOld = GetEntryData(nIndex);
    auto* pNew = new CString(strData);
    // The old text is freed only after the control has taken the new pointer, so a refusal leaves
    // the entry as it was.
    if (SetItemDataPtr(nIndex, pNew) == CB_ERR) {
        delete pNew;
        return FALSE;
    }
    delete pOld;
    return TRUE;
}

void CQZComboBox::FreeItemData()
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        const CString* pData = GetEntryData(i);
        if (pData == nullptr)
            continue;
        delete pData;
        SetItemData(i, 0);
    }
}

void CQZComboBox::FireSelectEvent()
{
    if (m_pOwner == nullptr)
        return;
    // No selection is -1 and gives e_Selection 0; index 2 gives 3.
    const CQZLuaLocals locals = CQZLuaLocals().AddNumber("e_Selection", GetCurSel() + 1);
    m_pOwner->FireControlEvent("On Select", locals.GetText() + m_pOwner->GetThisPrefix(), nullptr);
}

HBRUSH CQZComboBox::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_EDIT && m_edit.GetSafeHwnd() == nullptr && pWnd != nullptr &&
        m_edit.SubclassWindow(pWnd->GetSafeHwnd()))
        m_edit.m_pCombo = this;
    // Default may set colours of its own, so the object's follow it; the brush it returns is not
    // used.
    Default();
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBackground);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

HBRUSH CQZComboBox::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBackground);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

void CQZComboBox::OnSelChange()
{
    // FireSelectEvent reads the selection when the message arrives, so two quick changes can both
    // report the later one.
    PostMessage(WM_TIMER, timerSelect);
}

void CQZComboBox::OnCloseUp()
{
    if (m_pOwner != nullptr)
        m_pOwner->OnDropDownClosed();
}

void CQZComboBox::OnSetFocus(CWnd*)
{
    Default();
    if (m_pOwner != nullptr)
        m_pOwner->FireControlEvent("On Focus", m_pOwner->GetThisPrefix(), nullptr);
}

void CQZComboBox::OnKeyDown(UINT nKey, UINT, UINT)
{
    Default();
    OnKey(nKey);
}

void CQZComboBox::OnSysKeyDown(UINT nKey, UINT, UINT)
{
    Default();
    OnKey(nKey);
}

void CQZComboBox::OnKey(UINT nKey)
{
    if (m_pOwner == nullptr)
        return;
    // Unlike in the list boxes, Tab both moves the focus and raises "On Key". The owner is tested
    // again below, as it may have been cleared during the move.
    if (nKey == VK_TAB)
        m_pOwner->MoveTabFocus(::GetKeyState(VK_SHIFT) >= 0);
    // The drop-down list reports Tab too.
    if (m_pOwner != nullptr)
        m_pOwner->FireControlEvent("On Key", ControlKeyLocals(nKey) + m_pOwner->GetThisPrefix(), nullptr);
}

void CQZComboBox::OnTimer(UINT_PTR nId)
{
    if (nId == timerSelect)
        FireSelectEvent();
    else if (nId == timerEditKey)
        FireEditKey();
    else
        Default();
}

void CQZComboBox::FireEditKey()
{
    if (m_pOwner == nullptr || m_edit.m_pCombo == nullptr || m_edit.m_strPendingKey.IsEmpty())
        return;
    const CString strKey = m_edit.m_strPendingKey;
    // Emptied before the event, so a key arriving while the script runs is kept and a second
    // message for this one finds nothing to send.
    m_edit.m_strPendingKey.Empty();
    m_pOwner->FireControlEvent("On Key", strKey + m_pOwner->GetThisPrefix(), nullptr);
}

void CQZComboBox::OnDestroy()
{
    // The entries' data texts go while the entries can still be read.
    FreeItemData();
    Default();
}
