// A program a benchmark drives from outside: started with its arguments,
// its frame waited for by its title, asked to close at the end and ended
// when it does not within 20 s.
#pragma once

#include "tools/bench/common/WaitForFrame.h"

#include <windows.h>

#include <cstdio>
#include <string>

class DrivenProgram
{
public:
    DrivenProgram() = default;
    DrivenProgram(const DrivenProgram&) = delete;
    DrivenProgram& operator=(const DrivenProgram&) = delete;

    // FALSE, with the reason on stderr, when it did not start or showed no
    // frame; folder empty: the benchmark's own.
    bool Start(const std::string& exe, const std::string& arguments, const std::string& folder, const char* title)
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
        if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            folder.empty() ? nullptr : folder.c_str(), &startup, &m_process)) {
            std::fprintf(stderr, "cannot start %s\n", exe.c_str());
            return false;
        }
        m_frame = WaitForFrame(m_process.dwProcessId, title);
        if (m_frame == nullptr)
            std::fprintf(stderr, "%s showed no window \"%s\"\n", exe.c_str(), title);
        return m_frame != nullptr;
    }

    ~DrivenProgram()
    {
        if (m_process.hProcess == nullptr)
            return;
        if (m_frame != nullptr)
            PostMessageA(m_frame, WM_CLOSE, 0, 0);
        // Ended, not just asked to end, before its stage is removed.
        if (WaitForSingleObject(m_process.hProcess, 20000) != WAIT_OBJECT_0) {
            TerminateProcess(m_process.hProcess, 1);
            WaitForSingleObject(m_process.hProcess, 5000);
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }

    HANDLE Process() const { return m_process.hProcess; }
    DWORD Id() const { return m_process.dwProcessId; }
    HWND Frame() const { return m_frame; }

private:
    PROCESS_INFORMATION m_process = {};
    HWND m_frame = nullptr;
};
