// A COM server for the registration tests; its entry points answer by the
// DLL's own file name, so copies under other names play the other servers:
//   ok*.dll       S_OK: registering writes the key
//                 HKCU\Software\QuorvelaTests\ComServer\<file name>,
//                 unregistering deletes it
//   typelib*.dll  0x80040200, the type library part failed
//   class*.dll    0x80040201, the class part failed
//   memory*.dll   E_OUTOFMEMORY
//   other names   E_FAIL
#include <windows.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

HMODULE g_module = nullptr;
const char kKeys[] = "Software\\QuorvelaTests\\ComServer\\";

std::string OwnFileName()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(g_module, path, MAX_PATH);
    const char* name = std::strrchr(path, '\\');
    std::string file = name != nullptr ? name + 1 : path;
    for (char& c : file)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return file;
}

bool Starts(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

HRESULT Answer(bool registering)
{
    const std::string name = OwnFileName();
    if (Starts(name, "typelib"))
        return static_cast<HRESULT>(0x80040200L);
    if (Starts(name, "class"))
        return static_cast<HRESULT>(0x80040201L);
    if (Starts(name, "memory"))
        return E_OUTOFMEMORY;
    if (!Starts(name, "ok"))
        return E_FAIL;
    const std::string key = kKeys + name;
    if (!registering)
        return ::RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str()) == ERROR_SUCCESS ? S_OK : E_FAIL;
    HKEY created = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) !=
        ERROR_SUCCESS)
        return E_FAIL;
    ::RegCloseKey(created);
    return S_OK;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer()
{
    return Answer(true);
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    return Answer(false);
}
