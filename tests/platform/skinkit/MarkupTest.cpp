// Caption markup: what parses into which tree, what is refused whole, and
// the text a hyperlink collects.
#include "platform/skinkit/Markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using skinkit::MarkupElement;
using skinkit::MarkupKind;

// The tree as text: elements by a letter, text runs quoted.
std::string Describe(const MarkupElement& element)
{
    // Indexed by the numeric value of MarkupKind, so a kind added or moved there needs the same
    // change here. The 't' only fills its place, since text runs return before the lookup.
    static const char kLetters[] = {'K', 't', 'R', 'B', 'I', 'H', 'L'};
    std::string text;
    if (element.kind == MarkupKind::Text)
        return "'" + element.text + "'";
    text += kLetters[static_cast<int>(element.kind)];
    if (element.children.empty())
        return text;
    text += "(";
    // One nested call per level of the tree, so the parser's depth limit also bounds this
    // recursion.
    for (size_t i = 0; i < element.children.size(); ++i)
        text += (i ? "," : "") + Describe(*element.children[i]);
    return text + ")";
}

std::string Parse(const std::string& text)
{
    // No tree means the whole caption was refused. The word cannot be mistaken for a tree, which
    // starts with a capital letter or a quote.
    auto root = skinkit::ParseMarkup(text.data(), text.size());
    return root == nullptr ? "plain" : Describe(*root);
}

TEST(Markup, ParsesRunsStylesBreaksAndLinks)
{
    // The root is a K of its own, so an explicit TextBlock shows up as a second K inside it. An
    // empty caption still parses, to a root without children.
    const struct
    {
        const char* text;
        const char* tree;
    } cases[] = {
        {"Plain", "K('Plain')"},
        {"", "K"},
        {"<TextBlock>A<Bold>b</Bold></TextBlock>", "K(K('A',B('b')))"},
        {"<Run>x</Run><LineBreak/><Italic>y</Italic>", "K(R('x'),L,I('y'))"},
        {"<LineBreak />", "K(L)"},
        {"<Hyperlink>a<Bold>b</Bold>c</Hyperlink>", "K(H('a',B('b'),'c'))"},
        {"&lt;&gt;&amp;&quot;&apos;", "K('<>&\"'')"},
        {"<Bold><Italic>both</Italic></Bold>", "K(B(I('both')))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), c.tree) << c.text;
}

TEST(Markup, AnythingElseIsShownPlain)
{
    // One fault refuses the whole caption, even a lone bracket or ampersand in otherwise plain
    // text.
    for (const char* text : {"<Bold>open", "</Bold>", "a > b", "a < b", "<Bold>x</Italic>", "<Underline>x</Underline>",
                             "<Bold x=\"1\">y</Bold>", "&nbsp;", "& alone", "<Run><Bold>x</Bold></Run>",
                             "<Hyperlink><Hyperlink>x</Hyperlink></Hyperlink>", "<Hyperlink><LineBreak/></Hyperlink>",
                             "<LineBreak>x</LineBreak>", "<>", "<Bold/", "<Bold"})
        EXPECT_EQ(Parse(text), "plain") << text;
}

TEST(Markup, DeepNestingIsRefusedWithinTheLimit)
{
    std::string atLimit, beyond;
    // Wraps from the inside out, so exactly kMaxMarkupDepth elements nest.
    for (int i = 0; i < skinkit::kMaxMarkupDepth; ++i)
        atLimit = "<Bold>" + atLimit + "</Bold>";
    EXPECT_NE(Parse(atLimit), "plain");
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<Bold>";
    deep += "x";
    for (int i = 0; i < 10000; ++i)
        deep += "</Bold>";
    EXPECT_EQ(Parse(deep), "plain");
}

TEST(Markup, A64KiBCaptionParsesInOneRun)
{
    // All 65536 characters must end up in a single child, not split into several runs.
    const std::string text(64 * 1024, 'x');
    auto root = skinkit::ParseMarkup(text.data(), text.size());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0]->text.size(), text.size());
}

TEST(Markup, AHyperlinkCollectsItsTextDepthFirst)
{
    const std::string text = "<Hyperlink>say &quot;<Bold>a\\b</Bold>&quot;<Italic>!<Bold>?</Bold></Italic></Hyperlink>";
    auto root = skinkit::ParseMarkup(text.data(), text.size());
    ASSERT_NE(root, nullptr);
    // children[0] is the link below the root. Its runs join in reading order, with the entities
    // already turned into quotes.
    EXPECT_EQ(skinkit::CollectMarkupText(*root->children[0]), "say \"a\\b\"!?");
}

}  // namespace
