/*
 * Stores and loads the three texts in one fixed order, without a version number.
 */
#include "core/records/CFontManagerInfo.h"

IMPLEMENT_SERIAL(CFontManagerInfo, CObject, VERSIONABLE_SCHEMA | 1)

void CFontManagerInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText1 << m_strText2 << m_strText3;
        return;
    }
    ar >> m_strText1 >> m_strText2 >> m_strText3;
}
