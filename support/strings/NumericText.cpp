/*
 * Tests whether a text has the shape of a plain number, and reads a leading integer without
 * overflow. The readers do not use the test: they stop at the first character that is not a digit,
 * so "12.5" reads as 12, and the int reader clamps the result of the 64-bit one.
 */
#include "support/strings/NumericText.h"

#include <climits>

namespace {

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

}  // namespace

bool IsNumericText(const char* pszText)
{
    if (pszText == nullptr || *pszText == '\0')
        return false;
    const char first = *pszText;
    if (!IsDigit(first) && first != '+' && first != '-' && first != '.')
        return false;
    int nDots = first == '.' ? 1 : 0;
    const char* p = pszText + 1;
    for (; *p != '\0'; ++p) {
        if (*p == '.')
            ++nDots;
        else if (!IsDigit(*p))
            return false;
    }
    // p is at least one past the start here, so p[-1] is valid; it turns away "5." and a lone ".".
    return nDots <= 1 && p[-1] != '.';
}

int64_t ReadLeadingInteger(const char* pszText)
{
    if (pszText == nullptr)
        return 0;
    const char* p = pszText;
    while (IsSpace(*p))
        ++p;
    const bool bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Accumulate towards the negative side, which has room for INT64_MIN.
    int64_t value = 0;
    for (; IsDigit(*p); ++p) {
        const int digit = *p - '0';
        // Checks before the step that value * 10 - digit stays in range: at -922337203685477580 a
        // digit 8 still fits and gives INT64_MIN, while a 9 saturates.
        if (value < (INT64_MIN + digit) / 10)
            return bNegative ? INT64_MIN : INT64_MAX;
        value = value * 10 - digit;
    }
    if (bNegative)
        return value;
    // INT64_MIN has no positive counterpart, so negating it would overflow.
    return value == INT64_MIN ? INT64_MAX : -value;
}

int ReadLeadingInt(const char* pszText)
{
    const int64_t value = ReadLeadingInteger(pszText);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
