/*
 * Acts on the one window that IsValid last accepted; without one, Close and TerminateOwner do
 * nothing.
 */
#include "support/system/CQZWindowManipulator.h"

void CQZWindowManipulator::IsValid(HWND window)
{
    m_window = window != nullptr && ::IsWindow(window) ? window : nullptr;
}

void CQZWindowManipulator::Close()
{
    // The window may have gone since IsValid accepted it, so it is checked again.
    if (m_window != nullptr && ::IsWindow(m_window))
        ::PostMessageA(m_window, WM_CLOSE, 0, 0);
}

void CQZWindowManipulator::TerminateOwner()
{
    if (m_window == nullptr || !::IsWindow(m_window))
        return;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(m_window, &processId);
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, processId);
    if (process == nullptr)
        return;
    ::TerminateProcess(process, 0);
    ::CloseHandle(process);
}
