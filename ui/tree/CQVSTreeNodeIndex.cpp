/*
 * Answers questions about a node's position by parsing its dotted text anew on each call; the text
 * is the only state. Depth, single parts and walkability come from the split text, while the last
 * part and the parent are cut at the last dot, so a trailing dot is read differently: "1." has
 * depth 1 but last part 0. Compare steers a walk from the target's side, telling the walker to go
 * along, go down or stop.
 */
#include "ui/tree/CQVSTreeNodeIndex.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// atoi's reading, clamped to the int range instead of undefined on overflow.
int ReadPart(const std::string& part)
{
    // strtoll stops at its own limits on overflow, so even an endless run of digits reaches the
    // clamps below.
    const long long value = std::strtoll(part.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::vector<std::string> SplitParts(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        if (dot == std::string::npos)
            dot = text.size();
        if (dot > start)
            parts.push_back(text.substr(start, dot - start));
        // Steps past the dot: "2.3" yields "2", then "3" from position 2, and start 4 ends the
        // loop.
        start = dot + 1;
    }
    return parts;
}

// Turns away a minus sign or a letter, but "+ 3" passes here and reads as 0, so IsWalkable tests
// the value too.
bool HasDigitFirst(const std::string& part)
{
    size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || part[i] == '\t' || part[i] == '+'))
        ++i;
    return i < part.size() && part[i] >= '0' && part[i] <= '9';
}
}  // namespace

int CQVSTreeNodeIndex::GetDepth() const
{
    return static_cast<int>(SplitParts(m_strText.Bytes()).size());
}

int CQVSTreeNodeIndex::GetPart(int n) const
{
    const std::vector<std::string> parts = SplitParts(m_strText.Bytes());
    if (n < 0 || n >= static_cast<int>(parts.size()))
        return -1;
    return ReadPart(parts[static_cast<size_t>(n)]);
}

int CQVSTreeNodeIndex::GetLastPart() const
{
    if (m_strText.IsEmpty())
        return -1;
    const std::string& text = m_strText.Bytes();
    const size_t dot = text.rfind('.');
    return ReadPart(dot == std::string::npos ? text : text.substr(dot + 1));
}

CString CQVSTreeNodeIndex::GetParent() const
{
    const std::string& text = m_strText.Bytes();
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? CString() : CString(text.substr(0, dot));
}

CString CQVSTreeNodeIndex::GetFirstChild() const
{
    return m_strText.IsEmpty() ? CString() : m_strText + ".1";
}

CString CQVSTreeNodeIndex::GetNextSibling() const
{
    if (m_strText.IsEmpty())
        return CString();
    CString strNext = GetParent();
    if (!strNext.IsEmpty())
        strNext += ".";
    // Added as long long so that a last part of INT_MAX does not overflow; "2.3" gives "2.4" and
    // "7" gives "8".
    return strNext + CString(std::to_string(static_cast<long long>(GetLastPart()) + 1));
}

int CQVSTreeNodeIndex::Compare(const CQVSTreeNodeIndex& other) const
{
    const int nDepth = GetDepth();
    const int nOtherDepth = other.GetDepth();
    // With target "2.3", node "1" answers relFurther, "2" relBelow, "2.1" relFurther and "2.3"
    // relFound.
    if (nOtherDepth > nDepth)
        return relUnrelated;
    const int nMine = GetPart(nOtherDepth - 1);
    const int nTheirs = other.GetPart(nOtherDepth - 1);
    // An empty other index has depth 0, asks for part -1 and so ends here.
    if (nMine == -1 || nTheirs == -1)
        return relUnrelated;
    if (nMine > nTheirs)
        return relFurther;
    if (nMine < nTheirs)
        return relPassed;
    return nOtherDepth == nDepth ? relFound : relBelow;
}

BOOL CQVSTreeNodeIndex::IsWalkable() const
{
    const std::vector<std::string> parts = SplitParts(m_strText.Bytes());
    if (parts.empty())
        return FALSE;
    for (const std::string& part : parts) {
        if (!HasDigitFirst(part) || ReadPart(part) < 1)
            return FALSE;
    }
    return TRUE;
}
