// The fake controls in an engine a test starts: their server registered
// under a control's class id while the test runs, and what the driver asks
// of a fake from another process.
#pragma once

#include "tests/driver/GuiDriver.h"

#include <windows.h>

#include <cstring>
#include <string>

// The server under the class id in the machine's classes while the object
// lives, so that every process makes the fake for that id. Wine reads
// classes from the machine's key only, not the user's; the system has none
// of these controls to shadow.
class FakeControlRegistration
{
public:
    // classId: "{XXXXXXXX-...}"; server: the fake controls' DLL.
    FakeControlRegistration(const char* classId, const char* server)
        : m_key(std::string("Software\\Classes\\CLSID\\") + classId)
    {
        HKEY key = nullptr;
        const std::string path = m_key + "\\InprocServer32";
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return;
        SetText(key, nullptr, server);
        SetText(key, "ThreadingModel", "Apartment");
        ::RegCloseKey(key);
    }
    FakeControlRegistration(const FakeControlRegistration&) = delete;
    FakeControlRegistration& operator=(const FakeControlRegistration&) = delete;
    ~FakeControlRegistration() { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key.c_str()); }

private:
    static void SetText(HKEY key, const char* name, const char* text)
    {
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         static_cast<DWORD>(std::strlen(text) + 1));
    }

    std::string m_key;
};

// A command of the fake controls (see FakeControls.cpp) sent to a fake's
// window: "raise|..." makes that control raise an event, any other command
// runs in the fakes' process.
inline void SendFakeCommand(HWND control, const std::string& command)
{
    COPYDATASTRUCT data{0, static_cast<DWORD>(command.size()), const_cast<char*>(command.data())};
    ::SendMessageA(control, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

// The child window with the text (a fake's title) once it shows; null
// when none does in time.
inline HWND WaitForChild(HWND parent, const char* text)
{
    HWND found = nullptr;
    qzdrv::WaitUntil([&] { return (found = qzdrv::FindChild(parent, nullptr, text)) != nullptr; });
    return found;
}
