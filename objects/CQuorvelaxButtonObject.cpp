/*
 * Keeps the settings of a skinned button and mirrors them into a button window while one exists.
 * Draw creates the window and UpdateControl then hands over the stored settings; some setters also
 * update a live window themselves, while others only store. Reading a stream goes through the
 * correcting setters, so the stored codes stay in range. In the other direction the button calls
 * the Onx methods, which turn its reports into sounds and script events. Outside Windows the
 * object only stores and streams its values.
 */
#include "objects/CQuorvelaxButtonObject.h"

#include "support/strings/CQZLuaLocals.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaxButtonObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 75, 23};
#ifdef _WIN32
const DWORD kDisabled = 0x08000000;  // WS_DISABLED
const DWORD kVisible = 0x10000000;   // WS_VISIBLE
// Covers every bit of the two tables below. Centre is left and right together, so going from
// centre (0x300) to left (0x100) works only if the old bits are removed first.
const DWORD kAlignmentMask = 0xF00;
#endif
const DWORD kColumnBits[] = {0x100, 0x200, 0x300};  // BS_LEFT, BS_RIGHT, BS_CENTER
const DWORD kRowBits[] = {0xC00, 0x400, 0x800};     // BS_VCENTER, BS_TOP, BS_BOTTOM

const CQZEventList::StandardEvent kHyperlinkEvent[] = {{"On Hyperlink", "string e_Hyperlink", false}};

}  // namespace

CQuorvelaxButtonObject::CQuorvelaxButtonObject()
    : CQuorvelaBaseObject(typexButton, kDefaultRect)
#ifdef _WIN32
      ,
      m_button(::GetSysColor(COLOR_BTNTEXT), "", FALSE)
#endif
{
    m_font.m_strFaceName = "Microsoft Sans Serif";
    m_font.m_nHeight = -11;
    m_font.m_nWeight = 700;
    AddPointerEvents();
    AddDefaultEvents(kHyperlinkEvent);
#ifdef _WIN32
    // The button is a member, so the owner pointer it holds stays valid for as long as the button
    // exists.
    m_button.SetOwnerObject(this);
#endif
}

CQuorvelaxButtonObject::~CQuorvelaxButtonObject()
{
    // The window goes while the object is still whole, so reports sent during its destruction
    // still reach a complete owner.
    DestroyControl();
}

void CQuorvelaxButtonObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        const BYTE bMarkup = m_bEnableMarkup ? 1 : 0;
        ar << nVersion << m_strText << m_crTextColor << bMarkup << m_strButtonImage << m_nTextAlignment
           << m_nImageAlignment << m_nImageTextRelation << m_nTheme << m_nStyle << m_nToggleState;
        // The font sits between the toggle state and the sound files, in the same place when
        // storing and when reading; moving it on one side would break the stream.
        m_font.Serialize(ar);
        ar << m_strHighlightSoundFile << m_strClickSoundFile << m_nHighlightSound << m_nClickSound;
        return;
    }
    // These values are read into locals because they may be out of range; the setters below
    // correct them before they reach the fields.
    BYTE bMarkup = 0;
    int nTextAlignment = 0, nImageAlignment = 0, nRelation = 0, nTheme = 0, nStyle = 0;
    ar >> nVersion >> m_strText >> m_crTextColor >> bMarkup >> m_strButtonImage >> nTextAlignment >> nImageAlignment >>
        nRelation >> nTheme >> nStyle >> m_nToggleState;
    m_font.Serialize(ar);
    ar >> m_strHighlightSoundFile >> m_strClickSoundFile >> m_nHighlightSound >> m_nClickSound;
    SetEnableMarkup(bMarkup);
    SetTextAlignment(nTextAlignment);
    SetImageAlignment(nImageAlignment);
    SetImageTextRelation(nRelation);
    SetTheme(nTheme);
    // Must follow the reading of m_nToggleState, because with a live window SetStyle sends that
    // state to the button.
    SetStyle(nStyle);
}

DWORD CQuorvelaxButtonObject::AlignmentBits(int nAlignment)
{
    // Checked again although the setters already correct their codes, since this is a public
    // static method that can be called with any number, and a negative one would index outside the
    // tables.
    if (nAlignment < 0 || nAlignment > 8)
        nAlignment = 2;
    const int nRow = nAlignment / 3;
    // Code 5 is row 1, column 2: 0x300 with 0x400 gives 0x700. Code 6 is row 2, column 0: 0x100
    // with 0x800 gives 0x900.
    return kColumnBits[nAlignment % 3] | kRowBits[nRow < 2 ? nRow : 2];
}

void CQuorvelaxButtonObject::SetTextAlignment(int nAlignment)
{
    m_nTextAlignment = nAlignment >= 0 && nAlignment <= 8 ? nAlignment : 2;
}

