#include "tools/projwriter/CAlikeFindings.h"

bool CAlikeFindings::Take(const std::string& what)
{
    const auto counted = m_counts.emplace(what, 0).first;
    if (++counted->second == kTold + 1)
        m_past.push_back(&counted->first);
    return counted->second <= kTold;
}

void CAlikeFindings::TellRest(const CDescriptionLines& lines, const CString& strFile,
                              std::vector<DescriptionFinding>& findings)
{
    for (const std::string* pWhat : m_past) {
        const std::string more = std::to_string(m_counts[*pWhat] - kTold) + " more places than the " +
                                 std::to_string(kTold) + " above: " + *pWhat;
        findings.push_back(lines.Finding(strFile, CString(), CString(more)));
    }
    m_counts.clear();
    m_past.clear();
}
