/*
 * Takes a census of another process: GDI and USER objects, handles, memory and threads. Of() asks
 * the system's own counters first and, where one answers 0, counts for itself from the process's
 * memory, the window tree or the system's handle list. The helpers answer 0 when a query they
 * depend on fails, so a 0 can also mean that nothing could be read.
 */
#include "tests/driver/ProcessObjects.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdint>
#include <vector>

namespace qzdrv {

namespace {

typedef NTSTATUS(WINAPI* QueryProcessFn)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
typedef NTSTATUS(WINAPI* QuerySystemFn)(ULONG, PVOID, ULONG, PULONG);

// Null when ntdll has no such export, which callers check before the call.
template <class Fn>
Fn NtFunction(const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), name)));
}

// An entry of the GDI handle table as Wine lays it out on both triples.
struct GdiEntry
{
    // The fields add up to 8 + 4 + 2 + 1 + 1 + 8 = 24 bytes without padding; the table is read as
    // raw bytes, so their order and sizes must stay.
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;  // 0 for a free entry
    uint8_t flags;
    uint64_t user;
};
static_assert(sizeof(GdiEntry) == 24, "the table's entry");
const size_t kGdiEntries = 0x10000;

// Where the process's environment block keeps the table's address.
const size_t kPebGdiTable = sizeof(void*) == 8 ? 0xF8 : 0x94;

size_t GdiTableEntries(HANDLE process)
{
    PROCESS_BASIC_INFORMATION basic = {};
    const auto query = NtFunction<QueryProcessFn>("NtQueryInformationProcess");
    if (query == nullptr || query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0)
        return 0;
    void* table = nullptr;
    // The offset and the pointer read follow this program's own pointer size, so the process must
    // have the same one.
    const auto* slot = reinterpret_cast<const BYTE*>(basic.PebBaseAddress) + kPebGdiTable;
    if (!::ReadProcessMemory(process, slot, &table, sizeof(table), nullptr) || table == nullptr)
        return 0;
    std::vector<GdiEntry> entries(kGdiEntries);
    if (!::ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiEntry), nullptr))
        return 0;
    size_t live = 0;
    for (const GdiEntry& entry : entries)
        live += entry.type != 0 ? 1 : 0;
    return live;
}

struct WindowCount
{
    DWORD pid;
    size_t count;
};

BOOL CALLBACK CountChild(HWND hwnd, LPARAM lParam)
{
    auto* windows = reinterpret_cast<WindowCount*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    windows->count += pid == windows->pid ? 1 : 0;
    return TRUE;
}

// Descends whatever process owns the top-level window, as a window of another process can have
// children of the one counted. EnumChildWindows reaches all descendants, so CountChild need not
// recurse.
BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM lParam)
{
    CountChild(hwnd, lParam);
    ::EnumChildWindows(hwnd, CountChild, lParam);
    return TRUE;
}

size_t Windows(DWORD pid)
{
    WindowCount windows = {pid, 0};
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    // EnumWindows leaves out message-only windows. They are walked here, each one found being the
    // starting point for the next search.
    for (HWND hwnd = ::FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); hwnd != nullptr;
         hwnd = ::FindWindowExA(HWND_MESSAGE, hwnd, nullptr, nullptr))
        CountTopLevel(hwnd, reinterpret_cast<LPARAM>(&windows));
    return windows.count;
}

struct HandleEntry
{
    ULONG pid;
    UCHAR type;
    UCHAR flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};

const ULONG kSystemHandleInformation = 16;
const NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

size_t ListedHandles(DWORD pid)
{
    const auto query = NtFunction<QuerySystemFn>("NtQuerySystemInformation");
    if (query == nullptr)
        return 0;
    std::vector<BYTE> buffer(1 << 16);
    NTSTATUS status;
    // The needed size changes as handles come and go, so the buffer doubles from 64 KiB to 128,
    // 256 and on until the list fits.
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), nullptr)) ==
           kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    const ULONG count = *reinterpret_cast<const ULONG*>(buffer.data());
    // The entries hold pointers and so start at pointer alignment after the count: byte 8 in a
    // 64-bit build, byte 4 in a 32-bit one.
    const auto* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(void*));
    size_t owned = 0;
    for (ULONG i = 0; i < count; ++i)
        owned += entries[i].pid == pid ? 1 : 0;
    return owned;
}

size_t PrivateKiB(HANDLE process)
{
    MEMORY_BASIC_INFORMATION region = {};
    size_t bytes = 0;
    // Each query starts where the last region ended: after one at 0x10000 of 0x3000 bytes comes
    // 0x13000. The walk ends when a query fails past the last address. Reserved space, mapped
    // files and images are left out.
    for (const BYTE* at = nullptr; ::VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize)
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += region.RegionSize;
    return bytes / 1024;
}

size_t Threads(DWORD pid)
{
    // A thread snapshot covers the whole system whatever process id is given, hence the owner
    // check below.
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    THREADENTRY32 thread = {};
    // Thread32First fails unless the size is set beforehand.
    thread.dwSize = sizeof(thread);
    size_t count = 0;
    for (BOOL more = ::Thread32First(snapshot, &thread); more; more = ::Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == pid ? 1 : 0;
    ::CloseHandle(snapshot);
    return count;
}

}  // namespace

ProcessObjects ProcessObjects::Of(HANDLE process)
{
    ProcessObjects objects;
    const DWORD pid = ::GetProcessId(process);
    objects.gdi = ::GetGuiResources(process, GR_GDIOBJECTS);
    if (objects.gdi == 0)
        objects.gdi = GdiTableEntries(process);
    objects.user = ::GetGuiResources(process, GR_USEROBJECTS);
    // This counts windows alone, while the system's figure also includes menus, cursors and other
    // USER objects.
    if (objects.user == 0)
        objects.user = Windows(pid);
    DWORD handles = 0;
    if (::GetProcessHandleCount(process, &handles) && handles != 0)
        objects.handles = handles;
    else
        objects.handles = ListedHandles(pid);
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof(memory);
    if (::GetProcessMemoryInfo(process, &memory, sizeof(memory)))
        objects.residentKiB = memory.WorkingSetSize / 1024;
    objects.privateKiB = PrivateKiB(process);
    objects.threads = Threads(pid);
    return objects;
}

}  // namespace qzdrv
