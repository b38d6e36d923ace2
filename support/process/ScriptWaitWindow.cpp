#include "support/process/ScriptWaitWindow.h"

#include <utility>

namespace {

// Waits run on the user-interface thread alone, as does the window.
struct HookedWindow
{
    const void* owner = nullptr;
    ScriptWaitWindowHook hook;
};

HookedWindow& Hooked()
{
    static HookedWindow hooked;
    return hooked;
}

}  // namespace

void SetScriptWaitWindow(const void* owner, ScriptWaitWindowHook hook)
{
    Hooked() = HookedWindow{owner, std::move(hook)};
}

void ForgetScriptWaitWindow(const void* owner)
{
    if (Hooked().owner == owner)
        Hooked() = HookedWindow{};
}

PumpedMessage ScriptWaitRule(const MSG& msg)
{
    // A copy: what the window does with the message can unhook it.
    const ScriptWaitWindowHook hook = Hooked().hook;
    if (!hook)
        return DropMouseInput(msg);
    MSG offered = msg;
    switch (hook(offered)) {
    case WaitWindowAnswer::taken: return PumpedMessage::drop;
    case WaitWindowAnswer::dispatch: return PumpedMessage::dispatch;
    case WaitWindowAnswer::notItsOwn: break;
    }
    return DropMouseInput(msg);
}
