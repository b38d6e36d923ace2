/*
 * Stores and loads one detection item behind a version number. The archive holds no field names,
 * so both directions must list the fields in the same order.
 */
#include "core/records/CMissingTechnologyItemRT.h"

IMPLEMENT_SERIAL(CMissingTechnologyItemRT, CObject, VERSIONABLE_SCHEMA | 1)

void CMissingTechnologyItemRT::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strName << m_strScript << m_strFunction << m_strIconEntry << m_strRequiredVersion
           << m_strDescription << m_strLink << m_strVersionVariable << m_bRequired;
        return;
    }
    ar >> nVersion >> m_strName >> m_strScript >> m_strFunction >> m_strIconEntry >> m_strRequiredVersion >>
        m_strDescription >> m_strLink >> m_strVersionVariable >> m_bRequired;
}
