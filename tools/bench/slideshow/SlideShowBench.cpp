// The slide show's worker against its floors. Leaving a page stops a playing
// show: the stop is timed against starting and joining a thread that has
// nothing to do. A paused show should cost nothing: the process's CPU time
// over 10 s with one paused show is set against 10 s without any. Playing
// a shuffled show of the most slides a show takes is timed against the same
// play unshuffled plus std::shuffle of a copy of its list.
#include "tools/bench/common/BenchPairs.h"
#include "ui/slideshow/CQZSlideShowCtrl.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

std::vector<CString> ManySlides()
{
    std::vector<CString> slides;
    slides.reserve(CQZSlideShowCtrl::kMaxSlides);
    for (int i = 0; i < CQZSlideShowCtrl::kMaxSlides; ++i)
        slides.emplace_back(("C:\\Slides\\slide" + std::to_string(i) + ".png").c_str());
    return slides;
}

// A play from the first slide and its stop, of a show of the slides.
bool PlayAndStop(const std::vector<CString>& slides, BOOL bShuffle)
{
    CQZSlideShowCtrl control;
    control.SetRect({0, 0, 100, 100});
    control.SetInterval(60000);
    control.ReplaceSlides(slides);
    control.SetShuffle(bShuffle);
    control.Play(TRUE);
    control.Stop();
    return control.GetSlideCount() == static_cast<int>(slides.size());
}

void TimeShuffledPlays()
{
    const std::vector<CString> slides = ManySlides();
    std::minstd_rand random;
    BenchPairs pairs;
    for (int i = 0; i < 7; ++i) {
        const double ours = BenchPairs::Time([&] { return PlayAndStop(slides, TRUE); });
        const double floor = BenchPairs::Time([&] {
            std::vector<CString> copy = slides;
            std::shuffle(copy.begin(), copy.end(), random);
            return PlayAndStop(slides, FALSE) && copy.size() == slides.size();
        });
        pairs.Add(ours, floor);
    }
    pairs.Print("shuffled play of 65,536 slides", "plain play + shuffle");
}

}  // namespace

int main()
{
    TimeShuffledPlays();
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
