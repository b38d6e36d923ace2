/*
 * Stores and loads the dialog texts and then the items; both directions must keep the same field
 * order.
 */
#include "core/records/CDetectionList.h"

void CDetectionList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strTitle << m_strMessage << m_strAbort << m_strIgnore << m_strHelp << m_bHelpShown << m_strHelpTarget;
    else
        ar >> m_strTitle >> m_strMessage >> m_strAbort >> m_strIgnore >> m_strHelp >> m_bHelpShown >> m_strHelpTarget;
    m_items.Serialize(ar);
}
