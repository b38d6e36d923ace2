#include "tests/driver/GuiDriver.h"

#include "tests/driver/MessagePump.h"
#include "tests/driver/SystemCursors.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace qzdrv {

namespace {

const DWORD kPollMs = 20;
const DWORD kKeyShareMs = 1000;

template <typename Predicate>
bool PollUntil(DWORD timeoutMs, Predicate done)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(kPollMs);
    }
}

struct ChildSearch
{
    const char* className;
    const char* text;
    HWND found;
};

std::string WithoutMnemonics(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '&')
            out += c;
    return out;
}

bool Matches(const char* wanted, const std::string& actual)
{
    return !wanted || WithoutMnemonics(wanted) == WithoutMnemonics(actual);
}

// The deepest visible, enabled child of `hwnd` under the client point.
HWND TargetAt(HWND hwnd, POINT& pt)
{
    for (;;) {
        HWND child = ChildWindowFromPointEx(hwnd, pt, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
        if (!child || child == hwnd)
            return hwnd;
        MapWindowPoints(hwnd, child, &pt, 1);
        hwnd = child;
    }
}

void PostMouse(HWND hwnd, int x, int y, UINT message, WPARAM keys)
{
    POINT pt = {x, y};
    HWND target = TargetAt(hwnd, pt);
    PostMessageA(target, message, keys, MAKELPARAM(pt.x, pt.y));
}

HWND FocusOf(HWND hwnd)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    if (GetGUIThreadInfo(thread, &info) && info.hwndFocus)
        return info.hwndFocus;
    return hwnd;
}

Bitmap CaptureScreenRect(const RECT& r)
{
    Bitmap picture(r.right - r.left, r.bottom - r.top);
    if (picture.Empty())
        return picture;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, picture.Width(), picture.Height(), screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    memcpy(picture.Data(), bits, size_t(picture.Width()) * picture.Height() * 4);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

// The rectangle once the display server has drawn what it was given. A
// window's pixels reach the server on the connection of the program (and
// the thread) that drew them, the question for the screen goes on this
// one, and a loaded server may answer it before it has drawn what another
// connection handed it earlier: a freshly shown window then reads as its
// blank ground. Each answer comes after a pass in which the server took
// what every connection had sent, so two pictures in a row that agree show
// what it was given. One that keeps moving (a playing movie, a caret) is
// taken as the last try shows it, as a single picture was before.
Bitmap CaptureSettledRect(const RECT& r)
{
    const int kTries = 8;
    const DWORD kApartMs = 30;
    Bitmap last = CaptureScreenRect(r);
    for (int tried = 0; tried < kTries; ++tried) {
        Sleep(kApartMs);
        Bitmap next = CaptureScreenRect(r);
        const bool agree = next.CountDifferences(last, 0) == 0;
        last = std::move(next);
        if (agree)
            break;
    }
    return last;
}

// Whether process `pid` has ended, and its exit code if so. A process ends
// for good only while a handle keeps its number (a started Program holds
// one), so an ended process's number is not taken by another.
bool HasEnded(DWORD pid, DWORD& exitCode)
{
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr)
        return false;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    return ended;
}

}  // namespace

HWND WaitForWindow(DWORD pid, const char* className, const char* title, DWORD timeoutMs)
{
    HWND found = nullptr;
    DWORD exitCode = 0;
    // A program that ended shows nothing more: waiting out the limit would
    // only hide that it ended, and how.
    PollUntil(timeoutMs, [&] {
        for (HWND hwnd : TopLevelWindows(pid)) {
            if (Matches(className, WindowClass(hwnd)) && Matches(title, WindowText(hwnd))) {
                found = hwnd;
                return true;
            }
        }
        return HasEnded(pid, exitCode);
    });
    if (!found)
        ADD_FAILURE() << "no window (class " << (className ? className : "any") << ", title " << (title ? title : "any")
                      << ") within " << timeoutMs << " ms; on screen:\n"
                      << DescribeScreen(pid);
    return found;
}

