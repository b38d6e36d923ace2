/*
 * Shortens a path by taking folders off the end of its middle part until root, remaining folders,
 * ellipsis and file name fit. The three public functions share Abbreviate and differ only in
 * whether a result that cannot fit is cut. Paths without a folder between root and file name come
 * back unchanged, even when too long.
 */
#include "support/files/AbbreviatePath.h"

namespace {

const char kEllipsis[] = "\\...\\";

CString CutTo(const CString& text, int maxLength)
{
    // A negative maximum is treated as 0 and gives an empty text.
    return text.Left(maxLength > 0 ? maxLength : 0);
}

// Splits a path into its root ("C:" or "\\server") and the rest after the
// root's backslash; false when a server path names no more than the server.
bool SplitRoot(const CString& path, CString& root, CString& rest)
{
    if (path.Left(2) == "\\\\") {
        const CString afterSlashes = path.Mid(2);
        const int serverEnd = afterSlashes.Find('\\');
        if (serverEnd < 0)
            return false;
        root = "\\\\" + afterSlashes.Left(serverEnd);
        rest = afterSlashes.Mid(serverEnd + 1);
        return true;
    }
    // Expects a drive path: two characters of root, and the third dropped as the backslash.
    root = path.Left(2);
    rest = path.Mid(3);
    return true;
}

CString Abbreviate(const CString& path, int maxLength, bool bNeverLonger)
{
    if (path.GetLength() <= maxLength)
        return path;
    CString root, rest;
    if (!SplitRoot(path, root, rest))
        return path;
    const int lastBackslash = rest.ReverseFind('\\');
    if (lastBackslash < 0)
        return path;
    CString middle = rest.Left(lastBackslash);
    const CString fileName = rest.Mid(lastBackslash + 1);
    const CString lastResort = root + kEllipsis + fileName;
    const CString fallback = bNeverLonger ? CutTo(lastResort, maxLength) : lastResort;
    // The 5 is the length of kEllipsis. From here on the shortest form has room to spare, so
    // keeping a folder is worth trying.
    if (fileName.GetLength() + root.GetLength() + 5 >= maxLength)
        return fallback;
    for (;;) {
        const int folderEnd = middle.ReverseFind('\\');
        if (folderEnd < 0)
            break;
        // "C:\one\two\three\file.txt" with a maximum of 22 first keeps "one\two", which makes 23
        // characters, then "one", which makes 19 and is returned as "C:\one\...\file.txt".
        middle = middle.Left(folderEnd);
        const CString candidate = root + "\\" + middle + kEllipsis + fileName;
        if (candidate.GetLength() <= maxLength)
            return candidate;
    }
    const CString candidate = root + "\\" + middle + kEllipsis + fileName;
    return candidate.GetLength() <= maxLength ? candidate : fallback;
}

}  // namespace

CString AbbreviateFilePath(const CString& path, int maxLength)
{
    return Abbreviate(path, maxLength, false);
}

CString AbbreviateStatusPath(const CString& path, int maxLength)
{
    return Abbreviate(path, maxLength, false);
}

CString AbbreviateSearchPath(const CString& path, int maxLength)
{
    return Abbreviate(path, maxLength, true);
}
