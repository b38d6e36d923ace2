// The slide show control in-process: its worker's steps are driven by hand
// on a stepped clock, images come from a stand-in decoder, and what the show
// reports is recorded.
#include "tests/ui/slideshow/SlideShowTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

using Codes = std::vector<int>;
const int kPlay = CQZSlideShowCtrl::notifyPlay;
const int kPause = CQZSlideShowCtrl::notifyPause;
const int kFinished = CQZSlideShowCtrl::notifyFinished;
const int kChanged = CQZSlideShowCtrl::notifySlideChanged;

TEST(CQZSlideShowCtrl, TheFadeStepFollowsTheIntervalAndStaysBetweenOneAnd255)
{
    struct Case
    {
        int nInterval;
        int nStep;
    };
    // At 10 ms: 3000 fades over 450 ms; 60000 would round to 0; below 4 ms
    // there is no fade length at all; -1 is the longest interval there is.
    const Case cases[] = {{3000, 6}, {1000, 17}, {60000, 1}, {3, 255}, {0, 255}, {-1, 1}};
    CQZSlideShowCtrl control;
    ASSERT_EQ(control.GetTimerResolution(), 10);
    for (const Case& c : cases) {
        control.SetInterval(c.nInterval);
        EXPECT_EQ(control.GetAlphaStep(), c.nStep) << c.nInterval;
    }
}

TEST(CQZSlideShowCtrl, AFadeStepsBothAlphasAndEndsAtOpaque)
{
    CQZSlideShowCtrl control;
    control.ResetFade();
    for (int i = 0; i < 21; ++i)
        EXPECT_FALSE(control.FadeTick());
    EXPECT_EQ(control.GetIncomingAlpha(), 126);
    EXPECT_EQ(control.GetOutgoingAlpha(), 129);
    for (int i = 21; i < 42; ++i)
        EXPECT_FALSE(control.FadeTick());
    EXPECT_EQ(control.GetIncomingAlpha(), 252);
    EXPECT_TRUE(control.FadeTick());
    EXPECT_EQ(control.GetIncomingAlpha(), 255);
    EXPECT_EQ(control.GetOutgoingAlpha(), 0);
}

TEST(CQZSlideShowCtrl, AnEmptyShowStartsAndEndsAtItsFirstAdvance)
{
    SlideShowRig rig;
    rig.control.Play(TRUE);
    EXPECT_EQ(rig.TakeCodes(), Codes{kPlay});
    EXPECT_TRUE(rig.control.IsPlaying());
    rig.AdvanceSlide();
    EXPECT_EQ(rig.TakeCodes(), Codes{kFinished});
    EXPECT_FALSE(rig.control.IsPlaying());
    EXPECT_EQ(rig.control.GetThread().GetState(), CThread::statePaused);
}

TEST(CQZSlideShowCtrl, ThreeSlidesPlayInOrderAndFinishWithoutLoop)
{
    SlideShowRig rig;
    rig.AddSlides(3);
    rig.control.SetInterval(300);
    rig.control.Play(TRUE);
    EXPECT_EQ(rig.TakeCodes(), (Codes{kChanged, kPlay}));
    EXPECT_EQ(rig.record.cookies.front(), 7u);
    rig.AdvanceSlide();
    rig.AdvanceSlide();
    EXPECT_EQ(rig.control.GetCurrentIndex(), 2);
    rig.AdvanceSlide();
    EXPECT_EQ(rig.TakeCodes(), (Codes{kChanged, kChanged, kFinished}));
    // A later Play goes on from the last slide and ends at the next advance.
    rig.control.Play(FALSE);
    rig.AdvanceSlide();
    EXPECT_EQ(rig.TakeCodes(), (Codes{kChanged, kPlay, kFinished}));
    EXPECT_EQ(rig.control.GetCurrentIndex(), 2);
}

TEST(CQZSlideShowCtrl, ALoopingSingleSlideIsShownAgainEachInterval)
{
    SlideShowRig rig;
    rig.AddSlides(1);
    rig.control.SetLoop(TRUE);
    rig.control.Play(TRUE);
    rig.TakeCodes();
    rig.AdvanceSlide();
    rig.AdvanceSlide();
    EXPECT_EQ(rig.TakeCodes(), (Codes{kChanged, kChanged}));
    EXPECT_TRUE(rig.control.IsPlaying());
    // Half an interval is not yet the next slide.
    rig.clock.Advance(1000);
    rig.control.GetThread().Tick();
    EXPECT_TRUE(rig.TakeCodes().empty());
}

