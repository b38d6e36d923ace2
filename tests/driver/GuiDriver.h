// The GUI test driver: finds a program's windows and message boxes, sends it
// mouse and keyboard input, and captures what it shows. Waits poll with a
// timeout and fail the current test with what was on screen.
#pragma once

#include "tests/driver/Bitmap.h"
#include "tests/driver/Program.h"
#include "tests/driver/WindowReading.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qzdrv {

// How long a wait for a state looks before it fails. A program that shows
// a state in a second on a quiet machine may take ten with its processors
// shared (a third of one each): the limit holds there with room. A passing
// test never waits it out.
const DWORD kDefaultTimeoutMs = 30000;

// --- Windows ------------------------------------------------------------------

// A visible top-level window of process `pid` whose class and title match
// (nullptr matches any); nullptr after the timeout, or at once when the
// process has ended.
HWND WaitForWindow(DWORD pid, const char* className, const char* title, DWORD timeoutMs = kDefaultTimeoutMs);

// The first descendant of `parent` with the given class (nullptr: any) and
// text (nullptr: any; '&' mnemonics are ignored).
HWND FindChild(HWND parent, const char* className, const char* text);

// One line per visible top-level window of `pid` (class, title, rectangle and
// the texts of its children); every window when `pid` is 0. A process that
// has ended is said so, with its exit code.
std::string DescribeScreen(DWORD pid);

// --- Message boxes --------------------------------------------------------------

// The next message box (or other dialog) that process `pid` shows, read
// once its caption reads (see AnswerMessageBox).
MessageBoxInfo WaitForMessageBox(DWORD pid, DWORD timeoutMs = kDefaultTimeoutMs);

// Presses the button of `box` whose caption is `buttonText` ("OK", "&Yes" or
// "Yes" alike), looked for until its caption reads; false when there is no
// such button within the timeout.
bool PressButton(HWND box, const char* buttonText, DWORD timeoutMs = kDefaultTimeoutMs);

// Waits for the next message box of `pid`, reads it and presses its button
// `buttonText`; the box read, with no window when it never came or has no
// such button. On a loaded machine a box can show while the reads of its
// texts still come back empty (its owner's thread, long without taking
// messages, can be taken for hung): the button is looked for until its
// caption reads.
MessageBoxInfo AnswerMessageBox(DWORD pid, const char* buttonText, DWORD timeoutMs = kDefaultTimeoutMs);

// Waits until `hwnd` has the keyboard focus of its thread; false after the
// timeout. Keys go where the focus is as they are sent: after a click that
// moves it, wait for it before typing.
bool WaitForFocus(HWND hwnd, DWORD timeoutMs = kDefaultTimeoutMs);

// Waits until `hwnd` is gone; false after the timeout.
bool WaitForWindowGone(HWND hwnd, DWORD timeoutMs = kDefaultTimeoutMs);

// Waits until `done` answers true; false after the timeout.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kDefaultTimeoutMs);

// When a state came, as the test's looks can tell it (GetTickCount): after
// the last look that did not find it began (the wait's start, when the first
// look found it), and before the first that found it ended. A loaded machine
// only moves the two apart, so that a time the program under test keeps is
// checked without the test's own lateness: one that must be short, against
// the earliest its end can have been; one that must be long, against the
// latest.
struct Moment
{
    DWORD notYet = 0;
    DWORD seen = 0;
};

// WaitUntil, telling the moment `done` came true.
bool WaitUntil(const std::function<bool()>& done, Moment& moment, DWORD timeoutMs = kDefaultTimeoutMs);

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

// Turns the mouse wheel over the client point by `notches` (positive away
// from the user) in one message of `notches` x WHEEL_DELTA, sent as the
// system does to the window with the keyboard focus, with the point on the
// screen.
void TurnWheel(HWND hwnd, int x, int y, int notches);

// Modifier keys, combined with |.
enum KeyModifiers : UINT { kShift = 1, kCtrl = 2, kAlt = 4 };

// Presses a key with modifiers held, as keyboard input of the system: the
// top-level window of `hwnd` is brought to the foreground, and its focus
// window gets the keys with the program's key state (GetKeyState) showing
// the modifiers; they are let go afterwards. Alt makes system keys. Returns
// once the program has taken the keys, or after a second at the most: a
// program takes posted input before system input, so wait for the keys'
// effect before posting more.
void PressKeyWith(HWND hwnd, UINT modifiers, UINT virtualKey);

// Puts the real mouse pointer on the client point, the window's top-level
// window brought to the top and the foreground first. The system then sends
// the window under the pointer its moves and cursor requests, and tooltips
// find the pointer there. The pointer stays until moved again.
void HoverMouse(HWND hwnd, int x, int y);

// The real left button, as the user holds it: pressed with the pointer put
// on the client point first (HoverMouse), let go where the pointer is. The
// system then routes the press and the release, capture included, as it does
// for a user; controls that track their own press need this.
void PressMouseButton(HWND hwnd, int x, int y);
void ReleaseMouseButton();
// PressMouseButton, a short hold, ReleaseMouseButton, and time to handle it.
void ClickHeld(HWND hwnd, int x, int y);

// Closes a window as its close box would.
void PressCloseBox(HWND hwnd);

// --- Pictures -------------------------------------------------------------------

// What the screen shows of `hwnd`'s client area (the window is brought to
// the top first, so nothing covers it).
Bitmap CaptureClient(HWND hwnd);
// CaptureClient of a window that goes by itself (a tooltip past its show
// time, a timed box): empty unless the window showed from before the
// capture to after it, so that what lies beneath is never taken for it. A
// loaded machine can spend the window's whole time before the capture.
Bitmap CaptureClientWhileShown(HWND hwnd);
// CaptureClient of a window of the calling thread, looked at until `shows`
// accepts the picture (the state the test checks); the last look after the
// timeout. A window made a moment ago may not be on the display yet, which
// then shows what lies beneath for longer than any settling waits, and its
// pixels are handed to the display from its thread's message loop: this
// thread's messages are handled between looks.
Bitmap CaptureOwnClientUntil(HWND hwnd, const std::function<bool(const Bitmap&)>& shows,
                             DWORD timeoutMs = kDefaultTimeoutMs);
Bitmap CaptureScreen();

// The cursor that `hwnd`'s thread has set (what the system shows while the
// pointer is over its windows): a system cursor by name ("IDC_ARROW",
// "IDC_CROSS", ...), "#150" for cursor resource 150 of the program's
// executable, "none" when no cursor is set and "other" for any other.
std::string ShownCursor(HWND hwnd);
// ShownCursor once it is `expected`, or as it is after the timeout. The
// question is sent, and so answered before the program has taken the input
// posted ahead of it: after a move, ask until the cursor has changed.
std::string WaitForCursor(HWND hwnd, const std::string& expected, DWORD timeoutMs = kDefaultTimeoutMs);

// The text of the tooltip that process `pid` shows; empty when none shows.
std::string TooltipText(DWORD pid);
// Waits for process `pid` to show a tooltip with text and gives the text;
// fails the test with what was on screen after the timeout.
std::string WaitForTooltip(DWORD pid, DWORD timeoutMs = kDefaultTimeoutMs);

// Lets the program under test paint and settle.
void Settle(DWORD ms = 200);

}  // namespace qzdrv
