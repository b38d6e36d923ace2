/*
 * Parses caption markup by recursive descent into a tree of elements, and gathers the text of such
 * a tree. A Parser moves a single cursor forward through the caller's buffer; ParseContent and
 * ParseElement call each other for nested tags, and each hands the cursor on just past what it
 * consumed. Any failure returns false up the whole chain, and the partly built tree is dropped
 * with its owning pointers. The nesting depth and the inside-a-link flag travel down as arguments,
 * so they need no resetting on the way back.
 */
#include "platform/skinkit/Markup.h"

#include <cstring>

namespace skinkit {

namespace {

struct NamedKind
{
    const char* name;
    MarkupKind kind;
};
const NamedKind kElements[] = {{"TextBlock", MarkupKind::Block},     {"Run", MarkupKind::Run},
                               {"Bold", MarkupKind::Bold},           {"Italic", MarkupKind::Italic},
                               {"Hyperlink", MarkupKind::Hyperlink}, {"LineBreak", MarkupKind::LineBreak}};
const NamedKind* FindElement(const std::string& name)
{
    for (const NamedKind& element : kElements) {
        if (name == element.name)
            return &element;
    }
    return nullptr;
}

// Names are stored without the ampersand but with the semicolon, so "&lt" lacking its semicolon
// matches nothing and fails the parse.
struct Entity
{
    const char* name;
    char value;
};
const Entity kEntities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};

class Parser
{
public:
    Parser(const char* text, size_t length) : m_end(text + length), m_pos(text) {}

    std::unique_ptr<MarkupElement> Parse()
    {
        auto root = std::make_unique<MarkupElement>();
        // ParseContent also succeeds on meeting a closing tag. At the root no element is open to
        // own it, so "a</Bold>" stops before the end and is refused here.
        if (!ParseContent(*root, 0, false) || m_pos != m_end)
            return nullptr;
        return root;
    }

private:
    // Children until the end or until a closing tag, which is left unread.
    bool ParseContent(MarkupElement& parent, int depth, bool inLink)
    {
        while (m_pos < m_end) {
            if (*m_pos != '<') {
                if (!ParseText(parent))
                    return false;
                continue;
            }
            if (m_pos + 1 < m_end && m_pos[1] == '/')
                return true;
            if (!ParseElement(parent, depth, inLink))
                return false;
        }
        return true;
    }

    bool ParseText(MarkupElement& parent)
    {
        std::string text;
        while (m_pos < m_end && *m_pos != '<') {
            // A bare '>' is refused as well; in text it has to be written as an entity.
            if (*m_pos == '>')
                return false;
            if (*m_pos != '&') {
                text += *m_pos++;
                continue;
            }
            char value = 0;
            if (!ReadEntity(value))
                return false;
            text += value;
        }
        auto element = std::make_unique<MarkupElement>();
        element->kind = MarkupKind::Text;
        element->text = std::move(text);
        parent.children.push_back(std::move(element));
        return true;
    }

    bool ReadEntity(char& value)
    {
        // Steps over the ampersand, which the caller has seen but not consumed.
        ++m_pos;
        for (const Entity& entity : kEntities) {
            const size_t length = std::strlen(entity.name);
            // The remaining length is tested before the comparison because the buffer is bounded
            // by m_end and need not end in a null character.
            if (static_cast<size_t>(m_end - m_pos) >= length && std::memcmp(m_pos, entity.name, length) == 0) {
                m_pos += length;
                value = entity.value;
                return true;
            }
        }
        return false;
    }

    // The name of a tag after '<' or '</', up to '>' or '/>'.
    bool ReadName(std::string& name)
    {
        const char* start = m_pos;
        while (m_pos < m_end && ((*m_pos >= 'A' && *m_pos <= 'Z') || (*m_pos >= 'a' && *m_pos <= 'z')))
            ++m_pos;
        name.assign(start, m_pos);
        while (m_pos < m_end && (*m_pos == ' ' || *m_pos == '\t'))
            ++m_pos;
        // Success also promises that a character is left, which lets the callers read *m_pos
        // without a check of their own. Blanks may follow a name, as in "<Bold >", but not precede
        // it.
        return !name.empty() && m_pos < m_end;
    }

    bool ParseElement(MarkupElement& parent, int depth, bool inLink)
    {
        ++m_pos;
        std::string name;
        if (!ReadName(name))
            return false;
        const NamedKind* known = FindElement(name);
        // The root content has depth 0, so 32 nested elements pass and the 33rd fails. The limit
        // also bounds the recursion of everything that later walks the tree.
        if (known == nullptr || depth + 1 > kMaxMarkupDepth)
            return false;
        const bool isLink = known->kind == MarkupKind::Hyperlink;
        if ((isLink && inLink) || (inLink && known->kind == MarkupKind::LineBreak))
            return false;
        auto element = std::make_unique<MarkupElement>();
        element->kind = known->kind;
        // Any known element may close itself: "<Bold/>" becomes an element without children. The
        // slash and '>' must be adjacent.
        if (*m_pos == '/') {
            if (m_end - m_pos < 2 || m_pos[1] != '>')
                return false;
            m_pos += 2;
            parent.children.push_back(std::move(element));
            return true;
        }
        // A line break has no content, so only its self-closed form, handled above, is accepted.
        if (*m_pos != '>' || known->kind == MarkupKind::LineBreak)
            return false;
        ++m_pos;
        // Once set, the link flag stays set for all deeper levels, so a link inside bold text
        // inside a link is caught too. ReadClosing fails if the content ended with the text
        // instead of at a closing tag.
        if (!ParseContent(*element, depth + 1, inLink || isLink) || !ReadClosing(name))
            return false;
        if (known->kind == MarkupKind::Run && !HoldsTextOnly(*element))
            return false;
        parent.children.push_back(std::move(element));
        return true;
    }

    bool ReadClosing(const std::string& name)
    {
        if (m_end - m_pos < 2 || m_pos[0] != '<' || m_pos[1] != '/')
            return false;
        m_pos += 2;
        std::string closing;
        // Comparing with the opening name enforces proper nesting: "<Bold><Italic></Bold>" fails
        // at Italic's closing tag.
        if (!ReadName(closing) || closing != name || *m_pos != '>')
            return false;
        ++m_pos;
        return true;
    }

    static bool HoldsTextOnly(const MarkupElement& element)
    {
        for (const auto& child : element.children) {
            if (child->kind != MarkupKind::Text)
                return false;
        }
        return true;
    }

    const char* m_end;
    const char* m_pos;
};

// For a link holding "a", a bold "b" and "c" this appends "abc". Elements other than Text have an
// empty text of their own, so a line break adds nothing.
void Collect(const MarkupElement& element, std::string& text)
{
    for (const auto& child : element.children) {
        text += child->text;
        Collect(*child, text);
    }
}

}  // namespace

std::unique_ptr<MarkupElement> ParseMarkup(const char* text, size_t length)
{
    if (text == nullptr)
        return nullptr;
    // A length of 0 gives a root without children, not null. The buffer is needed only during this
    // call, since the tree holds copies.
    return Parser(text, length).Parse();
}

std::string CollectMarkupText(const MarkupElement& element)
{
    std::string text;
    Collect(element, text);
    return text;
}

}  // namespace skinkit
