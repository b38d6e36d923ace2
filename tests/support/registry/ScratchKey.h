// A key of its own under HKEY_CURRENT_USER\Software per test, removed with
// everything below it afterwards, and raw reads and writes that bypass the
// code under test.
#pragma once

#include <windows.h>

#include <random>
#include <string>
#include <vector>

// Holds a path, not an open handle: the key itself comes into being with the first write below it.
// Copying is ruled out because the first copy destroyed would delete the tree under the other.
class ScratchKey
{
public:
    ScratchKey()
    {
        std::random_device seed;
        // The random number keeps test programs running side by side out of each other's keys.
        m_path = "Software\\QZTest-" + std::to_string(seed());
    }
    // When no key was ever created the call just fails, and nothing needs undoing.
    ~ScratchKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str()); }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    const std::string& Path() const { return m_path; }
    std::string Path(const std::string& below) const { return m_path + "\\" + below; }

    // Like Read and Write, takes a full path below HKEY_CURRENT_USER, so it can also look at keys
    // outside the scratch key.
    static bool Exists(const std::string& key)
    {
        HKEY handle = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(handle);
        return true;
    }

    // False when the value is missing; type and bytes otherwise.
    static bool Read(const std::string& key, const std::string& name, DWORD& type, std::vector<BYTE>& data)
    {
        HKEY handle = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        // Asks for the size first; the buffer is then sized to it and the second call fetches the
        // bytes.
        bool found = ::RegQueryValueExA(handle, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
        data.resize(size);
        found = found && ::RegQueryValueExA(handle, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
        ::RegCloseKey(handle);
        return found;
    }

    // Creates the key if needed and stores the bytes as given, adding no ending zero, so tests can
    // plant incomplete data.
    static void Write(const std::string& key, const std::string& name, DWORD type, const std::vector<BYTE>& data)
    {
        HKEY handle = nullptr;
        ::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr);
        ::RegSetValueExA(handle, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
        ::RegCloseKey(handle);
    }

private:
    std::string m_path;
};
