// Resource ids of the tray icon's menu; the menu is in SysTrayMenu.rc, which
// every program with a tray icon includes in its own resources.
#pragma once

#define IDR_SYSTRAY_MENU 144
#define ID_TRAY_RESTORE 32775
#define ID_TRAY_MINIMIZE 32776
#define ID_TRAY_EXIT 32777
