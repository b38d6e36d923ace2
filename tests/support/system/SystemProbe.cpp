// Runs one system query in a process of its own, for the tests that must
// start a program under other system settings (DLL overrides, the version
// Wine reports). Writes its answer to standard output:
//   qz_system_probe osname
//   qz_system_probe install <source> <destination> <mode>
//   qz_system_probe restore
#include "support/system/CQZInstallFile.h"
#include "support/system/CQZOSVersionInfo.h"
#include "support/system/CQZSystemRestore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "osname") == 0) {
        CQZOSVersionInfo version;
        std::printf("%s|%d\n", static_cast<LPCTSTR>(version.m_name), version.m_bWindowsVista ? 1 : 0);
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "install") == 0) {
        CQZInstallFile install;
        install.SetInstallParameters(argv[2], argv[3], std::atoi(argv[4]), FALSE, FALSE);
        std::printf("%d\n", install.Install());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "restore") == 0) {
        CQZSystemRestore restore;
        std::printf("%d|%d|%lu\n", restore.IsAvailable() ? 1 : 0, restore.SetRestorePoint(0, 0, 0, "test") ? 1 : 0,
                    static_cast<unsigned long>(restore.RemoveRestorePoint(1)));
        return 0;
    }
    return 2;
}
