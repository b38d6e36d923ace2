// A small program the driver's own tests work: one window that shows, in its
// title, what input it got, sets the cross cursor over its left half and its
// own cursor resource 150 over the right, and has a tooltip over its left
// half.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

// This is the client area, without the frame; the halves meet at x = 150.
const int kWidth = 300;
const int kHeight = 200;

// Adds an entry by reading the title back and setting it anew. Each entry ends in a bar, which
// lets a reader count them.
void Log(HWND hwnd, const std::string& line)
{
    char title[4096] = "";
    GetWindowTextA(hwnd, title, sizeof(title));
    SetWindowTextA(hwnd, (std::string(title) + line + "|").c_str());
}

std::string HeldModifiers()
{
    // GetKeyState is negative while a key is down, as of the input this thread has taken, so it
    // fits the key message being handled.
    std::string held;
    if (GetKeyState(VK_SHIFT) < 0)
        held += "+shift";
    if (GetKeyState(VK_CONTROL) < 0)
        held += "+ctrl";
    if (GetKeyState(VK_MENU) < 0)
        held += "+alt";
    return held;
}

void SetCursorAt(int x)
{
    SetCursor(x < kWidth / 2 ? LoadCursorA(nullptr, IDC_CROSS)
                             : LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(150)));
}

LRESULT CALLBACK SubjectProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // A posted move brings no WM_SETCURSOR with it, so the cursor is set here too.
    case WM_MOUSEMOVE: SetCursorAt(static_cast<short>(LOWORD(lParam))); return 0;
    case WM_SETCURSOR: {
        // WM_SETCURSOR carries no position, so the pointer is asked for it.
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        SetCursorAt(pt.x);
        return TRUE;
    }
    case WM_MOUSEWHEEL: {
        // Wheel messages give the point in screen coordinates, unlike mouse moves.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(hwnd, &pt);
        // The turn is signed: two notches back read -240, where an unsigned word would give 65296.
        Log(hwnd, "wheel " + std::to_string(static_cast<short>(HIWORD(wParam))) + " at " + std::to_string(pt.x) + "," +
                      std::to_string(pt.y));
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Modifiers go into the entry of the key they accompany: Shift and A log only "key
        // 65+shift".
        if (wParam != VK_SHIFT && wParam != VK_CONTROL && wParam != VK_MENU)
            Log(hwnd, "key " + std::to_string(wParam) + HeldModifiers());
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void AddTooltip(HWND hwnd)
{
    HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    TOOLINFOA tool = {};
    // The shorter V1 size is accepted by older common controls too, which refuse a larger
    // structure.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    // The tooltip watches the window's mouse messages itself, so SubjectProc relays nothing.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = hwnd;
    tool.uId = 1;
    tool.rect = {0, 0, kWidth / 2, kHeight};
    tool.lpszText = const_cast<char*>("Left half");
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    InitCommonControls();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = SubjectProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "QzDriverSubject";
    RegisterClassA(&windowClass);
    RECT frame = {0, 0, kWidth, kHeight};
    // Grows the rectangle by the frame and caption, so that the client area comes out at 300 by
    // 200.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd =
        CreateWindowExA(0, "QzDriverSubject", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    AddTooltip(hwnd);
    MSG msg;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
