/*
 * Carries one font record through an archive; m_strInstalledPath is left out, so loading does not
 * touch it.
 */
#include "core/records/CQZTTFInfo.h"

IMPLEMENT_SERIAL(CQZTTFInfo, CObject, VERSIONABLE_SCHEMA | 1)

void CQZTTFInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dwValue1 << m_byValue2 << m_byCharSet << m_strFaceName;
    else
        ar >> m_dwValue1 >> m_byValue2 >> m_byCharSet >> m_strFaceName;
    m_fontFile.Serialize(ar);
}
