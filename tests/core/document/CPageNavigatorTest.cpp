// The navigator on its own, with a listener and a surface that record what
// they are told: the steps of a page change in their order, and the page
// history that a jump and each move of Page.Navigate record and that a move
// finding no page takes back.
#include "core/document/CPageNavigator.h"
#include "core/document/CRunState.h"
#include "core/records/CProjectStream.h"
#include "tests/core/document/CountingObject.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Both sides of the navigator write one log: "close Alpha;left;preload
// Beta 1;area;show Beta;..."
class RecordingParts : public CPageNavigator::Events, public CPageNavigator::Surface
{
public:
    void OnPageClosing(const CQuorvelaMenuPage& page) override { Log("close " + Name(page)); }
    void OnPageLeft() override { Log("left"); }
    // The entry is written before the hook runs, so a jump made from the hook logs its own steps
    // behind this one.
    void OnPagePreload(const CQuorvelaMenuPage& page, int nIndex) override
    {
        Log("preload " + Name(page) + " " + std::to_string(nIndex));
        if (m_onPreload)
            m_onPreload(page);
    }
    // Answers from m_area without a log entry, so the expected logs do not show when the navigator
    // asks for the size.
    SIZE GetPageAreaSize() const override { return m_area; }
    void ForgetPageObjects() override { Log("forget"); }
    void PlayTransition(int nIndex, const CString& strName, const CString& strSettings) override
    {
        Log("transition " + std::to_string(nIndex) + " " + strName.GetString() + " " + strSettings.GetString());
    }
    void ShowNewPage(CQuorvelaMenuPage& page) override { Log("show " + Name(page)); }
    void FinishPageChange() override { Log("finish"); }

    // Empties the log as it hands it over, so each expectation covers only the steps since the
    // last call.
    std::string TakeLog() { return std::exchange(m_log, std::string()); }

    SIZE m_area = {320, 200};
    std::function<void(const CQuorvelaMenuPage&)> m_onPreload;

private:
    static std::string Name(const CQuorvelaMenuPage& page) { return page.m_strName.GetString(); }
    void Log(const std::string& entry) { m_log += entry + ";"; }

    std::string m_log;
};

using M = CPageNavigator;

std::string Join(const CStringList& list)
{
    std::string text;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        text += (text.empty() ? "" : ",") + std::string(list.GetNext(pos).GetString());
    return text;
}

// Appends to the list without clearing it, so callers pass a fresh one. Empty text adds no name at
// all, which is how the tables write an empty history.
void Fill(CStringList& list, const std::string& names)
{
    size_t start = 0;
    while (start < names.size()) {
        // With no comma left, find gives npos, the largest size_t, and min turns it into the end
        // of the text. For "Alpha,Beta" the commas are taken at 5 and then 10, and start becomes
        // 11, which ends the loop.
        const size_t comma = std::min(names.find(',', start), names.size());
        list.AddTail(names.substr(start, comma - start).c_str());
        start = comma + 1;
    }
}

class PageNavigatorTest : public ::testing::Test
{
protected:
    // Shows a page of that name (none for null) over the history "back | forward".
    void Start(const char* shown, const char* back, const char* forward)
    {
        page.m_strName = shown != nullptr ? shown : "";
        // The navigator gets the address of the fixture's own page, which is not in the project.
        // That is enough here because these tests call only the recording methods and never change
        // the page.
        navigator.SetCurrentPage(shown != nullptr ? &page : nullptr, 0);
        CStringList backList, forwardList;
        Fill(backList, back);
        Fill(forwardList, forward);
        navigator.SetHistory(backList, forwardList);
    }

    std::string History() const
    {
        return Join(navigator.GetBackHistory()) + " | " + Join(navigator.GetForwardHistory());
    }

    CProjectStream project;
    CRunState state;
    RecordingParts parts;
    // Must stay below project, state and parts: members are built in the order of declaration, and
    // the navigator is given all three. No surface is set in this fixture.
    CPageNavigator navigator{project, state, parts};
    CQuorvelaMenuPage page;
};

