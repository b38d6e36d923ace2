/*
 * Thin wrappers over the Win32 folder and attribute calls that keep no state, so an answer holds
 * only for the moment of the call. Creation trims the path and leaves the work to
 * CreateFolderLevels; the tests read the attributes once and tell files from folders by the
 * directory bit.
 */
#include "support/files/CQZFolder.h"

#include "support/files/CreateFolderPath.h"

#include <windows.h>

// Unlike CreateFolderPath only blanks lead off the path, so a path that
// begins with a tab keeps it and fails as relative.
BOOL CQZFolder::Create(const CString& path)
{
    CString trimmed = path;
    trimmed.TrimRight();
    trimmed.TrimRight('\\');
    trimmed.TrimRight();
    trimmed.TrimLeft(' ');
    return CreateFolderLevels(trimmed);
}

BOOL CQZFolder::Remove(const CString& path)
{
    return ::RemoveDirectoryA(path);
}

BOOL CQZFolder::PathExists(const CString& path)
{
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

BOOL CQZFolder::DoesExist(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CQZFolder::SetCurrent(const CString& path)
{
    return ::SetCurrentDirectoryA(path);
}

CString CQZFolder::GetCurrent()
{
    char buffer[MAX_PATH] = {};
    const DWORD length = ::GetCurrentDirectoryA(MAX_PATH, buffer);
    // When the buffer is too small the call returns the size it needs, so MAX_PATH or more means
    // there is no path to use.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return CString(buffer);
}

BOOL FileExistsNotFolder(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
