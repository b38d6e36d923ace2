// A hook library the GUI driver loads into the program under test: asked by
// a message, it names the cursor that the window's thread has set. Cursor
// handles belong to their process (under Wine even the system's), so only
// the program itself can tell which cursor it shows.
#include "tests/driver/SystemCursors.h"

using namespace qzdrv;

namespace {

struct ResourceSearch
{
    HCURSOR cursor;
    UINT_PTR found;
};

BOOL CALLBACK MatchCursorResource(HMODULE module, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto* search = reinterpret_cast<ResourceSearch*>(param);
    if (!IS_INTRESOURCE(name) || LoadCursorA(module, name) != search->cursor)
        return TRUE;
    search->found = reinterpret_cast<UINT_PTR>(name);
    return FALSE;
}

// Shared cursors load once per process: the program's own LoadCursor gave
// the same handle.
LRESULT NameCursor(HCURSOR cursor)
{
    if (!cursor)
        return CursorAnswer(kNoCursor, 0);
    for (const SystemCursor& system : kSystemCursors)
        if (LoadCursorA(nullptr, system.id) == cursor)
            return CursorAnswer(kSystemCursor, reinterpret_cast<UINT_PTR>(system.id));
    ResourceSearch search = {cursor, 0};
    EnumResourceNamesA(GetModuleHandleA(nullptr), RT_GROUP_CURSOR, MatchCursorResource,
                       reinterpret_cast<LONG_PTR>(&search));
    if (search.found)
        return CursorAnswer(kProgramCursor, search.found);
    return CursorAnswer(kOtherCursor, 0);
}

}  // namespace

// A WH_CALLWNDPROC hook: it runs in the thread that owns the window, where
// GetCursor gives that thread's cursor, and answers before the window sees
// the message.
extern "C" __declspec(dllexport) LRESULT CALLBACK QzCursorProbe(int code, WPARAM wParam, LPARAM lParam)
{
    static const UINT query = RegisterWindowMessageA(kCursorQueryMessage);
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == query)
        ReplyMessage(NameCursor(GetCursor()));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
