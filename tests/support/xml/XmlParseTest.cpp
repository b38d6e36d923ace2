// Tokenising, lenient parsing, markup text and reading.
#include "support/xml/CXmlDocument.h"

#include "tests/support/xml/XmlTestLabel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Literal markup is parsed in memory and checked from two sides: the text of the error, and what
// can still be read from the tree. Parsing is lenient, so broken input yields both an error and a
// document that can be navigated, and several tests pin down where the leftover elements and end
// tags go. Further groups cover escaping, markup creation, and reading through GetData,
// GetSubDocument, attributes and FindNode, which depend on the current position that earlier
// searches set. The last group needs a double-byte code page and skips without one.
struct ParseCase
{
    const char* text;
    const char* error;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Without it a row would be shown as raw bytes, which here are pointer values.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    PrintLabel(c.error, os);
}

// Offsets count from zero. In "<r>x<" the unfinished tag is at 4, after three bytes of start tag
// and one of text. In the mismatch row "<c/>" fills 6 to 9 and the end tag opens at 10, but the
// message gives 11, where its slash is, while the start tag is given by its "<". An open quote
// hides a later ">", which is why "<r><a b='1</r>" reports the element tag at 3 and not the
// missing end tag.
const ParseCase kParseCases[] = {
    {"", "Empty document"},
    {"<?xml version=\"1.0\"?><!-- only a comment -->", "No root element"},
    {"<a/><b/>", "Root element has sibling"},
    {"<a><b><c/></a>", "End tag 'a' at offset 11 does not match start tag 'b' at offset 3"},
    {"<a></x></a>", "No start tag for end tag 'x' at offset 3"},
    {"<a><1/></a>", "Incorrect tag name character at offset 3"},
    {"<a>< b/></a>", "Incorrect tag name character at offset 3"},
    {"<a><!-- never closed</a>", "Comment at offset 3 unterminated"},
    {"<a><!-x--></a>", "Incorrect comment tag at offset 3"},
    {"<a><![X[ ]]></a>", "Incorrect tag at offset 3"},
    {"<a><!Q></a>", "Incorrect ! tag at offset 3"},
    {"<a><![CDATA[x</a>", "CDATA Section at offset 3 unterminated"},
    {"<a><?pi x</a>", "Processing instruction at offset 3 unterminated"},
    {"<r><a b='1</r>", "Element tag at offset 3 unterminated"},
    {"<r></r", "Element end tag at offset 3 unterminated"},
    {"<r><!DOCTYPE x", "Doctype at offset 3 unterminated"},
    {"<r><!ENTITY x 'y>'", "Doctype at offset 3 unterminated"},
    {"<r>text", "Element 'r' at offset 0 not ended"},
    {"<r>x<", "tag at offset 4 unterminated"},
    {"<r><!", "tag at offset 3 unterminated"},
};

class ParseErrors : public testing::TestWithParam<ParseCase>
{};

// The constructor parses at once, so the error is there without any further call.
TEST_P(ParseErrors, FirstProblemIsTheErrorText)
{
    CXmlDocument document(GetParam().text);
    EXPECT_EQ(std::string(GetParam().error), document.GetError().GetString());
    EXPECT_FALSE(document.IsWellFormed());
}

INSTANTIATE_TEST_SUITE_P(Xml, ParseErrors, testing::ValuesIn(kParseCases));

TEST(XmlParse, WellFormedDocumentsHaveNoError)
{
    // These hold characters that would end something if context were ignored: "<>" quoted inside a
    // document type, ">" in attribute values, "</r>" in a CDATA section and a quoted ">" in a
    // declaration within the content. The second also has line breaks around the root, which must
    // not count as content.
    const char* texts[] = {
        "<r/>",
        "<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [ <!ENTITY e \"<>\"> <!-- c --> ]>\r\n<r>t</r>\r\n",
        "<r a=\">\" b='>' c = \"/>\"/>",
        "<r><![CDATA[</r>]]></r>",
        "<r><!ELEMENT x '>'></r>",
    };
    for (const char* text : texts) {
        CXmlDocument document(text);
        EXPECT_TRUE(document.IsWellFormed()) << text;
        // Text parsed from memory leaves the error empty, unlike LoadFile, which reports a size on
        // success.
        EXPECT_EQ(std::string(), document.GetError().GetString()) << text;
    }
}

