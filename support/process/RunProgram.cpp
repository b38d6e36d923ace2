/*
 * Starts a program with CreateProcessA and lets the calling thread go on pumping its messages
 * while it waits, for a process or for a span of time. Both waits empty the queue through
 * DispatchWaitingMessages, where a rule decides whether a message is dispatched, dropped or ends
 * the wait. A quit message stops the pumping and is posted again with its code, so that the outer
 * message loop still sees it.
 */
#include "support/process/RunProgram.h"

#include "support/process/ScriptWaitWindow.h"

#include <algorithm>
#include <vector>

namespace {

const int kMaxCommandLine = 32768;

// The modes 0 to 3 are not the system's own numbers: 0 gives SW_SHOWNORMAL although SW_HIDE is 0
// there, and 3 gives SW_HIDE. A value such as 5 passes through as SW_SHOW.
int ShowCommandOf(int showMode)
{
    switch (showMode) {
    case 0: return SW_SHOWNORMAL;
    case 1: return SW_MINIMIZE;
    case 2: return SW_MAXIMIZE;
    case 3: return SW_HIDE;
    default: return showMode;
    }
}

// Takes the waiting messages off the queue, each through the rule; false
// once the quit message came (its code handed out) or the rule ended the
// wait (ended set).
bool DispatchWaitingMessages(WPARAM& quitCode, const PumpingWait& wait, bool& ended)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitCode = msg.wParam;
            return false;
        }
        const PumpedMessage action = wait.rule ? wait.rule(msg) : PumpedMessage::dispatch;
        if (action == PumpedMessage::endWait) {
            ended = true;
            return false;
        }
        if (action == PumpedMessage::drop)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return true;
}

// The form for the wait on a process: its rule never ends the wait, so false can only mean the
// quit message.
bool DispatchWaitingMessages(WPARAM& quitCode)
{
    const PumpingWait wait{DropMouseInput, nullptr};
    bool ended = false;
    return DispatchWaitingMessages(quitCode, wait, ended);
}

}  // namespace

void WaitForProcessPumping(HANDLE process, DWORD* exitCode)
{
    WPARAM quitCode = 0;
    bool quit = false;
    while (!quit) {
        // WAIT_OBJECT_0 + 1 stands for new input; the ended process or a failed wait leaves the
        // loop. The wait wakes for input not yet looked at, so the queue has to be emptied each
        // round.
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT & 0xFF);
        if (woken != WAIT_OBJECT_0 + 1)
            break;
        quit = !DispatchWaitingMessages(quitCode);
    }
    // Once the run is ending nothing more is dispatched; the quit message
    // goes back on the queue with its code after the program ended.
    if (quit) {
        ::WaitForSingleObject(process, INFINITE);
        ::PostQuitMessage(static_cast<int>(quitCode));
    }
    if (exitCode != nullptr && !::GetExitCodeProcess(process, exitCode))
        *exitCode = 0;
}

PumpedMessage DropMouseInput(const MSG& msg)
{
    const bool mouse = msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP;
    return mouse ? PumpedMessage::drop : PumpedMessage::dispatch;
}

void WaitPumping(DWORD milliseconds)
{
    WaitPumpingUntil(milliseconds, PumpingWait{ScriptWaitRule, nullptr});
}

bool WaitPumpingUntil(DWORD milliseconds, const PumpingWait& wait)
{
    const bool limited = milliseconds != INFINITE;
    const ULONGLONG deadline = ::GetTickCount64() + milliseconds;
    for (;;) {
        WPARAM quitCode = 0;
        bool ended = false;
        if (!DispatchWaitingMessages(quitCode, wait, ended)) {
            if (ended)
                return true;
            ::PostQuitMessage(static_cast<int>(quitCode));
            return false;
        }
        if (wait.done && wait.done())
            return true;
        const ULONGLONG now = ::GetTickCount64();
        if (limited && now >= deadline)
            return false;
        // The remainder fits a DWORD, as it is at most the milliseconds asked for. With 120 ms
        // left and a done test the sleep is 50 ms, without one 120 ms.
        DWORD slice = limited ? static_cast<DWORD>(deadline - now) : INFINITE;
        if (wait.done)
            slice = std::min<DWORD>(slice, PumpingWait::kDonePollMs);
        ::MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

DWORD RunProgram(const CString& program, const CString& arguments, const CString& workingFolder, BOOL wait,
                 int showMode, DWORD* exitCode, DWORD* processId)
{
    // Cleared first, so that a start that fails leaves 0 here.
    if (processId != nullptr)
        *processId = 0;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(ShowCommandOf(showMode));

    // The whole command line, however long: a cut one could run something
    // else than asked. One beyond the system's limit starts nothing.
    const CString commandLine = arguments.IsEmpty() ? program : "\"" + program + "\" " + arguments;
    // The length leaves out the closing NUL: 32767 characters still pass, 32768 do not.
    if (commandLine.GetLength() >= kMaxCommandLine)
        return ERROR_FILENAME_EXCED_RANGE;
    // CreateProcessA takes a pointer to writable text, so it gets a copy, closing NUL included.
    std::vector<char> buffer(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                          workingFolder.IsEmpty() ? nullptr : workingFolder.GetString(), &startup, &process))
        return ::GetLastError();
    ::CloseHandle(process.hThread);
    if (processId != nullptr)
        *processId = process.dwProcessId;
    if (wait)
        WaitForProcessPumping(process.hProcess, exitCode);
    ::CloseHandle(process.hProcess);
    return 0;
}
