/*
 * Checks the state of newly made pages and dialogs, their standard events, the keyword functions
 * and the rules for a dialog's style and size. The records are used by themselves, without a
 * window or a paint. Two helpers turn event and string lists into vectors, so one comparison
 * covers content, count and order. The keyword indexes map a word to a list on the heap, which the
 * test that fills them has to delete.
 */
#include "core/records/CQuorvelaMenuDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> EventNames(const CQZEventList& events)
{
    std::vector<std::string> names;
    // GetNext returns the current entry and moves the position on, which becomes null after the
    // last one. An empty list gives an empty vector.
    for (POSITION pos = events.GetHeadPosition(); pos;)
        names.push_back(events.GetNext(pos)->m_strName.GetString());
    return names;
}

std::vector<std::string> Items(const CStringList& list)
{
    std::vector<std::string> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(list.GetNext(pos).GetString());
    return items;
}

TEST(CQuorvelaMenuPage, DefaultsAndStandardEvents)
{
    CQuorvelaMenuPage page;
    EXPECT_EQ(page.GetKind(), 1);
    EXPECT_TRUE(page.m_strName.IsEmpty());
    EXPECT_EQ(page.m_bCustomBackground, 0);
    EXPECT_EQ(page.GetGradientTopColour(), RGB(0, 0, 255));
    EXPECT_EQ(page.GetGradientBottomColour(), RGB(255, 255, 255));
    EXPECT_EQ(page.GetRedraw(), 1);
    EXPECT_EQ(EventNames(page.m_events),
              (std::vector<std::string>{"On Preload", "On Show", "On Close", "On Timer", "On Audio", "On Size",
                                        "On Menu", "On Key", "On Mouse Button", "On Mouse Move"}));
    // The name is found without regard to case, since the event is stored as "On Mouse Move".
    EXPECT_STREQ(page.FindEvent("on mouse move")->m_strArgumentNote, "number e_X, number e_Y");
    // An unknown event gives an empty string and not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(page.GetEventScript("On Nothing"), "");
}

TEST(CQuorvelaMenuPage, StandardEventsKeepWhatExists)
{
    CQuorvelaMenuPage page;
    // The constructor has already added the standard events, so they are removed to start from a
    // list with just two.
    page.m_events.DeleteAll();
    page.m_events.AddTail(new CQZEvent("ON TIMER", "t()", "old"));
    page.m_events.AddTail(new CQZEvent("On Key", "k()", "old"));
    page.AddDefaultEvents();
    // Two existing events plus the eight that were absent. "ON TIMER" counts as "On Timer" and is
    // not added again; it keeps its spelling, place and script.
    ASSERT_EQ(page.m_events.GetCount(), 10);
    EXPECT_STREQ(page.m_events.GetHead()->m_strName, "ON TIMER");
    EXPECT_STREQ(page.m_events.GetHead()->m_strArgumentNote, "number e_ID");  // renewed
    EXPECT_STREQ(page.m_events.GetHead()->m_strScript, "t()");
    EXPECT_STREQ(page.FindEvent("On Key")->m_strArgumentNote, "old");  // left alone
}

TEST(CQuorvelaMenuPage, Keywords)
{
    CQuorvelaMenuPage page;
    page.m_strKeywords = " red , , blue";
    CStringList list;
    // Must be gone afterwards: the list is emptied before it is filled.
    list.AddTail("stale");
    // The text is split at the commas, spaces round a word are removed and the blank part in the
    // middle is dropped, which leaves two.
    EXPECT_EQ(page.GetKeywords(list, TRUE), 2);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"red", "blue"}));
    // With these flags "RE" finds "red" as part of a word and without regard to case. "blue" does
    // not contain it.
    EXPECT_EQ(page.MatchKeywords(list, "RE", TRUE, FALSE, TRUE), 1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"red"}));
    EXPECT_TRUE(page.HasKeyword("blue", FALSE, TRUE));
    EXPECT_FALSE(page.HasKeyword("Blue", FALSE, TRUE));

    page.m_strKeywords.Empty();
    // Without keywords the result is 0, and the match left from the call above is still cleared
    // from the list.
    EXPECT_EQ(page.MatchKeywords(list, "red", TRUE, TRUE, TRUE), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(page.HasKeyword("red", TRUE, FALSE));
}

