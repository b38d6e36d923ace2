/*
 * Holds an XML text as one string and, beside it, an index of element records with offsets,
 * lengths and links into that string. Parsing fills the index from scanner tokens; searches move a
 * position of parent, current and child record numbers, plus the offset and length of a current
 * node that is no element. Edits splice the string through ReplaceText, which shifts the records
 * linked in the index, so a new record is linked after the splice and a removed one unlinked
 * before it. Record 0 stands for the document and also means "none" in links and positions.
 * Loading and saving convert between file bytes and this text.
 */
#include "support/xml/CXmlDocument.h"

#include "support/xml/CXmlEncoding.h"
#include "support/xml/CXmlFile.h"
#include "support/xml/CXmlScanner.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {
// InsertMarkup counts this as 2 characters when it works out where the markup begins, so the two
// must change together.
const char kLineBreak[] = "\r\n";

// Where a name of the path language (or a name given to a lookup) ends.
bool IsGivenNameEnd(char c)
{
    // The path characters count as ends so that a caller can pass the rest of a path as a name:
    // "item[2]/x" is compared as "item".
    return c == '\0' || c == ' ' || c == '=' || c == '/' || c == '[' || c == ']';
}

// A given name matches `length` bytes of text when it holds exactly those bytes.
bool GivenNameMatches(LPCTSTR text, int length, LPCTSTR given)
{
    // The test for '\0' stops the loop inside a shorter given name: "ab" against the text "abc"
    // fails at index 2 without reading past its end. A longer one, "abc" against "ab", passes the
    // loop and fails on the end test below.
    for (int i = 0; i < length; ++i) {
        if (given[i] == '\0' || given[i] != text[i])
            return false;
    }
    return IsGivenNameEnd(given[length]);
}

// The format must take the name first and the number second. Passing the name as LPCTSTR converts
// a CString before it reaches the variable arguments.
CString Format(LPCTSTR format, LPCTSTR name, int offset)
{
    CString text;
    text.Format(format, name, offset);
    return text;
}
}  // namespace

int CXmlDocument::ScanToken(ScanState& state, Token& token)
{
    return CXmlScanner::ScanToken(state, token);
}

// ---------------------------------------------------------------- set-up

CXmlDocument::CXmlDocument(LPCTSTR text) : m_strDoc(text)
{
    // The result is dropped here; a caller learns it later from IsWellFormed.
    Parse();
}

CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::SetDocument(LPCTSTR text)
{
    m_strDoc = text;
    // Parse puts a message it finds here in front of its own, so the one of the old document has
    // to go first.
    m_strError.Empty();
    return Parse();
}

bool CXmlDocument::IsWellFormed() const
{
    if (!m_index.HasRecords())
        return false;
    const XmlElementRecord& document = m_index[0];
    // The flag comes from the last parse and edits do not scan again, but the single-root test
    // looks at the links as they are now: adding a second top-level element makes this false.
    return !(document.flags & CXmlElementIndex::flagNotWellFormed) && document.child && !m_index[document.child].next;
}

// ---------------------------------------------------------------- parsing

void CXmlDocument::ReportError(const CString& message, int parent, int current)
{
    // The flag goes to the record the parse runs under: 0 for the document, a temporary holder for
    // an inserted fragment. Errors in a fragment therefore do not mark the document as not
    // well-formed.
    m_index[parent].flags |= CXmlElementIndex::flagNotWellFormed;
    if (current)
        m_index[current].flags |= CXmlElementIndex::flagProblem;
    // The first message is kept and later ones are dropped. A caller that wants its message to win
    // must empty the text beforehand, as Parse does for the root checks.
    if (m_strError.IsEmpty())
        m_strError = message;
}

// Closes open[first..last] as elements without end tag. Working from the
// outermost inwards moves every child once, however deep the nesting.
void CXmlDocument::CloseUnended(int first, int last, const std::vector<int>& open)
{
    for (int i = first; i <= last; ++i) {
        XmlElementRecord& record = m_index[open[static_cast<size_t>(i)]];
        // The element shrinks to its start tag. In "<a><b><c/></a>" the record of b ends up 3
        // characters long, so c no longer lies within it and its children have to be handed on.
        record.length = record.startTagLength;
        record.flags |= CXmlElementIndex::flagNoEndTag | CXmlElementIndex::flagProblem;
        m_index.PromoteChildren(open[static_cast<size_t>(i)]);
    }
}

// Runs once over the tokens with a stack of open elements in place of recursion, so deep nesting
// costs no call stack. Top-level elements are linked under `parent`; the result is the first
// element found, or 0 when there is none.
int CXmlDocument::ParseNode(int parent, ScanState& state)
{
    struct OpenName
    {
        int start;
        int length;
    };
    std::vector<int> open;
    std::vector<OpenName> names;
    // Counts the open elements by name, so a stray end tag is recognised without a walk down the
    // stack. The keys are views into state.text, which must stay unchanged during the call.
    std::unordered_map<std::string_view, int> openCount;
    auto nameOf = [&state](int start, int length) {
        return std::string_view(state.text + start, static_cast<size_t>(length));
    };
    auto textOf = [&state](int start, int length) { return CString(state.text + start, length); };
    int first = 0;
    Token token;
    for (;;) {
        int kind = ScanToken(state, token);
        // Moving on here, before any branch, keeps the error paths and the `continue` below from
        // scanning the same token for ever.
        state.offset = token.start + token.length;
        if (kind == tokenEnd)
            break;
        int current = open.empty() ? 0 : open.back();
        if (kind == tokenError) {
            ReportError(token.message, parent, current);
        } else if (kind == nodeElement) {
            int record = m_index.NewRecord();
            XmlElementRecord& element = m_index[record];
            element.start = token.start;
            element.startTagLength = token.length;
            // Final for an empty tag. For a start tag it is a provisional length, replaced when
            // the end tag arrives and kept when none does.
            element.length = token.length;
            m_index.Link(current ? current : parent, record, 0);
            if (!first)
                first = record;
            if (!token.emptyTag) {
                open.push_back(record);
                names.push_back(OpenName{token.nameStart, token.nameLength});
                ++openCount[nameOf(token.nameStart, token.nameLength)];
            }
        } else if (kind == nodeEndTag) {
            std::string_view name = nameOf(token.nameStart, token.nameLength);
            auto count = openCount.find(name);
            if (count == openCount.end() || count->second == 0) {
                ReportError(Format("No start tag for end tag '%s' at offset %d",
                                   textOf(token.nameStart, token.nameLength), token.start),
                            parent, current);
                // The stack is left as it is, so parsing goes on inside the same current element.
                continue;
            }
            // The count above is not zero, so an open element of this name exists and the walk
            // stops before the index can drop below 0. The innermost one of that name is taken.
            size_t match = open.size() - 1;
            while (nameOf(names[match].start, names[match].length) != name)
                --match;
            // Elements above the match were never ended. The message names just the innermost, but
            // the whole range is closed.
            if (match + 1 < open.size()) {
                CString message;
                const OpenName& inner = names.back();
                message.Format("End tag '%s' at offset %d does not match start tag '%s' at offset %d",
                               static_cast<LPCTSTR>(textOf(token.nameStart, token.nameLength)), token.start + 1,
                               static_cast<LPCTSTR>(textOf(inner.start, inner.length)), m_index[current].start);
                ReportError(message, parent, current);
                CloseUnended(static_cast<int>(match) + 1, static_cast<int>(open.size()) - 1, open);
            }
            XmlElementRecord& element = m_index[open[match]];
            // The length takes in the end tag. For "<a>x</a>" at offset 0 the end tag starts at 4
            // and is 4 long, giving length 8, end tag length 4 and content from 3 to 4.
            element.length = token.start + token.length - element.start;
            element.endTagLength = token.length;
            // The matched element is counted down with the ones above it, and before the resize,
            // because the names are still needed to find the counts.
            for (size_t i = match; i < open.size(); ++i)
                --openCount[nameOf(names[i].start, names[i].length)];
            open.resize(match);
            names.resize(match);
        }
    }
    // What is still open at the end of the text was not ended; "<a><b>" reports b and closes both.
    if (!open.empty()) {
        int current = open.back();
        const OpenName& inner = names.back();
        ReportError(
            Format("Element '%s' at offset %d not ended", textOf(inner.start, inner.length), m_index[current].start),
            parent, current);
        CloseUnended(0, static_cast<int>(open.size()) - 1, open);
    }
    return first;
}