TEST(CQZSlideShowCtrl, PreviousBeforeTheFirstSlidePausesSilentlyOrWrapsWhenLooping)
{
    for (BOOL bLoop : {FALSE, TRUE}) {
        SlideShowRig rig;
        rig.AddSlides(3);
        rig.control.SetLoop(bLoop);
        rig.control.Play(TRUE);
        rig.TakeCodes();
        rig.control.Previous();
        EXPECT_EQ(rig.TakeCodes(), bLoop ? Codes{kChanged} : Codes{}) << bLoop;
        EXPECT_EQ(rig.control.GetCurrentIndex(), bLoop ? 2 : 0);
        EXPECT_EQ(rig.control.IsPlaying(), bLoop);
    }
}

TEST(CQZSlideShowCtrl, PauseReportsOnlyAPlayingShowAndStopEndsTheWorker)
{
    SlideShowRig rig;
    rig.AddSlides(2);
    rig.control.Pause();
    EXPECT_TRUE(rig.TakeCodes().empty());
    rig.control.Play(TRUE);
    rig.control.Play(TRUE);
    EXPECT_EQ(rig.TakeCodes(), (Codes{kChanged, kPlay}));
    rig.control.Pause();
    EXPECT_EQ(rig.TakeCodes(), Codes{kPause});
    EXPECT_TRUE(rig.control.GetThread().IsAlive());
    rig.control.Play(FALSE);
    rig.TakeCodes();
    rig.control.Stop();
    EXPECT_EQ(rig.TakeCodes(), Codes{kPause});
    EXPECT_FALSE(rig.control.GetThread().IsAlive());
}

TEST(CQZSlideShowCtrl, RandomAndShowSlideOnAnEmptyListDoNothing)
{
    SlideShowRig rig;
    rig.control.Random();
    EXPECT_FALSE(rig.control.ShowSlide(0));
    rig.control.Next();
    EXPECT_TRUE(rig.TakeCodes().empty());
    EXPECT_EQ(rig.control.GetCurrentIndex(), -1);
    rig.AddSlides(4);
    for (int i = 0; i < 20; ++i) {
        rig.control.Random();
        EXPECT_GE(rig.control.GetCurrentIndex(), 0);
        EXPECT_LT(rig.control.GetCurrentIndex(), 4);
    }
}

TEST(CQZSlideShowCtrl, ASixthDistinctSlideEvictsTheFirstThatEnteredTheCache)
{
    SlideShowRig rig;
    rig.AddSlides(6);
    for (int i : {0, 1, 2, 3, 4, 0})
        rig.control.GoToSlide(i);
    EXPECT_EQ(rig.control.nDecodes, 5);
    rig.control.GoToSlide(5);
    const std::vector<CString> cached = rig.control.GetCachedPaths();
    ASSERT_EQ(cached.size(), 5u);
    EXPECT_EQ(cached.front(), "100x80:1");
    EXPECT_EQ(cached.back(), "100x80:5");
    // A slide that failed to decode stays cached and is not tried again.
    rig.control.AddSlide("bad", -1);
    rig.control.GoToSlide(6);
    rig.control.GoToSlide(6);
    EXPECT_EQ(rig.control.nDecodes, 7);
}

TEST(CQZSlideShowCtrl, AddSlideAppendsInsertsAndFillsAGapUpToItsCap)
{
    CQZSlideShowCtrl control;
    struct Case
    {
        const char* pszPath;
        int nIndex;
        int nResult;
        int nCount;
    };
    const Case cases[] = {
        {"a", -1, 0, 1},  {"b", 0, 0, 2},  // before a
        {"c", -1, 2, 3},                   // b a c
        {"d", 5, 5, 6},                    // two empty paths before d
        {"e", -2, -1, 6}, {"f", CQZSlideShowCtrl::kMaxSlides, -1, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control.AddSlide(c.pszPath, c.nIndex), c.nResult) << c.pszPath;
        EXPECT_EQ(control.GetSlideCount(), c.nCount) << c.pszPath;
    }
    EXPECT_EQ(control.GetSlides(), (std::vector<CString>{"b", "a", "c", "", "", "d"}));
    EXPECT_EQ(control.GetSlidePath(6), "");
    EXPECT_EQ(control.GetSlidePath(-1), "");
    control.ReplaceSlides(std::vector<CString>(CQZSlideShowCtrl::kMaxSlides + 10, CString("x")));
    EXPECT_EQ(control.GetSlideCount(), CQZSlideShowCtrl::kMaxSlides);
    EXPECT_EQ(control.AddSlide("g", -1), -1);
}

