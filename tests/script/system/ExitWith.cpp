// A program for the tests that start programs: it ends with the exit code
// its first argument gives, after sleeping the milliseconds of its second.
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    unsigned long code = __argc > 1 ? strtoul(__argv[1], nullptr, 10) : 0;
    if (__argc > 2)
        ::Sleep(strtoul(__argv[2], nullptr, 10));
    ::ExitProcess(static_cast<UINT>(code));
}