bool CXmlDocument::Parse()
{
    // LoadFile leaves its read status in m_strError, and the parse result is joined to it at the
    // end: "57 bytes" and "No root element" become "57 bytes, No root element". A text in
    // m_strError is therefore no sign of failure in itself.
    CString kept = m_strError;
    m_strError.Empty();
    m_iPosParent = m_iPos = m_iPosChild = 0;
    ClearNode();
    // Saved positions and the current one hold record numbers, which mean nothing once the index
    // has been reset.
    m_savedPositions.Clear();
    int length = m_strDoc.GetLength();
    m_index.Reset(length / 64 + 8);
    if (length == 0) {
        ReportError("Empty document", 0, 0);
    } else {
        // The state points into the buffer of m_strDoc, so the string must not be assigned while
        // ParseNode runs.
        ScanState state = {m_strDoc.GetString(), length, 0};
        ParseNode(0, state);
        m_index[0].length = length;
        int root = Root();
        if (!root) {
            // ReportError would keep an earlier message, so it is emptied to let the statement
            // about the root replace it; the same goes for the sibling check.
            m_strError.Empty();
            ReportError("No root element", 0, 0);
        } else if (m_index[root].next) {
            m_strError.Empty();
            ReportError("Root element has sibling", 0, 0);
        }
    }
    m_iPosParent = m_iPos = m_iPosChild = 0;
    ClearNode();
    if (!kept.IsEmpty())
        m_strError = m_strError.IsEmpty() ? kept : kept + ", " + m_strError;
    return IsWellFormed();
}

// ---------------------------------------------------------------- element text

int CXmlDocument::ElementEnd(int record) const
{
    // The first offset past the end tag, or past the start tag when the element has no end tag.
    const XmlElementRecord& element = m_index[record];
    return element.start + element.length;
}

// Tag names end at white space or one of "<>=\/?!".
int CXmlDocument::TagNameLength(int offset, int limit) const
{
    LPCTSTR text = m_strDoc.GetString();
    // The limit usually comes from a record, so it is held to the real end of the text before any
    // byte is read.
    limit = std::min(limit, m_strDoc.GetLength());
    int i = offset;
    // Stepping by CharLength passes a multi-byte character as a whole, so a later byte of it that
    // equals "\" does not end the name. The search also hits the terminator of the set, so a zero
    // byte ends a name as well.
    while (i < limit && !CXmlScanner::IsSpace(text[i]) && !std::strchr("<>=\\/?!", text[i]))
        i += CXmlScanner::CharLength(text, limit, i);
    return std::max(i - offset, 0);
}

CString CXmlDocument::TagName(int record) const
{
    const XmlElementRecord& element = m_index[record];
    int from = element.start + 1;
    return CString(m_strDoc.GetString() + from, TagNameLength(from, element.start + element.startTagLength));
}

bool CXmlDocument::NameMatches(int record, LPCTSTR name) const
{
    const XmlElementRecord& element = m_index[record];
    int from = element.start + 1;
    int length = TagNameLength(from, element.start + element.startTagLength);
    return GivenNameMatches(m_strDoc.GetString() + from, length, name);
}

// Where the white space after `offset` ends when it runs up to a "<" or to the
// end of the text; otherwise `offset` itself.
int CXmlDocument::SkipSpaceToTag(int offset) const
{
    LPCTSTR text = m_strDoc.GetString();
    int length = m_strDoc.GetLength();
    int i = std::clamp(offset, 0, length);
    // The clamped offset is the answer when text follows. In "<a/>  <b/>" offset 4 becomes 6; in
    // "<a/>  text" it stays 4, so white space that belongs to text is left alone.
    offset = i;
    while (i < length && CXmlScanner::IsSpace(text[i]))
        ++i;
    return (i == length || text[i] == '<') ? i : offset;
}

// ---------------------------------------------------------------- positions

void CXmlDocument::ClearNode()
{
    // The type is derived from m_iPos, so the position has to be set before this is called.
    m_nNodeType = m_iPos ? nodeElement : 0;
    m_nNodeOffset = 0;
    m_nNodeLength = 0;
}

// Positions that name no element (out of range, or released) become 0.
void CXmlDocument::SetPos(int parent, int current, int child)
{
    m_iPosParent = IsElement(parent) ? parent : 0;
    m_iPos = IsElement(current) ? current : 0;
    m_iPosChild = IsElement(child) ? child : 0;
    ClearNode();
}

void CXmlDocument::ResetChildPos()
{
    // Dropping a current node as well leaves the element that FindNode last stepped over as the
    // current one.
    m_iPosChild = 0;
    ClearNode();
}

bool CXmlDocument::EnterElement()
{
    if (m_nNodeType != nodeElement)
        return false;
    // One level down: the current element becomes the parent and the selected child the current
    // one. With no child selected the current position is 0, and the next FindElement starts at
    // the first child.
    SetPos(m_iPos, m_iPosChild, 0);
    return true;
}

bool CXmlDocument::LeaveElement()
{
    if (!m_iPosParent)
        return false;
    // One level up, the mirror of EnterElement: the element just left is kept as the child
    // position. At the top level the parent is 0 and there is nowhere to go.
    SetPos(m_index[m_iPosParent].parent, m_iPosParent, m_iPos);
    return true;
}

bool CXmlDocument::FindElement(LPCTSTR path)
{
    if (!m_index.HasRecords())
        return false;
    // The search begins after the current element and a miss leaves the position alone, so calling
    // this in a loop with one name visits the matching siblings in turn. The parent is read from
    // the found record because a path can end at another depth.
    int found = FindPath(m_iPosParent, m_iPos, path);
    if (!found)
        return false;
    SetPos(m_index[found].parent, found, 0);
    return true;
}

bool CXmlDocument::FindChildElement(LPCTSTR path)
{
    if (!m_index.HasRecords())
        return false;
    // Without a current element the first one under the parent is selected. That move stays even
    // when the child search then fails.
    if (!m_iPos)
        FindElement(nullptr);
    if (!m_iPos)
        return false;
    int found = FindPath(m_iPos, m_iPosChild, path);
    if (!found)
        return false;
    // A path of several steps may find a deeper element, so the current position follows it: for
    // "b/c" the found c is the child and b becomes current.
    int current = m_index[found].parent;
    SetPos(m_index[current].parent, current, found);
    return true;
}

bool CXmlDocument::SavePosition(LPCTSTR name)
{
    if (!name)
        return false;
    // One record number is enough, because the levels above it are read from its parent links on
    // restoring; the kind says which level the number stands for. A current node that is no
    // element is not kept.
    if (m_iPosChild)
        m_savedPositions.Save(name, m_iPosChild, CXmlSavedPositions::kindCurrentWithChild);
    else if (m_iPos)
        m_savedPositions.Save(name, m_iPos, CXmlSavedPositions::kindCurrent);
    else
        m_savedPositions.Save(name, m_iPosParent, CXmlSavedPositions::kindParentOnly);
    return true;
}

