/*
 * Finds the registered control's file through the class registry and takes the major number from
 * its version resource. Once the key has been opened, failures give 0, so -1 is kept for a key
 * that cannot be opened.
 */
#include "support/flash/FlashPlayerVersion.h"

#include <windows.h>

#include <vector>

namespace {

const char kPlayerServerKey[] = "CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}\\InprocServer32";

// The control's file from the key's unnamed value, environment references
// expanded; empty when the value is missing, not text or too long.
std::vector<char> PlayerFile(HKEY key)
{
    char value[MAX_PATH] = {};
    DWORD type = 0;
    // One byte is held back so the zero fill still ends the text, as a registry string may be
    // stored without its terminator.
    DWORD size = sizeof(value) - 1;
    if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    std::vector<char> path(MAX_PATH);
    const DWORD length = ExpandEnvironmentStringsA(value, path.data(), MAX_PATH);
    // When the buffer is too small the call returns the size it needs, which is above MAX_PATH.
    if (length == 0 || length > MAX_PATH)
        return {};
    return path;
}

}  // namespace

int GetFlashPlayerVersion()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kPlayerServerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return -1;
    const std::vector<char> path = PlayerFile(key);
    RegCloseKey(key);
    if (path.empty())
        return 0;

    DWORD ignored = 0;
    const DWORD infoSize = GetFileVersionInfoSizeA(path.data(), &ignored);
    if (infoSize == 0)
        return 0;
    // VerQueryValueA returns a pointer into this block, so it must outlive the use of fixed.
    std::vector<BYTE> info(infoSize);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!GetFileVersionInfoA(path.data(), 0, infoSize, info.data()) ||
        !VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return 0;
    // The high word holds the major number: 0x000A0001 gives 10.
    return HIWORD(fixed->dwFileVersionMS);
}
