// The slide show's worker against its floors. Leaving a page stops a playing
// show: the stop is timed against starting and joining a thread that has
// nothing to do. A paused show should cost nothing: the process's CPU time
// over 10 s with one paused show is set against 10 s without any.
#include "ui/slideshow/CQZSlideShowCtrl.h"

#include <windows.h>

#include <cstdio>
#include <thread>

namespace {

const int kRounds = 50;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

// The process's user and kernel time in milliseconds.
double ProcessMilliseconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto Count = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(Count(kernel) + Count(user)) / 10000.0;
}

double MillisecondsPerStop()
{
    double total = 0;
    for (int i = 0; i < kRounds; ++i) {
        CQZSlideShowCtrl control;
        control.SetRect({0, 0, 100, 100});
        control.SetInterval(60000);
        control.AddSlide("none.png", -1);
        control.Play(TRUE);
        Sleep(5);
        const LARGE_INTEGER from = Now();
        control.Stop();
        total += Seconds(from, Now());
    }
    return total * 1000 / kRounds;
}

double MillisecondsPerBareThread()
{
    const LARGE_INTEGER from = Now();
    for (int i = 0; i < kRounds; ++i)
        std::thread([] {}).join();
    return Seconds(from, Now()) * 1000 / kRounds;
}

double IdleCpu(BOOL bWithShow)
{
    CQZSlideShowCtrl control;
    if (bWithShow) {
        control.SetInterval(3000);
        control.AddSlide("none.png", -1);
        control.Play(TRUE);
        control.Pause();
    }
    const double before = ProcessMilliseconds();
    Sleep(10000);
    return ProcessMilliseconds() - before;
}

}  // namespace

int main()
{
    const double stop = MillisecondsPerStop();
    const double bare = MillisecondsPerBareThread();
    std::printf("stop of a playing show: %.3f ms; floor (start and join a bare thread): %.3f ms; ratio %.1f\n", stop,
                bare, bare > 0 ? stop / bare : 0.0);
    const double paused = IdleCpu(TRUE);
    const double idle = IdleCpu(FALSE);
    // The process clock counts in whole ticks: a floor of 0 has no ratio.
    std::printf("CPU over 10 s: one paused show %.1f ms; floor (no show) %.1f ms; difference %.1f ms\n", paused, idle,
                paused - idle);
    return 0;
}