bool CXmlDocument::RestorePosition(LPCTSTR name)
{
    int record = 0;
    CXmlSavedPositions::Kind kind = CXmlSavedPositions::kindParentOnly;
    if (!name || !m_savedPositions.Find(name, record, kind))
        return false;
    // Record 0 is the top level and is exempt from the test; another record may have been released
    // since the position was saved.
    if (record && !m_index.IsLive(record))
        return false;
    int parent = m_index[record].parent;
    if (kind == CXmlSavedPositions::kindCurrentWithChild)
        SetPos(m_index[parent].parent, parent, record);
    else if (kind == CXmlSavedPositions::kindCurrent)
        SetPos(parent, record, 0);
    else
        SetPos(record, 0, 0);
    return true;
}

// ---------------------------------------------------------------- path search

int CXmlDocument::FindPath(int parent, int position, LPCTSTR path) const
{
    // A null path acts as an empty one: the loop below is skipped and the next sibling, or the
    // first child when there is no position, is returned whatever its name.
    LPCTSTR step = path ? path : "";
    bool deep = step[0] == '/' && step[1] == '/';
    int candidate;
    // "//" looks through the elements in document order, starting at the root or, with a position,
    // just after it: its first child, or what follows its subtree when it has none.
    if (deep) {
        step += 2;
        if (!position)
            candidate = Root();
        else if (m_index[position].child)
            candidate = m_index[position].child;
        else
            candidate = m_index.NextAfterSubtree(position, 0);
    } else if (step[0] == '/') {
        // A leading "/" starts at the root and ignores the current position.
        step += 1;
        candidate = Root();
    } else {
        candidate = position ? m_index[position].next : m_index[parent].child;
    }
    // Each step takes the first candidate that matches and goes down into it. With "a/b", if the
    // first a holds no b, the result is 0; the search does not go back to try the next a.
    while (candidate && *step) {
        LPCTSTR rest = step;
        bool failAll = false;
        int found = MatchStep(candidate, step, rest, failAll);
        if (failAll)
            return 0;
        if (!found) {
            candidate = deep ? m_index.NextInOrder(candidate, 0) : m_index[candidate].next;
            continue;
        }
        // The step has been consumed up to `rest`; without a further "/" this is the last one and
        // its element is the answer.
        if (*rest != '/')
            return found;
        if (deep)
            return 0;  // "//" takes a single step
        step = rest + 1;
        candidate = m_index[found].child;
    }
    // Reached with a candidate when the path has no step left: an empty path, or one such as "a/",
    // which yields the first child of a.
    return candidate;
}

// Matches one step (a name or "*" and an optional predicate) against the
// candidate; returns the element the step selects, or 0 to try the next one.
int CXmlDocument::MatchStep(int candidate, LPCTSTR step, LPCTSTR& rest, bool& failAll) const
{
    // The star counts as a wildcard when it stands alone, so "*[2]" is one and "*x" is compared as
    // a name.
    bool any = step[0] == '*' && IsGivenNameEnd(step[1]);
    auto stepMatches = [&](int record) { return any || NameMatches(record, step); };
    if (!stepMatches(candidate))
        return 0;
    LPCTSTR at = step;
    int pathLength = static_cast<int>(std::strlen(step));
    while (!IsGivenNameEnd(*at))
        at += CXmlScanner::CharLength(step, pathLength, static_cast<int>(at - step));
    rest = at;
    if (*at != '[')
        return candidate;
    // The predicate runs to its "]"; a quoted attribute value may hold one.
    LPCTSTR predicate = at + 1;
    LPCTSTR end = predicate;
    char quote = 0;
    // A quote opens just after "=", so "]" is passed over in [@t='a]b'] while an apostrophe
    // elsewhere does not hide it. The test against `predicate` comes before end[-1] is read.
    while (*end && (quote || *end != ']')) {
        if (quote && *end == quote)
            quote = 0;
        else if (!quote && (*end == '\'' || *end == '"') && end > predicate && end[-1] == '=')
            quote = *end;
        end += CXmlScanner::CharLength(step, pathLength, static_cast<int>(end - step));
    }
    // Without a closing "]" the predicate takes the remainder of the path and no further step
    // follows.
    rest = *end ? end + 1 : end;
    // A position counts matching siblings from the candidate on, with the candidate as number 1:
    // [3] moves two matches further. From a current element, "item[2]" is thus the second item
    // after it.
    if (*predicate >= '1' && *predicate <= '9') {
        long long wanted = 0;
        // The bound stops the number from growing: a value below INT_MAX times ten plus 9 still
        // fits a long long, so a long row of digits cannot overflow.
        for (LPCTSTR digit = predicate; *digit >= '0' && *digit <= '9' && wanted < INT_MAX; ++digit)
            wanted = wanted * 10 + (*digit - '0');
        int found = candidate;
        for (long long n = 1; n < wanted; ++n) {
            do
                found = m_index[found].next;
            while (found && !stepMatches(found));
            if (!found) {
                // Without this FindPath would try the next candidate and start the count again
                // from there.
                failAll = true;
                return 0;
            }
        }
        return found;
    }
    return PredicateHolds(candidate, predicate, end) ? candidate : 0;
}

bool CXmlDocument::PredicateHolds(int candidate, LPCTSTR predicate, LPCTSTR end) const
{
    if (*predicate != '@') {
        // [name] holds when a direct child has that name. The predicate text can be passed as it
        // is, since "]" ends a given name.
        for (int child = m_index[candidate].child; child; child = m_index[child].next) {
            if (NameMatches(child, predicate))
                return true;
        }
        return false;
    }
    LPCTSTR name = predicate + 1;
    AttributeSource source;
    Attribute attribute;
    if (!FindAttributeSource(candidate, source) || !ScanAttribute(source, name, -1, attribute))
        return false;
    LPCTSTR equals = name;
    while (equals < end && *equals != '=')
        ++equals;
    // No "=" inside the predicate: [@id] asks just that the attribute is present.
    if (equals >= end)
        return true;
    LPCTSTR value = equals + 1;
    LPCTSTR valueEnd = end;
    if (value < end && (*value == '\'' || *value == '"')) {
        ++value;
        // The closing quote is taken off if it equals the opening one, and the length test keeps a
        // single lone quote from being used twice.
        if (valueEnd > value && valueEnd[-1] == value[-1])
            --valueEnd;
    }
    LPCTSTR text = m_strDoc.GetString();
    // Both sides are unescaped, so a value stored as "a&amp;b" is matched by 'a&b' and by
    // 'a&amp;b'.
    return UnescapeText(text + attribute.valueStart, attribute.valueEnd - attribute.valueStart) ==
           UnescapeText(value, static_cast<int>(valueEnd - value));
}

// ---------------------------------------------------------------- nodes

