/*
 * Keeps an owner's events in a list searched by a linear scan that ignores case, so adding a
 * standard event never duplicates a name that differs only in case.
 */
#include "objects/CQZEventList.h"

CQZEvent* CQZEventList::FindEvent(LPCTSTR pszName) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CQZEvent* pEvent = GetNext(pos);
        if (pEvent->m_strName.CompareNoCase(pszName) == 0)
            return pEvent;
    }
    return nullptr;
}

CString CQZEventList::GetEventScript(LPCTSTR pszName) const
{
    const CQZEvent* pEvent = FindEvent(pszName);
    return pEvent ? pEvent->m_strScript : CString();
}

void CQZEventList::AddStandardEvent(const StandardEvent& standard)
{
    CQZEvent* pEvent = FindEvent(standard.pszName);
    if (!pEvent) {
        AddTail(new CQZEvent(standard.pszName, "", standard.pszArgumentNote));
        return;
    }
    // The existing event's script stays; only its note is replaced.
    if (standard.bRenewNote)
        pEvent->m_strArgumentNote = standard.pszArgumentNote;
}
