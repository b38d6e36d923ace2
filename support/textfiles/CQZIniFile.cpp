/*
 * Reads and changes one INI file whose path SetFile stores first; while that path is empty,
 * GetValue gives the default and the other calls FALSE. Texts pass FitProfile before they go to
 * the system. The two list readers fetch a block of zero-terminated items, make sure it was not
 * cut short and let ForEachListItem walk it with AddWhole or AddNamePart.
 */
#include "support/textfiles/CQZIniFile.h"

#include <windows.h>

#include <initializer_list>
#include <string.h>
#include <vector>

namespace {

const DWORD kValueBufferSize = 8192;
const DWORD kSectionNamesBufferSize = 32767;
const DWORD kSectionBufferSize = 65534;

// Whether every text (a null one stands for none) may be handed to the
// profile functions.
bool FitProfile(std::initializer_list<LPCTSTR> texts)
{
    for (LPCTSTR text : texts)
        if (text != nullptr && strlen(text) > static_cast<size_t>(CQZIniFile::kMaxProfileText))
            return false;
    return true;
}

// The profile functions answer size - 2 when the list did not fit.
bool FitsBuffer(DWORD length, DWORD bufferSize)
{
    // For the section names that is 32767 - 2 = 32765; a list of exactly that length is refused
    // too, as it looks the same.
    return length != bufferSize - 2;
}

// Appends each NUL-terminated item of a double-NUL-terminated list.
void ForEachListItem(const std::vector<char>& buffer, DWORD length, void (*add)(CStringList&, LPCTSTR),
                     CStringList& list)
{
    // For the items ab and cd the length is 6, each terminator counted: they start at 0 and 3, and
    // offset 6 ends the loop. An empty item would end it too.
    for (DWORD offset = 0; offset < length && buffer[offset] != '\0';) {
        LPCTSTR item = buffer.data() + offset;
        add(list, item);
        offset += static_cast<DWORD>(strlen(item)) + 1;
    }
}

void AddWhole(CStringList& list, LPCTSTR item)
{
    list.AddTail(CString(item));
}

void AddNamePart(CStringList& list, LPCTSTR line)
{
    LPCTSTR equals = strchr(line, '=');
    // Cuts at the first equals sign, so a=b=c gives a.
    list.AddTail(equals == nullptr ? CString() : CString(line, static_cast<int>(equals - line)));
}

}  // namespace

CQZIniFile::CQZIniFile() = default;

CQZIniFile::~CQZIniFile() = default;

int CQZIniFile::SetFile(LPCTSTR pszPath, BOOL bMustExist)
{
    // Cleared first, so that after a failure the later calls refuse instead of going on with the
    // previous file.
    m_strPath.Empty();
    // No file of the system's ANSI functions has a longer path.
    if (strlen(pszPath) >= MAX_PATH)
        return 1;
    if (bMustExist && ::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES)
        return 1;
    m_strPath = pszPath;
    return 0;
}

CString CQZIniFile::GetValue(LPCTSTR pszSection, LPCTSTR pszName, LPCTSTR pszDefault)
{
    // Without a path the profile functions would fall back on a file of
    // the Windows folder.
    if (m_strPath.IsEmpty() || !FitProfile({pszSection, pszName, pszDefault}))
        return pszDefault;
    std::vector<char> buffer(kValueBufferSize);
    DWORD length =
        ::GetPrivateProfileStringA(pszSection, pszName, pszDefault, buffer.data(), kValueBufferSize, m_strPath);
    return CString(buffer.data(), static_cast<int>(length));
}

BOOL CQZIniFile::SetValue(LPCTSTR pszSection, LPCTSTR pszName, LPCTSTR pszValue)
{
    if (m_strPath.IsEmpty() || !FitProfile({pszSection, pszName, pszValue}))
        return FALSE;
    // A null pszValue passes FitProfile and deletes the entry.
    return ::WritePrivateProfileStringA(pszSection, pszName, pszValue, m_strPath);
}

BOOL CQZIniFile::DeleteValue(LPCTSTR pszSection, LPCTSTR pszName)
{
    if (m_strPath.IsEmpty() || !FitProfile({pszSection, pszName}))
        return FALSE;
    // The null value is what deletes the entry. A null pszName would take the whole section, as in
    // DeleteSection.
    return ::WritePrivateProfileStringA(pszSection, pszName, nullptr, m_strPath);
}

BOOL CQZIniFile::DeleteSection(LPCTSTR pszSection)
{
    if (m_strPath.IsEmpty() || !FitProfile({pszSection}))
        return FALSE;
    return ::WritePrivateProfileStringA(pszSection, nullptr, nullptr, m_strPath);
}

BOOL CQZIniFile::GetSectionNames(CStringList* pNames)
{
    if (pNames == nullptr || m_strPath.IsEmpty())
        return FALSE;
    // Already emptied when the read below fails, whereas GetValueNames leaves its list untouched
    // on failure.
    pNames->RemoveAll();
    std::vector<char> buffer(kSectionNamesBufferSize, '\0');
    DWORD length = ::GetPrivateProfileSectionNamesA(buffer.data(), kSectionNamesBufferSize, m_strPath);
    if (!FitsBuffer(length, kSectionNamesBufferSize))
        return FALSE;
    ForEachListItem(buffer, length, AddWhole, *pNames);
    return TRUE;
}

BOOL CQZIniFile::GetValueNames(LPCTSTR pszSection, CStringList* pNames)
{
    if (pNames == nullptr || m_strPath.IsEmpty() || !FitProfile({pszSection}))
        return FALSE;
    std::vector<char> buffer(kSectionBufferSize, '\0');
    DWORD length = ::GetPrivateProfileSectionA(pszSection, buffer.data(), kSectionBufferSize, m_strPath);
    if (!FitsBuffer(length, kSectionBufferSize))
        return FALSE;
    ForEachListItem(buffer, length, AddNamePart, *pNames);
    return TRUE;
}