int CXmlDocument::FindNode(int typeMask)
{
    if (!m_index.HasRecords())
        return 0;
    int parent = m_iPosParent;
    int offset = 0;
    // The walk resumes after the current node, else after the current element, else behind the
    // start tag of the parent, else at the start of the text.
    if (HasNode()) {
        offset = m_nNodeOffset + m_nNodeLength;
    } else if (m_iPos) {
        offset = ElementEnd(m_iPos);
    } else if (parent) {
        const XmlElementRecord& element = m_index[parent];
        // An empty tag or an element never ended has no content to walk through.
        if (!element.endTagLength)
            return 0;
        offset = element.start + element.startTagLength;
    }
    int length = m_strDoc.GetLength();
    // An end tag exactly here closes the parent and ends the walk; one at another offset is
    // reported as a stray end tag.
    int parentEndTag = parent ? ElementEnd(parent) - m_index[parent].endTagLength : length;
    // Kept as m_iPos beside a found node, so that the next call, or FindElement, goes on with the
    // element that follows in the index.
    int passed = m_iPos;  // the last element stepped over
    int nextElement = m_iPos ? m_index[m_iPos].next : m_index[parent].child;
    ScanState state = {m_strDoc.GetString(), length, std::clamp(offset, 0, length)};
    Token token;
    for (;;) {
        int kind = ScanToken(state, token);
        state.offset = token.start + token.length;
        if (kind == tokenEnd || (kind == nodeEndTag && parent && token.start == parentEndTag))
            return 0;
        if (kind == nodeElement) {
            // The index decides what the element spans; a text edited out of
            // step with it ends the walk.
            if (!nextElement || m_index[nextElement].start != token.start)
                return 0;
            int element = nextElement;
            nextElement = m_index[element].next;
            if (!typeMask || (typeMask & nodeElement)) {
                SetPos(parent, element, 0);
                return nodeElement;
            }
            passed = element;
            // The offset jumps over the whole element, so its children are not visited. The
            // maximum keeps the scan from going back behind the token just read.
            state.offset = std::max(ElementEnd(element), state.offset);
            continue;
        }
        // A node never spans what the index holds; a text edited out of step
        // with the index ends the walk rather than hide elements in a node.
        int limit = nextElement ? m_index[nextElement].start : parentEndTag;
        if (state.offset > limit)
            return 0;
        int type = kind == nodeEndTag ? nodeStrayEndTag : kind == tokenError ? nodeError : kind;
        if (typeMask && !(typeMask & type))
            continue;
        // The position names the element before the node, or 0, and not the node itself. Methods
        // that read or edit the current item must therefore ask HasNode first.
        m_iPos = passed;
        m_iPosChild = 0;
        m_nNodeType = type;
        m_nNodeOffset = token.start;
        m_nNodeLength = token.length;
        return type;
    }
}

CString CXmlDocument::NodeInnerText() const
{
    int offset = std::min(m_nNodeOffset, m_strDoc.GetLength());
    LPCTSTR node = m_strDoc.GetString() + offset;
    int length = std::min(m_nNodeLength, m_strDoc.GetLength() - offset);
    // Head and tail are the lengths of the opening and closing marks, such as 4 for "<!--" and 3
    // for "-->". A node shorter than both gives an empty text instead of a negative length.
    auto inner = [&](int head, int tail) {
        return length >= head + tail ? CString(node + head, length - head - tail) : CString();
    };
    switch (m_nNodeType) {
    case nodeComment: return inner(4, 3);
    case nodeProcessingInstruction: return inner(2, 2);
    case nodeCDATA: return inner(9, 3);
    case nodeText:
    case nodeWhitespace: return UnescapeText(node, length);
    case nodeStrayEndTag: return inner(2, 1);
    default: return CString(node, length);
    }
}

CString CXmlDocument::NodeName() const
{
    LPCTSTR text = m_strDoc.GetString();
    int end = std::min(m_nNodeOffset + m_nNodeLength, m_strDoc.GetLength());
    switch (m_nNodeType) {
    case nodeText:
    case nodeWhitespace: return "#text";
    case nodeCDATA: return "#cdata-section";
    case nodeComment: return "#comment";
    case nodeProcessingInstruction: return CString(text + m_nNodeOffset + 2, TagNameLength(m_nNodeOffset + 2, end));
    case nodeStrayEndTag: return CString(text + m_nNodeOffset + 2, TagNameLength(m_nNodeOffset + 2, end));
    case nodeDeclaration: {
        // The name after the keyword: "<!DOCTYPE name ..."
        int at = m_nNodeOffset + 2;
        // In "<!DOCTYPE note>" this goes from offset 2 to the blank at 9, and the next loop to the
        // name at 10.
        while (at < end && !CXmlScanner::IsSpace(text[at]) && text[at] != '>')
            ++at;
        while (at < end && CXmlScanner::IsSpace(text[at]))
            ++at;
        return CString(text + at, TagNameLength(at, end));
    }
    default: return CString();
    }
}

// ---------------------------------------------------------------- reading

CString CXmlDocument::GetTagName() const
{
    // The node is asked first, because m_iPos then names the element before it.
    if (HasNode())
        return NodeName();
    return IsElement(m_iPos) ? TagName(m_iPos) : CString();
}

CString CXmlDocument::GetData(int record) const
{
    if (record == m_iPos && HasNode())
        return NodeInnerText();
    // An element with child elements has no data here, even when text stands between them.
    if (!IsElement(record) || m_index[record].child)
        return CString();
    const XmlElementRecord& element = m_index[record];
    int from = element.start + element.startTagLength;
    int to = std::min(element.start + element.length - element.endTagLength, m_strDoc.GetLength());
    // An empty tag ends where its start tag ends, so both offsets are equal and the data is empty.
    if (to <= from)
        return CString();
    LPCTSTR text = m_strDoc.GetString();
    // Without a "<" the content is plain text and needs no scan.
    if (CXmlScanner::FindChar(text, to, from, '<') < 0)
        return UnescapeText(text + from, to - from);
    CString data;
    ScanState state = {text, to, from};
    Token token;
    for (int kind = ScanToken(state, token); kind != tokenEnd; kind = ScanToken(state, token)) {
        state.offset = token.start + token.length;
        if (kind == nodeText)
            data += UnescapeText(text + token.start, token.length);
        else if (kind == nodeCDATA)
            data += CString(text + token.start + 9, token.length - 12);
    }
    return data;
}

CString CXmlDocument::GetChildData() const
{
    return m_iPosChild ? GetData(m_iPosChild) : CString();
}

CString CXmlDocument::GetSubDocument(int record) const
{
    if (!IsElement(record))
        return CString();
    const XmlElementRecord& element = m_index[record];
    // White space up to the next tag goes along with the element, as it does in RemoveElement.
    int end = SkipSpaceToTag(ElementEnd(record));
    return m_strDoc.Mid(element.start, end - element.start);
}

// ---------------------------------------------------------------- attributes

bool CXmlDocument::FindAttributeSource(int record, AttributeSource& source) const
{
    if (!IsElement(record))
        return false;
    const XmlElementRecord& element = m_index[record];
    // The range starts behind "<" with the tag name still in it, which ScanAttribute skips, and
    // ends after ">". The container is the record that grows when an attribute is edited.
    source.from = element.start + 1;
    source.limit = std::min(element.start + element.startTagLength, m_strDoc.GetLength());
    source.container = record;
    source.processingInstruction = false;
    return true;
}

bool CXmlDocument::CurrentAttributeSource(AttributeSource& source) const
{
    if (!HasNode())
        return FindAttributeSource(m_iPos, source);
    // Of the nodes that are no elements, just a processing instruction carries attributes. It has
    // no record of its own, so a change in its length is charged to the parent.
    if (m_nNodeType != nodeProcessingInstruction)
        return false;
    source.from = m_nNodeOffset + 2;
    source.limit = std::min(m_nNodeOffset + m_nNodeLength, m_strDoc.GetLength());
    source.container = m_iPosParent;
    source.processingInstruction = true;
    return true;
}

