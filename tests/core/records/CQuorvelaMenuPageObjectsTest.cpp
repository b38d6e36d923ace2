// The page's operations on its object list: stacking, tab order, radio
// groups and the page offset.
#include "core/records/CQuorvelaMenuPage.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A radio button as the page sees one: group, value and text, and a state.
class TestRadio : public CQuorvelaHotspotObject
{
public:
    TestRadio(const char* pszGroup, const char* pszValue, const char* pszText)
        : m_strGroup(pszGroup), m_strValue(pszValue), m_strText(pszText)
    {
        // The class derives from the hotspot object, so it has to mark itself as a radio button.
        m_nType = typeRadioButton;
    }
    BOOL GetRadioFields(CString& strGroup, CString& strValue, CString& strText) const override
    {
        strGroup = m_strGroup;
        strValue = m_strValue;
        strText = m_strText;
        return TRUE;
    }
    void SetRadioChecked(BOOL bChecked) override { m_bChecked = bChecked; }
    BOOL IsRadioChecked() const override { return m_bChecked; }

    CString m_strGroup, m_strValue, m_strText;
    // Public, so a test can set a state without going through the page.
    BOOL m_bChecked = FALSE;
};

class PageObjects : public ::testing::Test
{
protected:
    // Objects are added at the tail, so the order of the calls is the stacking order from back to
    // front. The fixture does not delete them: they are left to the page's list. A tab index of -1
    // means the object has none.
    CQuorvelaBaseObject* Add(const char* pszName, int nTabIndex = -1)
    {
        auto* pObject = new CQuorvelaHotspotObject;
        pObject->m_strObjectName = pszName;
        pObject->m_nTabIndex = nTabIndex;
        m_page.m_objects.AddTail(pObject);
        return pObject;
    }
    TestRadio* AddRadio(const char* pszName, const char* pszGroup, const char* pszValue, const char* pszText)
    {
        auto* pRadio = new TestRadio(pszGroup, pszValue, pszText);
        pRadio->m_strObjectName = pszName;
        m_page.m_objects.AddTail(pRadio);
        return pRadio;
    }
    // Joins the names from head to tail. With one-letter names, "acdb" means that a is at the back
    // and b in front.
    std::string Order() const
    {
        std::string order;
        for (POSITION pos = m_page.m_objects.GetHeadPosition(); pos != nullptr;)
            order += static_cast<CQuorvelaBaseObject*>(m_page.m_objects.GetNext(pos))->m_strObjectName.GetString();
        return order;
    }

    // Declared before the page, so it is created first and destroyed after the page and its
    // objects.
    FakeObjectHost m_host;
    CQuorvelaMenuPage m_page;
};

TEST_F(PageObjects, StackingMovesOneObjectAndFindsNamesWithoutCase)
{
    struct Case
    {
        const char* pszOperation;
        const char* pszName;
        const char* pszOther;
        BOOL bResult;
        const char* pszOrder;
    };
    // Each case starts from "abcd". Moving "d" before "b" takes it out and puts it in again,
    // giving "adbc". An object already at its end, or moved next to itself, counts as success with
    // the order unchanged. FALSE is kept for a name that is not found, the empty one included, and
    // then nothing moves.
    const Case cases[] = {
        {"front", "b", nullptr, TRUE, "acdb"},    {"front", "D", nullptr, TRUE, "abcd"},
        {"back", "c", nullptr, TRUE, "cabd"},     {"back", "a", nullptr, TRUE, "abcd"},
        {"forward", "b", nullptr, TRUE, "acbd"},  {"forward", "d", nullptr, TRUE, "abcd"},
        {"backward", "c", nullptr, TRUE, "acbd"}, {"backward", "a", nullptr, TRUE, "abcd"},
        {"before", "d", "b", TRUE, "adbc"},       {"after", "a", "c", TRUE, "bcad"},
        {"before", "a", "A", TRUE, "abcd"},       {"after", "b", "b", TRUE, "abcd"},
        {"front", "x", nullptr, FALSE, "abcd"},   {"front", "", nullptr, FALSE, "abcd"},
        {"before", "a", "x", FALSE, "abcd"},      {"after", "x", "a", FALSE, "abcd"},
    };
    for (const Case& c : cases) {
        // Builds the list anew, so that no case depends on the result of the one before.
        m_page.m_objects.DeleteAll();
        for (const char* pszName : {"a", "b", "c", "d"})
            Add(pszName);
        const std::string op = c.pszOperation;
        const BOOL bResult = op == "front"      ? m_page.BringToFront(c.pszName)
                             : op == "back"     ? m_page.SendToBack(c.pszName)
                             : op == "forward"  ? m_page.BringForward(c.pszName)
                             : op == "backward" ? m_page.SendBackward(c.pszName)
                             : op == "before"   ? m_page.MoveBefore(c.pszName, c.pszOther)
                                                : m_page.MoveAfter(c.pszName, c.pszOther);
        EXPECT_EQ(bResult, c.bResult) << op << " " << c.pszName;
        EXPECT_EQ(Order(), c.pszOrder) << op << " " << c.pszName;
    }
}

