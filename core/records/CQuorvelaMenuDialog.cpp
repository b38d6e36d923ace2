/*
 * Gives a dialog definition its defaults, its own size and style, and its part of the stream, each
 * on top of what the page base provides. Construction and later resets share ResetToDefaults, and
 * loading sends the style through SetStyle, so m_nStyle stays within the Style values on these
 * paths.
 */
#include "core/records/CQuorvelaMenuDialog.h"

IMPLEMENT_SERIAL(CQuorvelaMenuDialog, CQuorvelaMenuPage, VERSIONABLE_SCHEMA | 1)

namespace {
const CQZEventList::StandardEvent kDialogEvents[] = {
    {"On Preload", "", false},
    {"On Show", "", false},
    {"On Close", "", false},
    {"On Timer", "number e_ID", true},
    {"On Audio", "number e_Channel, string e_State", false},
    {"On Size",
     "number e_WindowWidth, number e_WindowHeight, number e_DialogWidth, number e_DialogHeight, number e_Type", false},
    {"On Key", "number e_Key, table e_Modifiers", false},
    {"On Mouse Button", "number e_Type, number e_X, number e_Y", false},
    {"On Mouse Move", "number e_X, number e_Y", false},
};

// A new dialog is as wide as its own minimum width.
const int kDefaultWidth = 480;
const int kDefaultHeight = 300;
}  // namespace

// Virtual calls made while the base is constructed do not reach this class, so the defaults are
// set in this body; members such as m_nWidth have no initialiser of their own.
CQuorvelaMenuDialog::CQuorvelaMenuDialog() : CQuorvelaMenuPage(NoDefaults{})
{
    ResetToDefaults();
}

void CQuorvelaMenuDialog::ResetToDefaults()
{
    // The page's defaults come first, so that the dialog's own values, such as its name, are the
    // ones that stay.
    CQuorvelaMenuPage::ResetToDefaults();
    m_strName = "Dialog";
    m_nWidth = kDefaultWidth;
    m_nHeight = kDefaultHeight;
    m_strTitle = "MyDialog";
    m_nStyle = styleFramed;
    m_bMovable = TRUE;
    m_bUseCustomIcon = FALSE;
    m_strCustomIcon.Empty();
    m_bAlwaysOnTop = FALSE;
    m_bResizable = FALSE;
    m_nMinWidth = kDefaultWidth;
    m_nMinHeight = kDefaultHeight;
    m_strCustomMask.Empty();
    m_bFitCustomMask = TRUE;
    m_bShowing = FALSE;
}

void CQuorvelaMenuDialog::AddDefaultEvents()
{
    m_events.AddStandardEvents(kDialogEvents);
}

void CQuorvelaMenuDialog::SetSize(int nWidth, int nHeight)
{
    // An unchanged size returns early and keeps the background that is loaded.
    if (nWidth == m_nWidth && nHeight == m_nHeight)
        return;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    FreeBackground();
}

void CQuorvelaMenuDialog::GetPageSize(int& nWidth, int& nHeight) const
{
    nWidth = m_nWidth;
    nHeight = m_nHeight;
}

void CQuorvelaMenuDialog::SetStyle(int nStyle)
{
    // For example, 2 is kept, while -1 and 7 both become styleFramed.
    m_nStyle = (nStyle >= styleThinBorder && nStyle <= styleMasked) ? nStyle : styleFramed;
}

void CQuorvelaMenuDialog::Serialize(CArchive& ar)
{
    CQuorvelaMenuPage::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nWidth << m_nHeight << m_strTitle << m_nStyle << m_bMovable << m_bUseCustomIcon << m_strCustomIcon
           << m_bAlwaysOnTop << m_bResizable << m_nMinWidth << m_nMinHeight << m_strCustomMask << m_bFitCustomMask;
        return;
    }
    // The style is read into a local, so a number out of range in the stream does not reach
    // m_nStyle; SetStyle turns a 9 into 0.
    int nStyle = 0;
    ar >> m_nWidth >> m_nHeight >> m_strTitle >> nStyle >> m_bMovable >> m_bUseCustomIcon >> m_strCustomIcon >>
        m_bAlwaysOnTop >> m_bResizable >> m_nMinWidth >> m_nMinHeight >> m_strCustomMask >> m_bFitCustomMask;
    SetStyle(nStyle);
}
