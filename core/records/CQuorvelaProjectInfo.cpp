/*
 * Holds the project's settings, fills them with defaults and moves them to and from an archive.
 * The constructor goes through ResetToDefaults, so a new object is complete before Serialize
 * replaces its values. Serialize writes and reads in one fixed order, handing over in between to
 * the objects that store themselves, such as the music, menus and events. On reading, the tooltip
 * style and skin theme pass through their setters, which force them into range; the lookups by
 * theme and style rely on that.
 */
#include "core/records/CQuorvelaProjectInfo.h"

#include "support/strings/CQZDelimitedString.h"

IMPLEMENT_SERIAL(CQuorvelaProjectInfo, CObject, VERSIONABLE_SCHEMA | 1)

CQuorvelaProjectInfo::SkinThemeLoader CQuorvelaProjectInfo::s_pfnLoadSkinTheme = nullptr;

namespace {
const CQZEventList::StandardEvent kProjectEvents[] = {
    {"On Startup", "", false},
    {"On Shutdown", "", false},
    {"On Size", "number e_WindowWidth, number e_WindowHeight, number e_PageWidth, number e_PageHeight, number e_Type",
     true},
    {"On Menu", "number e_ID, table e_ItemInfo", true},
};

const LPCSTR kSkinThemes[] = {
    "OFFICE2007AQUA_INI",   "OFFICE2007BLACK_INI",  "OFFICE2007BLUE_INI",
    "OFFICE2007SCENIC_INI", "OFFICE2007SILVER_INI", "OFFICE2007WHITE_INI",
};
// Index of the last entry of kSkinThemes. SetSkinTheme also uses it as its upper bound, so a theme
// appended to the table stays out of reach until this changes.
const int kDefaultSkinTheme = 5;

const int kDefaultPageWidth = 790;
const int kDefaultPageHeight = 545;
}  // namespace

CQuorvelaProjectInfo::CQuorvelaProjectInfo()
{
    ResetToDefaults();
}

void CQuorvelaProjectInfo::ResetToDefaults()
{
    m_strTitle = "Quorvela";
    m_nWindowStyle = styleFramed;
    m_crBackground = RGB(0, 0, 0);
    m_bMovable = TRUE;
    m_bAlwaysOnTop = FALSE;
    m_bResizable = FALSE;
    m_nMinWidth = kDefaultPageWidth;
    m_nMinHeight = kDefaultPageHeight;
    m_bCustomIcon = FALSE;
    m_nTaskbarMode = 0;
    m_strIconFile.Empty();
    m_strMaskFile.Empty();
    m_bStretchMask = TRUE;
    m_strStartPage = "_PageFirst";
    m_strMouseOverSound.Empty();
    m_strClickSound.Empty();
    m_nReservedInt = 4;
    m_strReservedText = "0";
    m_nObjectReleaseMode = 0;
    m_bRightToLeft = FALSE;
    // Emptying first drops the events held so far, so the list starts again from the standard
    // ones.
    m_events.DeleteAll();
    AddDefaultEvents();

    m_intro.m_nContentHeight = 425;
    m_intro.m_nContentWidth = 630;
    m_intro.m_nWindowHeight = 425;
    m_intro.m_nWindowWidth = 630;
    m_intro.m_crBackground = RGB(255, 255, 255);
    m_intro.m_bClickToSkip = TRUE;
    m_intro.m_nWindowMode = 0;
    m_intro.m_nLayoutMode = CIntroVideoSettings::layoutOwnSize;
    m_intro.m_strFile.Empty();
    m_intro.m_bShow = FALSE;
    m_intro.m_nKind = CIntroVideoSettings::kindVideo;
    m_intro.m_bBorder = FALSE;
    m_intro.m_bCaption = FALSE;
    m_intro.m_strTitle.Empty();

    m_music.Reset();
    m_globals.ResetToDefaults();
    m_actionPlugins.RemoveAll();
    m_bSkin = 0;
    m_strSkinFile.Empty();
    m_strSkinName.Empty();
    for (BYTE& flag : m_reservedFlags)
        flag = 0;
    m_menus.Reset();
    m_nPageWidth = kDefaultPageWidth;
    m_nPageHeight = kDefaultPageHeight;
    m_nTooltipStyle = tooltipPlain;
    // Assigned directly, not through SetSkinTheme, so constructing or resetting the object never
    // calls the theme loader.
    m_nSkinTheme = kDefaultSkinTheme;
}

void CQuorvelaProjectInfo::AddDefaultEvents()
{
    m_events.AddStandardEvents(kProjectEvents);
}

