/*
 * Carries one menu entry through an archive together with its sub-menu, so one call moves a whole
 * branch.
 */
#include "core/records/CQZMenuItem.h"

IMPLEMENT_SERIAL(CQZMenuItem, CObject, VERSIONABLE_SCHEMA | 1)

void CQZMenuItem::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_nID << m_bEnabled << m_bChecked << m_strText << m_nIconID;
    else
        ar >> nVersion >> m_nID >> m_bEnabled >> m_bChecked >> m_strText >> m_nIconID;
    m_subMenu.Serialize(ar);
}
