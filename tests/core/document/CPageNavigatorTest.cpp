// The page history of the navigator: what a jump and each move of
// Page.Navigate record, and what a move that finds no page takes back.
#include "core/document/CPageNavigator.h"
#include "core/document/CRuntimeDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using M = CPageNavigator;

std::string Join(const CStringList& list)
{
    std::string text;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        text += (text.empty() ? "" : ",") + std::string(list.GetNext(pos).GetString());
    return text;
}

void Fill(CStringList& list, const std::string& names)
{
    size_t start = 0;
    while (start < names.size()) {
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

    CRuntimeDoc doc;
    CPageNavigator& navigator = doc.GetPageNavigator();
    CQuorvelaMenuPage page;
};

TEST_F(PageNavigatorTest, AJumpRecordsTheShownPageUnlessItGoesNowhereElse)
{
    const struct
    {
        const char* shown;
        const char* target;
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
        EXPECT_EQ(navigator.RecordMove(c.move, target) != FALSE, c.target != nullptr);
        EXPECT_EQ(std::string(target.GetString()), c.target != nullptr ? c.target : "");
        EXPECT_EQ(History(), c.recorded);
        navigator.CancelMove(c.move);
        EXPECT_EQ(History(), c.cancelled);
    }
}

TEST_F(PageNavigatorTest, OnlyAMoveOntoTheShownPageOtherThanBackOrForwardIsTakenBack)
{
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
        EXPECT_FALSE(navigator.RecordMove(move, target));
        navigator.FinishMove(move, "Alpha");
        navigator.CancelMove(move);
        EXPECT_EQ(History(), "Alpha | Beta");
    }
}

}  // namespace
