// The findings of one list counted by what they say after their key path:
// a warning that a table or a script shared by a million places gives in
// each is told for the first few places, and one line says how many more
// there are.
#pragma once

#include "tools/projwriter/CDescriptionLines.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CAlikeFindings
{
public:
    // How many findings of one text are told each in its own line.
    static const size_t kTold = 3;

    // True when a finding that says what is to be told: one of the first
    // kTold to say it. The others are counted.
    bool Take(const std::string& what);
    // Adds one finding for each text said by more than kTold, "<file>: 8
    // more places than the 3 above: <what>", and counts anew.
    void TellRest(const CDescriptionLines& lines, const CString& strFile, std::vector<DescriptionFinding>& findings);

private:
    std::unordered_map<std::string, size_t> m_counts;
    std::vector<const std::string*> m_past;  // the texts said more than kTold times, in the order they passed it
};
