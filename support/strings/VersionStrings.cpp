/*
 * Splits dotted versions into number arrays and compares them part by part from the left, so the
 * first difference decides.
 */
#include "support/strings/VersionStrings.h"

#include "support/strings/NumericText.h"

#include <algorithm>

namespace {

void StorePart(const CString& strPart, int& part)
{
    if (IsNumericText(strPart))
        part = ReadLeadingInt(strPart);
}

}  // namespace

int SplitVersionString(const CString& strText, int (&parts)[kMaxVersionParts])
{
    const int length = strText.GetLength();
    int start = length > 0 && (strText[0] == 'V' || strText[0] == 'v') ? 1 : 0;
    int count = 0;
    while (start < length) {
        const int dot = strText.Find('.', start);
        if (dot < 0)
            break;
        StorePart(strText.Mid(start, dot - start), parts[count++]);
        start = dot + 1;
        // A full array returns here; the store after the loop would write past its end.
        if (count == kMaxVersionParts)
            return count;
    }
    StorePart(strText.Mid(start), parts[count]);
    return count + 1;
}

int CompareVersionStrings(const CString& strA, const CString& strB)
{
    int partsA[kMaxVersionParts] = {};
    int partsB[kMaxVersionParts] = {};
    // The longer count is used and the shorter array's tail is zero, so 2.1 equals 2.1.0, and 2.10
    // is higher than 2.9.
    const int count = std::max(SplitVersionString(strA, partsA), SplitVersionString(strB, partsB));
    for (int i = 0; i < count; ++i) {
        if (partsA[i] != partsB[i])
            return partsA[i] > partsB[i] ? 1 : -1;
    }
    return 0;
}
