#include "tests/driver/Program.h"

#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

namespace qzdrv {

std::string QuoteArgument(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, then the quote escaped.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

Program Program::Start(const std::string& exe, const std::vector<std::string>& args, const std::string& workdir)
{
    std::string commandLine = QuoteArgument(exe);
    for (const std::string& arg : args)
        commandLine += " " + QuoteArgument(arg);

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    Program program;
    // Started once: a start that fails is the test's failure, with its
    // error. (The harness starts a test program a second time only when Wine
    // ended it with 1 before its code ran; no start made here is tried
    // again.) Wine failed none of 8,500 starts of a small program (windowed
    // or not) made so, on a machine loaded by builds and other test sessions.
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        workdir.empty() ? nullptr : workdir.c_str(), &startup, &info)) {
        const DWORD error = GetLastError();
        ADD_FAILURE() << "cannot start " << exe << " (error " << error << ")";
        return program;
    }
    CloseHandle(info.hThread);
    program.m_process = info.hProcess;
    program.m_pid = info.dwProcessId;
    WaitForInputIdle(info.hProcess, 10000);
    return program;
}

Program::Program(Program&& other) noexcept : m_process(other.m_process), m_pid(other.m_pid)
{
    other.m_process = nullptr;
    other.m_pid = 0;
}

Program& Program::operator=(Program&& other) noexcept
{
    if (this != &other) {
        Release();
        m_process = other.m_process;
        m_pid = other.m_pid;
        other.m_process = nullptr;
        other.m_pid = 0;
    }
    return *this;
}

Program::~Program()
{
    Release();
}

void Program::Release()
{
    if (!m_process)
        return;
    if (IsRunning())
        Kill();
    CloseHandle(m_process);
    m_process = nullptr;
}

bool Program::IsRunning() const
{
    return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

long Program::WaitForExit(DWORD timeoutMs)
{
    if (!m_process)
        return -1;
    if (WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "program did not exit within " << timeoutMs << " ms; on screen:\n" << DescribeScreen(m_pid);
        Kill();
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    return static_cast<long>(code);
}

void Program::Kill()
{
    if (!m_process)
        return;
    TerminateProcess(m_process, 0xDEAD);
    WaitForSingleObject(m_process, 5000);
}

}  // namespace qzdrv