void CQuorvelaxButtonObject::SetImageAlignment(int nAlignment)
{
    m_nImageAlignment = nAlignment >= 0 && nAlignment <= 8 ? nAlignment : 2;
}

void CQuorvelaxButtonObject::SetImageTextRelation(int nRelation)
{
    m_nImageTextRelation = nRelation == 0 || (nRelation >= 2 && nRelation <= 4) ? nRelation : 1;
}

void CQuorvelaxButtonObject::SetTheme(int nTheme)
{
    // An unknown theme falls back to 0 and not to the nearest limit, so 7 becomes 0, not 6.
    m_nTheme = nTheme >= 1 && nTheme <= 6 ? nTheme : 0;
}

void CQuorvelaxButtonObject::PlaySound(BOOL bClick)
{
    if (bClick)
        PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
    else
        PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
}

#ifdef _WIN32
BOOL CQuorvelaxButtonObject::HasWindow() const
{
    // The button object exists as long as its owner, so only the handle tells whether there is a
    // window; IsWindow also rejects a handle whose window has been destroyed.
    return m_button.GetSafeHwnd() != nullptr && ::IsWindow(m_button.GetSafeHwnd());
}

HWND CQuorvelaxButtonObject::GetWindowHandle() const
{
    return HasWindow() ? m_button.GetSafeHwnd() : nullptr;
}

CWnd* CQuorvelaxButtonObject::GetControlWnd(BOOL bExisting) const
{
    if (bExisting && !HasWindow())
        return nullptr;
    // The method is const, which makes the member const too, while the inherited signature returns
    // a pointer that callers may change.
    return const_cast<CxButton*>(&m_button);
}

void CQuorvelaxButtonObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl* pToolTip, int)
{
    if (HasWindow()) {
        CRect rcWindow;
        m_button.GetWindowRect(&rcWindow);
        // GetWindowRect gives screen coordinates and m_rcRect is relative to the parent, so the
        // two can be compared only after this conversion.
        pWnd->ScreenToClient(&rcWindow);
        // The window is moved and repainted only when the rectangle has really changed, so an
        // ordinary paint of the page does not cause another paint of the button.
        if (!::EqualRect(&rcWindow, &m_rcRect)) {
            m_button.MoveWindow(&m_rcRect, FALSE);
            m_button.Invalidate(TRUE);
        }
        PlaceTool(pWnd, pToolTip, TRUE);
        return;
    }
    // A visible, enabled button gets 0x56010000 and a visible, disabled one 0x5E010000.
    DWORD dwStyle = kWindowStyle;
    if (!m_bEnabled)
        dwStyle |= kDisabled;
    if (m_bVisible)
        dwStyle |= kVisible;
    if (!m_button.Create("xWindow", dwStyle, m_rcRect, pWnd, kControlId)) {
        // Nothing is kept from a failed attempt, and since HasWindow is still false the next paint
        // tries again.
        DestroyControl();
        return;
    }
    UpdateControl();
    m_button.ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
    PlaceTool(pWnd, pToolTip, TRUE);
}

void CQuorvelaxButtonObject::DestroyControl()
{
    if (HasWindow())
        m_button.DestroyWindow();
    // Deleted after the window, which draws with this font until it is destroyed.
    m_captionFont.DeleteObject();
}

void CQuorvelaxButtonObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}

// The window holds the new font before the old one is deleted, so it never
// draws with a deleted font.
void CQuorvelaxButtonObject::ApplyFont()
{
    CFont fresh;
    // If no font can be made, the window keeps the one it has.
    if (!m_font.CreateFont(&fresh, CQZFont::kAutomaticQuality))
        return;
    m_button.SetFont(&fresh, TRUE);
    m_captionFont.DeleteObject();
    // The handle moves from the local to the member; without Detach the local's destructor would
    // delete the font that the window is using.
    m_captionFont.Attach(fresh.Detach());
}

// The setters for colour, font, markup, alignment, relation and theme only store their value, so
// with a live window a change to them shows only after this has run.
void CQuorvelaxButtonObject::UpdateControl()
{
    if (!HasWindow())
        return;
    m_button.SetWindowText(m_strText);
    ApplyFont();
    m_button.SetTextColor(m_crTextColor);
    m_button.EnableMarkup(m_bEnableMarkup);
    const CString strImage = GetHost() != nullptr ? GetHost()->ResolveSourcePath(m_strButtonImage) : m_strButtonImage;
    m_button.SetImageFile(strImage, TRUE);
    // Text alignment lives in the window's style bits, and changing those does not repaint by
    // itself, hence the Invalidate that follows. The image alignment uses the same codes but is
    // passed to the button as a value.
    m_button.ModifyStyle(kAlignmentMask, AlignmentBits(m_nTextAlignment));
    m_button.Invalidate(TRUE);
    m_button.SetImageAlignment(AlignmentBits(m_nImageAlignment));
    m_button.SetImageTextRelation(m_nImageTextRelation);
    m_button.SetTheme(m_nTheme);
    if (m_nStyle == 1) {
        m_button.SetToggleMode(TRUE);
        // Only 1 counts as checked; a stored 2 gives an unchecked button.
        m_button.SetChecked(m_nToggleState == 1);
    } else {
        m_button.SetChecked(FALSE);
    }
}

