// The name lists of the command records: entry names, file names or wildcard
// specs, each in double quotes (or bare when it holds no blank), separated by
// blanks. Matching ignores ASCII case and takes "\" for "/".
#pragma once

#include <string>
#include <vector>

class CZipKitSpec
{
public:
    // False when a quote is left open.
    bool Parse(const char* text);
    const std::vector<std::string>& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }

    // Whether a stored name matches one of the items; an empty list matches
    // every name. "*" and "?" stop at "/" unless recurse is set.
    bool Matches(const std::string& name, bool recurse) const;

    static bool HasWildcards(const std::string& text);
    // One name (no folders) against one pattern.
    static bool MatchComponent(const char* pattern, const char* name);
    static std::string Normalized(const std::string& text);  // "\" -> "/"

private:
    std::vector<std::string> m_items;  // normalized
};
