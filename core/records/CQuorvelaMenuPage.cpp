/*
 * Keeps one page's settings, streams them to and from an archive, and answers keyword queries from
 * a single text field. The public constructor sets up the object list and then applies the
 * defaults, which also drop a loaded image and add the standard events. Keyword text is split
 * again whenever it is needed, so an edit to m_strKeywords takes effect with no cache to refresh.
 * The page size is static, shared by all pages, and stays 0 by 0 until SetViewPageSize is called.
 */
#include "core/records/CQuorvelaMenuPage.h"

#include "support/strings/CQZDelimitedString.h"

IMPLEMENT_SERIAL(CQuorvelaMenuPage, CObject, VERSIONABLE_SCHEMA | 1)

const LPCSTR CQuorvelaMenuPage::kObjectBaseClass = "CQuorvelaBaseObject";
int CQuorvelaMenuPage::s_nViewPageWidth = 0;
int CQuorvelaMenuPage::s_nViewPageHeight = 0;

namespace {
const CQZEventList::StandardEvent kPageEvents[] = {
    {"On Preload", "", false},
    {"On Show", "", false},
    {"On Close", "", false},
    {"On Timer", "number e_ID", true},
    {"On Audio", "number e_Channel, string e_State", false},
    {"On Size", "number e_WindowWidth, number e_WindowHeight, number e_PageWidth, number e_PageHeight, number e_Type",
     true},
    {"On Menu", "number e_ID, table e_ItemInfo", true},
    {"On Key", "number e_Key, table e_Modifiers", false},
    {"On Mouse Button", "number e_Type, number e_X, number e_Y", false},
    {"On Mouse Move", "number e_X, number e_Y", false},
};

CQZDelimitedString SplitKeywords(const CString& strKeywords)
{
    return CQZDelimitedString(strKeywords, ",", FALSE, TRUE, nullptr);
}
}  // namespace

// Virtual calls made while this constructor runs reach this class's versions, not a derived one's.
// Derived records therefore start from NoDefaults and call ResetToDefaults themselves; until then
// the colours, modes and flags hold no defined value.
CQuorvelaMenuPage::CQuorvelaMenuPage() : CQuorvelaMenuPage(NoDefaults{})
{
    ResetToDefaults();
}

CQuorvelaMenuPage::CQuorvelaMenuPage(NoDefaults)
{
    m_objects.SetElementClass(kObjectBaseClass);
}

void CQuorvelaMenuPage::ResetToDefaults()
{
    m_strName.Empty();
    m_nBackgroundType = backgroundColour;
    m_crSecondColour = RGB(0, 0, 255);
    m_bCustomBackground = 0;
    m_crColour = RGB(255, 255, 255);
    FreeBackground();
    AddDefaultEvents();
    m_nImageMode = imageStretched;
    m_strImageFile.Empty();
    m_strTransitionName.Empty();
    m_strTransitionSettings.Empty();
    m_strDescription.Empty();
    m_strKeywords.Empty();
    m_nRedraw = 1;
}

void CQuorvelaMenuPage::AddDefaultEvents()
{
    m_events.AddStandardEvents(kPageEvents);
}

void CQuorvelaMenuPage::GetPageSize(int& nWidth, int& nHeight) const
{
    nWidth = s_nViewPageWidth;
    nHeight = s_nViewPageHeight;
}

void CQuorvelaMenuPage::SetViewPageSize(int nWidth, int nHeight)
{
    s_nViewPageWidth = nWidth;
    s_nViewPageHeight = nHeight;
}

// The image goes even when the flag alone was cleared before, as the view
// does on a resize.
void CQuorvelaMenuPage::FreeBackground()
{
    m_imageBackground.Free();
    m_bBackgroundLoaded = FALSE;
}

void CQuorvelaMenuPage::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strName << m_nBackgroundType << m_nImageMode << m_strImageFile << m_crSecondColour
           << m_crColour << static_cast<BYTE>(m_bCustomBackground ? 1 : 0) << m_strTransitionName
           << m_strTransitionSettings << m_strDescription << m_strKeywords;
    } else {
        // Fields carry no tags, so this order must mirror the storing branch one for one. The
        // version is read only to move past it.
        ar >> nVersion >> m_strName >> m_nBackgroundType >> m_nImageMode >> m_strImageFile >> m_crSecondColour >>
            m_crColour >> m_bCustomBackground >> m_strTransitionName >> m_strTransitionSettings >> m_strDescription >>
            m_strKeywords;
    }
    m_events.Serialize(ar);
    m_objects.Serialize(ar);
}

int CQuorvelaMenuPage::GetKeywords(CStringList& list, BOOL bEmptyFirst) const
{
    if (bEmptyFirst)
        list.RemoveAll();
    CQZDelimitedString keywords = SplitKeywords(m_strKeywords);
    // Appends to what the list already holds, while the count returned is this page's alone: "red,
    // ,blue" added to a list of three returns 2 and leaves five entries.
    list.AddTail(&keywords.m_Items);
    return static_cast<int>(keywords.m_Items.GetCount());
}

int CQuorvelaMenuPage::MatchKeywords(CStringList& list, LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive,
                                     BOOL bEmptyFirst) const
{
    if (m_strKeywords.IsEmpty()) {
        // The early return must still honour bEmptyFirst, or the caller would see matches from an
        // earlier page.
        if (bEmptyFirst)
            list.RemoveAll();
        return 0;
    }
    return SplitKeywords(m_strKeywords).FindAllItems(list, pszText, bPartial, bCaseSensitive, bEmptyFirst);
}

BOOL CQuorvelaMenuPage::HasKeyword(LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive) const
{
    if (m_strKeywords.IsEmpty())
        return FALSE;
    return SplitKeywords(m_strKeywords).FindItem(pszText, bPartial, bCaseSensitive) != nullptr;
}

void CQuorvelaMenuPage::AddToSortedKeywordIndex(CSortedKeywordIndex& index) const
{
    CQZDelimitedString keywords = SplitKeywords(m_strKeywords);
    for (POSITION pos = keywords.m_Items.GetHeadPosition(); pos;) {
        // Indexing adds a missing keyword with a null pointer, which is how a new keyword is told
        // from a known one. Holding a reference lets the new list be stored straight into the map.
        CSortedStringList*& pPages = index[keywords.m_Items.GetNext(pos)];
        if (!pPages)
            pPages = new CSortedStringList(TRUE, TRUE, 10);
        pPages->Add(m_strName, TRUE);
    }
}

void CQuorvelaMenuPage::AddToKeywordIndex(CKeywordIndex& index) const
{
    CQZDelimitedString keywords = SplitKeywords(m_strKeywords);
    for (POSITION pos = keywords.m_Items.GetHeadPosition(); pos;) {
        CQZStringList*& pPages = index[keywords.m_Items.GetNext(pos)];
        if (!pPages)
            pPages = new CQZStringList(10);
        pPages->AddUnique(m_strName);
    }
}
