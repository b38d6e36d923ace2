/*
 * Stores and loads an event's three texts behind a version number.
 */
#include "objects/CQZEvent.h"

IMPLEMENT_SERIAL(CQZEvent, CObject, VERSIONABLE_SCHEMA | 1)

CQZEvent::CQZEvent(LPCTSTR pszName, LPCTSTR pszScript, LPCTSTR pszArgumentNote)
    : m_strArgumentNote(pszArgumentNote), m_strName(pszName), m_strScript(pszScript)
{}

void CQZEvent::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strArgumentNote << m_strName << m_strScript;
        return;
    }
    // Must read in exactly the order written above; the version is read only to move past it.
    ar >> nVersion >> m_strArgumentNote >> m_strName >> m_strScript;
}