TEST_F(PageNavigatorTest, AJumpRecordsTheShownPageUnlessItGoesNowhereElse)
{
    const struct
    {
        const char* shown;
        const char* target;
        // Both lists have their newest entry at the tail. Going from Alpha to Beta appends Alpha
        // to the back list and empties the forward list; a jump to the shown page itself leaves
        // both as they were.
        const char* history;
    } cases[] = {
        {"Alpha", "Beta", "Gamma,Alpha | "},
        {"Alpha", "Alpha", "Gamma | Beta"},
        {"Alpha", "ALPHA", "Gamma,Alpha | "},  // the name compares exactly
        {nullptr, "Beta", "Gamma | Beta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown != nullptr ? c.shown : "no page") + " to " + c.target);
        Start(c.shown, "Gamma", "Beta");
        navigator.RecordJump(c.target);
        EXPECT_EQ(History(), c.history);
    }
}

TEST_F(PageNavigatorTest, EachMoveRecordsAndCancellingTakesBackOnlyWhatItAdded)
{
    // In the first row Beta is taken off the back list as the target and Gamma, the shown page,
    // goes onto the forward list. Cancelling removes Gamma again but does not put Beta back, so a
    // history entry whose page is not found is gone. The moves other than back and forward record
    // the shown page and empty the forward list, and cancelling does not bring that list back
    // either.
    const struct
    {
        int move;
        const char* back;
        const char* forward;
        const char* target;  // null: none
        const char* recorded;
        const char* cancelled;
    } cases[] = {
        {M::moveBack, "Alpha,Beta", "Delta", "Beta", "Alpha | Delta,Gamma", "Alpha | Delta"},
        {M::moveBack, "", "Delta", nullptr, " | Delta,Gamma", " | Delta"},
        {M::moveForward, "Alpha", "Delta,Epsilon", "Epsilon", "Alpha,Gamma | Delta", "Alpha | Delta"},
        {M::moveForward, "Alpha", "", nullptr, "Alpha,Gamma | ", "Alpha | "},
        {M::moveNext, "Alpha", "Delta", nullptr, "Alpha,Gamma | ", "Alpha | "},
        {M::moveFirst, "", "", nullptr, "Gamma | ", " | "},
        {7, "Alpha", "Delta", nullptr, "Alpha,Gamma | ", "Alpha | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("move " + std::to_string(c.move) + " over " + c.back + " | " + c.forward);
        Start("Gamma", c.back, c.forward);
        CString target;
        // The result says whether the history supplied a target. It is false for an empty list,
        // and also for moves such as moveNext that take no page from the history, although these
        // still record the shown page.
        EXPECT_EQ(navigator.RecordMove(c.move, target) != FALSE, c.target != nullptr);
        EXPECT_EQ(std::string(target.GetString()), c.target != nullptr ? c.target : "");
        EXPECT_EQ(History(), c.recorded);
        navigator.CancelMove(c.move);
        EXPECT_EQ(History(), c.cancelled);
    }
}

TEST_F(PageNavigatorTest, OnlyAMoveOntoTheShownPageOtherThanBackOrForwardIsTakenBack)
{
    // FinishMove learns where the move ended. For moveFirst onto Gamma, RecordMove has made the
    // back list "Alpha,Gamma", and the entry just added is removed because no other page was
    // reached. The comparison is exact, so "GAMMA" counts as another page.
    const struct
    {
        int move;
        const char* target;
        const char* history;
    } cases[] = {
        {M::moveFirst, "Gamma", "Alpha | "},
        {M::moveLast, "Omega", "Alpha,Gamma | "},
        {M::movePrevious, "GAMMA", "Alpha,Gamma | "},
        {M::moveForward, "Gamma", "Alpha,Gamma | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("move " + std::to_string(c.move) + " to " + c.target);
        // A forward move needs an entry to take, so only that case starts with one. RecordMove
        // uses it up, which leaves the forward list empty in the expected text.
        Start("Gamma", "Alpha", c.move == M::moveForward ? "Gamma" : "");
        CString target;
        navigator.RecordMove(c.move, target);
        navigator.FinishMove(c.move, c.target);
        EXPECT_EQ(History(), c.history);
    }
}

TEST_F(PageNavigatorTest, WithoutAShownPageNoMoveTouchesTheHistory)
{
    for (int move : {M::moveFirst, M::moveNext, M::moveBack, M::moveForward}) {
        SCOPED_TRACE(move);
        Start(nullptr, "Alpha", "Beta");
        CString target;
        // With no page shown, even back and forward refuse before taking their entry: Alpha and
        // Beta both stay in place. Finishing and cancelling must then leave them alone too, as
        // there is no recorded entry to remove.
        EXPECT_FALSE(navigator.RecordMove(move, target));
        navigator.FinishMove(move, "Alpha");
        navigator.CancelMove(move);
        EXPECT_EQ(History(), "Alpha | Beta");
    }
}

}  // namespace

namespace {

class PageChangeStepsTest : public ::testing::Test
{
protected:
    PageChangeStepsTest()
    {
        char self[MAX_PATH] = {};
        // A null module handle asks for the path of the running program, which is certain to exist
        // while the test runs.
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        state.m_strDataFilePath = self;  // a file that is there: no "Insert Media"
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            project.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
            project.m_pages.back()->m_strName = name;
        }
    }

    CProjectStream project;
    CRunState state;
    RecordingParts parts;
    CPageNavigator navigator{project, state, parts};
};

}  // namespace

TEST_F(PageChangeStepsTest, ClosesLeavesAndPreloadsBeforeTheSurfaceShowsTheNewPage)
{
    CQuorvelaMenuPage& alpha = *project.GetPage(0);
    alpha.m_strTransitionName = "Wipe";
    alpha.m_strTransitionSettings = "fast";
    // The transition played belongs to the page being left, but the index logged with it is that
    // of the page arriving, hence "transition 1 Wipe fast" from Alpha to Beta. Without a surface
    // the forget, transition, show and finish steps drop out, while closing, leaving and
    // preloading still reach the listener.
    const struct
    {
        const char* name;
        bool surface;
        const char* transition;
        const char* first;
        const char* second;
    } cases[] = {
        {"with a surface", true, "Wipe", "preload Alpha 0;show Alpha;finish;",
         "close Alpha;forget;left;transition 1 Wipe fast;preload Beta 1;show Beta;finish;"},
        {"the left page names no transition", true, "", "preload Alpha 0;show Alpha;finish;",
         "close Alpha;forget;left;preload Beta 1;show Beta;finish;"},
        {"without a surface", false, "Wipe", "preload Alpha 0;", "close Alpha;left;preload Beta 1;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended on Beta. Without this reset the first jump would close Beta, and
        // its log would no longer match.
        navigator.SetCurrentPage(nullptr, 0);
        navigator.SetSurface(c.surface ? &parts : nullptr);
        // The settings stay "fast" throughout, so the second case shows that an empty name alone
        // is enough to skip the transition.
        alpha.m_strTransitionName = c.transition;
        navigator.JumpToPage(0, TRUE);
        EXPECT_EQ(parts.TakeLog(), c.first) << "no page was shown, so none closes";
        navigator.JumpToPage(1, TRUE);
        EXPECT_EQ(parts.TakeLog(), c.second);
        EXPECT_EQ(navigator.GetCurrentPage(), project.GetPage(1));
    }
}

// Beta is already the current page when its preload runs, so the inner jump closes it although it
// was never shown. Once the inner jump has finished with Gamma, the outer one must neither show
// Beta nor finish, or it would put the wrong page on the surface.
TEST_F(PageChangeStepsTest, AJumpFromOnPreloadLeavesTheOuterChangeUnfinished)
{
    navigator.SetSurface(&parts);
    navigator.JumpToPage(0, TRUE);
    parts.m_onPreload = [this](const CQuorvelaMenuPage& page) {
        // The hook also runs for the inner jump's own preload. Without the name check it would
        // jump to Gamma again from there, without end.
        if (page.m_strName == "Beta")
            navigator.JumpToPage(2, TRUE);
    };
    parts.TakeLog();
    navigator.JumpToPage(1, TRUE);
    EXPECT_EQ(parts.TakeLog(), "close Alpha;forget;left;preload Beta 1;"
                               "close Beta;forget;left;preload Gamma 2;show Gamma;finish;");
    EXPECT_EQ(navigator.GetCurrentPage(), project.GetPage(2));
}

TEST_F(PageChangeStepsTest, TheNewPagesObjectsTakeTheSurfacesSizeAndTheLeftOnesGoUnderTheDestroyingFlag)
{
    // Both objects are read after their page was left or shown, so this test needs a page change
    // to keep the objects of a left page alive.
    auto* pLeft = new CountingObject(CQuorvelaBaseObject::typeHotspot, "Left", state);
    auto* pArriving = new CountingObject(CQuorvelaBaseObject::typeHotspot, "Arriving", state);
    project.GetPage(0)->m_objects.AddTail(pLeft);
    project.GetPage(1)->m_objects.AddTail(pArriving);
    navigator.SetSurface(&parts);
    parts.m_area = {640, 480};
    navigator.JumpToPage(0, TRUE);
    state.m_bCloseTimer = 1;
    navigator.JumpToPage(1, TRUE);
    // The object noted the flag as 1 when it was told to go, and the state is back to 0 after the
    // jump. Both are needed to show that the flag is raised and lowered around that step.
    EXPECT_EQ(pLeft->m_nDestroyingFlag, 1);
    EXPECT_EQ(state.m_bDestroyingObjects, 0) << "only while the left page's objects go";
    EXPECT_EQ(state.m_bCloseTimer, 0) << "a waiting close starts over";
    EXPECT_EQ(pArriving->m_lastParentSize.cx, 640);
    EXPECT_EQ(pArriving->m_lastParentSize.cy, 480);

    // Full screen keeps the design size.
    project.m_settings.m_nWindowStyle = CQuorvelaProjectInfo::styleFullScreen;
    parts.m_area = {800, 600};
    // Going back to the first page makes the next jump bring in the second page's object anew. Its
    // 640 must hold; 800 would mean that the surface's new size had reached it.
    navigator.JumpToPage(0, TRUE);
    navigator.JumpToPage(1, TRUE);
    EXPECT_EQ(pArriving->m_lastParentSize.cx, 640);
}
