// Reading the argument text of a dynamic DLL call.
#include "support/dll/CDynamicDLLCaller.h"

#include <cstdint>

bool CDynamicDLLCaller::SplitArguments(const CString& text, std::vector<CString>& items)
{
    items.clear();
    CString rest = text;
    // Trailing commas go and one is put back, so the loop also closes the last item: "1,2,,"
    // becomes "1,2," and gives two items. An empty text gives one empty item.
    rest.TrimRight(',');
    rest += ',';
    bool quoted = false;
    CString item;
    for (int i = 0; i < rest.GetLength(); ++i) {
        const char c = rest[i];
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            items.push_back(item);
            item.Empty();
            continue;
        }
        item += c;
    }
    // With a quote left open, items holds only those completed before it.
    return !quoted;
}

bool CDynamicDLLCaller::IsTextArgument(const CString& item)
{
    // The length test keeps a lone quote character from serving as both opening and closing quote.
    return item.GetLength() >= 2 && item[0] == '"' && item[item.GetLength() - 1] == '"';
}

int32_t CDynamicDLLCaller::ToArgumentNumber(const CString& item)
{
    int i = 0;
    const int length = item.GetLength();
    while (i < length && (item[i] == ' ' || (item[i] >= '\t' && item[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < length && (item[i] == '+' || item[i] == '-'))
        negative = item[i++] == '-';
    // Past 2^31 the value is clamped anyway: the digits beyond only count
    // as long as they could still change that.
    const int64_t limit = static_cast<int64_t>(INT32_MAX) + 1;
    int64_t value = 0;
    for (; i < length && item[i] >= '0' && item[i] <= '9'; ++i) {
        value = value * 10 + (item[i] - '0');
        if (value > limit)
            value = limit;
    }
    // The limit is one above INT32_MAX so that -2147483648 stays reachable; the negation is done
    // in 64 bits, where it cannot overflow.
    if (negative)
        return static_cast<int32_t>(-value);
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}
