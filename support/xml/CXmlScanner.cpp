/*
 * Each call of ScanToken classifies the markup or text at state.offset and fills a token that says
 * where it starts, how long it is and where its name lies. The first characters decide which
 * helper finds the end, and the helpers set kind and length through Finish. The state is left as
 * it was, so the caller advances by token.length. Errors are tokens with a length too, which lets
 * a caller go on after them.
 */
#include "support/xml/CXmlScanner.h"

#include <algorithm>
#include <cstring>

bool CXmlScanner::IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int CXmlScanner::CharLength(LPCTSTR text, int length, int offset)
{
    return static_cast<int>(CodePage::CharLength(text, static_cast<size_t>(length), static_cast<size_t>(offset)));
}

int CXmlScanner::FindMarker(LPCTSTR text, int length, int from, LPCTSTR marker)
{
    int markerLength = static_cast<int>(std::strlen(marker));
    // The bound keeps memcmp inside the text, so a marker cut off by the end is not found.
    for (int i = from; i + markerLength <= length; i += CharLength(text, length, i)) {
        if (std::memcmp(text + i, marker, static_cast<size_t>(markerLength)) == 0)
            return i;
    }
    return -1;
}

int CXmlScanner::FindChar(LPCTSTR text, int length, int from, char c)
{
    for (int i = from; i < length; i += CharLength(text, length, i)) {
        if (text[i] == c)
            return i;
    }
    return -1;
}

