/*
 * Reads a file's version resource into a byte vector and answers queries from it. ReadResource
 * comes first; GetFixedVersions, GetStringPrefix and QueryString then work on the filled vector
 * without touching the file again. GetFileVersion and GetProductVersion do both steps for one path
 * and turn a failure into an empty string.
 */
#include "support/system/CQZGetFileVersionInfo.h"

#include <windows.h>

namespace {

// Each DWORD packs two 16-bit parts, high word first: 0x000A0000 and 0x00160057 give 10.0.22.87.
CString FormatVersion(DWORD mostSignificant, DWORD leastSignificant)
{
    CString text;
    text.Format("%d.%d.%d.%d", HIWORD(mostSignificant), LOWORD(mostSignificant), HIWORD(leastSignificant),
                LOWORD(leastSignificant));
    return text;
}

// On success value points into the resource's own bytes, so it holds only while the vector lives
// and is not resized.
bool Query(const std::vector<BYTE>& resource, LPCSTR path, void*& value, UINT& length)
{
    value = nullptr;
    length = 0;
    // The query takes a writable block though it only reads it.
    return ::VerQueryValueA(const_cast<BYTE*>(resource.data()), path, &value, &length) && value != nullptr &&
           length > 0;
}

}  // namespace

int CQZGetFileVersionInfo::ReadResource(LPCTSTR pszPath, std::vector<BYTE>& resource)
{
    resource.clear();
    if (::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES)
        return resourceMissing;
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(pszPath, &handle);
    if (size == 0)
        return resourceMissing;
    resource.resize(size);
    if (!::GetFileVersionInfoA(pszPath, 0, size, resource.data())) {
        resource.clear();
        return resourceUnreadable;
    }
    return resourceRead;
}

bool CQZGetFileVersionInfo::GetFixedVersions(const std::vector<BYTE>& resource, CString& fileVersion,
                                             CString& productVersion)
{
    void* value = nullptr;
    UINT length = 0;
    // The root block is the fixed info; its size is checked before the cast so that a short block
    // is not read past its end.
    if (!Query(resource, "\\", value, length) || length < sizeof(VS_FIXEDFILEINFO))
        return false;
    const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    fileVersion = FormatVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    productVersion = FormatVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    return true;
}

bool CQZGetFileVersionInfo::GetStringPrefix(const std::vector<BYTE>& resource, CString& prefix)
{
    void* value = nullptr;
    UINT length = 0;
    if (!Query(resource, "\\VarFileInfo\\Translation", value, length) || length < 2 * sizeof(WORD))
        return false;
    const WORD* translation = static_cast<const WORD*>(value);
    prefix.Format("\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    return true;
}

CString CQZGetFileVersionInfo::QueryString(const std::vector<BYTE>& resource, const CString& path)
{
    void* value = nullptr;
    UINT length = 0;
    if (!Query(resource, path, value, length))
        return CString();
    // The length counts characters and may include the terminator.
    const char* text = static_cast<const char*>(value);
    // Stops at the terminator or the reported length, whichever comes first, as the length may or
    // may not include a terminator.
    UINT characters = 0;
    while (characters < length && text[characters] != '\0')
        ++characters;
    return CString(text, static_cast<int>(characters));
}

CString CQZGetFileVersionInfo::GetFileVersion(LPCTSTR pszPath)
{
    std::vector<BYTE> resource;
    CString fileVersion, productVersion;
    if (ReadResource(pszPath, resource) != resourceRead || !GetFixedVersions(resource, fileVersion, productVersion))
        return CString();
    return fileVersion;
}

CString CQZGetFileVersionInfo::GetProductVersion(LPCTSTR pszPath)
{
    std::vector<BYTE> resource;
    CString prefix;
    if (ReadResource(pszPath, resource) != resourceRead || !GetStringPrefix(resource, prefix))
        return CString();
    const CString text = QueryString(resource, prefix + "ProductVersion");
    if (!text.IsEmpty())
        return text;
    CString fileVersion, productVersion;
    // If this fails too, productVersion is still empty and that is what the caller gets.
    GetFixedVersions(resource, fileVersion, productVersion);
    return productVersion;
}