void CQuorvelaxButtonObject::SetText(const CString& strText, BOOL bApply)
{
    m_strText = strText;
    // Without bApply the window keeps its old caption until the next UpdateControl.
    if (bApply && HasWindow())
        m_button.SetWindowText(strText);
}

void CQuorvelaxButtonObject::SetStyle(int nStyle)
{
    m_nStyle = nStyle == 1 ? 1 : 0;
    if (!HasWindow())
        return;
    m_button.SetToggleMode(m_nStyle == 1);
    if (m_nStyle == 1)
        m_button.SendMessage(BM_SETCHECK, m_nToggleState == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CQuorvelaxButtonObject::SetToggleState(int nState)
{
    // Stored as given, without correction. After a 2, a live toggle button is unchecked and
    // GetToggleState gives 0, while without a window it gives back 2.
    m_nToggleState = nState;
    if (HasWindow() && m_nStyle == 1)
        m_button.SetChecked(nState == 1);
}

int CQuorvelaxButtonObject::GetToggleState() const
{
    // A click does not write to m_nToggleState, so in toggle mode the live button is the one that
    // knows the current state.
    if (HasWindow() && m_button.IsToggleMode())
        return m_button.GetChecked() ? 1 : 0;
    return m_nToggleState;
}

void CQuorvelaxButtonObject::SetButtonImage(const CString& strPath)
{
    m_strButtonImage = strPath;
    if (!HasWindow())
        return;
    // Only the copy for the window is resolved; the field keeps the path as given, and that is
    // what Serialize writes.
    const CString strImage = GetHost() != nullptr ? GetHost()->ResolveSourcePath(strPath) : strPath;
    m_button.SetImageFile(strImage, TRUE);
}

void CQuorvelaxButtonObject::OnxButtonClicked(int)
{
    // The sound is requested before the script runs, so it does not wait for whatever the script
    // does.
    PlaySound(TRUE);
    FireEvent("On Click", ThisPrefix());
}

void CQuorvelaxButtonObject::OnxButtonRightClicked(int)
{
    FireEvent("On Right-Click", ThisPrefix());
}

void CQuorvelaxButtonObject::OnxButtonEntered()
{
    PlaySound(FALSE);
    FireEvent("On Enter", ThisPrefix());
}

void CQuorvelaxButtonObject::OnxButtonLeft()
{
    FireEvent("On Leave", ThisPrefix());
}

// The link's text is escaped: a quote or markup in it never becomes script.
void CQuorvelaxButtonObject::OnxButtonHyperlink(const CString& strText)
{
    FireEvent("On Hyperlink", CQZLuaLocals().AddThis(m_strObjectName).AddText("e_Hyperlink", strText).GetText());
}

void CQuorvelaxButtonObject::SetxButtonCursor()
{
    // The host sets the cursor; an object without one leaves it unchanged.
    if (GetHost() != nullptr)
        GetHost()->SetObjectCursor(m_nCursor);
}
#else
CWnd* CQuorvelaxButtonObject::GetControlWnd(BOOL) const
{
    return nullptr;
}
void CQuorvelaxButtonObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaxButtonObject::DestroyControl() {}
void CQuorvelaxButtonObject::OnParentResize(int nWidth, int nHeight)
{
    // With no control to move along, the base class's resize is enough.
    CQuorvelaBaseObject::OnParentResize(nWidth, nHeight);
}
void CQuorvelaxButtonObject::UpdateControl() {}
void CQuorvelaxButtonObject::SetText(const CString& strText, BOOL)
{
    m_strText = strText;
}
void CQuorvelaxButtonObject::SetStyle(int nStyle)
{
    // The same correction as with a window, so the stored style does not depend on the platform.
    m_nStyle = nStyle == 1 ? 1 : 0;
}
void CQuorvelaxButtonObject::SetToggleState(int nState)
{
    m_nToggleState = nState;
}
int CQuorvelaxButtonObject::GetToggleState() const
{
    return m_nToggleState;
}
void CQuorvelaxButtonObject::SetButtonImage(const CString& strPath)
{
    m_strButtonImage = strPath;
}
#endif