// Values carry no names in the stream and are known by position alone. A field added to a storing
// chain must be added at the same place in the loading chain, or everything after it is misread.
void CQuorvelaProjectInfo::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_nPageWidth << m_nPageHeight << m_strTitle << m_nWindowStyle << m_crBackground << m_bMovable
           << m_bAlwaysOnTop << m_bResizable << m_nMinWidth << m_nMinHeight << m_bCustomIcon << m_nTaskbarMode
           << m_strIconFile << m_strMaskFile << m_bStretchMask;
    } else {
        ar >> nVersion >> m_nPageWidth >> m_nPageHeight >> m_strTitle >> m_nWindowStyle >> m_crBackground >>
            m_bMovable >> m_bAlwaysOnTop >> m_bResizable >> m_nMinWidth >> m_nMinHeight >> m_bCustomIcon >>
            m_nTaskbarMode >> m_strIconFile >> m_strMaskFile >> m_bStretchMask;
    }
    SerializeIntro(ar);
    m_music.Serialize(ar);
    m_globals.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strStartPage << m_strMouseOverSound << m_strClickSound << m_bRightToLeft << m_nReservedInt
           << m_strReservedText << m_nObjectReleaseMode;
    } else {
        ar >> m_strStartPage >> m_strMouseOverSound >> m_strClickSound >> m_bRightToLeft >> m_nReservedInt >>
            m_strReservedText >> m_nObjectReleaseMode;
        // Reading a CStringList appends to what it holds, so the old plug-ins must go first.
        m_actionPlugins.RemoveAll();
    }
    m_actionPlugins.Serialize(ar);
    m_menus.Serialize(ar);
    m_events.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nTooltipStyle << m_nSkinTheme << m_bSkin << m_strSkinFile << m_strSkinName;
    } else {
        // Read into locals so that the setters can check the values: a stored style of 9 becomes
        // 0, a stored theme of 9 becomes 5.
        int nTooltipStyle = 0;
        int nSkinTheme = 0;
        ar >> nTooltipStyle >> nSkinTheme >> m_bSkin >> m_strSkinFile >> m_strSkinName;
        SetTooltipStyle(nTooltipStyle);
        // This also calls the theme loader, if one is installed, in the middle of loading; the
        // skin file and name have been read by then, the reserved flags not yet.
        SetSkinTheme(nSkinTheme);
    }
    for (BYTE& flag : m_reservedFlags) {
        if (ar.IsStoring())
            ar << flag;
        else
            ar >> flag;
    }
}

void CQuorvelaProjectInfo::SerializeIntro(CArchive& ar)
{
    CIntroVideoSettings& in = m_intro;
    if (ar.IsStoring()) {
        ar << in.m_bClickToSkip << in.m_nContentWidth << in.m_nContentHeight << in.m_nWindowWidth << in.m_nWindowHeight
           << in.m_crBackground << in.m_nLayoutMode << in.m_nWindowMode << in.m_strFile << in.m_bShow << in.m_nKind
           << in.m_bBorder << in.m_bCaption << in.m_strTitle;
        return;
    }
    ar >> in.m_bClickToSkip >> in.m_nContentWidth >> in.m_nContentHeight >> in.m_nWindowWidth >> in.m_nWindowHeight >>
        in.m_crBackground >> in.m_nLayoutMode >> in.m_nWindowMode >> in.m_strFile >> in.m_bShow >> in.m_nKind >>
        in.m_bBorder >> in.m_bCaption >> in.m_strTitle;
}

void CQuorvelaProjectInfo::SetTooltipStyle(int nStyle)
{
    m_nTooltipStyle = (nStyle == tooltipTitled || nStyle == tooltipDescribed) ? nStyle : tooltipPlain;
}

// Only sets entries and clears none, so the caller passes an array already filled with FALSE. The
// titled style, for example, turns on 0, 2 and 6.
void CQuorvelaProjectInfo::GetTooltipParams(BOOL (&params)[kTooltipParams]) const
{
    static const int kPlain[] = {6};
    static const int kTitled[] = {6, 0, 2};
    static const int kDescribed[] = {6, 2, 4, 5, 3};
    auto set = [&params](const auto& entries) {
        for (int nEntry : entries)
            params[nEntry] = TRUE;
    };
    if (m_nTooltipStyle == tooltipTitled)
        set(kTitled);
    else if (m_nTooltipStyle == tooltipDescribed)
        set(kDescribed);
    else
        set(kPlain);
}

// With style 1, "Save|File" gives the text "Save" and the title "File". With style 2, "Writes the
// file|Save" gives the text "Save" and the description "Writes the file".
QZTooltipText CQuorvelaProjectInfo::FormatTooltip(LPCTSTR pszText) const
{
    QZTooltipText result;
    result.strText = pszText;
    if (m_nTooltipStyle == tooltipPlain)
        return result;
    CQZDelimitedString parts(pszText, "|", FALSE, FALSE, nullptr);
    if (m_nTooltipStyle == tooltipTitled) {
        result.strText = parts.GetItem(0);
        result.bSetTitle = TRUE;
        result.strTitle = parts.GetItem(1);
        return result;
    }
    // Without a second part there is no label, so the whole text is shown and no description is
    // set.
    if (parts.m_Items.GetCount() < 2)
        return result;
    result.strText = parts.GetItem(1);
    result.bSetDescription = TRUE;
    result.strDescription = parts.GetItem(0);
    return result;
}

// Both -1 and 7 end up as 5. The loader runs on each call, even when the theme stays the same.
void CQuorvelaProjectInfo::SetSkinTheme(int nTheme)
{
    m_nSkinTheme = (nTheme >= 0 && nTheme < kDefaultSkinTheme) ? nTheme : kDefaultSkinTheme;
    if (s_pfnLoadSkinTheme)
        s_pfnLoadSkinTheme(GetSkinThemeResource());
}

LPCSTR CQuorvelaProjectInfo::GetSkinThemeResource() const
{
    // Indexes without a check: the reset and SetSkinTheme keep the value within 0 to 5.
    return kSkinThemes[m_nSkinTheme];
}
