// Resource ids of the debug window; its template is in DebugWindow.rc, which
// every program that shows the window includes in its own resources.
#pragma once

#define IDD_DEBUG_WINDOW 143
#define IDC_DEBUG_OUTPUT 1001
