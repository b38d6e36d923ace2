#include "core/records/CQZMenuItem.h"

IMPLEMENT_SERIAL(CQZMenuItem, CObject, VERSIONABLE_SCHEMA | 1)

CQZMenuItem::~CQZMenuItem()
{
#ifdef _WIN32
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
#endif
}

void CQZMenuItem::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_nID << m_bEnabled << m_bChecked << m_strText << m_nIconID;
    else
        ar >> nVersion >> m_nID >> m_bEnabled >> m_bChecked >> m_strText >> m_nIconID;
    m_subMenu.Serialize(ar);
}
