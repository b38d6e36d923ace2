#include "support/files/CreateFolderPath.h"

#include <windows.h>

namespace {

bool IsFolder(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Where the walk starts testing levels: after the drive's backslash, or
// after the backslash that ends a share's server name; -1 for any other
// path.
int FirstLevelStart(const CString& path)
{
    if (path.GetLength() >= 2 && path[1] == ':')
        return 3;
    if (path.Left(2) == "\\\\")
        return path.Find('\\', 2) + 1;
    return -1;
}

}  // namespace

// Levels are tested by their attributes rather than by making each one the
// current folder: the current folder is process-wide and scripts rely on
// it staying where they put it.
BOOL CreateFolderLevels(const CString& trimmedPath)
{
    const CString path = trimmedPath + "\\";
    if (path.GetLength() < 3 || path.GetLength() >= MAX_PATH)
        return FALSE;
    const int start = FirstLevelStart(path);
    if (start <= 0)
        return FALSE;
    for (int end = path.Find('\\', start); end >= 0; end = path.Find('\\', end + 1)) {
        const CString level = path.Left(end + 1);
        if (!IsFolder(level) && !::CreateDirectoryA(level, nullptr))
            return FALSE;
    }
    return TRUE;
}

BOOL CreateFolderPath(const CString& path)
{
    CString trimmed = path;
    trimmed.Trim();
    trimmed.TrimRight('\\');
    trimmed.TrimRight();
    return CreateFolderLevels(trimmed);
}