TEST(XmlParse, QuotedGreaterThanDoesNotEndTheStartTag)
{
    CXmlDocument document("<r a=\">\" b='>'/>");
    ASSERT_TRUE(document.FindElement());
    EXPECT_EQ(std::string(">"), document.GetAttribute("a").GetString());
    EXPECT_EQ(std::string(">"), document.GetAttribute("b").GetString());
    // Getting the whole tag back shows that its end was placed at the final "/>" and not at a
    // quoted ">".
    EXPECT_EQ(std::string("<r a=\">\" b='>'/>"), document.GetSubDocument(document.GetCurrentPos()).GetString());
}

// The end tag of "a" arrives while "b" is open. "b" then shrinks to its start tag with no
// children, and "c" and "d", parsed inside it, become its following siblings under "a".
TEST(XmlParse, UnendedElementGivesItsChildrenToItsParent)
{
    CXmlDocument document("<a><b><c/><d/></a>");
    ASSERT_TRUE(document.FindElement("a"));
    ASSERT_TRUE(document.EnterElement());
    ASSERT_TRUE(document.FindElement("b"));
    EXPECT_EQ(std::string("<b>"), document.GetSubDocument(document.GetCurrentPos()).GetString());
    EXPECT_FALSE(document.FindChildElement());
    ASSERT_TRUE(document.FindElement("c"));
    ASSERT_TRUE(document.FindElement("d"));
    ASSERT_TRUE(document.LeaveElement());
    EXPECT_EQ(std::string("a"), document.GetTagName().GetString());
}

// The unmatched end tag at offset 6 closes nothing: "a" still runs to its own end tag, the stray
// text is part of its markup, and GetData leaves it out. The sibling "b" stays reachable.
TEST(XmlParse, StrayEndTagStaysInTheContent)
{
    CXmlDocument document("<r><a></x>t</a><b/></r>");
    EXPECT_EQ(std::string("No start tag for end tag 'x' at offset 6"), document.GetError().GetString());
    ASSERT_TRUE(document.FindElement("/r/a"));
    EXPECT_EQ(std::string("<a></x>t</a>"), document.GetSubDocument(document.GetCurrentPos()).GetString());
    EXPECT_EQ(std::string("t"), document.GetData(document.GetCurrentPos()).GetString());
    EXPECT_TRUE(document.FindElement("b"));
}

TEST(XmlParse, HugeTagsAreIndexedWhole)
{
    // A start tag of 4 MB and an end tag of 2000 bytes: wider than a packed
    // length word holds.
    std::string value(4u << 20, 'x');
    std::string name(1998, 'n');
    std::string text = "<r a=\"" + value + "\"><" + name + "><b/></" + name + "></r>";
    CXmlDocument document(text.c_str());
    ASSERT_TRUE(document.IsWellFormed()) << document.GetError().GetString();
    ASSERT_TRUE(document.FindElement("r"));
    EXPECT_EQ(static_cast<int>(value.size()), document.GetAttribute("a").GetLength());
    ASSERT_TRUE(document.FindChildElement(name.c_str()));
    ASSERT_TRUE(document.EnterElement());
    ASSERT_TRUE(document.FindChildElement("b"));
    EXPECT_EQ(std::string("<b/>"), document.GetSubDocument(document.GetChildPos()).GetString());
    // The element goes in after "b", the current child. Line breaks are turned off so that the
    // exact text can be compared below.
    ASSERT_TRUE(document.AddElement("c", "d", CXmlDocument::optChild | CXmlDocument::optNoLineBreaks));
    // Leaving makes the long-named element the child position again, and the next line reads it
    // from there.
    ASSERT_TRUE(document.LeaveElement());
    EXPECT_EQ("<" + name + "><b/><c>d</c></" + name + ">", document.GetSubDocument(document.GetChildPos()).GetString());
}

TEST(XmlParse, DeepAndBrokenNestingStaysLinear)
{
    // Deep enough that one recursive call per level would risk the stack, and that searching all
    // open elements for each stray end tag would cost 200000 * 200000, or 40 billion, steps.
    // Nothing here measures time; such a slowdown would show as a test that hardly ends.
    const int depth = 200000;
    std::string open;
    for (int i = 0; i < depth; ++i)
        open += "<a>";
    std::string stray;
    for (int i = 0; i < depth; ++i)
        stray += "</b>";
    CXmlDocument unended((open + stray).c_str());
    // Every "a" ends up a sibling of the first: that error replaces the others.
    EXPECT_EQ(std::string("Root element has sibling"), unended.GetError().GetString());
    // A second "a" on one level exists only if the unended elements were turned into siblings.
    ASSERT_TRUE(unended.FindElement("//a[2]"));

    std::string close;
    for (int i = 0; i < depth; ++i)
        close += "</a>";
    CXmlDocument nested((open + close).c_str());
    ASSERT_TRUE(nested.IsWellFormed());
    ASSERT_TRUE(nested.FindElement("//a"));
    // The search stops at the first match in document order, which is the outermost element, so
    // removing it must empty the whole text.
    ASSERT_TRUE(nested.RemoveElement());
    EXPECT_EQ(std::string(), nested.GetDocument().GetString());
}

