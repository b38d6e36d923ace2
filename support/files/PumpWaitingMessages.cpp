#include "support/files/PumpWaitingMessages.h"

#include "platform/afxwin/CWinApp.h"

#include <windows.h>

namespace {

// Without an application object (a tool or a test) the messages are
// translated and dispatched directly.
bool PumpOne(CWinApp* app, WPARAM& quitCode)
{
    if (app != nullptr) {
        if (app->PumpMessage())
            return true;
        quitCode = app->m_msgCur.wParam;
        return false;
    }
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return true;
    if (msg.message == WM_QUIT) {
        quitCode = msg.wParam;
        return false;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
    return true;
}

// Idle work runs while it reports more, within a bound: a handler that
// always reports more must not hold the caller.
const LONG kMaxIdleRounds = 64;

}  // namespace

bool PumpWaitingMessages()
{
    CWinApp* app = AfxGetApp();
    MSG peeked;
    while (::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
        WPARAM quitCode = 0;
        if (!PumpOne(app, quitCode)) {
            ::PostQuitMessage(static_cast<int>(quitCode));
            return false;
        }
    }
    if (app == nullptr)
        return true;
    for (LONG idleCount = 0; idleCount < kMaxIdleRounds && app->OnIdle(idleCount); ++idleCount) {
    }
    return true;
}

void PumpMessagesExceptInput()
{
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return;
    switch (msg.message) {
    case WM_QUIT:
        // Taken off the queue, the end of the run must not be lost.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
    case WM_KEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return;
    default: ::TranslateMessage(&msg); ::DispatchMessageA(&msg);
    }
}
