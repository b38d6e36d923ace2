/*
 * Reads, writes, lists and deletes registry keys and values, turning stored bytes into script text
 * and back. Each operation maps its root index to a hive and trims the key path; outside the
 * recursive delete, a CKeyHandle holds the key open until the method returns. ReadRawValue fetches
 * a value's bytes for GetValue, which picks the text form by type, and BuildValueData does the
 * reverse for SetValue. No handle or other state is kept between calls.
 */
#include "support/registry/CQZRegistry.h"

#include "support/strings/NumericText.h"

#include <vector>

const char CQZRegistry::kDefaultValueName[] = "(Default)";

namespace {

// Without the closing NUL; the name buffers add one for it.
const DWORD kMaxKeyNameLength = 255;

// Index 2 and all unlisted numbers mean the current user. GetRootName uses the same numbering, so
// the two must be changed together.
HKEY GetRootHive(int nRoot)
{
    switch (nRoot) {
    case 0: return HKEY_CLASSES_ROOT;
    case 1: return HKEY_CURRENT_CONFIG;
    case 3: return HKEY_LOCAL_MACHINE;
    case 4: return HKEY_USERS;
    default: return HKEY_CURRENT_USER;
    }
}

// A key written with backslashes at either end names the same key.
CString GetKeyPath(LPCTSTR pszKey)
{
    // Only the ends are trimmed: a path of nothing but backslashes becomes empty, which the
    // registry calls take as the hive itself.
    CString path = pszKey;
    path.Trim('\\');
    return path;
}

// Scripts reach the unnamed value as "" or by the name "NoName".
CString GetValueName(LPCTSTR pszName)
{
    CString name = pszName;
    return name.CompareNoCase("NoName") == 0 ? CString() : name;
}

// Owns one open key and closes it when it goes out of scope. Copying is off, as two owners would
// close the same handle. Open does not close a key already held, so it may be called again only
// after a failed try.
class CKeyHandle
{
public:
    CKeyHandle() : m_hKey(nullptr) {}
    ~CKeyHandle() { Close(); }
    CKeyHandle(const CKeyHandle&) = delete;
    CKeyHandle& operator=(const CKeyHandle&) = delete;

