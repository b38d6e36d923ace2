// Starting a program, optionally waiting for its end while the user
// interface stays alive.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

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
// WaitForProcessPumping does. A quit message ends the wait early and goes
// back on the queue.
void WaitPumping(DWORD milliseconds);
