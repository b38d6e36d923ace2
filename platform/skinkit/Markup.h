// Caption markup: a small XML-like text of our own for a button's caption.
//
//   text        characters; &lt; &gt; &amp; &quot; &apos; stand for < > & " '
//   <Run>..</Run>              plain text (a run holds text only)
//   <Bold>..</Bold>            bold
//   <Italic>..</Italic>        italic
//   <Hyperlink>..</Hyperlink>  a link the user can click; it holds runs,
//                              bold and italic text, never another link
//   <LineBreak/>               a new line
//   <TextBlock>..</TextBlock>  an optional outer element
//
// Element names compare exactly and take no attributes. Anything else (an
// unknown or unbalanced element, a stray '<' or '&', a link in a link, more
// than kMaxMarkupDepth open elements) makes the whole text unparsable, and
// the caller shows it as plain text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace skinkit {

constexpr int kMaxMarkupDepth = 32;

enum class MarkupKind { Block, Text, Run, Bold, Italic, Hyperlink, LineBreak };

struct MarkupElement
{
    MarkupKind kind = MarkupKind::Block;
    std::string text;  // of Text elements
    std::vector<std::unique_ptr<MarkupElement>> children;
};

// The tree under a Block root; null when the text is not markup we read.
std::unique_ptr<MarkupElement> ParseMarkup(const char* text, size_t length);

// A hyperlink's text: depth first, each child's own text before its children's.
std::string CollectMarkupText(const MarkupElement& element);

}  // namespace skinkit
