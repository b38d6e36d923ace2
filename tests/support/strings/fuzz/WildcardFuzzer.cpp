// Text and pattern separated by the first zero byte. Small inputs are also
// checked against a table-driven matcher written from the same rules.
#include "support/strings/Wildcard.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Folds ASCII a to z alone, whatever the locale. Taking unsigned char keeps bytes from 128 up
// positive in the comparisons.
unsigned char Upper(unsigned char ch)
{
    return ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
}

struct Element
{
    bool star;
    std::bitset<256> accepts;  // by text byte
};

// A set accepts the text bytes that hit a member before any malformed spot;
// one the pattern ends inside accepts nothing.
Element ParseSet(const std::string& content, bool terminated)
{
    Element element{false, {}};
    if (!terminated)
        return element;
    // For "a-c" the first round takes low A and high C and moves i to 3, past the range. For "ab-"
    // the first round adds A, the second finds no end after the dash and stops, so B is not added.
    for (size_t i = 0; i < content.size();) {
        const unsigned char low = Upper(content[i]);
        unsigned char high = low;
        if (i + 1 < content.size() && content[i + 1] == '-') {
            if (i + 2 >= content.size())
                break;
            high = Upper(content[i + 2]);
            i += 3;
        } else {
            i += 1;
        }
        for (int byte = 1; byte < 256; ++byte) {
            const unsigned char upper = Upper(static_cast<unsigned char>(byte));
            // Both ends and the text byte are folded, so [a-c] takes b and B alike. A reversed
            // range such as c-a accepts nothing.
            if (upper >= low && upper <= high)
                element.accepts.set(byte);
        }
    }
    return element;
}

std::vector<Element> Parse(const std::string& pattern)
{
    std::vector<Element> elements;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const unsigned char ch = pattern[i];
        if (ch == '*') {
            elements.push_back({true, {}});
        } else if (ch == '?') {
            Element any{false, {}};
            any.accepts.set();
            elements.push_back(any);
        } else if (ch == '[') {
            // The search starts right after the bracket, so [] is an empty set, which accepts
            // nothing, and a ] cannot be a member.
            const size_t close = pattern.find(']', i + 1);
            const bool terminated = close != std::string::npos;
            const size_t end = terminated ? close : pattern.size();
            elements.push_back(ParseSet(pattern.substr(i + 1, end - i - 1), terminated));
            i = end;
        } else {
            Element plain{false, {}};
            for (int byte = 1; byte < 256; ++byte)
                plain.accepts[byte] = Upper(static_cast<unsigned char>(byte)) == Upper(ch);
            elements.push_back(plain);
        }
    }
    return elements;
}

bool ReferenceMatch(const std::string& text, const std::string& pattern)
{
    const std::vector<Element> elements = Parse(pattern);
    const size_t n = text.size();
    // matches[j][i]: the elements from j on match the text from i on.
    std::vector<std::vector<char>> matches(elements.size() + 1, std::vector<char>(n + 1, 0));
    // With no elements left, the text matches only at its end.
    matches[elements.size()][n] = 1;
    // Both loops run downwards because a cell reads row j + 1 and column i + 1, which must be
    // filled before it.
    for (size_t j = elements.size(); j-- > 0;) {
        for (size_t i = n + 1; i-- > 0;) {
            // A star either matches nothing and hands over to the next element, or takes one byte
            // and stays in force.
            if (elements[j].star)
                matches[j][i] = matches[j + 1][i] || (i < n && matches[j][i + 1]);
            else
                matches[j][i] =
                    i < n && elements[j].accepts[static_cast<unsigned char>(text[i])] && matches[j + 1][i + 1];
        }
    }
    return matches[0][0] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string text = split == std::string::npos ? std::string() : input.substr(0, split);
    std::string pattern = split == std::string::npos ? input : input.substr(split + 1);
    // The matchers get C strings and stop at a zero, so the pattern is cut there too; otherwise
    // ReferenceMatch would see bytes they do not.
    pattern = pattern.substr(0, pattern.find('\0'));

    const bool match = WildcardMatch(text.c_str(), pattern.c_str());
    if (WildcardMatchString(CString(text.c_str()), CString(pattern.c_str())) != match)
        abort();
    // The table has one cell per pair of positions, at most 65 by 65 under these limits.
    if (text.size() <= 64 && pattern.size() <= 64 && ReferenceMatch(text, pattern) != match)
        abort();
    return 0;
}