    bool Open(int nRoot, LPCTSTR pszKey, REGSAM access)
    {
        return Keep(::RegOpenKeyExA(GetRootHive(nRoot), GetKeyPath(pszKey), 0, access, &m_hKey));
    }
    bool Create(int nRoot, LPCTSTR pszKey, REGSAM access)
    {
        // Opens the key when it exists already and otherwise creates it with the missing keys
        // above it. Non-volatile keys outlast a restart.
        return Keep(::RegCreateKeyExA(GetRootHive(nRoot), GetKeyPath(pszKey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      access, nullptr, &m_hKey, nullptr));
    }
    HKEY Get() const { return m_hKey; }

private:
    bool Keep(LONG status)
    {
        if (status == ERROR_SUCCESS)
            return true;
        // After a failed call the handle must be null, or the destructor would close something
        // that was never opened.
        m_hKey = nullptr;
        return false;
    }
    void Close()
    {
        if (m_hKey != nullptr)
            ::RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }

    HKEY m_hKey;
};

// The value's type and bytes, whatever its size.
bool ReadRawValue(HKEY hKey, const CString& name, DWORD& dwType, std::vector<BYTE>& data)
{
    DWORD size = 0;
    // Asks for type and size only; a missing value ends here.
    if (::RegQueryValueExA(hKey, name, nullptr, &dwType, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // The value can grow between the size query and the read, so ERROR_MORE_DATA leads to another
    // round. With room for 10 bytes and 24 reported, the next buffer has 24; when no larger size
    // is reported it grows by 256.
    for (;;) {
        data.resize(size);
        DWORD read = size;
        LONG status = ::RegQueryValueExA(hKey, name, nullptr, &dwType, data.empty() ? nullptr : data.data(), &read);
        if (status == ERROR_SUCCESS) {
            // The value may also have shrunk since its size was asked for; only the bytes really
            // read are kept.
            data.resize(read);
            return true;
        }
        if (status != ERROR_MORE_DATA)
            return false;
        size = read > size ? read : size + 256;
    }
}

// A stored string ends at its first NUL or, lacking one, with its bytes.
CString GetStringData(const BYTE* data, size_t size)
{
    size_t length = 0;
    while (length < size && data[length] != 0)
        ++length;
    return CString(reinterpret_cast<LPCTSTR>(data), static_cast<int>(length));
}

// The strings joined by "|"; an empty one ends the list.
CString GetMultiStringData(const std::vector<BYTE>& data)
{
    CString text;
    // The offset steps over each string and its NUL. The bytes of "a", NUL, "bc", NUL, NUL give
    // "a" at 0 and "bc" at 2, then the NUL at 5 ends the loop with "a|bc". A last string without
    // its NUL moves the offset past the end, which stops the loop too.
    size_t offset = 0;
    while (offset < data.size() && data[offset] != 0) {
        CString item = GetStringData(data.data() + offset, data.size() - offset);
        if (offset > 0)
            text += "|";
        text += item;
        offset += item.GetLength() + 1;
    }
    return text;
}

// Two upper-case digits per byte, parted by one blank: the bytes 10 and 255 give "0A FF".
// ParseBinaryText reads this form back to the same bytes.
CString GetBinaryData(const std::vector<BYTE>& data)
{
    CString text;
    for (size_t i = 0; i < data.size(); ++i) {
        CString byteText;
        byteText.Format(i == 0 ? "%02X" : " %02X", data[i]);
        text += byteText;
    }
    return text;
}

// Replaces %NAME% parts by the environment's values. The first call yields the size needed; if
// either call fails, or the result has outgrown the buffer by the second one, the text comes back
// unexpanded.
CString ExpandEnvironment(const CString& text)
{
    DWORD size = ::ExpandEnvironmentStringsA(text, nullptr, 0);
    if (size == 0)
        return text;
    std::vector<char> buffer(size + 1);
    DWORD written = ::ExpandEnvironmentStringsA(text, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (written == 0 || written > buffer.size())
        return text;
    return CString(buffer.data());
}

// An unsigned decimal number as the C runtime's strtoul reads it: a minus
// sign negates modulo 2^32, anything too large for 32 bits is the largest.
DWORD ParseDwordText(LPCTSTR pszText)
{
    const int64_t kMax = 0xFFFFFFFFLL;
    int64_t value = ReadLeadingInteger(pszText);
    // The range check comes before the cast, which would otherwise just cut off the high bits. A
    // value of -1 becomes 4294967295 by the cast, and 5000000000 is held at that same largest
    // number.
    if (value > kMax || value < -kMax)
        return 0xFFFFFFFFUL;
    return static_cast<DWORD>(value);
}

// Each "|"-separated piece followed by a NUL, and one more NUL at the end.
// An empty piece would end the list early when read, so it is left out.
std::vector<BYTE> BuildMultiStringData(const CString& text)
{
    std::vector<BYTE> data;
    int start = 0;
    // Each round takes the text up to the next bar or the end. "a||b" is stored as "a", NUL, "b",
    // NUL, NUL; an empty text leaves just the one closing NUL.
    while (start <= text.GetLength()) {
        int bar = text.Find('|', start);
        int end = bar < 0 ? text.GetLength() : bar;
        CString piece = text.Mid(start, end - start);
        if (!piece.IsEmpty()) {
            data.insert(data.end(), piece.GetString(), piece.GetString() + piece.GetLength());
            data.push_back(0);
        }
        start = end + 1;
    }
    data.push_back(0);
    return data;
}

// Turns script text into the bytes to store for the type. False means a type that cannot be
// written from text, and data is then left as it was.
bool BuildValueData(DWORD dwType, LPCTSTR pszValue, std::vector<BYTE>& data)
{
    CString text = pszValue;
    switch (dwType) {
    case REG_SZ:
    // The closing NUL is part of the stored data, hence the one added to the length.
    case REG_EXPAND_SZ: data.assign(text.GetString(), text.GetString() + text.GetLength() + 1); return true;
    case REG_BINARY: {
        CByteArray bytes;
        CQZRegistry::ParseBinaryText(text, bytes);
        data.assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
        return true;
    }
    case REG_DWORD: {
        DWORD number = ParseDwordText(text);
        const BYTE* raw = reinterpret_cast<const BYTE*>(&number);
        data.assign(raw, raw + sizeof(number));
        return true;
    }
    case REG_MULTI_SZ: data = BuildMultiStringData(text); return true;
    default: return false;
    }
}

// Deletes the key below parent with everything under it, children first and
// from the highest index down, so that no deletion shifts a key still to be
// visited. Goes on past failures; true only when every deletion succeeded.
bool DeleteKeyTree(HKEY hParent, const CString& name)
{
    bool success = true;
    HKEY hKey = nullptr;
    // Listing the children needs only the lesser rights of the second try. If neither opens, the
    // deletion below is still tried and can succeed for a key without subkeys.
    if (::RegOpenKeyExA(hParent, name, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS ||
        ::RegOpenKeyExA(hParent, name, 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &hKey) == ERROR_SUCCESS) {
        DWORD count = 0;
        if (::RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr) != ERROR_SUCCESS)
            success = false;
        // With three children the indexes run 2, 1, 0; with none the body is skipped.
        for (DWORD index = count; index-- > 0;) {
            char child[kMaxKeyNameLength + 1];
            DWORD length = sizeof(child);
            // The recursive call stands before the && so that it runs even after an earlier
            // failure.
            if (::RegEnumKeyExA(hKey, index, child, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
                success = DeleteKeyTree(hKey, child) && success;
            else
                success = false;
        }
        ::RegCloseKey(hKey);
    }
    // The key's own handle is closed by now, as a deleted key lingers until its last handle is
    // closed. RegDeleteKeyA refuses a key that still has subkeys, so a child left behind makes
    // this fail as well.
    return ::RegDeleteKeyA(hParent, name) == ERROR_SUCCESS && success;
}

}  // namespace

CQZRegistry::CQZRegistry() = default;

CQZRegistry::~CQZRegistry() = default;

BOOL CQZRegistry::CreateKey(int nRoot, LPCTSTR pszKey)
{
    CKeyHandle key;
    return key.Create(nRoot, pszKey, KEY_READ);
}

BOOL CQZRegistry::DeleteKey(int nRoot, LPCTSTR pszKey)
{
    CString path = GetKeyPath(pszKey);
    // An empty path would open the hive itself, and the recursion would then delete the keys below
    // it.
    if (path.IsEmpty())
        return FALSE;
    return DeleteKeyTree(GetRootHive(nRoot), path);
}

BOOL CQZRegistry::DeleteValue(int nRoot, LPCTSTR pszKey, LPCTSTR pszName)
{
    CKeyHandle key;
    // Where full access is denied, the right to set values is enough for deleting one.
    if (!key.Open(nRoot, pszKey, KEY_ALL_ACCESS) && !key.Open(nRoot, pszKey, KEY_SET_VALUE))
        return FALSE;
    return ::RegDeleteValueA(key.Get(), GetValueName(pszName)) == ERROR_SUCCESS;
}

// Also false for a key that exists but may not be read by this account.
BOOL CQZRegistry::DoesKeyExist(int nRoot, LPCTSTR pszKey)
{
    CKeyHandle key;
    return key.Open(nRoot, pszKey, KEY_READ);
}

// Tries the access by opening the key with it; the handle is closed again on return.
BOOL CQZRegistry::GetAccess(int nRoot, LPCTSTR pszKey, REGSAM access)
{
    CKeyHandle key;
    return key.Open(nRoot, pszKey, access);
}

BOOL CQZRegistry::GetValueType(int nRoot, LPCTSTR pszKey, LPCTSTR pszName, DWORD& dwType)
{
    dwType = REG_NONE;
    CKeyHandle key;
    if (!key.Open(nRoot, pszKey, KEY_READ))
        return FALSE;
    // A missing value still gives TRUE, with REG_NONE as its type, so callers have to look at the
    // type and not just the result.
    if (::RegQueryValueExA(key.Get(), GetValueName(pszName), nullptr, &dwType, nullptr, nullptr) != ERROR_SUCCESS)
        dwType = REG_NONE;
    return TRUE;
}

// A value is read by its status and type: any stored text or number is an
// answer, none stands for "nothing read".
BOOL CQZRegistry::GetValue(int nRoot, LPCTSTR pszKey, LPCTSTR pszName, LPCTSTR pszDefault, CString& strValue,
                           BOOL bExpand)
{
    // Set before anything can fail, so that every FALSE below leaves the default text, also for a
    // stored type without a text form, such as REG_QWORD.
    strValue = pszDefault;
    CKeyHandle key;
    DWORD dwType = REG_NONE;
    std::vector<BYTE> data;
    if (!key.Open(nRoot, pszKey, KEY_READ) || !ReadRawValue(key.Get(), GetValueName(pszName), dwType, data))
        return FALSE;
    switch (dwType) {
    case REG_SZ: strValue = GetStringData(data.data(), data.size()); return TRUE;
    case REG_EXPAND_SZ:
        strValue = GetStringData(data.data(), data.size());
        if (bExpand)
            strValue = ExpandEnvironment(strValue);
        return TRUE;
    case REG_BINARY: strValue = GetBinaryData(data); return TRUE;
    case REG_DWORD: {
        DWORD number = 0;
        // Copies four bytes at most into a zeroed number, so shorter data counts as its low bytes:
        // the two bytes 34 12 (hexadecimal) read as 4660.
        memcpy(&number, data.data(), data.size() < sizeof(number) ? data.size() : sizeof(number));
        strValue.Format("%lu", static_cast<unsigned long>(number));
        return TRUE;
    }
    case REG_MULTI_SZ: strValue = GetMultiStringData(data); return TRUE;
    default: return FALSE;
    }
}

// Takes the text forms that GetValue hands out: decimal for a number, hexadecimal bytes, strings
// joined by bars. The type comes from the caller and replaces that of an existing value.
BOOL CQZRegistry::SetValue(int nRoot, LPCTSTR pszKey, LPCTSTR pszName, LPCTSTR pszValue, DWORD dwType)
{
    CKeyHandle key;
    if (!key.Create(nRoot, pszKey, KEY_WRITE))
        return FALSE;
    std::vector<BYTE> data;
    if (!BuildValueData(dwType, pszValue, data))
        return FALSE;
    return ::RegSetValueExA(key.Get(), GetValueName(pszName), 0, dwType, data.data(),
                            static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

BOOL CQZRegistry::GetKeyNames(int nRoot, LPCTSTR pszKey, CStringList* pNames)
{
    if (pNames == nullptr)
        return FALSE;
    CKeyHandle key;
    // A key that does not open counts as one without subkeys: TRUE, with the list unchanged.
    if (!key.Open(nRoot, pszKey, KEY_READ))
        return TRUE;
    for (DWORD index = 0;; ++index) {
        char name[kMaxKeyNameLength + 1];
        // Set anew in each round, as the call overwrites it with the length of the name it found.
        DWORD length = sizeof(name);
        LONG status = ::RegEnumKeyExA(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (status != ERROR_SUCCESS)
            return FALSE;
        pNames->AddTail(CString(name, static_cast<int>(length)));
    }
}

BOOL CQZRegistry::GetValueNames(int nRoot, LPCTSTR pszKey, CStringList* pNames)
{
    if (pNames == nullptr)
        return FALSE;
    CKeyHandle key;
    if (!key.Open(nRoot, pszKey, KEY_READ))
        return TRUE;
    DWORD maxLength = 0;
    if (::RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxLength,
                           nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // Sized for the longest name at this moment, plus its NUL. A longer one added during the
    // listing makes the call fail and the result FALSE, with the names found so far left in the
    // list.
    std::vector<char> name(maxLength + 1);
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        LONG status = ::RegEnumValueA(key.Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (status != ERROR_SUCCESS)
            return FALSE;
        // GetValueName turns "NoName" into the empty name, so a value really called that is listed
        // as "(Default)" just like the unnamed one.
        CString valueName = GetValueName(CString(name.data(), static_cast<int>(length)));
        pNames->AddTail(valueName.IsEmpty() ? CString(kDefaultValueName) : valueName);
    }
}

CString CQZRegistry::GetRootName(int nRoot)
{
    switch (nRoot) {
    case 0: return "ClassesRoot";
    case 1: return "CurrentConfig";
    case 3: return "LocalMachine";
    case 4: return "Users";
    default: return "CurrentUser";
    }
}

// Reads hexadecimal groups parted by blanks, replacing what the array held. "1F  3g7" gives the
// bytes 1F, 00 and 03: the double blank makes the 0, and the g stops its group so that the 7 is
// ignored. An empty text gives no bytes, but one of blanks alone gives a single 0.
void CQZRegistry::ParseBinaryText(LPCTSTR pszText, CByteArray& bytes)
{
    bytes.RemoveAll();
    CString text = pszText;
    if (text.IsEmpty())
        return;
    text.Trim();
    // Each blank ends a group, so two blanks in a row give a 0 byte; a group
    // keeps the low byte of its hexadecimal number.
    BYTE value = 0;
    bool stopped = false;
    for (int i = 0; i <= text.GetLength(); ++i) {
        // A blank is made up past the end, so that the last group is closed like the others.
        TCHAR ch = i < text.GetLength() ? text[i] : ' ';
        if (ch == ' ') {
            bytes.Add(value);
            value = 0;
            stopped = false;
            continue;
        }
        int digit = isdigit(static_cast<unsigned char>(ch))    ? ch - '0'
                    : isxdigit(static_cast<unsigned char>(ch)) ? (toupper(static_cast<unsigned char>(ch)) - 'A' + 10)
                                                               : -1;
        if (digit < 0)
            stopped = true;
        // The cast drops the higher digits: "123" goes 1, 12, 123 and stays as 23.
        if (!stopped)
            value = static_cast<BYTE>(value * 16 + digit);
    }
}
