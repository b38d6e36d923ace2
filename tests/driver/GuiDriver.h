// The GUI test driver: finds a program's windows and message boxes, sends it
// mouse and keyboard input, and captures what it shows. Waits poll with a
// timeout and fail the current test with what was on screen.
#pragma once

#include "tests/driver/Bitmap.h"
#include "tests/driver/Program.h"

#include <windows.h>

#include <string>

namespace qzdrv {

const DWORD kDefaultTimeoutMs = 10000;

// --- Windows ------------------------------------------------------------------

// A visible top-level window of process `pid` whose class and title match
// (nullptr matches any); nullptr after the timeout.
HWND WaitForWindow(DWORD pid, const char* className, const char* title,
                   DWORD timeoutMs = kDefaultTimeoutMs);

std::string WindowText(HWND hwnd);
std::string WindowClass(HWND hwnd);

// The first descendant of `parent` with the given class (nullptr: any) and
// text (nullptr: any; '&' mnemonics are ignored).
HWND FindChild(HWND parent, const char* className, const char* text);

// One line per visible top-level window of `pid` (class, title, rectangle and
// the texts of its children); every window when `pid` is 0.
std::string DescribeScreen(DWORD pid);

// --- Message boxes --------------------------------------------------------------

struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
};

// The next message box (or other dialog) that process `pid` shows.
MessageBoxInfo WaitForMessageBox(DWORD pid, DWORD timeoutMs = kDefaultTimeoutMs);

// Presses the button of `box` whose caption is `buttonText` ("OK", "&Yes" or
// "Yes" alike); false when there is no such button.
bool PressButton(HWND box, const char* buttonText);

// Waits until `hwnd` is gone; false after the timeout.
bool WaitForWindowGone(HWND hwnd, DWORD timeoutMs = kDefaultTimeoutMs);

// --- Input (client coordinates of `hwnd`) ---------------------------------------
// Input is posted to the window under the point, as the system would route a
// real mouse; keys go to the window with the keyboard focus in `hwnd`'s thread.

void MoveMouse(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y);
// Presses the left button at one point, moves to the other and lets go.
void Drag(HWND hwnd, int fromX, int fromY, int toX, int toY);
void RightClick(HWND hwnd, int x, int y);
void DoubleClick(HWND hwnd, int x, int y);
void PressKey(HWND hwnd, UINT virtualKey);
void TypeText(HWND hwnd, const std::string& text);

// Closes a window as its close box would.
void PressCloseBox(HWND hwnd);

// --- Pictures -------------------------------------------------------------------

// What the screen shows of `hwnd`'s client area (the window is brought to
// the top first, so nothing covers it).
Bitmap CaptureClient(HWND hwnd);
Bitmap CaptureScreen();

// Lets the program under test paint and settle.
void Settle(DWORD ms = 200);

}  // namespace qzdrv
