// The test side of the fake Flash, browser, PDF reader and QuickTime
// controls: loads the server, registers its four classes for this process (CoRegisterClassObject, so
// nothing reaches the registry) and reads its log.
#pragma once

#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

// Loads a COM server DLL into the test process and registers its class objects, so that creating
// one of those classes here reaches the fakes. Tests drive the server with text commands and read
// back what it logged. The constructor does all the setup, so check Loaded() before any other
// call; when the DLL can't be loaded, the function pointers stay null. COM must be initialised
// before construction and stay so until the destructor has revoked the registrations.
class FakeControls
{
public:
    explicit FakeControls(const char* pszDll)
    {
        m_module = ::LoadLibraryA(pszDll);
        if (m_module == nullptr)
            return;
        // The step through void* avoids compiler warnings about casting between unrelated function
        // pointer types.
        m_command =
            reinterpret_cast<CommandFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "FakeControlCommand")));
        m_takeLog =
            reinterpret_cast<TakeLogFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "FakeControlTakeLog")));
        m_count = reinterpret_cast<CountFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "FakeControlCount")));
        auto getClass = reinterpret_cast<GetClassObjectFn>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "DllGetClassObject")));
        const CLSID* const kClasses[kClassCount] = {&kFlash, &kBrowser, &kPDF, &kQuickTime};
        // A class whose factory can't be had is skipped and keeps its zero cookie.
        for (size_t i = 0; i < kClassCount; ++i) {
            IUnknown* factory = nullptr;
            if (getClass != nullptr &&
                SUCCEEDED(getClass(*kClasses[i], IID_IUnknown, reinterpret_cast<void**>(&factory))))
                ::CoRegisterClassObject(*kClasses[i], factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookies[i]);
        }
        Command("forget");
        // Taking the log empties it, so lines left by an earlier instance don't reach this test.
        Log();
    }
    FakeControls(const FakeControls&) = delete;
    FakeControls& operator=(const FakeControls&) = delete;
    ~FakeControls()
    {
        // A zero cookie marks a class that was not registered, so there is nothing to revoke.
        for (DWORD cookie : m_cookies) {
            if (cookie != 0)
                ::CoRevokeClassObject(cookie);
        }
    }

    bool Loaded() const { return m_command != nullptr && m_takeLog != nullptr && m_cookies[0] != 0; }
    void Command(const std::string& text) const { m_command(text.c_str()); }
    // The lines logged since the last call.
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::istringstream in(m_takeLog());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The logged lines that start with the prefix.
    std::vector<std::string> Log(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        // Log() takes everything pending, so lines without the prefix are dropped and a later call
        // can't find them.
        for (const std::string& line : Log()) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                lines.push_back(line);
        }
        return lines;
    }
    int Alive() const { return m_count(); }

    static const CLSID kFlash;
    static const CLSID kBrowser;
    static const CLSID kPDF;
    static const CLSID kQuickTime;

private:
    // Sizes both the class list and the cookies, which share an index; a new class needs a higher
    // count and an entry in kClasses.
    static const size_t kClassCount = 4;
    typedef void (*CommandFn)(const char*);
    typedef const char* (*TakeLogFn)();
    typedef int (*CountFn)();
    typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

    HMODULE m_module = nullptr;
    CommandFn m_command = nullptr;
    TakeLogFn m_takeLog = nullptr;
    CountFn m_count = nullptr;
    DWORD m_cookies[kClassCount] = {};
};

inline const CLSID FakeControls::kFlash = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline const CLSID FakeControls::kBrowser = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
inline const CLSID FakeControls::kPDF = {0xCA8A9780, 0x280D, 0x11CF, {0xA2, 0x4D, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline const CLSID FakeControls::kQuickTime = {
    0x24BA3CAF, 0x4BE8, 0x4AEC, {0xA7, 0xC8, 0x6F, 0x47, 0xD5, 0x68, 0x46, 0x02}};
