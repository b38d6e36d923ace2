// Editing in place: the exact text each edit leaves, and an index that
// stays in step with it.
#include "support/xml/CXmlDocument.h"

#include "tests/support/xml/XmlTestLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Text(const CXmlDocument& document)
{
    return document.GetDocument().GetString();
}

// Walks every element in document order ("//*" goes on below or after the
// current element) and compares it with a fresh parse of the same text.
void ExpectIndexMatchesText(CXmlDocument& document)
{
    // The fresh parse builds its index from the text alone. An offset that an edit failed to move
    // shows up as different markup or data for the same element.
    CXmlDocument reparsed(document.GetDocument());
    // This puts the walk before the first element and loses the caller's position, so call this
    // function after the checks that need the current element.
    document.SetPos(0, 0, 0);
    for (;;) {
        bool found = document.FindElement("//*");
        // Both walks must end at the same step, which catches an element that is missing from the
        // edited index or left over in it.
        ASSERT_EQ(reparsed.FindElement("//*"), found);
        if (!found)
            return;
        // The two positions may differ, since an edited document uses released records again. Only
        // the texts behind them are compared.
        int edited = document.GetCurrentPos();
        int fresh = reparsed.GetCurrentPos();
        EXPECT_EQ(std::string(reparsed.GetSubDocument(fresh).GetString()), document.GetSubDocument(edited).GetString());
        EXPECT_EQ(std::string(reparsed.GetData(fresh).GetString()), document.GetData(edited).GetString());
    }
}

// One row of the table: where to stand, what to add and the complete text expected afterwards.
// Without enter the element goes beside the one at path; with enter, or with optChild, it goes
// inside.
struct AddCase
{
    const char* before;
    const char* path;  // the element made current first (from the top); null: none
    bool enter;        // then entered
    const char* name;
    const char* data;
    int options;
    const char* after;
};

// GoogleTest finds this function by its argument type and uses it to print a row, here as the
// resulting markup.
void PrintTo(const AddCase& c, std::ostream* os)
{
    PrintLabel(c.after, os);
}

// The new element goes behind the current one, or to the end of an entered element;
// optInsertBefore turns this into before it or to the start. A CR LF follows unless
// optNoLineBreaks is set. An empty tag is opened into a pair to hold a child, and a missing end
// tag is supplied. CDATA holding "]]>" is split into two sections. Where only blanks and a line
// break follow the current element, the new one goes behind them and takes the indentation of the
// next: b then starts its line.
const AddCase kAddCases[] = {
    {"<r>\r\n<a/>\r\n</r>", "/r/a", false, "n", "", 0, "<r>\r\n<a/>\r\n<n/>\r\n</r>"},
    {"<r>\r\n<a/>\r\n</r>", "/r/a", false, "n", "", CXmlDocument::optInsertBefore, "<r>\r\n<n/>\r\n<a/>\r\n</r>"},
    {"<r>\r\n<a/>\r\n</r>", "/r", true, "n", "", 0, "<r>\r\n<a/>\r\n<n/>\r\n</r>"},
    {"<r>\r\n<a/>\r\n</r>", "/r", true, "n", "", CXmlDocument::optInsertBefore, "<r>\r\n<n/>\r\n<a/>\r\n</r>"},
    {"<r></r>", "/r", true, "n", "a<b", 0, "<r>\r\n<n>a&lt;b</n>\r\n</r>"},
    {"<r/>", "/r", true, "n", nullptr, 0, "<r>\r\n<n/>\r\n</r>"},
    {"<r />", "/r", true, "n", "", CXmlDocument::optNoLineBreaks, "<r ><n/></r>"},
    {"<r/>", "/r", false, "n", "", CXmlDocument::optChild, "<r>\r\n<n/>\r\n</r>"},
    {"<r><a/></r>", "/r/a", false, "n", "", CXmlDocument::optNoLineBreaks, "<r><a/><n/></r>"},
    {"<r><a/></r>", "/r/a", false, "n", "x]]>y", CXmlDocument::optCDATA | CXmlDocument::optNoLineBreaks,
     "<r><a/><n><![CDATA[x]]]]><![CDATA[>y]]></n></r>"},
    {"<r><a/></r>", "/r/a", false, "n", "", CXmlDocument::optBlankBeforeSlash | CXmlDocument::optNoLineBreaks,
     "<r><a/><n /></r>"},
    {"<r><a/></r>", "/r/a", false, "n", "", CXmlDocument::optNoEndTag | CXmlDocument::optNoLineBreaks,
     "<r><a/><n></r>"},
    {"<r><u></r>", "/r/u", false, "n", "", CXmlDocument::optChild, "<r><u>\r\n<n/>\r\n</u></r>"},
    {"<r>\r\n  <a/>  \r\n  <b/>\r\n</r>", "/r/a", false, "n", "", 0, "<r>\r\n  <a/>  \r\n  <n/>\r\n<b/>\r\n</r>"},
    {"<r><a/>text<b/></r>", "/r/a", false, "n", "", 0, "<r><a/><n/>\r\ntext<b/></r>"},
    {"<?xml version=\"1.0\"?>", nullptr, false, "r", "", 0, "<?xml version=\"1.0\"?><r/>\r\n"},
    {"<?xml version=\"1.0\"?>", nullptr, false, "r", "", CXmlDocument::optInsertBefore,
     "<r/>\r\n<?xml version=\"1.0\"?>"},
    {"<r/>\r\n", "/r", false, "s", "", 0, "<r/>\r\n<s/>\r\n"},
};

