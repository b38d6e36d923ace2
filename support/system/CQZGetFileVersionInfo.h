// The version numbers and strings of a file's version resource. The path
// goes to the system as it is, so a path too long for it fails like a
// missing file.
#pragma once

#include "platform/afx/Afx.h"

#include <vector>

class CQZGetFileVersionInfo
{
public:
    enum ReadResult {
        resourceRead = 0,
        resourceMissing = 1,  // no such file, or no version resource
        resourceUnreadable = 2
    };

    virtual ~CQZGetFileVersionInfo() = default;

    // The fixed file version as "1.2.3.4"; empty without a resource.
    CString GetFileVersion(LPCTSTR pszPath);
    // The "ProductVersion" string of the first translation, else the fixed
    // product version; empty without a resource or a translation.
    CString GetProductVersion(LPCTSTR pszPath);

    // The whole resource, for the queries below.
    static int ReadResource(LPCTSTR pszPath, std::vector<BYTE>& resource);
    static bool GetFixedVersions(const std::vector<BYTE>& resource, CString& fileVersion, CString& productVersion);
    // "\StringFileInfo\llllcccc\" of the first translation; false without one.
    static bool GetStringPrefix(const std::vector<BYTE>& resource, CString& prefix);
    // Empty when the string is missing.
    static CString QueryString(const std::vector<BYTE>& resource, const CString& path);
};
