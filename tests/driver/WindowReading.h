// What a program's windows show, read from another process: its top-level
// windows, their texts and classes, and its message boxes. Shared by the GUI
// driver and tools/openboxes, so it fails no test itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qzdrv {

// The visible top-level windows of process `pid` (every process's when 0),
// with `hiddenToo` also the hidden ones (a tooltip between its tips).
std::vector<HWND> TopLevelWindows(DWORD pid, bool hiddenToo = false);

std::string WindowText(HWND hwnd);
std::string WindowClass(HWND hwnd);

struct MessageBoxInfo
{
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
};

// The caption and text of a message box (no text for another dialog).
MessageBoxInfo ReadMessageBox(HWND box);

// The message boxes that process `pid` shows, in the system's window order:
// its visible dialogs that carry a message box's text control.
std::vector<MessageBoxInfo> OpenMessageBoxes(DWORD pid);

}  // namespace qzdrv
