/*
 * Turns a list of quoted or bare names into patterns and tests archive names against them. Parse
 * stores its items with forward slashes and Matches brings the tested name into the same form, so
 * both sides compare alike. Without recurse, pattern and name need the same number of folder
 * levels and are matched level by level; with recurse the whole path is one string, and a star may
 * cross its slashes.
 */
#include "platform/zipkit/ZipKitSpec.h"

#include <algorithm>
#include <cstring>

namespace {

// Folds A to Z alone and ignores the locale; other bytes compare exactly.
char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Gives at least one part: "a/b" becomes "a" and "b", "a/" becomes "a" and an empty part.
std::vector<std::string> SplitFolders(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', start)) {
        parts.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Greedy match with one backtrack point: linear in practice, at worst
// pattern length times name length.
bool MatchWildcards(const char* pattern, const char* name)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && FoldCase(*pattern) == FoldCase(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            // The last star takes one more character and matching resumes after it: "*b" on "ab"
            // fails at "a", then succeeds from "b".
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

}  // namespace

bool CZipKitSpec::Parse(const char* text)
{
    m_items.clear();
    if (!text)
        return true;
    const char* p = text;
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        std::string item;
        if (*p == '"') {
            const char* end = strchr(p + 1, '"');
            // Items read before the open quote stay in the list, so a caller must drop the spec on
            // false.
            if (!end)
                return false;
            item.assign(p + 1, end);
            p = end + 1;
        } else {
            const char* end = p + strcspn(p, " ");
            item.assign(p, end);
            p = end;
        }
        if (!item.empty())
            m_items.push_back(Normalized(item));
    }
    return true;
}

bool CZipKitSpec::Matches(const std::string& name, bool recurse) const
{
    if (m_items.empty())
        return true;
    const std::string normal = Normalized(name);
    for (const std::string& item : m_items) {
        if (recurse) {
            if (MatchComponent(item.c_str(), normal.c_str()))
                return true;
            continue;
        }
        const std::vector<std::string> patternParts = SplitFolders(item);
        const std::vector<std::string> nameParts = SplitFolders(normal);
        if (patternParts.size() != nameParts.size())
            continue;
        if (std::equal(patternParts.begin(), patternParts.end(), nameParts.begin(),
                       [](const std::string& pattern, const std::string& part) {
                           return MatchComponent(pattern.c_str(), part.c_str());
                       }))
            return true;
    }
    return false;
}

bool CZipKitSpec::HasWildcards(const std::string& text)
{
    return text.find_first_of("*?") != std::string::npos;
}

// As on Windows, "name.*" also matches a name without extension, so "*.*"
// matches every name.
bool CZipKitSpec::MatchComponent(const char* pattern, const char* name)
{
    if (MatchWildcards(pattern, name))
        return true;
    const size_t length = strlen(pattern);
    // "readme.*" fails on "readme" for want of the dot; cut to "readme" it matches.
    return length >= 2 && strcmp(pattern + length - 2, ".*") == 0 &&
           MatchWildcards(std::string(pattern, length - 2).c_str(), name);
}

std::string CZipKitSpec::Normalized(const std::string& text)
{
    std::string normal = text;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    return normal;
}
