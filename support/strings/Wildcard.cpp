#include "support/strings/Wildcard.h"

namespace {

unsigned char UpperByte(char ch)
{
    const unsigned char byte = static_cast<unsigned char>(ch);
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
}

// Matches one text character against the set that starts after "[" at
// pszSet. Returns where the pattern goes on after the closing "]", or null
// when the character is not in the set. A set that is malformed, or that
// the pattern ends inside, matches nothing.
const char* MatchSet(char chText, const char* pszSet)
{
    const unsigned char upperText = UpperByte(chText);
    const char* p = pszSet;
    for (;;) {
        if (*p == '\0' || *p == ']')
            return nullptr;
        const unsigned char low = UpperByte(*p++);
        bool bHit = upperText == low;
        if (*p == '-') {
            ++p;
            if (*p == '\0' || *p == ']')
                return nullptr;
            const unsigned char high = UpperByte(*p++);
            bHit = upperText >= low && upperText <= high;
        }
        if (bHit)
            break;
    }
    while (*p != '\0' && *p != ']')
        ++p;
    return *p == ']' ? p + 1 : nullptr;
}

// Matches the single-character element at pszPattern ("?", a set or a plain
// character) against the text character. Returns the pattern after the
// element, or null when it does not match.
const char* MatchElement(char chText, const char* pszPattern)
{
    if (*pszPattern == '?')
        return pszPattern + 1;
    if (*pszPattern == '[')
        return MatchSet(chText, pszPattern + 1);
    return UpperByte(chText) == UpperByte(*pszPattern) ? pszPattern + 1 : nullptr;
}

}  // namespace

// Every element but "*" consumes exactly one character, so remembering only
// the last "*" and letting it absorb one more character on each failure finds
// a match whenever one exists, in time proportional to text times pattern
// (hostile patterns such as "*a*a*a*b" cannot make it backtrack
// exponentially).
bool WildcardMatch(const char* pszText, const char* pszPattern)
{
    const char* pText = pszText != nullptr ? pszText : "";
    const char* pPattern = pszPattern != nullptr ? pszPattern : "";
    const char* pStarPattern = nullptr;  // the pattern after the last "*"
    const char* pStarText = nullptr;     // where that "*" run ends for now
    for (;;) {
        if (*pPattern == '*') {
            while (*pPattern == '*')
                ++pPattern;
            pStarPattern = pPattern;
            pStarText = pText;
            continue;
        }
        if (*pText == '\0' && *pPattern == '\0')
            return true;
        const char* pNext = *pText != '\0' && *pPattern != '\0' ? MatchElement(*pText, pPattern) : nullptr;
        if (pNext != nullptr) {
            pPattern = pNext;
            ++pText;
            continue;
        }
        if (pStarPattern == nullptr || *pStarText == '\0')
            return false;
        pPattern = pStarPattern;
        pText = ++pStarText;
    }
}

bool WildcardMatchString(const CString& strText, const CString& strPattern)
{
    return WildcardMatch(strText, strPattern);
}
