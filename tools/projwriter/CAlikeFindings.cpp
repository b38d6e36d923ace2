/*
 * Thins out repeated findings: Take counts each pair of line and text and lets the first few
 * through, then TellRest sums up the remainder.
 */
#include "tools/projwriter/CAlikeFindings.h"

bool CAlikeFindings::Take(const DescriptionFinding& finding, const std::string& what)
{
    const auto counted = m_counts.emplace(std::make_pair(finding.nLine, what), 0).first;
    // Equality holds once per key, so a key is queued once; map iterators stay valid through later
    // insertions.
    if (++counted->second == kTold + 1)
        m_past.push_back(counted);
    return counted->second <= kTold;
}

void CAlikeFindings::TellRest(const CString& strFile, std::vector<DescriptionFinding>& findings)
{
    for (const Counts::const_iterator& past : m_past) {
        DescriptionFinding finding;
        finding.nLine = past->first.first;
        const std::string line = finding.nLine > 0 ? ":" + std::to_string(finding.nLine) : "";
        // Eleven alike findings give 11 - 3 = 8 more.
        finding.strText = strFile +
                          CString(line + ": " + std::to_string(past->second - kTold) + " more places than the " +
                                  std::to_string(kTold) + " above: ") +
                          CString(past->first.second);
        findings.push_back(finding);
    }
    m_counts.clear();
    m_past.clear();
}
