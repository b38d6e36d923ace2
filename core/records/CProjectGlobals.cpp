/*
 * Supplies the default global script and stores the script behind a version number that does not
 * affect reading.
 */
#include "core/records/CProjectGlobals.h"

IMPLEMENT_SERIAL(CProjectGlobals, CObject, VERSIONABLE_SCHEMA | 1)

void CProjectGlobals::ResetToDefaults()
{
    m_strScript = "-- Enter global functions here...\r\n";
}

void CProjectGlobals::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strScript;
        return;
    }
    ar >> nVersion >> m_strScript;
}
