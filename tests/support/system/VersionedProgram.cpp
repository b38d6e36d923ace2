// A program with a version resource for the tests of version queries and of
// starting programs: it ends with the exit code of its first argument and,
// given a second, writes the show state it was started with into that file.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const unsigned long code = __argc > 1 ? strtoul(__argv[1], nullptr, 10) : 0;
    if (__argc > 2) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        ::GetStartupInfoA(&startup);
        const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;
        if (FILE* file = std::fopen(__argv[2], "w")) {
            std::fprintf(file, "%d", show);
            std::fclose(file);
        }
    }
    ::ExitProcess(static_cast<UINT>(code));
}