// The fixture holds nothing; it only lets the test body run once for each row.
class AddElement : public testing::TestWithParam<AddCase>
{};

TEST_P(AddElement, WritesTheExactMarkup)
{
    const AddCase& c = GetParam();
    CXmlDocument document(c.before);
    // Without a path there is no current element, and the new one goes to the top level.
    if (c.path) {
        ASSERT_TRUE(document.FindElement(c.path));
    }
    if (c.enter) {
        ASSERT_TRUE(document.EnterElement());
    }
    ASSERT_TRUE(document.AddElement(c.name, c.data, c.options));
    EXPECT_EQ(std::string(c.after), Text(document));
    // With optChild the parent stays current and the new element becomes the child position.
    // Otherwise the new element itself becomes current.
    int added = (c.options & CXmlDocument::optChild) ? document.GetChildPos() : document.GetCurrentPos();
    // A result of 0 means that the markup begins with the new tag, so the reported position does
    // belong to the added element.
    EXPECT_EQ(0, document.GetSubDocument(added).Find(CString("<") + c.name));
    ExpectIndexMatchesText(document);
}

INSTANTIATE_TEST_SUITE_P(Xml, AddElement, testing::ValuesIn(kAddCases));

TEST(XmlEdit, AddElementRefusesWhatItCannotWrite)
{
    CXmlDocument document("<r/>");
    // The same call needs a parent, and no element has been found yet.
    EXPECT_FALSE(document.AddElement("n", "", CXmlDocument::optChild));  // no current element
    ASSERT_TRUE(document.FindElement());
    // Each of these would not scan back as one tag name: "a b", for example, would read as element
    // a with an attribute b.
    const char* names[] = {nullptr, "", "1a", "a b", "a>", "a/", "a=b", "-a"};
    for (const char* name : names) {
        EXPECT_FALSE(document.AddElement(name, "", CXmlDocument::optChild)) << (name ? name : "(null)");
    }
    EXPECT_EQ(std::string("<r/>"), Text(document));
}

TEST(XmlEdit, SuccessiveAddsKeepTheirOrder)
{
    CXmlDocument document("<r>\r\n</r>");
    ASSERT_TRUE(document.FindElement());
    ASSERT_TRUE(document.EnterElement());
    // Each added element becomes current, so b lands behind a. The third call then puts c before
    // b, which gives a, c, b.
    ASSERT_TRUE(document.AddElement("a", "1", 0));
    ASSERT_TRUE(document.AddElement("b", "2", 0));
    ASSERT_TRUE(document.AddElement("c", "", CXmlDocument::optInsertBefore));
    EXPECT_EQ("<r>\r\n<a>1</a>\r\n<c/>\r\n<b>2</b>\r\n</r>", Text(document));
    // Standing in the same parent with no current element makes the next FindElement begin at the
    // first child again.
    document.SetPos(document.GetParentPos(), 0, 0);
    const char* order[] = {"a", "c", "b"};
    for (const char* name : order) {
        ASSERT_TRUE(document.FindElement());
        EXPECT_EQ(std::string(name), document.GetTagName().GetString());
    }
    EXPECT_FALSE(document.FindElement());
}

