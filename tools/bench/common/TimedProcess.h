// A whole program's run, timed from CreateProcess to its end, with its peak
// memory read from outside while it runs (the figures of an ended process
// may be gone). Its output is left where it goes.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <string>

struct TimedProcess
{
    double seconds = -1;  // negative when it could not be started
    double peakCommitMiB = 0;
    double peakWorkingSetMiB = 0;
    DWORD code = 1;

    static TimedProcess Run(const std::string& exe, const std::string& arguments = std::string())
    {
        TimedProcess run;
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return run;
        while (WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT)
            run.ReadPeaks(process.hProcess);
        QueryPerformanceCounter(&end);
        run.ReadPeaks(process.hProcess);
        GetExitCodeProcess(process.hProcess, &run.code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        run.seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
        return run;
    }

private:
    void ReadPeaks(HANDLE process)
    {
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
            return;
        const double mib = 1024.0 * 1024.0;
        const double commit = static_cast<double>(counters.PeakPagefileUsage) / mib;
        const double workingSet = static_cast<double>(counters.PeakWorkingSetSize) / mib;
        peakCommitMiB = commit > peakCommitMiB ? commit : peakCommitMiB;
        peakWorkingSetMiB = workingSet > peakWorkingSetMiB ? workingSet : peakWorkingSetMiB;
    }
};
