/*
 * Writes and reads one item's fields in the same order, which must stay matched for stored items
 * to load.
 */
#include "ui/lists/CListBoxItem.h"

IMPLEMENT_SERIAL(CListBoxItem, CObject, 1)

void CListBoxItem::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strText << m_strData << m_nCheck;
        return;
    }
    ar >> nVersion >> m_strText >> m_strData >> m_nCheck;
    m_bSelected = 0;
}
