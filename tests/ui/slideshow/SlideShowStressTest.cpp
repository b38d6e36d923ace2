// Both threads on one control: a stand-in worker that prepares, advances and
// fades every millisecond, and the real worker, against the owning thread
// adding, removing, replacing, flushing and painting. Run under the
// sanitizers, it shows that no image is freed while drawn and no index
// leaves the list.
#include "tests/ui/slideshow/SlideShowTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(SlideShowStress, TheOwnerAndTwoWorkersShareTheControlSafely)
{
    CRecordingOwner::Record record;
    CStandInCtrl control;
    control.SetOwner(std::make_unique<CRecordingOwner>(record));
    control.SetRect({0, 0, 64, 48});
    control.SetLoop(TRUE);
    control.SetFade(TRUE);
    control.SetInterval(CQZSlideShowThread::kShortestInterval);
    for (int i = 0; i < 8; ++i)
        control.AddSlide(CString(std::to_string(20 + i).c_str()) + "x30", -1);
    control.Play(TRUE);

    std::atomic<bool> bRunning{true};
    std::thread worker([&] {
        while (bRunning) {
            const int nNext = control.NextIndex();
            if (nNext != -1)
                control.PrepareSlide(nNext);
            control.Next();
            control.FadeTick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    for (int nRound = 0; std::chrono::steady_clock::now() < end; ++nRound) {
        control.AddSlide(CString(std::to_string(10 + nRound % 40).c_str()) + "x12", nRound % 7);
        if (nRound % 3 == 0)
            control.RemoveSlide(nRound % 5);
        if (nRound % 11 == 0)
            control.FlushImageCache();
        if (nRound % 29 == 0)
            control.ReplaceSlides({"40x40", "bad", "30x20"});
        if (nRound % 13 == 0)
            control.SetRect({0, 0, 64 + nRound % 3, 48});
        CRecordingSurface surface({0, 0, 40, 40});
        control.PaintSlides(surface);
        const int nCount = control.GetSlideCount();
        const int nCurrent = control.GetCurrentIndex();
        ASSERT_TRUE(nCurrent == -1 || (nCurrent >= 0 && nCurrent < nCount));
        ASSERT_LE(control.GetCachedPaths().size(), CQZSlideShowCtrl::kCacheSize);
    }
    bRunning = false;
    worker.join();
    control.Stop();
    EXPECT_FALSE(control.GetThread().IsAlive());
}

}  // namespace
