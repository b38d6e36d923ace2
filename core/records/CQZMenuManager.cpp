/*
 * Resets the menu bar record to its defaults and carries it through an archive; m_bApplied and the
 * loaded icon strip stay out of the stream.
 */
#include "core/records/CQZMenuManager.h"

IMPLEMENT_SERIAL(CQZMenuManager, CObject, VERSIONABLE_SCHEMA | 1)

void CQZMenuManager::Reset()
{
    m_items.DeleteAll();
    m_bApplied = FALSE;
    m_bShowMenuBar = FALSE;
    m_bUseIcons = FALSE;
    m_strIconFile.Empty();
    m_crMask = RGB(255, 255, 255);
#ifdef _WIN32
    // With the handle gone, LoadIconStripIfNeeded can load a strip again.
    m_iconStrip.DeleteImageList();
#endif
}

void CQZMenuManager::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_bShowMenuBar << m_bUseIcons << m_strIconFile << m_crMask;
    else
        ar >> nVersion >> m_bShowMenuBar >> m_bUseIcons >> m_strIconFile >> m_crMask;
    m_items.Serialize(ar);
}
