#include "tests/driver/Program.h"

#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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

namespace {

// What CreateProcess answers when Wine's new process ended in Wine's own
// start-up, before any code of the program ran: the failure the harness
// tries once more (README.md, "Starts tried once more"). None of 8,500
// starts made here failed so on a machine loaded by builds; one in a full
// run did with the suite's processors shared by busy loops. Any other error
// is the program's or the test's, and a second start would not mend it.
const DWORD kStartWineFailed = ERROR_INTERNAL_ERROR;

void TellRetry(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    const char* log = std::getenv("QZ_WINE_RETRY_LOG");
    if (log == nullptr || *log == '\0')
        return;
    // The log is named as the host names it; Wine's drive Z: is the host's root.
    if (FILE* file = std::fopen((std::string(*log == '/' ? "Z:" : "") + log).c_str(), "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

}  // namespace

DWORD CreateTriedOnceMore(const std::string& exe, const std::function<DWORD()>& create)
{
    const DWORD error = create();
    if (error != kStartWineFailed)
        return error;
    TellRetry("qzdrv: " + exe + " could not start (error " + std::to_string(error) +
              ", a start Wine failed before the program's code ran); starting it once more");
    return create();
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
    const DWORD error = CreateTriedOnceMore(exe, [&]() -> DWORD {
        return CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                              workdir.empty() ? nullptr : workdir.c_str(), &startup, &info)
                   ? 0
                   : GetLastError();
    });
    if (error != 0) {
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