TEST(CQuorvelaMenuPage, KeywordIndexesListAPageOnce)
{
    CQuorvelaMenuPage one, two;
    one.m_strName = "One";
    // The repeated word must not list the page twice under "red".
    one.m_strKeywords = "red,red,blue";
    two.m_strName = "Two";
    two.m_strKeywords = "red";

    CKeywordIndex plain;
    // Two goes in before One in both indexes. The plain one keeps the order of adding, while the
    // sorted one gives One, Two.
    two.AddToKeywordIndex(plain);
    one.AddToKeywordIndex(plain);
    CQZStringList* pRed = nullptr;
    ASSERT_TRUE(plain.Lookup("red", pRed));
    std::vector<std::string> pages;
    for (POSITION pos = pRed->GetHeadPosition(); pos;)
        pages.push_back(pRed->GetNext(pos).GetString());
    EXPECT_EQ(pages, (std::vector<std::string>{"Two", "One"}));

    CSortedKeywordIndex sorted;
    two.AddToSortedKeywordIndex(sorted);
    one.AddToSortedKeywordIndex(sorted);
    CSortedStringList* pSortedRed = nullptr;
    ASSERT_TRUE(sorted.Lookup("red", pSortedRed));
    EXPECT_EQ(Items(pSortedRed->GetList()), (std::vector<std::string>{"One", "Two"}));

    // The maps hold bare pointers, so each list is deleted by hand. GetNextAssoc has already moved
    // to the next entry by the time the list is deleted.
    for (POSITION pos = plain.GetStartPosition(); pos;) {
        CString key;
        CQZStringList* pList = nullptr;
        plain.GetNextAssoc(pos, key, pList);
        delete pList;
    }
    for (POSITION pos = sorted.GetStartPosition(); pos;) {
        CString key;
        CSortedStringList* pList = nullptr;
        sorted.GetNextAssoc(pos, key, pList);
        delete pList;
    }
}

TEST(CQuorvelaMenuDialog, Defaults)
{
    CQuorvelaMenuDialog dialog;
    EXPECT_EQ(dialog.GetKind(), 2);
    EXPECT_STREQ(dialog.m_strName, "Dialog");
    EXPECT_EQ(dialog.m_nWidth, 480);
    EXPECT_EQ(dialog.m_nHeight, 300);
    EXPECT_EQ(dialog.m_nMinWidth, 480);
    EXPECT_EQ(dialog.m_nMinHeight, 300);
    EXPECT_STREQ(dialog.m_strTitle, "MyDialog");
    EXPECT_TRUE(dialog.m_bMovable);
    EXPECT_TRUE(dialog.m_bFitCustomMask);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(dialog.GetGradientTopColour(), RGB(0, 0, 255));
    // The standard events of a page without "On Menu", nine instead of ten.
    EXPECT_EQ(EventNames(dialog.m_events),
              (std::vector<std::string>{"On Preload", "On Show", "On Close", "On Timer", "On Audio", "On Size",
                                        "On Key", "On Mouse Button", "On Mouse Move"}));
    EXPECT_STREQ(dialog.FindEvent("On Size")->m_strArgumentNote,
                 "number e_WindowWidth, number e_WindowHeight, number e_DialogWidth, number e_DialogHeight, "
                 "number e_Type");

    dialog.m_nWidth = 100;
    dialog.ResetToDefaults();
    EXPECT_EQ(dialog.m_nWidth, 480);
}

TEST(CQuorvelaMenuDialog, StyleAndSize)
{
    CQuorvelaMenuDialog dialog;
    // Only 1 to 3 are kept as they are. Values on either side become 0 and are not moved to the
    // nearest valid style: 4 gives 0, not 3.
    for (int nStyle : {-1, 0, 4, 7}) {
        dialog.SetStyle(nStyle);
        EXPECT_EQ(dialog.GetStyle(), 0) << nStyle;
    }
    for (int nStyle : {1, 2, 3}) {
        dialog.SetStyle(nStyle);
        EXPECT_EQ(dialog.GetStyle(), nStyle);
    }

    dialog.m_bBackgroundLoaded = TRUE;
    // This is the default size, so nothing changes and the loaded background is kept. One more
    // unit of height is enough to drop it.
    dialog.SetSize(480, 300);
    EXPECT_TRUE(dialog.m_bBackgroundLoaded);
    dialog.SetSize(480, 301);
    EXPECT_FALSE(dialog.m_bBackgroundLoaded);
    EXPECT_EQ(dialog.m_nHeight, 301);
}

}  // namespace
