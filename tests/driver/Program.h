// A program under test: started with arguments and a working folder, waited
// for with a timeout, and never left running when a test ends.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qzdrv {

class Program
{
public:
    // Starts `exe` (a Windows path) with `args`; an empty `workdir` keeps
    // the test's own. Fails the current test and returns a program that is
    // not running when the process cannot be created.
    static Program Start(const std::string& exe, const std::vector<std::string>& args = {},
                         const std::string& workdir = {});

    Program() = default;
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();  // kills the process if it still runs

    bool IsRunning() const;
    DWORD Pid() const { return m_pid; }
    HANDLE Handle() const { return m_process; }

    // The exit code, or -1 after a timeout: then the test fails with what
    // the program had on screen, and the program is killed.
    long WaitForExit(DWORD timeoutMs);
    void Kill();

private:
    void Release();

    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
};

// Runs `create` (which answers 0, or the error of a start that failed) and
// runs it once more when Wine failed the start before the program's code
// ran, as the Wine harness does its own starts; the last answer. The retry
// is told on the error stream and added to $QZ_WINE_RETRY_LOG when set.
DWORD CreateTriedOnceMore(const std::string& exe, const std::function<DWORD()>& create);

// Quotes one argument the way the C run-time splits command lines.
std::string QuoteArgument(const std::string& arg);

}  // namespace qzdrv
