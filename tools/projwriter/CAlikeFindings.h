// The findings of one list counted by what they say after their key path,
// at their line of the description: a warning that a table or a script
// shared by a million places gives in each is told for the first few
// places, and one line says how many more there are. Findings at other
// lines are other faults of the text, each told.
#pragma once

#include "tools/projwriter/CDescriptionLines.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CAlikeFindings
{
public:
    // How many findings of one text at one line are told each in its own
    // line.
    static const size_t kTold = 3;

    // True when the finding, which says what, is to be told: one of the
    // first kTold to say it at its line. The others are counted.
    bool Take(const DescriptionFinding& finding, const std::string& what);
    // Adds one finding for each text said more than kTold times at a line,
    // "<file>:<line>: 8 more places than the 3 above: <what>", and counts
    // anew.
    void TellRest(const CString& strFile, std::vector<DescriptionFinding>& findings);

private:
    typedef std::map<std::pair<int, std::string>, size_t> Counts;
    Counts m_counts;
    std::vector<Counts::const_iterator> m_past;  // those said more than kTold times, in the order they passed it
};
