// The one window that a script's wait keeps in use. While a script waits
// (WaitPumping) clicks are lost, so that nothing on the page or its dialogs
// acts in the middle of the script; the status window is the exception, as
// its Cancel button exists to be pressed while a script waits. Its owner
// hooks it in here: the wait then lets the window's own input through and
// offers the window its messages first, as the run's own message loop does.
#pragma once

#include "support/process/RunProgram.h"

#include <windows.h>

#include <functional>

// What the hooked window makes of a message the wait took off the queue:
// not meant for it (the wait's own rule applies), taken by it, or meant for
// it and to be dispatched.
enum class WaitWindowAnswer { notItsOwn, taken, dispatch };

using ScriptWaitWindowHook = std::function<WaitWindowAnswer(MSG&)>;

// Hooks in the window of `owner`, in place of any other.
void SetScriptWaitWindow(const void* owner, ScriptWaitWindowHook hook);
// Unhooks the window of `owner`, when it is the one hooked in.
void ForgetScriptWaitWindow(const void* owner);

// The rule of a script's wait: the hooked window's messages go to it, and
// the rest follow DropMouseInput.
PumpedMessage ScriptWaitRule(const MSG& msg);
