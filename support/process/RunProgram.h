// Starting a program, optionally waiting for its end while the user
// interface stays alive.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

#include <functional>

// Starts the program (quoted, followed by the arguments when there are
// any) in the working folder, or the current one when that is empty. Show
// modes: 0 normal, 1 minimised, 2 maximised, 3 hidden; other values go to
// the system as they are. With wait, returns after the program ended and
// hands out its exit code. 0 on success, else the system's error code.
// The process id is stored as soon as the program runs.
DWORD RunProgram(const CString& program, const CString& arguments, const CString& workingFolder, BOOL wait,
                 int showMode, DWORD* exitCode, DWORD* processId = nullptr);

// Waits for the process, dispatching the messages that arrive meanwhile
// except mouse moves and left-button presses, and hands out its exit code.
void WaitForProcessPumping(HANDLE process, DWORD* exitCode);

// Lets the time pass while dispatching the messages that arrive, as
// WaitForProcessPumping does, but for the window a script's wait keeps in
// use (ScriptWaitRule). A quit message ends the wait early and goes back on
// the queue.
void WaitPumping(DWORD milliseconds);

// What a pumping wait does with a message it takes off the queue.
enum class PumpedMessage { dispatch, drop, endWait };

// A wait that sleeps until a message arrives, hands each one to `rule`
// and ends when `rule` says so, when `done` answers true (asked after every
// wake-up and at least every kDonePollMs), or when the milliseconds have
// passed on a monotonic clock (INFINITE for no limit). A quit message ends
// it too and goes back on the queue. Returns whether `done` or the rule
// ended it (false for the time and the quit message).
struct PumpingWait
{
    enum { kDonePollMs = 50 };
    std::function<PumpedMessage(const MSG&)> rule;
    std::function<bool()> done;
};
bool WaitPumpingUntil(DWORD milliseconds, const PumpingWait& wait);

// The rule of WaitPumping: mouse moves and left-button presses and
// releases are dropped, the rest dispatched.
PumpedMessage DropMouseInput(const MSG& msg);
