/*
 * Fills a file record from Win32 find data, either looked up for one path or handed over by a
 * running search. Find data carries just the name, so the folder is supplied separately and put in
 * front.
 */
#include "support/files/CFileInfo.h"

#include "support/files/FileTime.h"

void CFileInfo::ReadFile(const CString& path, DWORD userData)
{
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    ::FindClose(find);
    // The folder keeps its backslash; a bare name has none, so -1 + 1 gives an empty folder.
    SetFromFindData(data, path.Left(path.ReverseFind('\\') + 1), userData);
}

void CFileInfo::SetFromFindData(const WIN32_FIND_DATAA& data, const CString& folder, DWORD userData)
{
    m_userData = userData;
    m_path = folder + data.cFileName;
    m_attributes = data.dwFileAttributes;
    m_size = (ULONGLONG(data.nFileSizeHigh) << 32) + data.nFileSizeLow;
    m_creationTime = TimeFromFileTime(data.ftCreationTime);
    m_lastAccessTime = TimeFromFileTime(data.ftLastAccessTime);
    m_lastWriteTime = TimeFromFileTime(data.ftLastWriteTime);
}

CString CFileInfo::GetFileTitle() const
{
    CString name = m_path.Mid(m_path.ReverseFind('\\') + 1);
    // Only the last extension goes: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty title.
    const int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    return name.Left(255);
}
