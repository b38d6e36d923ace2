/*
 * Asks Windows for a drive's free and total bytes. Free space goes through the 64-bit call when
 * kernel32 exports it and falls back to cluster counts otherwise; total size is worked out from
 * cluster counts.
 */
#include "support/files/DriveSpace.h"

#include <windows.h>

namespace {

typedef BOOL(WINAPI* GetDiskFreeSpaceExProc)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

struct ClusterCounts
{
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD totalClusters = 0;
};

bool ReadClusterCounts(LPCTSTR rootPath, ClusterCounts& counts)
{
    return ::GetDiskFreeSpaceA(rootPath, &counts.sectorsPerCluster, &counts.bytesPerSector, &counts.freeClusters,
                               &counts.totalClusters) != FALSE;
}

ULONGLONG ClusterBytes(const ClusterCounts& counts, DWORD clusters)
{
    // The first factor is widened so the product forms in 64 bits: 8 sectors of 512 bytes times
    // 2,000,000 clusters is 8,192,000,000, more than a DWORD holds.
    return ULONGLONG(counts.sectorsPerCluster) * counts.bytesPerSector * clusters;
}

int Fail(ULONGLONG& bytes)
{
    bytes = 0;
    return 1;
}

}  // namespace

int GetDriveFreeSpace(LPCTSTR rootPath, ULONGLONG& bytes)
{
    HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    // Looked up at run time, so the program still loads where the export is absent.
    const GetDiskFreeSpaceExProc getFreeSpaceEx =
        kernel != nullptr ? reinterpret_cast<GetDiskFreeSpaceExProc>(
                                reinterpret_cast<void*>(::GetProcAddress(kernel, "GetDiskFreeSpaceExA")))
                          : nullptr;
    if (getFreeSpaceEx != nullptr) {
        ULARGE_INTEGER available, total, totalFree;
        // A failure here is final; the cluster counts are not tried.
        if (!getFreeSpaceEx(rootPath, &available, &total, &totalFree))
            return Fail(bytes);
        bytes = totalFree.QuadPart;
        return 0;
    }
    ClusterCounts counts;
    if (!ReadClusterCounts(rootPath, counts))
        return Fail(bytes);
    bytes = ClusterBytes(counts, counts.freeClusters);
    return 0;
}

int GetDriveTotalSize(LPCTSTR rootPath, ULONGLONG& bytes)
{
    ClusterCounts counts;
    if (!ReadClusterCounts(rootPath, counts))
        return Fail(bytes);
    bytes = ClusterBytes(counts, counts.totalClusters);
    return 0;
}