TEST(XmlEdit, SetDataOnElements)
{
    // An empty tag is opened into a pair and keeps the blank before its slash. An unclosed n gets
    // its end tag. An element with a child is refused, so setting data never drops child elements.
    struct Case
    {
        const char* before;
        const char* data;
        int options;
        const char* after;  // null: refused
    } cases[] = {
        {"<r><n/></r>", "a<b", 0, "<r><n>a&lt;b</n></r>"},
        {"<r><n /></r>", "x", 0, "<r><n >x</n></r>"},
        {"<r><n>old &amp; gone</n><m/></r>", "new", 0, "<r><n>new</n><m/></r>"},
        {"<r><n>old</n></r>", "a<b", CXmlDocument::optCDATA, "<r><n><![CDATA[a<b]]></n></r>"},
        {"<r><n>old</n></r>", "", 0, "<r><n></n></r>"},
        {"<r><n></r>", "v", 0, "<r><n>v</n></r>"},
        {"<r><n><c/></n></r>", "x", 0, nullptr},
    };
    for (const Case& c : cases) {
        CXmlDocument document(c.before);
        ASSERT_TRUE(document.FindElement("/r/n"));
        EXPECT_EQ(c.after != nullptr, document.SetData(document.GetCurrentPos(), c.data, c.options)) << c.before;
        EXPECT_EQ(std::string(c.after ? c.after : c.before), Text(document));
        if (c.after) {
            // The data reads back as it was given, whether "a<b" was escaped or put into a CDATA
            // section.
            EXPECT_EQ(std::string(c.data), document.GetData(document.GetCurrentPos()).GetString());
        }
        ExpectIndexMatchesText(document);
    }
    // Position 0 stands for no element, so there is nothing to write to.
    CXmlDocument document("<r/>");
    EXPECT_FALSE(document.SetData(0, "x", 0));
}

TEST(XmlEdit, SetDataOnNodes)
{
    // Data is refused when it holds the end mark of its own node, such as "-->" in a comment,
    // because the rest would become markup. Only the text node is escaped: "a&b" becomes
    // "a&amp;b". A CDATA node is not split here as it is in AddElement, and a stray end tag cannot
    // be rewritten at all.
    struct Case
    {
        int type;
        const char* data;
        const char* after;  // null: refused
    } cases[] = {
        {CXmlDocument::nodeText, "a&b", "<r>a&amp;b<!--c--><![CDATA[d]]><?p q?></x><e/></r>"},
        {CXmlDocument::nodeComment, " new ", "<r>t<!-- new --><![CDATA[d]]><?p q?></x><e/></r>"},
        {CXmlDocument::nodeComment, "a-->b", nullptr},
        {CXmlDocument::nodeCDATA, "<z>", "<r>t<!--c--><![CDATA[<z>]]><?p q?></x><e/></r>"},
        {CXmlDocument::nodeCDATA, "]]>", nullptr},
        {CXmlDocument::nodeProcessingInstruction, "p r=\"s\"", "<r>t<!--c--><![CDATA[d]]><?p r=\"s\"?></x><e/></r>"},
        {CXmlDocument::nodeProcessingInstruction, "p ?> <x>", nullptr},
        {CXmlDocument::nodeStrayEndTag, "y", nullptr},
    };
    // The text holds one node of each type under test, followed by e as the goal of the walk
    // afterwards.
    const char* before = "<r>t<!--c--><![CDATA[d]]><?p q?></x><e/></r>";
    for (const Case& c : cases) {
        CXmlDocument document(before);
        ASSERT_TRUE(document.FindElement("r"));
        ASSERT_TRUE(document.EnterElement());
        // FindNode returns the type it stopped at, so this also proves that the wanted node is the
        // current one.
        ASSERT_EQ(c.type, document.FindNode(c.type));
        EXPECT_EQ(c.after != nullptr, document.SetData(document.GetCurrentPos(), c.data, 0)) << c.data;
        EXPECT_EQ(std::string(c.after ? c.after : before), Text(document));
        // The walk goes on behind the rewritten node.
        EXPECT_EQ(CXmlDocument::nodeElement, document.FindNode(CXmlDocument::nodeElement)) << c.data;
        EXPECT_EQ(std::string("e"), document.GetTagName().GetString());
    }
}

