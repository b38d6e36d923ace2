/*
 * Registers the common control classes on demand, behind a flag that both functions test first.
 */
#include "platform/afxwin/AfxInitCommonControls.h"

#include <commctrl.h>

namespace {
bool g_bInitialized = false;
}  // namespace

void AfxInitCommonControls()
{
    if (g_bInitialized)
        return;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    // A failed call leaves the flag false, so the next request tries again.
    g_bInitialized = ::InitCommonControlsEx(&controls) != FALSE;
}

void AfxInitCommonControlsFor(LPCSTR className)
{
    if (g_bInitialized)
        return;
    WNDCLASSEXA known{};
    known.cbSize = sizeof(known);
    // A class found in the program's module or the system's needs no registration.
    if (::GetClassInfoExA(::GetModuleHandleA(nullptr), className, &known) ||
        ::GetClassInfoExA(nullptr, className, &known))
        return;
    AfxInitCommonControls();
}