TEST(CQZSlideShowCtrl, IndexesStayOnExistingSlidesWhenSlidesGo)
{
    SlideShowRig rig;
    rig.AddSlides(4);
    rig.control.GoToSlide(2);
    rig.control.GoToSlide(3);
    // The current slide goes: its position stays, clamped, and is shown.
    EXPECT_TRUE(rig.control.RemoveSlide(3));
    EXPECT_EQ(rig.control.GetCurrentIndex(), 2);
    EXPECT_EQ(rig.control.GetPreviousIndex(), 2);
    EXPECT_EQ(rig.control.GetCurrentSlidePath(), "100x80:2");
    // A slide before it goes: the same slide stays current.
    EXPECT_TRUE(rig.control.RemoveSlide(0));
    EXPECT_EQ(rig.control.GetCurrentSlidePath(), "100x80:2");
    EXPECT_FALSE(rig.control.RemoveSlide(5));
    rig.control.ReplaceSlides({"p"});
    EXPECT_EQ(rig.control.GetCurrentIndex(), 0);
    EXPECT_EQ(rig.control.GetPreviousIndex(), -1);
    rig.control.ClearSlides();
    EXPECT_EQ(rig.control.GetCurrentIndex(), -1);
    rig.control.ReplaceSlides({"p", "q"});
    EXPECT_EQ(rig.control.GetCurrentIndex(), -1);
}

TEST(CQZSlideShowCtrl, PlaceImageFitsStretchesOrKeepsTheNaturalSize)
{
    const RECT area = {10, 20, 110, 70};  // 100 x 50
    struct Case
    {
        int nWidth, nHeight, nMode;
        BOOL bNoEnlarge;
        RECT placed;
    };
    const Case cases[] = {
        {200, 50, 0, FALSE, {10, 32, 110, 57}},   // halved, centred
        {20, 10, 0, FALSE, {10, 20, 110, 70}},    // enlarged to fill
        {20, 10, 0, TRUE, {50, 40, 70, 50}},      // small: kept and centred
        {100, 10, 0, TRUE, {10, 40, 110, 50}},    // as wide as the area: the fit's own
        {30, 30, 1, FALSE, {10, 20, 110, 70}},    // stretched
        {300, 300, 2, FALSE, {10, 20, 110, 70}},  // the top-left part
        {30, 40, 2, FALSE, {10, 20, 40, 60}},    {0, 0, 0, FALSE, {60, 45, 60, 45}},
    };
    for (const Case& c : cases) {
        const RECT placed = CQZSlideShowCtrl::PlaceImage(c.nWidth, c.nHeight, area, c.nMode, c.bNoEnlarge);
        EXPECT_EQ(std::to_string(placed.left) + "," + std::to_string(placed.top) + "," + std::to_string(placed.right) +
                      "," + std::to_string(placed.bottom),
                  std::to_string(c.placed.left) + "," + std::to_string(c.placed.top) + "," +
                      std::to_string(c.placed.right) + "," + std::to_string(c.placed.bottom))
            << c.nWidth << "x" << c.nHeight << " mode " << c.nMode;
    }
}

TEST(CQZSlideShowCtrl, PaintingBlendsOnlyThePartInsideTheClipBox)
{
    SlideShowRig rig({0, 0, 102, 82});  // a 100 x 80 image area inside the border
    rig.control.AddSlide("100x80", -1);
    rig.control.GoToSlide(0);
    CRecordingSurface whole({0, 0, 500, 500});
    rig.control.PaintSlides(whole);
    ASSERT_EQ(whole.blends.size(), 1u);
    EXPECT_EQ(whole.blends[0].nWidth, 100);
    EXPECT_EQ(whole.blends[0].topLeft.x, 1);
    EXPECT_EQ(whole.blends[0].nOpacity, 255);
    CRecordingSurface part({51, 41, 500, 500});
    rig.control.PaintSlides(part);
    ASSERT_EQ(part.blends.size(), 1u);
    EXPECT_EQ(part.blends[0].nWidth, 50);
    EXPECT_EQ(part.blends[0].nHeight, 40);
    EXPECT_EQ(part.blends[0].topLeft.x, 51);
    EXPECT_EQ(part.blends[0].topLeft.y, 41);
    CRecordingSurface outside({200, 200, 300, 300});
    rig.control.PaintSlides(outside);
    EXPECT_TRUE(outside.blends.empty());
}

