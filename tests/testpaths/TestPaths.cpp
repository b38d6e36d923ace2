// The source tree is named in a file at the top of the build folder, found by
// walking up from the running program's own folder.
#include "tests/testpaths/TestPaths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Written by cmake/QZ.cmake at the top of every build folder.
const char kRootFile[] = "source-root.txt";

std::string OwnPath()
{
    char path[4096] = {};
#ifdef _WIN32
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return {};
#else
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return {};
#endif
    std::string own(path);
    std::replace(own.begin(), own.end(), '\\', '/');
    return own;
}

std::string FindSourceRoot()
{
    std::string folder = OwnPath();
    for (size_t slash = folder.rfind('/'); slash != std::string::npos && slash > 0; slash = folder.rfind('/')) {
        folder.resize(slash);
        std::ifstream file(folder + "/" + kRootFile);
        std::string root;
        if (std::getline(file, root) && !root.empty())
            return root;
    }
    std::fprintf(stderr, "%s: no %s above the program: it runs from outside its build folder\n", OwnPath().c_str(),
                 kRootFile);
    std::abort();
}

}  // namespace

std::string TestPath(const std::string& relative)
{
    static const std::string root = FindSourceRoot();
    return root + "/" + relative;
}
