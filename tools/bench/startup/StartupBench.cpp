// Start-up and exit of the engine: the whole run of a 200-page project whose
// first page's "On Show" ends the program, beside the whole run of a bare
// Win32 window program under the same system, taking turns. Prints the wall
// times and the peak memory (the largest working set seen) of each, with
// their ratios.
#include "tools/bench/common/BenchPairs.h"
#include "tools/projwriter/CProjectWriter.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

const int kPages = 200;
const int kRuns = 9;

struct Run
{
    double seconds = -1;
    double peakMiB = 0;
};

double PeakMiB(HANDLE process, double seen)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return seen;
    const double peak = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    return peak > seen ? peak : seen;
}

// The process from CreateProcess to its end, its peak memory read while it
// runs (the figures of an ended process may be gone).
Run TimeRun(const std::string& exe)
{
    Run run;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + exe + "\"";
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return run;
    while (WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT)
        run.peakMiB = PeakMiB(process.hProcess, run.peakMiB);
    QueryPerformanceCounter(&end);
    run.peakMiB = PeakMiB(process.hProcess, run.peakMiB);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (code == 0)
        run.seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    return run;
}

std::string Description()
{
    std::string text = "return { Settings = { Title = \"Bench\" }, Pages = {\n";
    for (int i = 0; i < kPages; ++i)
        text += "  { Name = \"Page" + std::to_string(i) + "\", Events = { [\"On Show\"] = \"" +
                (i == 0 ? std::string("Application.Exit()") : "x = " + std::to_string(i)) + "\" } },\n";
    return text + "} }";
}

std::string FolderOf(const char* path)
{
    const std::string text = path;
    return text.substr(0, text.find_last_of("\\/"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s runtime.exe bare_window.exe\n", argv[0]);
        return 2;
    }
    // The engine published as Bench.exe beside Quorvela\Bench.cdd.
    const std::string stage = FolderOf(argv[0]) + "\\startup-stage";
    CreateDirectoryA(stage.c_str(), nullptr);
    CreateDirectoryA((stage + "\\Quorvela").c_str(), nullptr);
    const std::string engine = stage + "\\Bench.exe";
    CString error;
    if (!CopyFileA(argv[1], engine.c_str(), FALSE) ||
        !CProjectWriter::WriteFromText(Description().c_str(), "bench.lua", stage.c_str(),
                                       (stage + "\\Quorvela\\Bench.cdd").c_str(), error)) {
        std::fprintf(stderr, "cannot stage the engine: %s\n", error.GetString());
        return 1;
    }
    BenchPairs wall, memory;
    for (int i = 0; i < kRuns; ++i) {
        const Run ours = TimeRun(engine);
        const Run bare = TimeRun(argv[2]);
        wall.Add(ours.seconds, bare.seconds);
        memory.Add(ours.seconds > 0 ? ours.peakMiB : -1, bare.peakMiB);
    }
    std::printf("%d pages, start to the first page's \"On Show\" and exit, %d runs\n", kPages, kRuns);
    wall.Print("wall time", "bare window");
    memory.Print("peak working set", "bare window", "MiB");
    std::printf("goal: both ratios at most 1.50\n");
    return wall.Failed() || memory.Failed() ? 1 : 0;
}