namespace {

BOOL CALLBACK FindMatchingChild(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    if (Matches(search->className, WindowClass(hwnd)) && Matches(search->text, WindowText(hwnd))) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK DescribeChild(HWND child, LPARAM lParam)
{
    std::string text = WindowText(child);
    if (!text.empty())
        *reinterpret_cast<std::ostringstream*>(lParam) << "      [" << WindowClass(child) << "] \"" << text << "\"\n";
    return TRUE;
}

}  // namespace

HWND FindChild(HWND parent, const char* className, const char* text)
{
    ChildSearch search = {className, text, nullptr};
    EnumChildWindows(parent, FindMatchingChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string DescribeScreen(DWORD pid)
{
    std::ostringstream out;
    for (HWND hwnd : TopLevelWindows(pid)) {
        RECT r;
        GetWindowRect(hwnd, &r);
        out << "  [" << WindowClass(hwnd) << "] \"" << WindowText(hwnd) << "\" at (" << r.left << "," << r.top << ")-("
            << r.right << "," << r.bottom << ")\n";
        EnumChildWindows(hwnd, DescribeChild, reinterpret_cast<LPARAM>(&out));
    }
    std::string text = out.str();
    if (text.empty())
        text = "  (no visible windows)\n";
    DWORD exitCode = 0;
    if (HasEnded(pid, exitCode))
        text += "  the program has ended, with exit code " + std::to_string(exitCode) + "\n";
    return text;
}

MessageBoxInfo WaitForMessageBox(DWORD pid, DWORD timeoutMs)
{
    HWND box = WaitForWindow(pid, "#32770", nullptr, timeoutMs);
    if (box == nullptr)
        return {};
    // A box has a caption: until it reads, its texts do not either.
    PollUntil(timeoutMs, [&] { return !IsWindow(box) || !WindowText(box).empty(); });
    return ReadMessageBox(box);
}

// The button of `box` captioned `buttonText`, looked for until its caption
// reads or the box is gone; null after the timeout.
static HWND WaitForButton(HWND box, const char* buttonText, DWORD timeoutMs)
{
    HWND button = nullptr;
    PollUntil(timeoutMs, [&] { return (button = FindChild(box, "Button", buttonText)) != nullptr || !IsWindow(box); });
    return button;
}

bool PressButton(HWND box, const char* buttonText, DWORD timeoutMs)
{
    HWND button = WaitForButton(box, buttonText, timeoutMs);
    if (!button)
        return false;
    PostMessageA(button, BM_CLICK, 0, 0);
    return true;
}

MessageBoxInfo AnswerMessageBox(DWORD pid, const char* buttonText, DWORD timeoutMs)
{
    const HWND box = WaitForWindow(pid, "#32770", nullptr, timeoutMs);
    if (box == nullptr)
        return {};
    // Once the button's caption reads, so do the box's texts.
    HWND button = WaitForButton(box, buttonText, timeoutMs);
    if (button == nullptr) {
        ADD_FAILURE() << "no button \"" << buttonText << "\" readable in the box within " << timeoutMs
                      << " ms; on screen:\n"
                      << DescribeScreen(pid);
        return {};
    }
    MessageBoxInfo info = ReadMessageBox(box);
    PostMessageA(button, BM_CLICK, 0, 0);
    return info;
}

bool WaitForFocus(HWND hwnd, DWORD timeoutMs)
{
    return PollUntil(timeoutMs, [&] { return FocusOf(hwnd) == hwnd; });
}

bool WaitForWindowGone(HWND hwnd, DWORD timeoutMs)
{
    return PollUntil(timeoutMs, [&] { return !IsWindow(hwnd); });
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    return PollUntil(timeoutMs, done);
}

bool WaitUntil(const std::function<bool()>& done, Moment& moment, DWORD timeoutMs)
{
    moment.notYet = GetTickCount();
    return PollUntil(timeoutMs, [&] {
        const DWORD look = GetTickCount();
        if (!done()) {
            moment.notYet = look;
            return false;
        }
        moment.seen = GetTickCount();
        return true;
    });
}

void MoveMouse(HWND hwnd, int x, int y)
{
    PostMouse(hwnd, x, y, WM_MOUSEMOVE, 0);
}

void Click(HWND hwnd, int x, int y)
{
    MoveMouse(hwnd, x, y);
    PostMouse(hwnd, x, y, WM_LBUTTONDOWN, MK_LBUTTON);
    PostMouse(hwnd, x, y, WM_LBUTTONUP, 0);
}

void Drag(HWND hwnd, int fromX, int fromY, int toX, int toY)
{
    // While the button is down the pressed window has the capture: every
    // message goes to it, in its coordinates as they were at the press.
    POINT from = {fromX, fromY};
    HWND target = TargetAt(hwnd, from);
    const POINT to = {from.x + toX - fromX, from.y + toY - fromY};
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageA(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

void RightClick(HWND hwnd, int x, int y)
{
    MoveMouse(hwnd, x, y);
    PostMouse(hwnd, x, y, WM_RBUTTONDOWN, MK_RBUTTON);
    PostMouse(hwnd, x, y, WM_RBUTTONUP, 0);
}

void DoubleClick(HWND hwnd, int x, int y)
{
    Click(hwnd, x, y);
    PostMouse(hwnd, x, y, WM_LBUTTONDBLCLK, MK_LBUTTON);
    PostMouse(hwnd, x, y, WM_LBUTTONUP, 0);
}

void PressKey(HWND hwnd, UINT virtualKey)
{
    HWND target = FocusOf(hwnd);
    UINT scan = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    PostMessageA(target, WM_KEYDOWN, virtualKey, 1 | (LPARAM(scan) << 16));
    PostMessageA(target, WM_KEYUP, virtualKey, 1 | (LPARAM(scan) << 16) | (LPARAM(3) << 30));
}

void TypeText(HWND hwnd, const std::string& text)
{
    HWND target = FocusOf(hwnd);
    for (unsigned char c : text)
        PostMessageA(target, WM_CHAR, c, 1);
}

void TurnWheel(HWND hwnd, int x, int y, int notches)
{
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    PostMessageA(FocusOf(hwnd), WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
}

namespace {

INPUT KeyInput(UINT virtualKey, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Who holds a window, for failure messages: its class, text and process.
std::string DescribeWindow(HWND hwnd)
{
    if (!hwnd)
        return "no window";
    char className[64] = "";
    char text[64] = "";
    GetClassNameA(hwnd, className, sizeof className);
    GetWindowTextA(hwnd, text, sizeof text);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    std::ostringstream out;
    out << "\"" << text << "\" of class " << className << " in process " << pid
        << (pid == GetCurrentProcessId() ? " (the test itself)" : "");
    return out.str();
}

}  // namespace

void PressKeyWith(HWND hwnd, UINT modifiers, UINT virtualKey)
{
    const struct
    {
        UINT modifier;
        UINT key;
    } held[] = {{kShift, VK_SHIFT}, {kCtrl, VK_CONTROL}, {kAlt, VK_MENU}};
    std::vector<INPUT> inputs;
    for (const auto& h : held)
        if (modifiers & h.modifier)
            inputs.push_back(KeyInput(h.key, false));
    inputs.push_back(KeyInput(virtualKey, false));
    inputs.push_back(KeyInput(virtualKey, true));
    for (auto h = std::rbegin(held); h != std::rend(held); ++h)
        if (modifiers & h->modifier)
            inputs.push_back(KeyInput(h->key, true));

    // System input goes to the foreground window, so the program's window
    // must be there when it is sent, not merely asked to be.
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    const DWORD self = GetCurrentThreadId();
    const DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    const bool shared = AttachThreadInput(self, thread, TRUE);
    if (!PollUntil(kDefaultTimeoutMs, [&] {
            SetForegroundWindow(root);
            return GetForegroundWindow() == root;
        }))
        ADD_FAILURE() << "the program's window did not come to the foreground; it is held by "
                      << DescribeWindow(GetForegroundWindow());
    const SHORT toggled = GetKeyState(virtualKey) & 1;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (!shared)
        return;
    // System input comes after whatever was posted, so wait a while for the
    // program to take it: its key state, read through its input shared for
    // the while, shows the key pressed once more and every key up again. A
    // program can hold system input back until its input is no longer shared
    // with a thread that only waits, so the input is given back in any case.
    PollUntil(kKeyShareMs, [&] {
        if ((GetKeyState(virtualKey) & 1) == toggled || GetKeyState(virtualKey) < 0)
            return false;
        for (const auto& h : held)
            if (GetKeyState(h.key) < 0)
                return false;
        return true;
    });
    AttachThreadInput(self, thread, FALSE);
}

void HoverMouse(HWND hwnd, int x, int y)
{
    HWND root = GetAncestor(hwnd, GA_ROOT);
    SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(root);
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    SetCursorPos(pt.x, pt.y);
}

namespace {

void SendButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
}

}  // namespace

void PressMouseButton(HWND hwnd, int x, int y)
{
    HoverMouse(hwnd, x, y);
    Settle(50);
    SendButton(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseMouseButton()
{
    SendButton(MOUSEEVENTF_LEFTUP);
}

void ClickHeld(HWND hwnd, int x, int y)
{
    PressMouseButton(hwnd, x, y);
    Settle(80);
    ReleaseMouseButton();
    Settle(150);
}

void PressCloseBox(HWND hwnd)
{
    PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

namespace {

BOOL CALLBACK FindChildToPaint(HWND child, LPARAM found)
{
    if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE))
        return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// Whether `hwnd` or a visible window inside it has a part still to paint.
bool HasPartToPaint(HWND hwnd)
{
    bool found = GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
    if (!found)
        EnumChildWindows(hwnd, FindChildToPaint, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

Bitmap CaptureClient(HWND hwnd)
{
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // A window of the test's own thread paints when the test runs its loop.
    // Another thread's paints in its own time, however long a loaded
    // machine makes that: the capture waits until nothing is left to paint
    // (which holds from the paint's start), then until the thread has found
    // its queue empty and gone idle, where it hands what it painted to the
    // screen. A message sent to it is answered before that; the answer to a
    // second comes after it, once the thread has waited for it.
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
        Settle(100);
    } else {
        PollUntil(kDefaultTimeoutMs, [&] { return !HasPartToPaint(hwnd); });
        for (int trip = 0; trip < 2; ++trip) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kDefaultTimeoutMs, &ignored);
        }
    }
    RECT r;
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return CaptureSettledRect(r);
}

Bitmap CaptureClientWhileShown(HWND hwnd)
{
    if (!IsWindowVisible(hwnd))
        return {};
    Bitmap picture = CaptureClient(hwnd);
    return IsWindowVisible(hwnd) ? picture : Bitmap();
}

Bitmap CaptureOwnClientUntil(HWND hwnd, const std::function<bool(const Bitmap&)>& shows, DWORD timeoutMs)
{
    Bitmap picture;
    PollUntil(timeoutMs, [&] {
        PumpMessages();
        picture = CaptureClient(hwnd);
        return shows(picture);
    });
    return picture;
}

Bitmap CaptureScreen()
{
    RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return CaptureSettledRect(r);
}

namespace {

std::string CursorName(LRESULT answer)
{
    const UINT id = LOWORD(answer);
    switch (HIWORD(answer)) {
    case kNoCursor: return "none";
    case kSystemCursor:
        for (const SystemCursor& system : kSystemCursors)
            if (reinterpret_cast<UINT_PTR>(system.id) == id)
                return system.name;
        break;
    case kProgramCursor: return "#" + std::to_string(id);
    }
    return "other";
}

}  // namespace

std::string ShownCursor(HWND hwnd)
{
    // The probe runs inside the program, in the window's thread: only there
    // can the cursor handle be told apart.
    HMODULE probe = LoadLibraryA(TestPath(QZ_CURSOR_PROBE_DLL).c_str());
    auto hook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe, "QzCursorProbe")));
    const DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    HHOOK installed = hook ? SetWindowsHookExA(WH_CALLWNDPROC, hook, probe, thread) : nullptr;
    DWORD_PTR answer = 0;
    const bool answered = installed && SendMessageTimeoutA(hwnd, RegisterWindowMessageA(kCursorQueryMessage), 0, 0,
                                                           SMTO_ABORTIFHUNG, 2000, &answer);
    if (installed)
        UnhookWindowsHookEx(installed);
    if (probe)
        FreeLibrary(probe);
    if (!answered) {
        ADD_FAILURE() << "the cursor probe " << TestPath(QZ_CURSOR_PROBE_DLL) << " did not answer (error "
                      << GetLastError() << ")";
        return "?";
    }
    return CursorName(static_cast<LRESULT>(answer));
}

std::string WaitForCursor(HWND hwnd, const std::string& expected, DWORD timeoutMs)
{
    std::string shown;
    PollUntil(timeoutMs, [&] { return (shown = ShownCursor(hwnd)) == expected; });
    return shown;
}

std::string TooltipText(DWORD pid)
{
    for (HWND hwnd : TopLevelWindows(pid))
        if (WindowClass(hwnd) == "tooltips_class32")
            return WindowText(hwnd);
    return {};
}

std::string WaitForTooltip(DWORD pid, DWORD timeoutMs)
{
    std::string text;
    if (!PollUntil(timeoutMs, [&] { return !(text = TooltipText(pid)).empty(); }))
        ADD_FAILURE() << "no tooltip within " << timeoutMs << " ms; on screen:\n" << DescribeScreen(pid);
    return text;
}

void Settle(DWORD ms)
{
    Sleep(ms);
}

}  // namespace qzdrv
