#include "objects/CQuorvelaRichTextObject.h"

#include "objects/RichTextSampleDocument.h"
#include "support/strings/CQZLuaLocals.h"

IMPLEMENT_SERIAL(CQuorvelaRichTextObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 350, 175};
}  // namespace

CQuorvelaRichTextObject::CQuorvelaRichTextObject()
    : CQuorvelaBaseObject(typeRichText, kDefaultRect), m_strRTFText(kRichTextSampleDocument)
{
    static const CQZEventList::StandardEvent kEvents[] = {
        {"On Key", "number e_Key, table e_Modifiers", false},
        {"On Focus", "", false},
        {"On Link", "number e_Min, number e_Max, string e_Link", false},
        {"On Selection Changed", "number e_Min, number e_Max", false},
    };
    AddDefaultEvents(kEvents);
}

CQuorvelaRichTextObject::~CQuorvelaRichTextObject()
{
    DestroyControl();
}

void CQuorvelaRichTextObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nSchema = 1;
    if (ar.IsStoring())
        ar << nSchema << m_strRTFText << m_bTransparent << m_crBackground << m_bReadOnly << m_bAutoWordSelection
           << m_bVScrollbar << m_bHScrollbar << m_bDetectLinks << m_nBorder << m_nReadingOrder << m_bShowContextMenu;
    else
        ar >> nSchema >> m_strRTFText >> m_bTransparent >> m_crBackground >> m_bReadOnly >> m_bAutoWordSelection >>
            m_bVScrollbar >> m_bHScrollbar >> m_bDetectLinks >> m_nBorder >> m_nReadingOrder >> m_bShowContextMenu;
}

#ifdef _WIN32

namespace {
// A control position as scripts count: 1-based, -1 for none.
long ScriptPosition(long nPosition)
{
    return nPosition < 0 ? -1 : nPosition + 1;
}

// From this length on, a control drops its text more slowly than a new
// control is made: the rich edit control's time to drop a text grows with
// the square of its length.
const long kLongText = 32 * 1024;
}  // namespace

void CQuorvelaRichTextObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    if (m_pControl == nullptr) {
        if (!CreateControl(pWnd))
            return;
    } else {
        PlaceControlWindow(pWnd);
    }
    SetVisible(m_bVisible);
}

BOOL CQuorvelaRichTextObject::CreateControl(CWnd* pParent, BOOL bWithText)
{
    m_nControlId = AllocateControlId();
    m_pControl = new CQZRichEditCtrl(TRUE, this);
    DWORD style = WS_CHILD | WS_TABSTOP | ES_MULTILINE;
    if (m_bVScrollbar)
        style |= WS_VSCROLL;
    if (m_bHScrollbar)
        style |= WS_HSCROLL;
    if (!m_bEnabled)
        style |= WS_DISABLED;
    // Made with its frame: a frame added later makes the control lay its
    // text out again.
    const DWORD exStyle = (m_bTransparent ? WS_EX_TRANSPARENT : 0) | (m_nBorder != 0 ? WS_EX_CLIENTEDGE : 0);
    if (pParent == nullptr ||
        !m_pControl->CreateEx(exStyle, style, m_rcRect, pParent, static_cast<UINT>(m_nControlId))) {
        DestroyControl();
        return FALSE;
    }
    SetUpControl(bWithText);
    return TRUE;
}

void CQuorvelaRichTextObject::SetUpControl(BOOL bWithText)
{
    CQZRichEditCtrl& edit = *m_pControl;
    edit.SetBackgroundColor(FALSE, m_crBackground);
    edit.SetReadOnly(m_bReadOnly);
    edit.SetShowContextMenu(m_bShowContextMenu);
    // The control starts with automatic word selection on: XOR turns it off.
    edit.SetOptions(m_bAutoWordSelection ? ECOOP_OR : ECOOP_XOR, ECO_AUTOWORDSELECTION);
    if (m_bVScrollbar)
        edit.SetOptions(ECOOP_OR, ECO_AUTOVSCROLL);
    if (m_bHScrollbar)
        edit.SetOptions(ECOOP_OR, ECO_AUTOHSCROLL);
    edit.SetEventMask(edit.GetEventMask() | ENM_LINK | ENM_SELCHANGE | ENM_CHANGE);
    if (m_bDetectLinks)
        edit.SetAutoURLDetect(TRUE);
    edit.LimitText(0);
    if (bWithText && m_bTextIsRTF)
        edit.SetRTF(m_strRTFText);
    else if (bWithText)
        edit.SetWindowText(m_strRTFText);
    edit.ShowWindow(SW_SHOW);
}