// Each play shuffles the list again: every order of three slides comes
// about as often, and the list always holds the same slides. The shuffle
// draws from an unseeded source, so the bound must hold for any run: an
// order's count strays from its mean by a standard deviation of about 91
// here, and 500 is more than five of them (a fair shuffle fails by chance
// about once in four million runs), while the swap-with-any-slide shuffle,
// the usual fault, puts orders 1,100 off.
TEST(CQZSlideShowCtrl, EveryShuffleIsAPermutationAndEveryOrderAsLikely)
{
    SlideShowRig rig;
    rig.AddSlides(3);
    rig.control.SetShuffle(TRUE);
    std::map<std::string, int> orders;
    const int kPlays = 60000;
    for (int i = 0; i < kPlays; ++i) {
        rig.control.Play(TRUE);
        rig.control.Pause();
        std::string order;
        for (const CString& slide : rig.control.GetSlides())
            order += slide.Right(1).GetString();
        ++orders[order];
    }
    ASSERT_EQ(orders.size(), 6u);
    const std::string kSlides = "012";
    for (const auto& order : orders) {
        EXPECT_TRUE(std::is_permutation(order.first.begin(), order.first.end(), kSlides.begin(), kSlides.end()))
            << order.first;
        EXPECT_NEAR(order.second, kPlays / 6, 500) << order.first;
    }
}

#ifdef _WIN32
// Filling without replacing leaves a playing show playing: it still ends
// with "finished", and Play reports nothing twice. A replacing fill plays
// on without a new "play".
TEST(CQZSlideShowCtrl, FillingFromAFolderKeepsAPlayingShowPlaying)
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "qz_slideshow_fill";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = folder + "\\one.bmp";
    if (FILE* out = std::fopen(file.c_str(), "wb"))
        std::fclose(out);
    for (BOOL bReplace : {FALSE, TRUE}) {
        SlideShowRig rig;
        rig.AddSlides(2);
        rig.control.Play(TRUE);
        rig.TakeCodes();
        rig.control.FillFromFolder(folder.c_str(), bReplace, FALSE);
        EXPECT_EQ(rig.control.GetSlideCount(), bReplace ? 1 : 3) << bReplace;
        EXPECT_TRUE(rig.control.IsPlaying()) << bReplace;
        rig.control.Play(FALSE);
        EXPECT_TRUE(rig.TakeCodes().empty()) << bReplace;
        for (int i = 0; i < 3; ++i)
            rig.AdvanceSlide();
        const Codes codes = rig.TakeCodes();
        ASSERT_FALSE(codes.empty()) << bReplace;
        EXPECT_EQ(codes.back(), kFinished) << bReplace;
        EXPECT_FALSE(rig.control.IsPlaying()) << bReplace;
    }
    ::DeleteFileA(file.c_str());
    ::RemoveDirectoryA(folder.c_str());
}
#endif

TEST(CQZSlideShowCtrl, AFadedChangeRunsTheWorkerUntilTheFadeEndsThenPauses)
{
    SlideShowRig rig;
    rig.AddSlides(2);
    rig.control.SetFade(TRUE);
    rig.control.GoToSlide(0);
    rig.control.GetThread().RunPendingCommands();
    EXPECT_EQ(rig.control.GetThread().GetState(), CThread::stateRunning);
    for (int i = 0; i < 43; ++i) {
        rig.clock.Advance(10);
        rig.control.GetThread().Tick();
    }
    EXPECT_EQ(rig.control.GetIncomingAlpha(), 255);
    rig.control.GetThread().RunPendingCommands();
    EXPECT_EQ(rig.control.GetThread().GetState(), CThread::statePaused);
    EXPECT_EQ(rig.TakeCodes(), Codes{kChanged});
    // While fading both slides are painted, the new one under the old.
    rig.control.GoToSlide(1);
    rig.control.GetThread().RunPendingCommands();
    rig.clock.Advance(10);
    rig.control.GetThread().Tick();
    CRecordingSurface surface({0, 0, 500, 500});
    rig.control.PaintSlides(surface);
    ASSERT_EQ(surface.blends.size(), 2u);
    EXPECT_EQ(surface.blends[0].nOpacity, 6);
    EXPECT_EQ(surface.blends[1].nOpacity, 249);
}

}  // namespace
