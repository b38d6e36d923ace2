// Closes one window, politely or by ending the program that owns it.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

class CQZWindowManipulator
{
public:
    virtual ~CQZWindowManipulator() = default;

    // Keeps the handle when it names a window, else 0.
    void IsValid(HWND window);
    HWND GetWindow() const { return m_window; }
    // Posts WM_CLOSE without waiting.
    void Close();
    // Ends the owning process with exit code 0; nothing when it cannot be
    // opened for that.
    void TerminateOwner();

private:
    HWND m_window = nullptr;
};