bool CXmlScanner::IsTagNameStart(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    // The unsigned byte matters: as a plain char, a byte of 0x80 or more could be negative and
    // fail the test. Past the backquote come the lower-case letters and all higher codes, lead
    // bytes included.
    return (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || byte > '`';
}

namespace {
int Finish(CXmlScanner::Token& token, int kind, int end)
{
    token.kind = kind;
    token.length = end - token.start;
    return kind;
}

// The token takes everything up to the end of the text, so a scan after it yields kindEnd.
int Unterminated(CXmlScanner::State& state, CXmlScanner::Token& token, LPCTSTR what)
{
    token.message.Format("%s at offset %d unterminated", what, token.start);
    token.unterminated = true;
    return Finish(token, CXmlScanner::kindError, state.length);
}

// An error token runs to the next ">" (or the end of the text).
int Incorrect(CXmlScanner::State& state, CXmlScanner::Token& token, LPCTSTR what)
{
    token.message.Format("Incorrect %s at offset %d", what, token.start);
    // For "<1>" at offset 0 the ">" is at 2, so the token is 3 bytes long and scanning can resume
    // right after it.
    int close = CXmlScanner::FindChar(state.text, state.length, token.start + 1, '>');
    token.unterminated = close < 0;
    return Finish(token, CXmlScanner::kindError, close < 0 ? state.length : close + 1);
}

int ScanTerminated(CXmlScanner::State& state, CXmlScanner::Token& token, int kind, int from, LPCTSTR terminator,
                   LPCTSTR what)
{
    int at = CXmlScanner::FindMarker(state.text, state.length, std::min(from, state.length), terminator);
    if (at < 0)
        return Unterminated(state, token, what);
    return Finish(token, kind, at + static_cast<int>(std::strlen(terminator)));
}

// A declaration ends at ">"; quotes hide any ">" inside them.
int ScanDeclaration(CXmlScanner::State& state, CXmlScanner::Token& token, int from)
{
    LPCTSTR text = state.text;
    for (int i = from; i < state.length; i += CXmlScanner::CharLength(text, state.length, i)) {
        if (text[i] == '>')
            return Finish(token, CXmlScanner::kindDeclaration, i + 1);
        if (text[i] == '"' || text[i] == '\'') {
            int close = CXmlScanner::FindChar(text, state.length, i + 1, text[i]);
            if (close < 0)
                break;
            i = close;
        }
    }
    return Unterminated(state, token, "Doctype");
}

// A document type declaration ends at the first ">" that closes no nested
// markup; its internal declarations are scanned as tokens of their own.
int ScanDoctype(CXmlScanner::State& state, CXmlScanner::Token& token, int from)
{
    LPCTSTR text = state.text;
    int i = from;
    while (i < state.length) {
        if (text[i] == '>')
            return Finish(token, CXmlScanner::kindDeclaration, i + 1);
        if (text[i] != '<') {
            i += CXmlScanner::CharLength(text, state.length, i);
            continue;
        }
        // The inner scan shares the text but has its own offset. In "<!DOCTYPE a [<!ENTITY b
        // ">">]>" the nested token covers 13 to 27, so the quoted ">" at 25 and the one at 27 are
        // passed over, and the ">" at 29 ends the declaration.
        CXmlScanner::State inner = {text, state.length, i};
        CXmlScanner::Token nested;
        int kind = CXmlScanner::ScanToken(inner, nested, true);
        if (kind == CXmlScanner::kindError) {
            // The outer token takes over the nested message and end but keeps its own start, so
            // the whole stretch becomes one error.
            token.message = nested.message;
            token.unterminated = nested.unterminated;
            return Finish(token, CXmlScanner::kindError, nested.start + nested.length);
        }
        i = nested.start + nested.length;
    }
    return Unterminated(state, token, "Doctype");
}

int ScanBang(CXmlScanner::State& state, CXmlScanner::Token& token, bool inDoctype)
{
    LPCTSTR text = state.text;
    // The character after "<!" selects the form. When the text runs out inside a doctype, the
    // message names the Doctype rather than the inner markup, though its offset is still that of
    // the inner markup.
    int at = token.start + 2;
    if (at >= state.length)
        return Unterminated(state, token, inDoctype ? "Doctype" : "tag");
    char c = text[at];
    if (c == '-') {
        if (at + 1 >= state.length)
            return Unterminated(state, token, inDoctype ? "Doctype" : "Comment");
        if (text[at + 1] != '-')
            return Incorrect(state, token, "comment tag");
        // The search starts after both opening dashes, so "<!-->" is not taken as a complete
        // comment.
        return ScanTerminated(state, token, CXmlScanner::kindComment, at + 2, "-->", inDoctype ? "Doctype" : "Comment");
    }
    if (c == '[' && !inDoctype) {
        if (at + 1 >= state.length)
            return Unterminated(state, token, "CDATA Section");
        if (text[at + 1] != 'C')
            return Incorrect(state, token, "tag");
        return ScanTerminated(state, token, CXmlScanner::kindCDATA, token.start + 9, "]]>", "CDATA Section");
    }
    if (c == 'D' && !inDoctype)
        return ScanDoctype(state, token, at + 1);
    // Only the first letter is tested, which covers ELEMENT, ENTITY, ATTLIST and NOTATION. A
    // nested "<!D" comes here and not to ScanDoctype, so doctype scanning goes no deeper than one
    // level.
    if (c == 'E' || c == 'A' || c == 'N' || (inDoctype && (c == 'D' || c == '[')))
        return ScanDeclaration(state, token, at + 1);
    return Incorrect(state, token, "! tag");
}

int ScanStartTag(CXmlScanner::State& state, CXmlScanner::Token& token)
{
    LPCTSTR text = state.text;
    int i = token.start + 1;
    while (i < state.length && !CXmlScanner::IsSpace(text[i]) && text[i] != '/' && text[i] != '>')
        i += CXmlScanner::CharLength(text, state.length, i);
    token.nameStart = token.start + 1;
    token.nameLength = i - token.nameStart;
    int nameEnd = i;
    int closingQuote = -1;  // offset just after the last closing quote
    bool afterEquals = false;
    while (i < state.length) {
        char c = text[i];
        if (c == '>') {
            int slash = i - 1;
            // The slash counts only directly after the name, a closing quote or white space. In
            // "<a b="x"/>" both slash and closingQuote are 8, so the tag is empty; in "<a b=c/>"
            // the slash follows c and is taken as part of the value.
            token.emptyTag = slash >= nameEnd && text[slash] == '/' &&
                             (slash == nameEnd || slash == closingQuote || CXmlScanner::IsSpace(text[slash - 1]));
            return Finish(token, CXmlScanner::kindElement, i + 1);
        }
        // A quote opens a value only after "=", with white space allowed between; elsewhere it is
        // an ordinary character. The jump to the closing quote keeps a ">" inside the value from
        // ending the tag.
        if ((c == '"' || c == '\'') && afterEquals) {
            int close = CXmlScanner::FindChar(text, state.length, i + 1, c);
            if (close < 0)
                break;
            i = closingQuote = close + 1;
            afterEquals = false;
            continue;
        }
        if (c == '=')
            afterEquals = true;
        else if (!CXmlScanner::IsSpace(c))
            afterEquals = false;
        i += CXmlScanner::CharLength(text, state.length, i);
    }
    return Unterminated(state, token, "Element tag");
}
}  // namespace

int CXmlScanner::ScanToken(State& state, Token& token, bool inDoctype)
{
    LPCTSTR text = state.text;
    int i = state.offset;
    token.start = i;
    token.nameStart = i;
    token.nameLength = 0;
    token.emptyTag = false;
    token.unterminated = false;
    token.message.Empty();
    if (i >= state.length)
        return Finish(token, kindEnd, i);
    if (text[i] != '<') {
        // White space until proved otherwise: one other character makes the whole run text.
        int kind = kindWhitespace;
        while (i < state.length && text[i] != '<') {
            if (!IsSpace(text[i]))
                kind = kindText;
            i += CharLength(text, state.length, i);
        }
        return Finish(token, kind, i);
    }
    if (i + 1 >= state.length)
        return Unterminated(state, token, inDoctype ? "Doctype" : "tag");
    char c = text[i + 1];
    if (c == '!')
        return ScanBang(state, token, inDoctype);
    if (c == '?') {
        int j = i + 2;
        while (j < state.length && !IsSpace(text[j]) && text[j] != '?' && text[j] != '>')
            j += CharLength(text, state.length, j);
        token.nameStart = i + 2;
        token.nameLength = j - token.nameStart;
        // The search starts at i + 2, so the "?" of the opening cannot also serve as the start of
        // "?>".
        return ScanTerminated(state, token, kindProcessingInstruction, i + 2, "?>",
                              inDoctype ? "Doctype" : "Processing instruction");
    }
    if (c == '/') {
        int j = i + 2;
        while (j < state.length && !IsSpace(text[j]) && text[j] != '/' && text[j] != '>')
            j += CharLength(text, state.length, j);
        token.nameStart = i + 2;
        token.nameLength = j - token.nameStart;
        // Whatever stands between the name and the ">" is passed over, so "</a >" has a name of
        // length 1 and a token of length 5.
        int close = FindChar(text, state.length, i + 2, '>');
        if (close < 0)
            return Unterminated(state, token, inDoctype ? "Doctype" : "Element end tag");
        return Finish(token, kindEndTag, close + 1);
    }
    if (IsTagNameStart(c)) {
        int kind = ScanStartTag(state, token);
        // The only error ScanStartTag gives is a missing end, which inside a doctype is reported
        // as the doctype's.
        if (kind == kindError && inDoctype)
            return Unterminated(state, token, "Doctype");
        return kind;
    }
    return Incorrect(state, token, "tag name character");
}
