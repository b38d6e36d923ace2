// One found file or folder: its full path, attributes, size and times.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

class CFileInfo
{
public:
    // Every attribute bit is set in a record that was never filled, so it
    // reads as a folder.
    CFileInfo() = default;

    // Looks the path up; a path that is not found leaves the record as it
    // was.
    void ReadFile(const CString& path, DWORD userData);
    // The record of a find-data entry met in the folder (which ends with a
    // backslash, or is empty).
    void SetFromFindData(const WIN32_FIND_DATAA& data, const CString& folder, DWORD userData);
    // The file name without folder and extension.
    CString GetFileTitle() const;

    bool IsFolder() const { return (m_attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

    DWORD m_userData = 0;
    CString m_path;
    DWORD m_attributes = 0xFFFFFFFF;
    ULONGLONG m_size = 0;
    CTime m_creationTime;
    CTime m_lastAccessTime;
    CTime m_lastWriteTime;
};

// The records of File.Find and Folder.Find are the same.
using CQZLUAFileInfo = CFileInfo;
