// The path language of FindElement and FindChildElement, and the positions.
#include "support/xml/CXmlDocument.h"

#include "tests/support/xml/XmlTestLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Checks how paths are resolved against a small fixed document, and how the parent, current and
// child positions move. The ids are unique and run in document order from 0 to 6, so reading "id"
// after a search tells which element was found. A table of paths runs from three starting
// positions; separate tests then cover repeated searches, entering and leaving levels, invalid
// positions and named saved positions.
const char kDocument[] = "<r id=\"0\">\r\n"
                         "  <a id=\"1\"/>\r\n"
                         "  <b id=\"2\"/>\r\n"
                         "  <a id=\"3\" x=\"1\"/>\r\n"
                         "  <c id=\"4\"><a id=\"5\"/><d id=\"6\"/></c>\r\n"
                         "</r>\r\n";

// The start matters because a relative path looks only at elements after the current one on its
// level, or at the whole level if there is none.
enum Start {
    atTop,   // no position
    inRoot,  // entered the root, no current element
    atC,     // entered the root, current element c
};

struct PathCase
{
    Start start;
    const char* path;
    const char* id;  // null: the search fails
};

// The start is printed as a number in front of the path, since the same path, such as "a", occurs
// with several starts.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.start << "_";
    PrintLabel(c.path, os);
}

// A null or empty path takes the next element, and "r/" the first child. Counting is per name:
// "a[2]" is id 3, the second "a", although it is the third child. From "c", "//a" goes down into
// it and finds id 5, while plain "a" fails because nothing follows on that level. "&#51;" is the
// digit 3, so values in predicates are unescaped, and "b c" ends at the space.
const PathCase kPathCases[] = {
    {atTop, nullptr, "0"},
    {atTop, "", "0"},
    {atTop, "r", "0"},
    {atTop, "r/c/a", "5"},
    {atTop, "r/", "1"},
    {atTop, "/", "0"},
    {atTop, "//", "0"},
    {atTop, "//b", "2"},
    {atTop, "//a", "1"},
    {atTop, "//d", "6"},
    {atTop, "//a[@x]", "3"},
    {atTop, "//c[@id=4]", "4"},
    {atTop, "//a/b", nullptr},
    {atTop, "//zz", nullptr},
    {atTop, "a", nullptr},
    {inRoot, "a", "1"},
    {inRoot, "A", nullptr},
    {inRoot, "a[2]", "3"},
    {inRoot, "a[3]", nullptr},
    {inRoot, "a[1]", "1"},
    {inRoot, "a[@x=1]", "3"},
    {inRoot, "a[@x='1']", "3"},
    {inRoot, "a[@x=\"1\"]", "3"},
    {inRoot, "a[@x]", "3"},
    {inRoot, "a[@x=2]", nullptr},
    {inRoot, "a[@id=&#51;]", "3"},
    {inRoot, "a[@X=1]", nullptr},
    {inRoot, "*", "1"},
    {inRoot, "*[3]", "3"},
    {inRoot, "*[a]", "4"},
    {inRoot, "c[d]", "4"},
    {inRoot, "c[e]", nullptr},
    {inRoot, "c/d", "6"},
    {inRoot, "c/*[2]", "6"},
    {inRoot, "c/a[@id=5]", "5"},
    {inRoot, "b c", "2"},
    {inRoot, "/r", "0"},
    {inRoot, "/r/b", "2"},
    {atC, "a", nullptr},
    {atC, "//a", "5"},
    {atC, "//d", "6"},
    {atC, "/r", "0"},
};

class PathLanguage : public testing::TestWithParam<PathCase>
{};

TEST_P(PathLanguage, FindElementFindsTheElement)
{
    const PathCase& c = GetParam();
    CXmlDocument document(kDocument);
    ASSERT_TRUE(document.IsWellFormed());
    if (c.start != atTop) {
        ASSERT_TRUE(document.FindElement("r"));
        ASSERT_TRUE(document.EnterElement());
    }
    if (c.start == atC) {
        ASSERT_TRUE(document.FindElement("c"));
    }
    // A failed search must leave the current element alone, so the position is kept for
    // comparison.
    int before = document.GetCurrentPos();
    bool found = document.FindElement(c.path);
    ASSERT_EQ(c.id != nullptr, found) << (c.path ? c.path : "(null)");
    if (!found) {
        EXPECT_EQ(before, document.GetCurrentPos());
        return;
    }
    EXPECT_EQ(std::string(c.id), document.GetAttribute("id").GetString());
    EXPECT_EQ(0, document.GetChildPos());
    // The level follows the element found.
    if (document.GetParentPos()) {
        // A path such as "r/c/a" changes the level as well. Going up once must leave the element
        // just found as the child of the new current element; at the top level there is no parent
        // to go to.
        int current = document.GetCurrentPos();
        ASSERT_TRUE(document.LeaveElement());
        EXPECT_EQ(current, document.GetChildPos());
    }
}

INSTANTIATE_TEST_SUITE_P(Xml, PathLanguage, testing::ValuesIn(kPathCases));

// The third search for "a" fails and stays on id 3, so the search without a path goes on from
// there and reaches "c".
TEST(XmlPath, RepeatedSearchesWalkTheLevel)
{
    CXmlDocument document(kDocument);
    ASSERT_TRUE(document.FindElement("r"));
    ASSERT_TRUE(document.EnterElement());
    ASSERT_TRUE(document.FindElement("a"));
    EXPECT_EQ(std::string("1"), document.GetAttribute("id").GetString());
    ASSERT_TRUE(document.FindElement("a"));
    EXPECT_EQ(std::string("3"), document.GetAttribute("id").GetString());
    EXPECT_FALSE(document.FindElement("a"));
    EXPECT_EQ(std::string("3"), document.GetAttribute("id").GetString());
    ASSERT_TRUE(document.FindElement());
    EXPECT_EQ(std::string("4"), document.GetAttribute("id").GetString());
    EXPECT_FALSE(document.FindElement());
}