// Cuts the text at each length from nothing to all of it, so a cut falls inside every construct it
// holds. Only the full length is well formed.
TEST(XmlParse, EveryTruncationParses)
{
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e 'x'>]><r a='1' b=\"2\"><!-- c --><x>t&amp;</x>"
        "<![CDATA[d]]><?p q?><y/></r>";
    for (size_t size = 0; size <= text.size(); ++size) {
        CXmlDocument document(text.substr(0, size).c_str());
        EXPECT_EQ(size == text.size(), document.IsWellFormed()) << size;
        // The data is not compared. The walk has to end, and reading a node cut short must not run
        // past the text.
        while (document.FindNode())
            document.GetData(document.GetCurrentPos());
    }
}

struct UnescapeCase
{
    const char* text;
    // Null stands for the e acute in the system code page, which is known only at run time.
    const char* expected;
};

TEST(XmlMarkup, UnescapeText)
{
    // A reference that is incomplete, unknown or not representable stays as written. Names and the
    // hex "x" are case-sensitive, so "&LT;" and "&#X41;" are kept, while "&#65x;" counts as 65
    // because reading stops at the first non-digit. "&amp;lt;" becomes "&lt;" and no more, since
    // the result is not scanned again.
    const UnescapeCase cases[] = {
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"a&#66;c", "aBc"},
        {"&#65x;", "A"},
        {"&#233;", nullptr},  // the code page's e acute
        {"&#0;", "&#0;"},
        {"&#x;", "&#x;"},
        {"&#X41;", "&#X41;"},
        {"&#65", "&#65"},
        {"&#x1F600;", "&#x1F600;"},
        {"&#1234567;", "&#1234567;"},
        {"&nbsp;", "&nbsp;"},
        {"&LT;", "&LT;"},
        {"&lt;&amp;&gt;&apos;&quot;", "<&>'\""},
        {"&amp;lt;", "&lt;"},
        {"a & b &", "a & b &"},
    };
    char16_t eAcute = u'\u00E9';
    std::string codePageEAcute = CodePage::FromUtf16(&eAcute, 1);
    for (const UnescapeCase& c : cases) {
        EXPECT_EQ(c.expected ? std::string(c.expected) : codePageEAcute,
                  CXmlDocument::UnescapeText(c.text, static_cast<int>(std::strlen(c.text))).GetString())
            << c.text;
    }
    // The length given limits the input: with 2 the semicolon is out of reach, so the two
    // characters are copied as they are.
    EXPECT_EQ(std::string("&l"), CXmlDocument::UnescapeText("&lt;", 2).GetString());
}

// The flag adds the two quote characters, which need escaping in an attribute value but not in
// element text.
TEST(XmlMarkup, EscapeText)
{
    EXPECT_EQ(std::string("&lt;a&amp;b&gt;'\""), CXmlDocument::EscapeText("<a&b>'\"", false).GetString());
    EXPECT_EQ(std::string("&lt;a&amp;b&gt;&apos;&quot;"), CXmlDocument::EscapeText("<a&b>'\"", true).GetString());
}

// Splits between "]]" and ">", so no section contains the full terminator: the pieces are "a]]",
// ">b]]" and ">". Reading the element joins them into the original text.
TEST(XmlMarkup, CDATAHoldingItsOwnTerminatorSplits)
{
    CString markup = CXmlDocument::EncodeCDATA("a]]>b]]>");
    EXPECT_EQ(std::string("<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>"), markup.GetString());
    CXmlDocument document("<r>" + markup + "</r>");
    ASSERT_TRUE(document.FindElement());
    EXPECT_EQ(std::string("a]]>b]]>"), document.GetData(document.GetCurrentPos()).GetString());
}

