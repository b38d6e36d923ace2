/*
 * Keeps a radio button's group, value and look, streams them, and drives its window control on
 * Windows. Draw makes the control on the first paint and later only places it; the alignment
 * setters store first and restyle a live window. Group changes are not decided here: SelectInGroup
 * and MoveInGroup send them to the parent window. Elsewhere than Windows the values are only
 * stored.
 */
#include "objects/CQuorvelaRadioButtonObject.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "ui/checkradio/CQVSRadioButton.h"
#include "ui/messages/EngineMessages.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaRadioButtonObject, CQuorvelaCheckObject, VERSIONABLE_SCHEMA | 1)

CQuorvelaRadioButtonObject::CQuorvelaRadioButtonObject() : CQuorvelaCheckObject(typeRadioButton, "RadioButton") {}

CQuorvelaRadioButtonObject::~CQuorvelaRadioButtonObject()
{
    DestroyControl();
}

void CQuorvelaRadioButtonObject::Serialize(CArchive& ar)
{
    // Goes straight to the base object, past CQuorvelaCheckObject, since this class streams the
    // check fields itself in its own order.
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_strGroupID << m_strValue << m_nChecked << m_strText;
    else
        ar >> nVersion >> m_strGroupID >> m_strValue >> m_nChecked >> m_strText;
    // The font handles both directions itself, so it sits between the two halves; moving it would
    // break the stream order.
    m_font.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nTextAlignment << m_nButtonAlignment << m_nReadOrder << m_crColors[colorNormal]
           << m_crColors[colorHighlight] << m_crColors[colorDown] << m_crColors[colorDisabled] << m_nHighlightSound
           << m_strHighlightSoundFile << m_nClickSound << m_strClickSoundFile;
    } else {
        ar >> m_nTextAlignment >> m_nButtonAlignment >> m_nReadOrder >> m_crColors[colorNormal] >>
            m_crColors[colorHighlight] >> m_crColors[colorDown] >> m_crColors[colorDisabled] >> m_nHighlightSound >>
            m_strHighlightSoundFile >> m_nClickSound >> m_strClickSoundFile;
    }
}

BOOL CQuorvelaRadioButtonObject::GetRadioFields(CString& strGroup, CString& strValue, CString& strText) const
{
    strGroup = m_strGroupID;
    strValue = m_strValue;
    strText = m_strText;
    return TRUE;
}

#ifdef _WIN32
void CQuorvelaRadioButtonObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    // A control object whose window is gone is dropped first, so that a new one is made below.
    if (m_pControl != nullptr && GetControlHwnd() == nullptr)
        DestroyControl();
    if (m_pControl != nullptr) {
        FollowRect();
        return;
    }
    auto* pControl = new CQVSRadioButton(this);
    if (!CreateControl(pWnd, pControl))
        return;
    HandOverColors();
    // Comes after the colours and before the window shows, so the button appears with its group
    // already settled.
    if (m_nChecked != 0)
        pControl->ApplyClick();
    ShowControl();
}

void CQuorvelaRadioButtonObject::SetButtonAlignment(int nAlignment)
{
    m_nButtonAlignment = nAlignment;
    // Other values stay stored but leave the window's style alone.
    if (GetControlHwnd() == nullptr || (nAlignment != 0 && nAlignment != 1))
        return;
    m_pControl->ModifyStyle(nAlignment == 1 ? 0 : BS_LEFTTEXT, nAlignment == 1 ? BS_LEFTTEXT : 0);
}

void CQuorvelaRadioButtonObject::SetTextAlignment(int nAlignment)
{
    m_nTextAlignment = nAlignment;
    if (GetControlHwnd() == nullptr || nAlignment < 0 || nAlignment > 2)
        return;
    static const DWORD kAlignments[] = {BS_LEFT, BS_CENTER, BS_RIGHT};
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so removing it clears either: from right (0x200)
    // to left, 0x300 goes and 0x100 comes.
    m_pControl->ModifyStyle(BS_CENTER, kAlignments[nAlignment]);
}

// The parent knows the button by its object.
void CQuorvelaRadioButtonObject::SelectInGroup(CWnd* pParent)
{
    // Cast to the base class first, as the receiver gets a bare number and must cast back to that
    // same type.
    pParent->SendMessage(WM_QZ_RADIOCLICKED, reinterpret_cast<WPARAM>(static_cast<CQuorvelaBaseObject*>(this)));
}

void CQuorvelaRadioButtonObject::MoveInGroup(CWnd* pParent, UINT nKey)
{
    // Here the key takes WPARAM and the object moves to LPARAM, unlike the click message.
    pParent->SendMessage(WM_QZ_RADIOARROWKEY, nKey, reinterpret_cast<LPARAM>(static_cast<CQuorvelaBaseObject*>(this)));
}
#else
void CQuorvelaRadioButtonObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaRadioButtonObject::SetButtonAlignment(int nAlignment)
{
    m_nButtonAlignment = nAlignment;
}
void CQuorvelaRadioButtonObject::SetTextAlignment(int nAlignment)
{
    m_nTextAlignment = nAlignment;
}
#endif
