// The frame a benchmark's other process shows, found by its process and its
// title: a benchmark that drives a program from outside waits for it so.
#pragma once

#include <windows.h>

#include <cstring>

namespace benchframe {

struct FindFrame
{
    DWORD pid;
    const char* title;
    HWND frame;
};

inline BOOL CALLBACK MatchFrame(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindFrame*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof(title));
    if (pid != find->pid || !IsWindowVisible(hwnd) || std::strcmp(title, find->title) != 0)
        return TRUE;
    find->frame = hwnd;
    return FALSE;
}

}  // namespace benchframe

// The visible top-level window of process pid with that title; nullptr when
// none came within 15 s.
inline HWND WaitForFrame(DWORD pid, const char* title)
{
    benchframe::FindFrame find = {pid, title, nullptr};
    for (int i = 0; i < 300 && find.frame == nullptr; ++i) {
        Sleep(50);
        EnumWindows(benchframe::MatchFrame, reinterpret_cast<LPARAM>(&find));
    }
    return find.frame;
}