// CreateNodeMarkup makes exactly one node, so CDATA text holding "]]>" is refused here, where
// EncodeCDATA would split it. A stray end tag cannot be created either.
TEST(XmlMarkup, CreateNodeMarkup)
{
    struct Case
    {
        int kind;
        const char* data;
        const char* markup;  // null: refused
    } cases[] = {
        {CXmlDocument::nodeElement, "e", "<e/>"},
        {CXmlDocument::nodeText, "a<b", "a&lt;b"},
        {CXmlDocument::nodeWhitespace, " ", " "},
        {CXmlDocument::nodeCDATA, "<x>", "<![CDATA[<x>]]>"},
        {CXmlDocument::nodeCDATA, "a]]>", nullptr},
        {CXmlDocument::nodeProcessingInstruction, "p q", "<?p q?>"},
        {CXmlDocument::nodeComment, " c ", "<!-- c -->"},
        {CXmlDocument::nodeDeclaration, "<!ENTITY e 'x'>", "<!ENTITY e 'x'>"},
        {CXmlDocument::nodeStrayEndTag, "x", nullptr},
    };
    for (const Case& c : cases) {
        CString markup;
        EXPECT_EQ(c.markup != nullptr, CXmlDocument::CreateNodeMarkup(c.kind, c.data, markup)) << c.kind;
        // A refused kind is checked by its return value alone; what is left in the string is not
        // tested.
        if (c.markup) {
            EXPECT_EQ(std::string(c.markup), markup.GetString());
        }
    }
}

TEST(XmlRead, GetData)
{
    CXmlDocument document("<r><a>x &amp; y</a><b>1<!--c-->2</b><c><d/></c><e><![CDATA[<x>]]></e><f/>"
                          "<g>  a <!--c--> <?p?>b</g><h></h></r>");
    // One entry per child of the root, in order. Text around a comment is joined, as in "12", and
    // an element holding only another element gives nothing. For "g" the single space between the
    // comment and the processing instruction is a node of white space alone and is dropped,
    // leaving "  a " and "b".
    const char* expected[] = {"x & y", "12", "", "<x>", "", "  a b", ""};
    ASSERT_TRUE(document.FindElement("r"));
    for (const char* data : expected) {
        ASSERT_TRUE(document.FindChildElement()) << data;
        EXPECT_EQ(std::string(data), document.GetChildData().GetString());
    }
}

// White space counts with the element only if a tag follows it. After "a" comes a line break and
// then "<b/>", so the break is included; after "b" comes text, so nothing is added.
TEST(XmlRead, SubDocumentTakesTheWhiteSpaceUpToTheNextTag)
{
    CXmlDocument document("<r>\r\n<a>t</a>\r\n<b/>x</r>");
    ASSERT_TRUE(document.FindElement("/r/a"));
    EXPECT_EQ(std::string("<a>t</a>\r\n"), document.GetSubDocument(document.GetCurrentPos()).GetString());
    ASSERT_TRUE(document.FindElement("b"));
    EXPECT_EQ(std::string("<b/>"), document.GetSubDocument(document.GetCurrentPos()).GetString());
    // Position 0 means no element and gives an empty string.
    EXPECT_EQ(std::string(), document.GetSubDocument(0).GetString());
}

// Covers quoted, unquoted and missing values, and spaces around the equals sign. A missing
// attribute and one without a value both read as empty. Names are case-sensitive, and an index
// before the first or past the last gives an empty name.
TEST(XmlRead, Attributes)
{
    CXmlDocument document("<r a=\"1 &lt; 2\" b='x' c=plain d e = \"s\"/>");
    ASSERT_TRUE(document.FindElement());
    EXPECT_EQ(std::string("1 < 2"), document.GetAttribute("a").GetString());
    EXPECT_EQ(std::string("x"), document.GetAttribute("b").GetString());
    EXPECT_EQ(std::string("plain"), document.GetAttribute("c").GetString());
    EXPECT_EQ(std::string(""), document.GetAttribute("d").GetString());
    EXPECT_EQ(std::string("s"), document.GetAttribute("e").GetString());
    EXPECT_EQ(std::string(""), document.GetAttribute("A").GetString());
    const char* names[] = {"a", "b", "c", "d", "e", ""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::string(names[i]), document.GetAttributeName(i).GetString()) << i;
    }
    EXPECT_EQ(std::string(""), document.GetAttributeName(-1).GetString());
}