// Finds the attribute by name, or when `name` is null by its zero-based index.
bool CXmlDocument::ScanAttribute(const AttributeSource& source, LPCTSTR name, int index, Attribute& found) const
{
    LPCTSTR text = m_strDoc.GetString();
    int limit = source.limit;
    auto isEnd = [](char c) { return c == '/' || c == '>' || c == '?'; };
    int i = source.from;
    // Passes the tag name, so that it is not taken for the first attribute.
    while (i < limit && !CXmlScanner::IsSpace(text[i]) && !isEnd(text[i]))
        i += CXmlScanner::CharLength(text, limit, i);
    for (int n = 0;; ++n) {
        Attribute attribute = {};
        // The span takes in the white space before the name, so removing x from <a x="1" y="2">
        // leaves <a y="2">.
        attribute.spanStart = i;
        while (i < limit && CXmlScanner::IsSpace(text[i]))
            ++i;
        if (i >= limit || isEnd(text[i]))
            return false;
        attribute.nameStart = i;
        while (i < limit && !CXmlScanner::IsSpace(text[i]) && text[i] != '=' && !isEnd(text[i]))
            i += CXmlScanner::CharLength(text, limit, i);
        attribute.nameLength = i - attribute.nameStart;
        // A name without "=" has an empty value right behind it, which is also where EditAttribute
        // inserts one.
        attribute.rawStart = attribute.valueStart = attribute.valueEnd = attribute.end = i;
        // A separate index looks ahead for "=". When there is none, `i` stays at the end of the
        // name and the white space falls to the span of the next attribute.
        int j = i;
        while (j < limit && CXmlScanner::IsSpace(text[j]))
            ++j;
        if (j < limit && text[j] == '=') {
            ++j;
            while (j < limit && CXmlScanner::IsSpace(text[j]))
                ++j;
            attribute.hasValue = true;
            attribute.rawStart = j;
            if (j < limit && (text[j] == '"' || text[j] == '\'')) {
                int close = CXmlScanner::FindChar(text, limit, j + 1, text[j]);
                attribute.valueStart = j + 1;
                // Without a closing quote the value runs to the end of the tag range.
                attribute.valueEnd = close < 0 ? limit : close;
                attribute.end = close < 0 ? limit : close + 1;
            } else {
                attribute.valueStart = j;
                // A "/" belongs to an unquoted value; white space or ">" ends it.
                while (j < limit && !CXmlScanner::IsSpace(text[j]) && text[j] != '>')
                    j += CXmlScanner::CharLength(text, limit, j);
                attribute.valueEnd = attribute.end = j;
            }
            i = attribute.end;
        }
        bool match = name ? GivenNameMatches(text + attribute.nameStart, attribute.nameLength, name) : n == index;
        if (match) {
            found = attribute;
            return true;
        }
    }
}

CString CXmlDocument::GetAttribute(LPCTSTR name) const
{
    AttributeSource source;
    Attribute attribute;
    // A missing attribute and one with an empty value both give an empty text.
    if (!name || !CurrentAttributeSource(source) || !ScanAttribute(source, name, -1, attribute))
        return CString();
    return UnescapeText(m_strDoc.GetString() + attribute.valueStart, attribute.valueEnd - attribute.valueStart);
}

CString CXmlDocument::GetAttributeName(int index) const
{
    AttributeSource source;
    Attribute attribute;
    if (index < 0 || !CurrentAttributeSource(source) || !ScanAttribute(source, nullptr, index, attribute))
        return CString();
    return CString(m_strDoc.GetString() + attribute.nameStart, attribute.nameLength);
}

// ---------------------------------------------------------------- markup text

CString CXmlDocument::EscapeText(LPCTSTR text, bool attribute)
{
    CString escaped;
    for (LPCTSTR p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '<': escaped += "&lt;"; break;
        case '&': escaped += "&amp;"; break;
        case '>': escaped += "&gt;"; break;
        // Quotes are replaced just in attribute values, which EditAttribute writes between double
        // quotes; in element text they can stand as they are.
        case '\'': escaped += attribute ? "&apos;" : "'"; break;
        case '"': escaped += attribute ? "&quot;" : "\""; break;
        default: escaped += *p; break;
        }
    }
    return escaped;
}

