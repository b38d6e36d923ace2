// An INI file, read and written only through the system's profile
// functions, so its format, comments, caching and case rules are theirs.
#pragma once

#include "platform/afx/Afx.h"

class CQZIniFile
{
public:
    // The longest section, value name or value handed to the system: its
    // profile writer overruns its buffers on texts of 32767 characters and
    // more. A longer one fails the operation with nothing read or written.
    static const int kMaxProfileText = 32766;

    CQZIniFile();
    virtual ~CQZIniFile();

    // 0 when the path is stored; 1 when the file must exist and does not,
    // or the path is too long for any file (the stored path is then empty).
    int SetFile(LPCTSTR pszPath, BOOL bMustExist);

    // At most 8191 characters; the default text when file, section or value
    // is missing.
    CString GetValue(LPCTSTR pszSection, LPCTSTR pszName, LPCTSTR pszDefault);
    BOOL SetValue(LPCTSTR pszSection, LPCTSTR pszName, LPCTSTR pszValue);
    BOOL DeleteValue(LPCTSTR pszSection, LPCTSTR pszName);
    BOOL DeleteSection(LPCTSTR pszSection);
    // Empties the list first; false when the names do not all fit.
    BOOL GetSectionNames(CStringList* pNames);
    // Appends the name part of every line of the section ("" for a line
    // without "="); false when the lines do not all fit.
    BOOL GetValueNames(LPCTSTR pszSection, CStringList* pNames);

private:
    CString m_strPath;
};
