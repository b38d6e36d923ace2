// Start-up time of the engine: from the start of its process to the end of
// the start-up script of a 200-page project (the script's last act leaves a
// file, which this program watches for), beside the whole run of a bare
// Win32 window program under the same system.
#include "tools/projwriter/CProjectWriter.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kPages = 200;
const int kRuns = 7;

// Milliseconds from CreateProcess until the process has ended or, when a
// signal file is given, has created that file; -1 on failure.
double TimeRun(const std::string& exe, const std::string& signalFile)
{
    DeleteFileA(signalFile.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + exe + "\"";
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    DWORD code = 0;
    if (signalFile.empty()) {
        WaitForSingleObject(process.hProcess, 60000);
        QueryPerformanceCounter(&end);
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        while (GetFileAttributesA(signalFile.c_str()) == INVALID_FILE_ATTRIBUTES &&
               WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            Sleep(0);
        QueryPerformanceCounter(&end);
        if (GetFileAttributesA(signalFile.c_str()) == INVALID_FILE_ATTRIBUTES)
            code = 1;
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 60000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (code != 0)
        return -1;
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(const std::string& exe, const std::string& signalFile)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = TimeRun(exe, signalFile);
        if (ms < 0)
            return -1;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string Description()
{
    std::string text = "return { Settings = { Title = \"Bench\" }, StartupScript = \"io.open('started.txt', "
                       "'w'):close()\", Pages = {\n";
    for (int i = 0; i < kPages; ++i)
        text += "  { Name = \"Page" + std::to_string(i) + "\", Events = { [\"On Show\"] = \"x = " + std::to_string(i) +
                "\" } },\n";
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
    const double engineMs = Median(engine, stage + "\\started.txt");
    const double bareMs = Median(argv[2], "");
    if (engineMs < 0 || bareMs < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("engine start to end of start-up script, %d pages: %8.1f ms (median of %d)\n", kPages, engineMs, kRuns);
    std::printf("bare Win32 window program start:              %8.1f ms (median of %d)\n", bareMs, kRuns);
    std::printf("ratio:                                        %8.2f\n", engineMs / bareMs);
    return 0;
}
