// A system file checker for the tests: it protects every path that holds
// "protected". Wine protects no file; a DLL override puts this one in the
// place of its own beside the program that asks.
#include <windows.h>

#include <cwchar>

extern "C" __declspec(dllexport) BOOL WINAPI SfcIsFileProtected(HANDLE, LPCWSTR path)
{
    return path != nullptr && std::wcsstr(path, L"protected") != nullptr;
}
