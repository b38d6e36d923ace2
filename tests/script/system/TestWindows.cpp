// The windows the Window and System libraries act on, in a program of
// their own: a visible titled window, a hidden one, an owned one and an
// untitled one. A WM_CLOSE to any of them ends the program with exit code 7.
// Each counts the WM_FONTCHANGE it gets; WM_APP asks a window its count,
// WM_APP + 1 whether it is topmost as the program itself sees it.
//   qz_test_windows         pumps its messages
//   qz_test_windows hang    answers nothing once its windows exist
#include <windows.h>

#include <cstring>

namespace {

const char kClassName[] = "QZTestWindow";
const UINT kAskFontChanges = WM_APP;
const UINT kAskTopmost = WM_APP + 1;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: ::PostQuitMessage(7); return 0;
    case WM_FONTCHANGE:
        ::SetWindowLongPtrA(window, GWLP_USERDATA, ::GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
        return 0;
    case kAskFontChanges: return ::GetWindowLongPtrA(window, GWLP_USERDATA);
    case kAskTopmost: return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    default: return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND Make(const char* title, DWORD style, HWND owner, int x)
{
    return ::CreateWindowExA(0, kClassName, title, style, x, 60, 240, 160, owner, nullptr, ::GetModuleHandleA(nullptr),
                             nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    ::RegisterClassA(&windowClass);
    const DWORD shown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND visible = Make("QZ Test Visible", shown, nullptr, 40);
    Make("QZ Test Hidden", WS_OVERLAPPEDWINDOW, nullptr, 300);
    Make("QZ Test Owned", shown, visible, 560);
    Make("", shown, nullptr, 820);
    if (__argc > 1 && std::strcmp(__argv[1], "hang") == 0)
        ::Sleep(INFINITE);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