TEST(XmlEdit, Attributes)
{
    // A new attribute goes right before the closing mark with a blank of its own, so "<a />" ends
    // up with two blanks. An existing value is replaced together with its quotes, which become
    // double ones; unquoted and missing values get them too. Names must match in full: xy is not
    // x. Removing an attribute takes the blanks before it along.
    struct Case
    {
        const char* before;
        const char* name;
        const char* value;  // null: remove
        const char* after;  // null: refused
    } cases[] = {
        {"<r><a/></r>", "x", "1&2", "<r><a x=\"1&amp;2\"/></r>"},
        {"<r><a x=\"1&amp;2\"/></r>", "x", "3", "<r><a x=\"3\"/></r>"},
        {"<r><a x='1' y='2'/></r>", "x", "\"q\"", "<r><a x=\"&quot;q&quot;\" y='2'/></r>"},
        {"<r><a x=1>t</a></r>", "x", "2", "<r><a x=\"2\">t</a></r>"},
        {"<r><a x>t</a></r>", "x", "2", "<r><a x=\"2\">t</a></r>"},
        {"<r><a>t</a></r>", "x", "2", "<r><a x=\"2\">t</a></r>"},
        {"<r><a /></r>", "x", "2", "<r><a  x=\"2\"/></r>"},
        {"<r><a xy=\"1\"/></r>", "x", "2", "<r><a xy=\"1\" x=\"2\"/></r>"},
        {"<r><a x=\"1\" y='2'/></r>", "x", nullptr, "<r><a y='2'/></r>"},
        {"<r><a x=\"1\"  y='2'>t</a></r>", "y", nullptr, "<r><a x=\"1\">t</a></r>"},
        {"<r><a x=\"1\"/></r>", "y", nullptr, nullptr},
        {"<r><a/></r>", "x y", "1", nullptr},
        // The start tag would scan as an empty tag without its attribute.
        {"<r><a x/>t</a></r>", "x", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        CXmlDocument document(c.before);
        ASSERT_TRUE(document.FindElement("/r/a"));
        int a = document.GetCurrentPos();
        // A null value in the row selects removal.
        bool changed = c.value ? document.SetAttribute(a, c.name, c.value) : document.RemoveAttribute(a, c.name);
        EXPECT_EQ(c.after != nullptr, changed) << c.before;
        EXPECT_EQ(std::string(c.after ? c.after : c.before), Text(document));
        if (c.value && c.after) {
            EXPECT_EQ(std::string(c.value), document.GetAttribute(c.name).GetString());
        }
        ExpectIndexMatchesText(document);
    }
}

TEST(XmlEdit, AttributesOfTheDeclaration)
{
    CXmlDocument document("<?xml version=\"1.0\"?>\r\n<r a='1'><b/></r>");
    // Without a type FindNode stops at the first node of any kind, here the declaration, whose
    // attributes are edited like those of an element.
    ASSERT_EQ(CXmlDocument::nodeProcessingInstruction, document.FindNode());
    ASSERT_TRUE(document.SetAttribute(document.GetCurrentPos(), "encoding", "UTF-8"));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a='1'><b/></r>", Text(document));
    EXPECT_EQ(std::string("UTF-8"), CXmlDocument::GetDeclaredEncoding(document.GetDocument()).GetString());
    ASSERT_TRUE(document.RemoveAttribute(document.GetCurrentPos(), "version"));
    EXPECT_EQ("<?xml encoding=\"UTF-8\"?>\r\n<r a='1'><b/></r>", Text(document));
    // An element record is refused while the current node is not an element.
    EXPECT_FALSE(document.SetAttribute(document.GetParentPos() ? document.GetParentPos() : 1, "z", "1"));
    ASSERT_EQ(CXmlDocument::nodeElement, document.FindNode(CXmlDocument::nodeElement));
    // The new value is four characters longer, so everything behind it moves by four. The exact
    // markup of b below fails if its offsets did not follow.
    ASSERT_TRUE(document.SetAttribute(document.GetCurrentPos(), "a", "12345"));
    ASSERT_TRUE(document.FindChildElement("b"));
    EXPECT_EQ(std::string("<b/>"), document.GetSubDocument(document.GetChildPos()).GetString());
    ExpectIndexMatchesText(document);
}

TEST(XmlEdit, RemoveElement)
{
    CXmlDocument document("<r>\r\n<a/>\r\n<b><c/></b>\r\n<d/>\r\n</r>");
    // Removing b takes its child c and the line break behind it along. The sibling before it, a,
    // becomes current. Once a is removed too, no sibling is left before it: the position is 0 and
    // another removal is refused. The next search then starts with the first remaining child, d.
    ASSERT_TRUE(document.FindElement("/r/b"));
    ASSERT_TRUE(document.RemoveElement());
    EXPECT_EQ("<r>\r\n<a/>\r\n<d/>\r\n</r>", Text(document));
    EXPECT_EQ(std::string("a"), document.GetTagName().GetString());
    ASSERT_TRUE(document.RemoveElement());
    EXPECT_EQ("<r>\r\n<d/>\r\n</r>", Text(document));
    EXPECT_EQ(0, document.GetCurrentPos());
    EXPECT_FALSE(document.RemoveElement());
    ASSERT_TRUE(document.FindElement());
    EXPECT_EQ(std::string("d"), document.GetTagName().GetString());
    ExpectIndexMatchesText(document);

    // With no line break behind the element only its own markup goes, and the text next to it
    // stays.
    CXmlDocument text("<r><a/>text<b/></r>");
    ASSERT_TRUE(text.FindElement("/r/a"));
    ASSERT_TRUE(text.RemoveElement());
    EXPECT_EQ("<r>text<b/></r>", Text(text));
}

TEST(XmlEdit, RemovedElementsLoseTheirSavedPositions)
{
    // Removing a must also drop the position saved for its child b, as both records are released.
    // The position of c has to survive although its text moves forward.
    CXmlDocument document("<r><a><b/></a><c/></r>");
    ASSERT_TRUE(document.FindElement("/r/a"));
    ASSERT_TRUE(document.SavePosition("a"));
    ASSERT_TRUE(document.FindChildElement("b"));
    ASSERT_TRUE(document.SavePosition("b"));
    ASSERT_TRUE(document.FindElement("c"));
    ASSERT_TRUE(document.SavePosition("c"));
    ASSERT_TRUE(document.RestorePosition("a"));
    ASSERT_TRUE(document.RemoveElement());
    EXPECT_FALSE(document.RestorePosition("a"));
    EXPECT_FALSE(document.RestorePosition("b"));
    ASSERT_TRUE(document.RestorePosition("c"));
    EXPECT_EQ(std::string("c"), document.GetTagName().GetString());
    // Released records are used again.
    ASSERT_TRUE(document.AddElement("n", "", 0));
    // Two additions match the two records released with a and b, so a link left in either of them
    // would upset the final walk.
    ASSERT_TRUE(document.AddElement("m", "", 0));
    EXPECT_EQ("<r><c/><n/>\r\n<m/>\r\n</r>", Text(document));
    ExpectIndexMatchesText(document);
}

TEST(XmlEdit, InsertSubDocument)
{
    // A false result does not mean that nothing changed. Two top elements, an unclosed y and plain
    // text are inserted all the same; only the last three rows leave the text and the current
    // element as they were. After an insertion the first new element is current, or none if the
    // markup held no element. Blanks around the markup are dropped, as the first row shows.
    struct Case
    {
        const char* markup;
        int options;
        bool result;
        const char* after;
        const char* current;  // tag name of the current element afterwards
    } cases[] = {
        {"  <x><y/></x>  ", 0, true, "<r>\r\n<a/>\r\n<x><y/></x>\r\n</r>", "x"},
        {"<x><y/></x>", CXmlDocument::optInsertBefore, true, "<r>\r\n<x><y/></x>\r\n<a/>\r\n</r>", "x"},
        {"<x/><y/>", 0, false, "<r>\r\n<a/>\r\n<x/><y/>\r\n</r>", "x"},
        {"<x><y></x>", 0, false, "<r>\r\n<a/><x><y></x>\r\n</r>", "x"},
        {"text", 0, false, "<r>\r\n<a/>text\r\n</r>", ""},
        {"", 0, false, "<r>\r\n<a/>\r\n</r>", ""},
        // Markup ending inside a token would swallow what follows it.
        {"<x><!-- never closed", 0, false, "<r>\r\n<a/>\r\n</r>", "a"},
        {"<?p", 0, false, "<r>\r\n<a/>\r\n</r>", "a"},
        {"<1", 0, false, "<r>\r\n<a/>\r\n</r>", "a"},
    };
    for (const Case& c : cases) {
        CXmlDocument document("<r>\r\n<a/>\r\n</r>");
        ASSERT_TRUE(document.FindElement("/r/a"));
        EXPECT_EQ(c.result, document.InsertSubDocument(c.markup, c.options)) << c.markup;
        EXPECT_EQ(std::string(c.after), Text(document));
        // An empty tag name means that there is no current element.
        EXPECT_EQ(std::string(c.current), document.GetTagName().GetString());
        ExpectIndexMatchesText(document);
    }
    CXmlDocument document("<r>\r\n<a/>\r\n</r>");
    ASSERT_TRUE(document.FindElement("/r/a"));
    ASSERT_TRUE(document.InsertSubDocument("<x><y>1</y><y>2</y></x>", 0));
    // The index counts from 1, so this selects the second y and makes it the child position.
    ASSERT_TRUE(document.FindChildElement("y[2]"));
    EXPECT_EQ(std::string("2"), document.GetChildData().GetString());
    // With optChild the markup goes behind the child position, so z follows the second y inside x.
    ASSERT_TRUE(document.InsertSubDocument("<z/>", CXmlDocument::optChild));
    EXPECT_EQ("<r>\r\n<a/>\r\n<x><y>1</y><y>2</y><z/>\r\n</x>\r\n</r>", Text(document));
    ExpectIndexMatchesText(document);
}
}  // namespace