TEST(XmlRead, FindNodeWalksEveryKindOfNode)
{
    CXmlDocument document("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE r SYSTEM \"r.dtd\">\r\n<!-- c -->"
                          "<r>t<![CDATA[<x>]]><?p a='1'?></y><e/></r>");
    // A type of 0 marks the end of the level: FindNode finds nothing more and leaves the position
    // on the last node, so the expected name is that node's again.
    struct Step
    {
        int type;
        const char* name;
        const char* data;
    } top[] =
        {
            {CXmlDocument::nodeProcessingInstruction, "xml", "xml version=\"1.0\" encoding=\"utf-8\""},
            {CXmlDocument::nodeWhitespace, "#text", "\r\n"},
            {CXmlDocument::nodeDeclaration, "r", "<!DOCTYPE r SYSTEM \"r.dtd\">"},
            {CXmlDocument::nodeWhitespace, "#text", "\r\n"},
            {CXmlDocument::nodeComment, "#comment", " c "},
            {CXmlDocument::nodeElement, "r", ""},
            {0, "r", ""},
        },
      inside[] = {
          {CXmlDocument::nodeText, "#text", "t"},
          {CXmlDocument::nodeCDATA, "#cdata-section", "<x>"},
          {CXmlDocument::nodeProcessingInstruction, "p", "p a='1'"},
          {CXmlDocument::nodeStrayEndTag, "y", "y"},
          {CXmlDocument::nodeElement, "e", ""},
          {0, "e", ""},
      };
    for (const Step& step : top) {
        ASSERT_EQ(step.type, document.FindNode()) << step.name;
        EXPECT_EQ(std::string(step.name), document.GetTagName().GetString());
        if (step.type) {
            EXPECT_EQ(std::string(step.data), document.GetData(document.GetCurrentPos()).GetString());
        }
    }
    // Processing instructions answer attribute queries like a start tag. The target "xml" is not
    // counted, so index 0 is "version".
    document.SetPos(0, 0, 0);
    ASSERT_EQ(CXmlDocument::nodeProcessingInstruction, document.FindNode());
    EXPECT_EQ(std::string("utf-8"), document.GetAttribute("encoding").GetString());
    EXPECT_EQ(std::string("version"), document.GetAttributeName(0).GetString());
    ASSERT_EQ(CXmlDocument::nodeComment, document.FindNode(CXmlDocument::nodeComment));
    ASSERT_EQ(CXmlDocument::nodeElement, document.FindNode(CXmlDocument::nodeElement));
    ASSERT_TRUE(document.EnterElement());
    for (const Step& step : inside) {
        ASSERT_EQ(step.type, document.FindNode()) << step.name;
        EXPECT_EQ(std::string(step.name), document.GetTagName().GetString());
        if (step.type) {
            EXPECT_EQ(std::string(step.data), document.GetData(document.GetCurrentPos()).GetString());
        }
    }
    // Excluded elements are stepped over whole.
    document.SetPos(0, 0, 0);
    ASSERT_TRUE(document.FindElement("r"));
    ASSERT_TRUE(document.EnterElement());
    EXPECT_EQ(CXmlDocument::nodeStrayEndTag, document.FindNode(CXmlDocument::nodeStrayEndTag));
    // The stray end tag comes after the only text on this level, and the search just goes forward,
    // so nothing is found.
    EXPECT_EQ(0, document.FindNode(CXmlDocument::nodeText));
}
}  // namespace

namespace {
// Double-byte code pages (run the tests with a Japanese system code page,
// e.g. LANG=ja_JP.UTF-8 under Wine): a second byte that looks like markup
// ("\", "]") belongs to its character.
class XmlMultibyte : public testing::Test
{
protected:
    // Both lead bytes used in the test below must be recognised; in a single-byte code page its
    // literals would be split into different characters.
    void SetUp() override
    {
        if (!CodePage::IsLeadByte(0x81) || !CodePage::IsLeadByte(0x83))
            GTEST_SKIP() << "the system code page has no double-byte characters";
    }
};

TEST_F(XmlMultibyte, SecondBytesAreNoMarkup)
{
    // In the CDATA section 81 5D is one character, followed by "]>" and then the real terminator.
    // Taken byte by byte, 5D 5D 3E would end the section too early.
    CXmlDocument document("<r><a\x83\x5C x=\"1\"/><![CDATA[\x81\x5D]>]]><b y='\x81\x5D'/></r>");
    ASSERT_TRUE(document.IsWellFormed()) << document.GetError().GetString();
    ASSERT_TRUE(document.FindElement("/r/a\x83\x5C"));
    EXPECT_EQ(std::string("a\x83\x5C"), document.GetTagName().GetString());
    EXPECT_EQ(std::string("1"), document.GetAttribute("x").GetString());
    ASSERT_EQ(CXmlDocument::nodeCDATA, document.FindNode());
    EXPECT_EQ(std::string("\x81\x5D]>"), document.GetData(document.GetCurrentPos()).GetString());
    document.SetPos(0, 0, 0);
    // The second byte equals "]", so a path parser working byte by byte would close the predicate
    // in the middle of the value.
    ASSERT_TRUE(document.FindElement("/r/b[@y=\x81\x5D]"));
}
}  // namespace