TEST_F(PageObjects, TabOrderQueriesSkipObjectsWithoutAnIndex)
{
    // An empty page answers -1 for both, the same value that stands for no index.
    EXPECT_EQ(m_page.GetMaxTabIndex(), -1);
    EXPECT_EQ(m_page.GetMinTabIndex(), -1);
    Add("none", -1);
    CQuorvelaBaseObject* pFive = Add("five", 5);
    Add("two", 2);
    Add("otherFive", 5);
    EXPECT_EQ(m_page.GetMaxTabIndex(), 5);
    // The object with -1 is left out, otherwise it would be the minimum.
    EXPECT_EQ(m_page.GetMinTabIndex(), 2);
    // Two objects share index 5, and the first in the list is the one returned.
    EXPECT_EQ(m_page.FindObjectByTabIndex(5), pFive);
    EXPECT_EQ(m_page.FindObjectByTabIndex(3), nullptr);
}

TEST_F(PageObjects, RadioGroupsCompareByValueNameOrTextWithinTheirGroup)
{
    TestRadio* pA = AddRadio("rA", "g", "1", "One");
    TestRadio* pB = AddRadio("rB", "g", "2", "Two");
    TestRadio* pOther = AddRadio("rC", "G", "2", "Two");
    // Checked beforehand, so that a call for group "g" that also cleared group "G" would be
    // noticed.
    pOther->m_bChecked = TRUE;

    // The last argument chooses what is compared: 0 the value, 1 the object name, 2 the text.
    // Checking the match also clears the other buttons of the group.
    m_page.SetRadioGroupValue("g", "2", 0);
    EXPECT_FALSE(pA->m_bChecked);
    EXPECT_TRUE(pB->m_bChecked);
    EXPECT_TRUE(pOther->m_bChecked) << "group ids compare with case";
    EXPECT_EQ(m_page.GetCheckedRadioInGroup("g"), pB);

    m_page.SetRadioGroupValue("g", "rA", 1);
    EXPECT_EQ(m_page.GetCheckedRadioInGroup("g"), pA);
    m_page.SetRadioGroupValue("g", "Two", 2);
    EXPECT_EQ(m_page.GetCheckedRadioInGroup("g"), pB);
    // With no match the whole group ends up unchecked, and the earlier choice is not kept.
    m_page.SetRadioGroupValue("g", "nothing", 0);
    EXPECT_EQ(m_page.GetCheckedRadioInGroup("g"), nullptr);
}

TEST_F(PageObjects, ThePageOffsetPlacesFromTheDesignRectangleNeverTwice)
{
    CQuorvelaBaseObject* pObject = Add("o");
    pObject->m_rcDesign = {10, 20, 110, 70};
    pObject->m_rcRect = pObject->m_rcDesign;
    m_page.ApplyPageOffset(0, 0);
    EXPECT_EQ(pObject->m_rcRect.left, 10);
    m_page.ApplyPageOffset(100, 50);
    // Repeated on purpose. The position is worked out from the design rectangle, so left is 10 +
    // 100 = 110 both times. Adding to the current rectangle would give 210.
    m_page.ApplyPageOffset(100, 50);
    EXPECT_EQ(pObject->m_rcRect.left, 110);
    EXPECT_EQ(pObject->m_rcRect.top, 70);
    EXPECT_EQ(pObject->m_rcRect.right, 210);
    EXPECT_EQ(pObject->m_rcRect.bottom, 120);
}

#ifdef _WIN32
TEST_F(PageObjects, ArrowKeysWalkTheGroupRoundTheEnds)
{
    TestRadio* pFirst = AddRadio("r1", "g", "1", "");
    Add("between");
    TestRadio* pSecond = AddRadio("r2", "g", "2", "");
    AddRadio("x", "other", "9", "");
    TestRadio* pThird = AddRadio("r3", "g", "3", "");

    // Left from the first button goes round to the last one. The starting point is the name passed
    // in: no button is checked yet.
    m_page.SelectNextRadioInGroup(VK_LEFT, "g", "r1");
    EXPECT_TRUE(pThird->m_bChecked);
    EXPECT_FALSE(pFirst->m_bChecked);
    m_page.SelectNextRadioInGroup(VK_DOWN, "g", "r3");
    EXPECT_TRUE(pFirst->m_bChecked);
    // From r1 the next in the group is r2, with the plain object between them skipped. The button
    // of the other group is passed over in the same way between r2 and r3.
    m_page.SelectNextRadioInGroup(VK_RIGHT, "g", "r1");
    EXPECT_TRUE(pSecond->m_bChecked);
    EXPECT_FALSE(pFirst->m_bChecked);
    EXPECT_FALSE(pThird->m_bChecked);
}

TEST_F(PageObjects, StackingRedrawsTheActiveFrameOnlyWhenItFoundTheObject)
{
    Add("a");
    // The object is alone and thus already in front, yet this call counts as the one redraw: what
    // matters is that the name was found, not that the order changed.
    m_page.BringToFront("a");
    m_page.BringToFront("missing");
    EXPECT_EQ(m_host.m_nFrameRedraws, 1);
}
#endif

}  // namespace
