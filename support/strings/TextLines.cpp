/*
 * Walks the text from one CR LF to the next, counting and measuring each line.
 */
#include "support/strings/TextLines.h"

CString LongestLine(const CString& text, int& lines)
{
    CString longest;
    lines = 0;
    int start = 0;
    for (;;) {
        // A lone CR or LF does not split.
        const int end = text.Find("\r\n", start);
        const CString line = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        ++lines;
        if (line.GetLength() > longest.GetLength())
            longest = line;
        if (end < 0)
            return longest;
        start = end + 2;
    }
}
