// The program RunProgram starts in the tests: writes the show state it was
// given and its whole command line into the file named by its first
// argument and exits with the number of its second.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 99;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    ::GetStartupInfoA(&startup);
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr)
        return 98;
    std::fprintf(out, "%d\n%s", (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1,
                 ::GetCommandLineA());
    std::fclose(out);
    return std::atoi(argv[2]);
}