TEST(XmlPath, FindChildElementLooksOneLevelDown)
{
    CXmlDocument document(kDocument);
    // With no current element the first one of the level is taken first.
    ASSERT_TRUE(document.FindChildElement("b"));
    // No element was selected before the search, so finding the child also made the root current.
    EXPECT_EQ(std::string("r"), document.GetTagName().GetString());
    int b = document.GetChildPos();
    // Without a path the search goes on after "b" and reaches the second "a".
    ASSERT_TRUE(document.FindChildElement());
    EXPECT_NE(b, document.GetChildPos());
    ASSERT_TRUE(document.FindChildElement("c"));
    EXPECT_FALSE(document.FindChildElement());
    // The child position stood on "c", the last child, so "a[2]" could not be found without going
    // back to the start.
    document.ResetChildPos();
    ASSERT_TRUE(document.FindChildElement("a[2]"));
    ASSERT_TRUE(document.EnterElement());
    EXPECT_EQ(std::string("3"), document.GetAttribute("id").GetString());
    EXPECT_FALSE(document.FindChildElement());
}

TEST(XmlPath, EnterAndLeave)
{
    CXmlDocument document(kDocument);
    EXPECT_FALSE(document.LeaveElement());
    EXPECT_FALSE(document.EnterElement());
    ASSERT_TRUE(document.FindElement());
    ASSERT_TRUE(document.EnterElement());
    // Entering without a selected child leaves no current element, so entering again fails until a
    // search picks one.
    EXPECT_EQ(0, document.GetCurrentPos());
    EXPECT_FALSE(document.EnterElement());
    ASSERT_TRUE(document.FindElement("c"));
    ASSERT_TRUE(document.EnterElement());
    ASSERT_TRUE(document.FindElement("d"));
    ASSERT_TRUE(document.LeaveElement());
    EXPECT_EQ(std::string("c"), document.GetTagName().GetString());
    // After leaving, "d" is the selected child, and as an empty element it has no data.
    EXPECT_EQ(std::string(), document.GetChildData().GetString());
    ASSERT_TRUE(document.LeaveElement());
    EXPECT_EQ(std::string("r"), document.GetTagName().GetString());
    EXPECT_FALSE(document.LeaveElement());
}

TEST(XmlPath, SetPosIgnoresRecordsThatAreNoElements)
{
    CXmlDocument document(kDocument);
    // Numbers that are too large or negative are taken as 0 instead of being used as an index,
    // which puts the document back at the top.
    document.SetPos(123456789, -5, 1 << 20);
    EXPECT_EQ(0, document.GetParentPos());
    EXPECT_EQ(0, document.GetCurrentPos());
    EXPECT_EQ(0, document.GetChildPos());
    ASSERT_TRUE(document.FindElement("r"));
    EXPECT_FALSE(document.LeaveElement());
}

TEST(XmlPath, SavedPositions)
{
    CXmlDocument document(kDocument);
    EXPECT_FALSE(document.SavePosition(nullptr));
    EXPECT_FALSE(document.RestorePosition("none"));
    ASSERT_TRUE(document.SavePosition("top"));
    ASSERT_TRUE(document.FindElement("r"));
    ASSERT_TRUE(document.SavePosition("root"));
    ASSERT_TRUE(document.FindChildElement("c"));
    // Saves the child position along with the current element, so restoring brings back both "r"
    // and its child "c".
    ASSERT_TRUE(document.SavePosition("child"));
    ASSERT_TRUE(document.EnterElement());         // into r: c is current
    ASSERT_TRUE(document.EnterElement());         // into c
    ASSERT_TRUE(document.SavePosition("level"));  // parent only
    ASSERT_TRUE(document.FindElement("d"));
    ASSERT_TRUE(document.SavePosition("root"));  // replaces the first "root"

    ASSERT_TRUE(document.RestorePosition("child"));
    EXPECT_EQ(std::string("r"), document.GetTagName().GetString());
    int c = document.GetChildPos();
    EXPECT_NE(0, c);
    EXPECT_FALSE(document.FindChildElement("a"));  // c is the last child
    EXPECT_EQ(c, document.GetChildPos());

    // Saving under a name already in use replaced the earlier position, so this returns to "d"
    // with id 6 and not to the root.
    ASSERT_TRUE(document.RestorePosition("root"));
    EXPECT_EQ(std::string("6"), document.GetAttribute("id").GetString());

    // Only the parent "c" was set when this was saved, so the next search starts with its first
    // child, id 5.
    ASSERT_TRUE(document.RestorePosition("level"));
    EXPECT_EQ(0, document.GetCurrentPos());
    ASSERT_TRUE(document.FindElement());
    EXPECT_EQ(std::string("5"), document.GetAttribute("id").GetString());

    ASSERT_TRUE(document.RestorePosition("top"));
    EXPECT_EQ(0, document.GetParentPos());
    EXPECT_EQ(0, document.GetCurrentPos());

    // A new parse drops them all.
    document.SetDocument(kDocument);
    // Even the same text gives a new parse, and a position kept from the old one must not be used
    // on it.
    EXPECT_FALSE(document.RestorePosition("root"));
}
}  // namespace
