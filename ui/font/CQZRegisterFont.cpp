/*
 * Installs a font file for the running session and in the registry's Fonts key, or takes it out of
 * both. Register and Unregister go the same way: Check, the font resource, the registry value,
 * then Finish, which broadcasts the change if asked. The first step that fails ends the call with
 * its own code, and the steps before it stay done. The list behind AddedFiles is shared by the
 * whole process, not kept per object.
 */
#include "ui/font/CQZRegisterFont.h"

#include "support/system/SystemPlatform.h"

#include <windows.h>

#include <ctype.h>
#include <set>
#include <string>

namespace {

const UINT kBroadcastTimeoutMs = 1000;

// The key of the running family; the 95 family keeps its fonts elsewhere.
const char* FontsKey()
{
    // NT is the default and stands if the call leaves the variable alone.
    DWORD platformId = VER_PLATFORM_WIN32_NT;
    GetSystemPlatformId(platformId);
    return platformId == VER_PLATFORM_WIN32_WINDOWS ? "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts"
                                                    : "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
}

// The Fonts key for writing, made when missing; null when refused.
HKEY OpenFontsKey()
{
    HKEY key = nullptr;
    // Opens the key if it exists. Writing under HKEY_LOCAL_MACHINE normally needs administrator
    // rights, so a refusal is an ordinary outcome here.
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, FontsKey(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The files this process added and has not removed, once per addition, by
// full path in upper case (the file system ignores case).
std::multiset<std::string>& AddedFiles()
{
    static std::multiset<std::string> files;
    return files;
}

std::string FileKey(LPCTSTR pszFile)
{
    char full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameA(pszFile, MAX_PATH, full, nullptr);
    // A length of 0 is a failure and one of MAX_PATH or more means the buffer was too small; both
    // fall back to the name as given. A relative name is resolved against the current directory,
    // so it matches its earlier entry only while that directory is the same.
    std::string key = length > 0 && length < MAX_PATH ? full : pszFile;
    for (char& c : key)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

BOOL CQZRegisterFont::AddResource(LPCTSTR pszFile)
{
    // The call returns the number of fonts added, so 0 is failure.
    if (::AddFontResourceA(pszFile) == 0)
        return FALSE;
    AddedFiles().insert(FileKey(pszFile));
    return TRUE;
}

BOOL CQZRegisterFont::RemoveResource(LPCTSTR pszFile)
{
    const BOOL removed = ::RemoveFontResourceA(pszFile);
    const auto added = AddedFiles().find(FileKey(pszFile));
    const bool wasAdded = added != AddedFiles().end();
    // Erasing by iterator drops one entry; erasing by value would drop every addition of the same
    // file.
    if (wasAdded)
        AddedFiles().erase(added);
    // A file this process added counts as removed even when the system call reports failure.
    return removed || wasAdded;
}

int CQZRegisterFont::Check() const
{
    // The file is tested before the name, so noFile wins when both are wrong.
    if (::GetFileAttributesA(m_fontFile) == INVALID_FILE_ATTRIBUTES)
        return noFile;
    return m_fontName.IsEmpty() ? noName : done;
}

int CQZRegisterFont::Finish(BOOL registryDone) const
{
    if (!registryDone)
        return registryRefused;
    if (m_broadcast)
        BroadcastFontChange();
    return done;
}

int CQZRegisterFont::Register()
{
    const int checked = Check();
    if (checked != done)
        return checked;
    if (!AddResource(m_fontFile))
        return resourceRefused;
    HKEY key = OpenFontsKey();
    if (key == nullptr)
        return registryRefused;
    // The size of a REG_SZ value includes the terminating null, hence the + 1.
    const LONG written =
        ::RegSetValueExA(key, m_fontName, 0, REG_SZ, reinterpret_cast<const BYTE*>(m_fontFile.GetString()),
                         static_cast<DWORD>(m_fontFile.GetLength() + 1));
    ::RegCloseKey(key);
    return Finish(written == ERROR_SUCCESS);
}

int CQZRegisterFont::Unregister()
{
    const int checked = Check();
    if (checked != done)
        return checked;
    if (!RemoveResource(m_fontFile))
        return resourceRefused;
    HKEY key = OpenFontsKey();
    if (key == nullptr)
        return registryRefused;
    // A value that does not exist also ends as registryRefused, with the font resource already
    // removed.
    const LONG deleted = ::RegDeleteValueA(key, m_fontName);
    ::RegCloseKey(key);
    return Finish(deleted == ERROR_SUCCESS);
}

// The timeout applies to each top-level window in turn, so the whole broadcast can take longer
// than a second; windows that hang are skipped.
void CQZRegisterFont::BroadcastFontChange()
{
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kBroadcastTimeoutMs,
                          nullptr);
}
