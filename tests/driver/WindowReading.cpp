#include "tests/driver/WindowReading.h"

namespace qzdrv {

namespace {

// A message box's text is its static control with this id.
const int kMessageTextId = 0xFFFF;
const char kDialogClass[] = "#32770";

// Enumeration callbacks are named functions: on i686 they must be stdcall,
// which a lambda cannot be.
struct WindowSearch
{
    DWORD pid;
    std::vector<HWND> found;
    bool hiddenToo;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if ((search->hiddenToo || IsWindowVisible(hwnd)) && (search->pid == 0 || owner == search->pid))
        search->found.push_back(hwnd);
    return TRUE;
}

}  // namespace

std::string WindowText(HWND hwnd)
{
    char buffer[4096] = "";
    // WM_GETTEXT rather than GetWindowText: the latter does not read the
    // text of another process's controls.
    SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    return buffer;
}

std::string WindowClass(HWND hwnd)
{
    char buffer[256] = "";
    GetClassNameA(hwnd, buffer, sizeof(buffer));
    return buffer;
}

std::vector<HWND> TopLevelWindows(DWORD pid, bool hiddenToo)
{
    WindowSearch search = {pid, {}, hiddenToo};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

MessageBoxInfo ReadMessageBox(HWND box)
{
    MessageBoxInfo info;
    info.hwnd = box;
    info.caption = WindowText(box);
    HWND text = GetDlgItem(box, kMessageTextId);
    info.text = text ? WindowText(text) : std::string();
    return info;
}

std::vector<MessageBoxInfo> OpenMessageBoxes(DWORD pid)
{
    std::vector<MessageBoxInfo> boxes;
    for (HWND hwnd : TopLevelWindows(pid)) {
        if (WindowClass(hwnd) == kDialogClass && GetDlgItem(hwnd, kMessageTextId))
            boxes.push_back(ReadMessageBox(hwnd));
    }
    return boxes;
}

}  // namespace qzdrv
