// A program that ends in error before its first line, as a test program that
// aborts or runs out of stack as it starts does, but without the crash that
// Wine reports: it only adds a line to starts.txt beside itself, so that a
// test can count its starts, and ends with 3.
#include <windows.h>

#include <fstream>
#include <string>

int main()
{
    char module[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    const std::string path(module, length);
    std::ofstream(path.substr(0, path.find_last_of('\\') + 1) + "starts.txt", std::ios::app) << "started\n";
    return 3;
}