namespace {
const struct
{
    const char* reference;
    char character;
} kEntities[] = {{"&lt;", '<'}, {"&amp;", '&'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};

// Also used for decimal references, where the caller refuses a digit of 10 or more.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The character of a "&#...;" reference at `text` (its ";" at `end`), or
// the empty text when the number is 0 or the code page lacks it.
CString CharacterReference(LPCTSTR text, LPCTSTR end)
{
    // "&#x41;" is read in base 16 as 4 * 16 + 1 = 65 and gives the same character as "&#65;". The
    // x must be lower case.
    bool hex = text[2] == 'x';
    int base = hex ? 16 : 10;
    long code = 0;
    for (LPCTSTR p = text + (hex ? 3 : 2); p < end; ++p) {
        int digit = HexDigit(*p);
        if (digit < 0 || digit >= base)
            break;
        // Cannot overflow: the caller looks for the ";" within a short window, which leaves room
        // for at most five digits.
        code = code * base + digit;
    }
    // The number has to fit one UTF-16 unit for the conversion below.
    if (code <= 0 || code > 0xFFFF)
        return CString();
    char16_t wide = static_cast<char16_t>(code);
    bool lossy = false;
    std::string bytes = CodePage::FromUtf16(&wide, 1, &lossy);
    return lossy ? CString() : CString(bytes);
}
}  // namespace

CString CXmlDocument::UnescapeText(LPCTSTR text, int length)
{
    CString unescaped;
    if (!text)
        return unescaped;
    LPCTSTR end = text + std::max(length, 0);
    LPCTSTR p = text;
    while (p < end) {
        if (*p != '&') {
            LPCTSTR plain = p;
            while (p < end && *p != '&')
                ++p;
            unescaped.Append(plain, static_cast<int>(p - plain));
            continue;
        }
        if (end - p > 1 && p[1] == '#') {
            // The ";" must come within the seven characters after "&".
            size_t window = static_cast<size_t>(std::min<ptrdiff_t>(end - p, 8) - 2);
            LPCTSTR semicolon = static_cast<LPCTSTR>(std::memchr(p + 2, ';', window));
            CString character = semicolon ? CharacterReference(p, semicolon) : CString();
            // An empty result means the reference could not be turned into a character, so control
            // falls through and the "&" is copied literally.
            if (!character.IsEmpty()) {
                unescaped += character;
                p = semicolon + 1;
                continue;
            }
        }
        bool named = false;
        for (const auto& entity : kEntities) {
            size_t size = std::strlen(entity.reference);
            if (static_cast<size_t>(end - p) >= size && std::memcmp(p, entity.reference, size) == 0) {
                // The result is not looked at again, so "&amp;lt;" becomes "&lt;" and not "<".
                unescaped += entity.character;
                p += size;
                named = true;
                break;
            }
        }
        if (!named)
            unescaped += *p++;
    }
    return unescaped;
}

CString CXmlDocument::EncodeCDATA(LPCTSTR text)
{
    // A "]]>" inside closes the section after "]]" and opens a new one for ">".
    CString markup("<![CDATA[");
    LPCTSTR p = text ? text : "";
    for (LPCTSTR found = std::strstr(p, "]]>"); found; found = std::strstr(p, "]]>")) {
        markup.Append(p, static_cast<int>(found - p));
        // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>", and GetData joins the two sections back
        // into "a]]>b".
        markup += "]]]]><![CDATA[>";
        p = found + 3;
    }
    return markup + p + "]]>";
}

bool CXmlDocument::CreateNodeMarkup(int kind, LPCTSTR data, CString& markup)
{
    CString text(data);
    switch (kind) {
    case nodeElement: markup = "<" + text + "/>"; return true;
    case nodeText:
    case nodeWhitespace: markup = EscapeText(text, false); return true;
    case nodeCDATA:
        // Refused rather than split as EncodeCDATA does, since the markup made here has to remain
        // a single node.
        if (text.Find("]]>") >= 0)
            return false;
        markup = "<![CDATA[" + text + "]]>";
        return true;
    case nodeProcessingInstruction: markup = "<?" + text + "?>"; return true;
    case nodeComment: markup = "<!--" + text + "-->"; return true;
    case nodeDeclaration: markup = text; return true;
    // Stray end tags, errors and the state without a node have no markup to build, so SetNodeData
    // fails for them.
    default: return false;
    }
}

// ---------------------------------------------------------------- editing

// Replaces a span of the text, grows `container` and its ancestors by the
// difference and shifts every indexed element after the span. False, and
// nothing changed, when the text would outgrow a CString.
bool CXmlDocument::ReplaceText(int offset, int removeLength, const CString& text, int container)
{
    const std::string& old = m_strDoc.Bytes();
    offset = std::clamp(offset, 0, m_strDoc.GetLength());
    removeLength = std::clamp(removeLength, 0, m_strDoc.GetLength() - offset);
    // Reckoned in long long, and before anything is changed, so a caller can give up on false with
    // text and index still in step.
    if (static_cast<long long>(old.size()) - removeLength + text.GetLength() > INT_MAX)
        return false;
    std::string edited;
    edited.reserve(old.size() - static_cast<size_t>(removeLength) + static_cast<size_t>(text.GetLength()));
    edited.append(old, 0, static_cast<size_t>(offset));
    edited.append(text.Bytes());
    edited.append(old, static_cast<size_t>(offset + removeLength), std::string::npos);
    // Pointers taken from the old text are stale from here on.
    m_strDoc = CString(edited);
    int delta = text.GetLength() - removeLength;
    int after = offset + removeLength;
    for (int record = Root(); record; record = m_index.NextInOrder(record, 0)) {
        // An element that starts exactly at the insertion point moves too: inserting 5 characters
        // at 10 takes it from 10 to 15. One that starts inside the removed span is not adjusted,
        // so it must be unlinked before the call.
        if (m_index[record].start >= after)
            m_index[record].start += delta;
    }
    // Lengths of the enclosing elements change, but not their tag lengths; a caller that edits a
    // tag corrects those itself.
    for (int record = container; record; record = m_index[record].parent)
        m_index[record].length += delta;
    m_index[0].length = m_strDoc.GetLength();
    if (m_nNodeOffset >= after && HasNode())
        m_nNodeOffset += delta;
    return true;
}

// Releases an unlinked record and everything below it.
void CXmlDocument::ReleaseSubtree(int root)
{
    // Collected first, because the walk needs the links of records that releasing gives up.
    std::vector<int> released;
    for (int record = root; record; record = m_index.NextInOrder(record, root))
        released.push_back(record);
    for (int record : released)
        m_index.Release(record);
}

void CXmlDocument::ShiftSubtree(int root, int delta)
{
    for (int record = root; record; record = m_index.NextInOrder(record, root))
        m_index[record].start += delta;
}

// Links a new element under `parent` among its children in text order.
void CXmlDocument::LinkByOffset(int parent, int record)
{
    // Compares start offsets, so the new record must have its final one and the siblings must
    // already be shifted by ReplaceText. With no later sibling `before` is 0 and the record goes
    // last, as in ParseNode.
    int before = m_index[parent].child;
    while (before && m_index[before].start < m_index[record].start)
        before = m_index[before].next;
    m_index.Link(parent, record, before);
}

// Inserts element markup under `parent` next to `anchor` (or the current
// node when `afterNode`); returns the offset where the markup begins, or -1.
int CXmlDocument::InsertMarkup(int parent, int anchor, int options, bool afterNode, const CString& markup)
{
    bool lineBreaks = !(options & optNoLineBreaks);
    bool before = (options & optInsertBefore) != 0;
    // A copy, so the numbers used below are those from before the splice.
    const XmlElementRecord level = m_index[parent];
    // Only an element without child elements has its content replaced:
    // nothing indexed is lost with it.
    bool replace = (options & optReplaceContent) && parent && !anchor && !afterNode && !level.child;
    CString text = markup;
    if (lineBreaks)
        text += kLineBreak;
    if (parent && !level.endTagLength) {
        // An empty tag or an element never ended gets its end tag now.
        CString name = TagName(parent);
        bool emptyTag = !(level.flags & CXmlElementIndex::flagNoEndTag);
        int tagEnd = level.start + level.startTagLength;
        // Adding <b/> to "<a/>" without line breaks replaces the "/>" at 2 by "><b/></a>", giving
        // "<a><b/></a>" with the markup at 3. The start tag shrinks from 4 to 3 and the end tag
        // length becomes 4. After an element never ended, nothing is removed and the markup
        // follows its start tag.
        int offset = emptyTag ? tagEnd - 2 : tagEnd;
        CString opened = emptyTag ? ">" : "";
        if (lineBreaks)
            opened += kLineBreak;
        int markupAt = offset + opened.GetLength();
        if (!ReplaceText(offset, emptyTag ? 2 : 0, opened + text + "</" + name + ">", parent))
            return -1;
        XmlElementRecord& element = m_index[parent];
        element.startTagLength -= emptyTag ? 1 : 0;
        element.endTagLength = name.GetLength() + 3;
        element.flags &= ~CXmlElementIndex::flagNoEndTag;
        return markupAt;
    }
    int offset;
    int removeLength = 0;
    // The node comes first because the anchor is then the element before it, and inserting next to
    // that would miss the place.
    if (afterNode)
        offset = before ? m_nNodeOffset : m_nNodeOffset + m_nNodeLength;
    else if (anchor)
        offset = before ? m_index[anchor].start : ElementEnd(anchor);
    else if (parent)
        offset = (before || replace) ? level.start + level.startTagLength : ElementEnd(parent) - level.endTagLength;
    else
        offset = before ? 0 : m_strDoc.GetLength();
    if (replace)
        removeLength = ElementEnd(parent) - level.endTagLength - offset;
    else if (lineBreaks)
        offset = SkipSpaceToTag(offset);
    bool empty = parent && level.length == level.startTagLength + level.endTagLength;
    // An empty parent gets a line break before the markup too: "<a></a>" becomes "<a>", "<b/>" and
    // "</a>" on three lines, with the markup at 3 + 2 = 5.
    if (lineBreaks && empty)
        text = kLineBreak + text;
    int markupAt = offset + (lineBreaks && empty ? 2 : 0);
    return ReplaceText(offset, removeLength, text, parent) ? markupAt : -1;
}

bool CXmlDocument::AddElement(LPCTSTR name, LPCTSTR data, int options)
{
    bool child = (options & optChild) != 0;
    if ((child && !IsElement(m_iPos)) || !IsValidName(name))
        return false;
    int parent = child ? m_iPos : m_iPosParent;
    int anchor = child ? m_iPosChild : m_iPos;
    int nameLength = static_cast<int>(std::strlen(name));
    CString markup = CString("<") + name;
    int startTagLength = 0;
    int endTagLength = 0;
    int flags = 0;
    // This option comes first, so data passed along with it is not written.
    if (options & optNoEndTag) {
        markup += ">";
        flags = CXmlElementIndex::flagNoEndTag;
        startTagLength = markup.GetLength();
    } else if (data && *data) {
        markup += ">";
        markup += (options & optCDATA) ? EncodeCDATA(data) : EscapeText(data, false);
        markup += CString("</") + name + ">";
        // The brackets add 2 to the name and "</" with ">" adds 3. For the name b and the data x
        // the markup "<b>x</b>" is 8 long, with tags of 3 and 4.
        startTagLength = nameLength + 2;
        endTagLength = nameLength + 3;
    } else {
        markup += (options & optBlankBeforeSlash) ? " />" : "/>";
        // The whole markup is the start tag. A zero end tag length without the no-end-tag flag is
        // what IsEmptyTag later recognises.
        startTagLength = markup.GetLength();
    }
    // The text goes in before a record is made, so a failure leaves nothing to release.
    int offset = InsertMarkup(parent, anchor, options, !child && HasNode(), markup);
    if (offset < 0)
        return false;
    int record = m_index.NewRecord();
    XmlElementRecord& element = m_index[record];
    element.start = offset;
    element.length = markup.GetLength();
    element.startTagLength = startTagLength;
    element.endTagLength = endTagLength;
    element.flags = flags;
    // Linked after the splice; a record linked earlier would have been shifted along with its
    // followers.
    LinkByOffset(parent, record);
    if (child)
        SetPos(m_iPosParent, parent, record);
    else
        SetPos(parent, record, 0);
    return true;
}

// Markup that ends inside a token (an unterminated comment, say) would take
// in the text that follows it and hide indexed elements: it is refused.
bool CXmlDocument::EndsInsideToken(const CString& markup)
{
    ScanState state = {markup.GetString(), markup.GetLength(), 0};
    Token token;
    for (int kind = ScanToken(state, token); kind != tokenEnd; kind = ScanToken(state, token)) {
        if (token.unterminated)
            return true;
        state.offset = token.start + token.length;
    }
    return false;
}

// A name written into markup must scan back as the same name.
bool CXmlDocument::IsValidName(LPCTSTR name)
{
    if (!name || !CXmlScanner::IsTagNameStart(name[0]))
        return false;
    for (LPCTSTR p = name; *p; ++p) {
        // Characters that end a name or start other markup are refused: "a b" would scan back as
        // the tag a with an attribute b. Attribute names pass the same test.
        if (CXmlScanner::IsSpace(*p) || std::strchr("<>=\\/?!&\"'", *p))
            return false;
    }
    return true;
}

bool CXmlDocument::SetNodeData(LPCTSTR data)
{
    CString markup;
    if (!CreateNodeMarkup(m_nNodeType, data, markup))
        return false;
    // Text needs no such check, as EscapeText has already replaced the "<" that could start other
    // markup.
    if (m_nNodeType != nodeText && m_nNodeType != nodeWhitespace) {
        // The new markup must stay one node of its kind, or the text would no
        // longer match the index (a comment holding "-->", for one).
        ScanState state = {markup.GetString(), markup.GetLength(), 0};
        Token token;
        if (ScanToken(state, token) != m_nNodeType || token.length != markup.GetLength())
            return false;
    }
    // Remembered because ReplaceText moves the node offset when the node is empty: its end and its
    // start are then the same place.
    int offset = m_nNodeOffset;
    if (!ReplaceText(offset, m_nNodeLength, markup, m_iPosParent))
        return false;
    m_nNodeOffset = offset;
    m_nNodeLength = markup.GetLength();
    return true;
}

bool CXmlDocument::SetData(int record, LPCTSTR data, int options)
{
    if (record == m_iPos && HasNode())
        return SetNodeData(data);
    if (!IsElement(record) || m_index[record].child)
        return false;
    CString content = (options & optCDATA) ? EncodeCDATA(data) : EscapeText(data, false);
    // Replaces what lies between the tags, or gives an empty tag or an unended element its end
    // tag. No record is linked, since the content is escaped text or CDATA.
    if (InsertMarkup(record, 0, optReplaceContent | optNoLineBreaks, false, content) < 0)
        return false;
    m_index[record].flags &= ~CXmlElementIndex::flagProblem;
    return true;
}

bool CXmlDocument::InsertSubDocument(LPCTSTR markup, int options)
{
    bool child = (options & optChild) != 0;
    if (child && !IsElement(m_iPos))
        return false;
    int parent = child ? m_iPos : m_iPosParent;
    int anchor = child ? m_iPosChild : m_iPos;
    CString fragment(markup);
    if (EndsInsideToken(fragment))
        return false;
    // The fragment is parsed under a record of its own, then its elements move.
    int holder = m_index.NewRecord();
    ScanState state = {fragment.GetString(), fragment.GetLength(), 0};
    // Errors in the fragment mark the holder, whose flag is read just below.
    ParseNode(holder, state);
    int first = m_index[holder].child;
    bool clean = first && !(m_index[holder].flags & CXmlElementIndex::flagNotWellFormed);
    bool single = clean && !m_index[first].next;
    int spanStart = 0;
    int spanEnd = fragment.GetLength();
    if (clean) {
        spanStart = m_index[first].start;
        // The `prev` link of a first child leads to the last one, so this is the end of the last
        // top-level element. Text outside the elements of a clean fragment is cut off.
        spanEnd = ElementEnd(m_index[first].prev);
    } else {
        // A fragment with errors or without elements goes in whole and without added line breaks.
        options |= optNoLineBreaks;
    }
    CString inserted = fragment.Mid(spanStart, spanEnd - spanStart);
    // The fragment's records are not linked below the document yet, so ReplaceText leaves their
    // offsets alone.
    int offset = InsertMarkup(parent, anchor, options, !child && HasNode(), inserted);
    if (offset < 0) {
        ReleaseSubtree(holder);
        return false;
    }
    while (int element = m_index[holder].child) {
        m_index.Unlink(element);
        // Turns offsets in the fragment into offsets in the document: with the first element at 2
        // and the markup placed at 10, the shift is 8.
        ShiftSubtree(element, offset - spanStart);
        LinkByOffset(parent, element);
    }
    m_index.Release(holder);
    if (child)
        SetPos(m_iPosParent, parent, first);
    else
        SetPos(parent, first, 0);
    // True just for one top-level element without errors. False can also follow a completed
    // insertion, for instance of two elements side by side.
    return single;
}

bool CXmlDocument::RemoveElement()
{
    if (m_nNodeType != nodeElement || !IsElement(m_iPos))
        return false;
    int record = m_iPos;
    int parent = m_index[record].parent;
    // For a first child `prev` leads to the last sibling, so it has to be replaced by 0.
    int previous = m_index[parent].child == record ? 0 : m_index[record].prev;
    int start = m_index[record].start;
    int end = SkipSpaceToTag(ElementEnd(record));
    // Unlinked and released before the splice, so that ReplaceText does not meet records whose
    // offsets lie in the removed span.
    m_index.Unlink(record);
    ReleaseSubtree(record);
    ReplaceText(start, end - start, CString(), parent);
    // Saved positions that point to the released records must go before those numbers could name
    // other elements.
    m_savedPositions.DropReleased(m_index);
    // The position steps back to the previous sibling, or to none, so the next FindElement goes on
    // with the element after the removed one.
    SetPos(m_iPosParent, previous, 0);
    return true;
}

bool CXmlDocument::IsEmptyTag(int record) const
{
    const XmlElementRecord& element = m_index[record];
    // An end tag length of 0 is shared by empty tags and elements never ended; the flag tells them
    // apart.
    return !element.endTagLength && !(element.flags & CXmlElementIndex::flagNoEndTag);
}

// An attribute edit must leave the tag one tag of the same kind: removing x
// from <a x/> would turn a start tag into an empty tag behind the index's back.
bool CXmlDocument::KeepsItsTag(const AttributeSource& source, int record, int offset, int removeLength,
                               const CString& replacement) const
{
    // The range starts behind "<" or "<?", and the tag to be scanned must include those
    // characters.
    int tagStart = source.from - (source.processingInstruction ? 2 : 1);
    int after = offset + removeLength;
    CString tag = m_strDoc.Mid(tagStart, offset - tagStart) + replacement + m_strDoc.Mid(after, source.limit - after);
    ScanState state = {tag.GetString(), tag.GetLength(), 0};
    Token token;
    int kind = ScanToken(state, token);
    // The edited tag is put together and scanned on its own before the document is touched. A
    // token that ends early means the edit closed the tag too soon.
    if (token.length != tag.GetLength())
        return false;
    if (source.processingInstruction)
        return kind == nodeProcessingInstruction;
    return kind == nodeElement && token.emptyTag == IsEmptyTag(record);
}

// Sets (value given) or removes (null) an attribute of an element record or
// of the current processing instruction.
bool CXmlDocument::EditAttribute(int record, LPCTSTR name, const CString* value)
{
    AttributeSource source;
    // A current processing instruction is addressed by passing m_iPos, which may be 0 at the start
    // of a document. While another kind of node is current, attribute edits are refused.
    if (record == m_iPos && m_nNodeType == nodeProcessingInstruction) {
        if (!CurrentAttributeSource(source))
            return false;
    } else if (HasNode() || !FindAttributeSource(record, source)) {
        return false;
    }
    if (!IsValidName(name))
        return false;
    LPCTSTR text = m_strDoc.GetString();
    Attribute attribute;
    bool exists = ScanAttribute(source, name, -1, attribute);
    int offset;
    int removeLength;
    CString replacement;
    if (!value) {
        if (!exists)
            return false;
        offset = attribute.spanStart;
        removeLength = attribute.end - attribute.spanStart;
    } else if (exists) {
        offset = attribute.rawStart;
        removeLength = attribute.end - attribute.rawStart;
        // Starts behind the "=" and covers the old quotes, so x='0' becomes x="1". A bare name
        // gets the "=" as well.
        replacement = (attribute.hasValue ? "\"" : "=\"") + EscapeText(*value, true) + "\"";
    } else {
        // Before ">", "/>" or "?>".
        int close = source.limit - 1;
        // A tag without its ">" offers no place to insert and is refused.
        if (close < source.from || text[close] != '>')
            return false;
        if (source.processingInstruction || IsEmptyTag(record))
            --close;
        offset = close;
        removeLength = 0;
        replacement = CString(" ") + name + "=\"" + EscapeText(*value, true) + "\"";
    }
    if (!KeepsItsTag(source, record, offset, removeLength, replacement))
        return false;
    int delta = replacement.GetLength() - removeLength;
    if (!ReplaceText(offset, removeLength, replacement, source.container))
        return false;
    // ReplaceText has grown the container; the length of the tag or node itself is still the old
    // one and is corrected here.
    if (source.processingInstruction)
        m_nNodeLength += delta;
    else
        m_index[record].startTagLength += delta;
    return true;
}

bool CXmlDocument::SetAttribute(int record, LPCTSTR name, LPCTSTR value)
{
    CString text(value);
    return EditAttribute(record, name, &text);
}

bool CXmlDocument::RemoveAttribute(int record, LPCTSTR name)
{
    return name && EditAttribute(record, name, nullptr);
}

// ---------------------------------------------------------------- files

namespace {
const char kUtf16Prefix[] = "UTF-16LE BOM + ";
const char kUtf8Prefix[] = "UTF-8 BOM + ";
const unsigned char kUtf16Mark[] = {0xFF, 0xFE};
const unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
// Converting and writing piece by piece avoids a second full copy of the text in the file's
// encoding.
const int kWritePiece = 64 * 1024;

bool StartsWith(const std::string& bytes, const unsigned char* mark, size_t size)
{
    return bytes.size() >= size && std::memcmp(bytes.data(), mark, size) == 0;
}
}  // namespace

CString CXmlDocument::GetDeclaredEncoding(const CString& text)
{
    int open = text.Find('<');
    if (open < 0 || text.GetLength() <= open + 1 || text[open + 1] != '?')
        return CString();
    int close = text.Find("?>", open);
    if (close < 0)
        return CString();
    // The first "<?...?>" is parsed as a small document of its own. That it has no root does not
    // matter, because FindNode reads the text and stops at the instruction, whose attribute can
    // then be asked for.
    CXmlDocument declaration(text.Mid(open, close + 2 - open));
    declaration.FindNode(0);
    return declaration.GetAttribute("encoding");
}

bool CXmlDocument::ReadTextFile(LPCTSTR path, CString& text, CString& status, int& flags)
{
    CXmlFile file;
    std::string bytes;
    if (!file.OpenForReading(path, status) || !file.ReadAll(bytes, status))
        return false;
    if (StartsWith(bytes, kUtf16Mark, sizeof kUtf16Mark)) {
        // Just the two mark flags are rewritten; the others pass through as the caller gave them.
        flags = (flags | flagUtf16LE) & ~flagUtf8Bom;
        text = CXmlEncoding::FromUtf16LE(bytes, sizeof kUtf16Mark);
        status.Format("%s%d wide chars to %d bytes", kUtf16Prefix, static_cast<int>((bytes.size() - 2) / 2),
                      text.GetLength());
        return true;
    }
    LPCTSTR prefix = "";
    size_t from = 0;
    flags &= ~(flagUtf16LE | flagUtf8Bom);
    if (StartsWith(bytes, kUtf8Mark, sizeof kUtf8Mark)) {
        flags |= flagUtf8Bom;
        prefix = kUtf8Prefix;
        from = sizeof kUtf8Mark;
    }
    CString raw(bytes.data() + from, static_cast<int>(bytes.size() - from));
    // The declaration is read from the unconverted bytes, as its encoding has to be known first.
    // The UTF-8 mark sets a flag and is cut off, but the declared encoding decides about the
    // conversion.
    text = CXmlEncoding::IsUtf8(GetDeclaredEncoding(raw)) ? CXmlEncoding::FromUtf8(bytes, from) : raw;
    // The mark is not counted: a file of 60 bytes with it reports "UTF-8 BOM + 57 bytes".
    status.Format("%s%d bytes", prefix, static_cast<int>(bytes.size() - from));
    return true;
}

bool CXmlDocument::WriteTextFile(LPCTSTR path, const CString& text, CString& status, int flags)
{
    CXmlFile file;
    if (!file.OpenForWriting(path, status))
        return false;
    LPCTSTR bytes = text.GetString();
    int length = text.GetLength();
    bool utf16 = (flags & flagUtf16LE) != 0;
    bool mark = utf16 || (flags & flagUtf8Bom);
    // A UTF-16 flag overrides the declared encoding.
    bool utf8 = !utf16 && length && CXmlEncoding::IsUtf8(GetDeclaredEncoding(text));
    CString error;
    bool written = !mark || (utf16 ? file.Write(kUtf16Mark, sizeof kUtf16Mark, error)
                                   : file.Write(kUtf8Mark, sizeof kUtf8Mark, error));
    long long count = 0;  // wide characters or bytes after the mark
    std::string piece;
    for (int from = 0; written && from < length;) {
        // The cut is left to PieceEnd rather than made at a fixed step, because a multi-byte
        // character split over two pieces could not be converted.
        int end = CXmlEncoding::PieceEnd(bytes, length, from, kWritePiece);
        piece.clear();
        if (utf16)
            count += static_cast<long long>(CXmlEncoding::AppendUtf16LE(bytes + from, end - from, piece));
        else if (utf8)
            CXmlEncoding::AppendUtf8(bytes + from, end - from, piece);
        else
            piece.assign(bytes + from, static_cast<size_t>(end - from));
        if (!utf16)
            count += static_cast<long long>(piece.size());
        written = file.Write(piece.data(), piece.size(), error);
        from = end;
    }
    // Close comes first in the expression so that it also runs after a failed write, and its own
    // failure counts as a failed save.
    written = file.Close(error) && written;
    if (!written) {
        status = error;
        return false;
    }
    if (utf16)
        status.Format("%d bytes to %s%lld wide chars", length, kUtf16Prefix, count);
    else
        status.Format("%s%lld bytes", (flags & flagUtf8Bom) ? kUtf8Prefix : "", count);
    return true;
}

bool CXmlDocument::LoadFile(LPCTSTR path)
{
    // A failed read changes just m_strError: the text, flags, index and position of the previous
    // document remain. After a good one the status stays there for Parse to join with its message.
    if (!ReadTextFile(path, m_strDoc, m_strError, m_nDocFlags))
        return false;
    return Parse();
}

bool CXmlDocument::SaveFile(LPCTSTR path)
{
    // The flags from loading are used again, so a file read with a mark is written with it.
    // m_strError receives the status on success too.
    return WriteTextFile(path, m_strDoc, m_strError, m_nDocFlags);
}