void CQuorvelaRichTextObject::DestroyControl()
{
    if (m_pControl == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    m_pControl->Disown();
    m_pControl->Release();
    m_pControl = nullptr;
    m_nControlId = 0;
}

CQZRichEditCtrl* CQuorvelaRichTextObject::GetLiveControl() const
{
    return m_pControl != nullptr && ::IsWindow(m_pControl->GetSafeHwnd()) ? m_pControl : nullptr;
}

// The stored text and its kind first, so that the control's change
// notification, which stores its own RTF, has the last word.
void CQuorvelaRichTextObject::SetDocument(const CString& strText, BOOL bRTF)
{
    m_strRTFText = strText;
    m_bTextIsRTF = bRTF ? 1 : 0;
    CQZRichEditCtrl* pEdit = ControlForNewDocument();
    if (pEdit == nullptr)
        return;
    if (bRTF)
        pEdit->SetRTF(strText);
    else
        pEdit->SetWindowText(strText);
}

long CQuorvelaRichTextObject::LoadDocument(HANDLE hFile)
{
    CQZRichEditCtrl* pEdit = ControlForNewDocument();
    return pEdit != nullptr ? pEdit->StreamInFromFile(hFile) : -1;
}

// The new control comes with the object's settings, in the old one's place
// among its siblings (the tab order) and with its focus, taken without an
// "On Focus": to the user and the scripts the control only changed its text.
CQZRichEditCtrl* CQuorvelaRichTextObject::ControlForNewDocument()
{
    CQZRichEditCtrl* pOld = GetLiveControl();
    if (pOld == nullptr || pOld->GetTextLength() < kLongText)
        return pOld;
    const HWND hOld = pOld->GetSafeHwnd();
    const BOOL bFocused = ::GetFocus() == hOld;
    const int nOldId = m_nControlId;
    m_pControl = nullptr;
    if (!CreateControl(pOld->GetParent(), FALSE)) {
        m_pControl = pOld;
        m_nControlId = nOldId;
        return pOld;
    }
    ::SetWindowPos(m_pControl->GetSafeHwnd(), hOld, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetVisible(m_bVisible);
    if (bFocused)
        m_pControl->SetFocusQuietly();
    ReleaseControlId(nOldId);
    pOld->Disown();
    pOld->Release();
    return m_pControl;
}

CWnd* CQuorvelaRichTextObject::GetControlWnd(BOOL bExisting) const
{
    return bExisting ? GetLiveControl() : m_pControl;
}

CString CQuorvelaRichTextObject::GetObjectText() const
{
    const CQZRichEditCtrl* pEdit = GetLiveControl();
    return pEdit != nullptr ? pEdit->GetWindowText() : CString();
}

void CQuorvelaRichTextObject::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible;
    if (CQZRichEditCtrl* pEdit = GetLiveControl())
        pEdit->ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
}

void CQuorvelaRichTextObject::MoveTabFocus(BOOL bForward)
{
    if (GetHost() != nullptr)
        GetHost()->MoveTabFocus(bForward);
}

// The stored text is the control's RTF from now on, whatever it was.
void CQuorvelaRichTextObject::OnRTFChanged(const CString& strRTF)
{
    m_strRTFText = strRTF;
    m_bTextIsRTF = 1;
}

void CQuorvelaRichTextObject::OnKey(UINT nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift)
{
    FireEvent("On Key", CQZLuaLocals().AddThis(m_strObjectName).AddKey(nKey, bCtrl, bAlt, bShift).GetText());
}

void CQuorvelaRichTextObject::OnFocus()
{
    FireEvent("On Focus", ThisPrefix());
}

void CQuorvelaRichTextObject::OnLink(long nMin, long nMax, const CString& strLink)
{
    CQZLuaLocals locals;
    locals.AddNumber("e_Min", ScriptPosition(nMin)).AddNumber("e_Max", ScriptPosition(nMax)).AddText("e_Link", strLink);
    FireEvent("On Link", locals.AddThis(m_strObjectName).GetText());
}

void CQuorvelaRichTextObject::OnSelectionChanged(long nMin, long nMax)
{
    CQZLuaLocals locals;
    locals.AddNumber("e_Min", ScriptPosition(nMin)).AddNumber("e_Max", ScriptPosition(nMax));
    FireEvent("On Selection Changed", locals.AddThis(m_strObjectName).GetText());
}

#else

void CQuorvelaRichTextObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaRichTextObject::DestroyControl() {}
CWnd* CQuorvelaRichTextObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
CString CQuorvelaRichTextObject::GetObjectText() const
{
    return CString();
}
void CQuorvelaRichTextObject::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible;
}

#endif

void CQuorvelaRichTextObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}
