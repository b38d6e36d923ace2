/*
 * Carries one language record through an archive, storing and loading in the same field order so
 * that values round-trip.
 */
#include "core/records/CQuorvelaLanguageSetting.h"

IMPLEMENT_SERIAL(CQuorvelaLanguageSetting, CObject, VERSIONABLE_SCHEMA | 1)

void CQuorvelaLanguageSetting::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_nValue1 << m_strText << m_nValue2;
        return;
    }
    ar >> nVersion >> m_nValue1 >> m_strText >> m_nValue2;
}
