/*
 * Implements a byte string on top of std::string, with lengths and positions counted in bytes.
 * Searching, trimming and single-character edits walk from the left in steps of CharLength, which
 * asks CodePage whether a character takes one byte or two, so they step over trail bytes.
 * Extraction, insertion and deletion pass positions and counts through Clamp, while GetAt and
 * SetAt throw on a bad index. Null text arguments act as empty text, but a format string must not
 * be null. After writing through GetBuffer, a caller needs ReleaseBuffer to set the real length.
 */
#include "platform/afx/CString.h"

#include "platform/afx/CInvalidArgException.h"
#include "platform/afx/CodePage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {
const char kWhiteSpace[] = " \t\n\v\f\r";

size_t SafeLength(LPCTSTR text)
{
    return text ? std::strlen(text) : 0;
}

// Clamps a caller's position to [0, limit].
size_t Clamp(int value, size_t limit)
{
    // Negative values must be caught before the cast, which would turn them into huge sizes. With
    // limit 5, -3 gives 0 and 9 gives 5.
    if (value <= 0)
        return 0;
    return std::min(static_cast<size_t>(value), limit);
}

int ToInt(size_t value)
{
    // Sizes beyond the int range saturate at INT_MAX instead of wrapping to a negative number.
    return value > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

int CompareBytes(const std::string& left, const std::string& right)
{
    // std::string compares bytes as unsigned values, so 0x80 and above sort after ASCII; on a
    // shared prefix the shorter text comes first.
    return Sign(left.compare(right));
}
}  // namespace

CString::CString(LPCTSTR text) : m_text(text ? text : "") {}

CString::CString(LPCTSTR text, int length)
{
    // A null pointer or a length of zero or less leaves the text empty. Otherwise the caller must
    // supply that many readable bytes, as no terminator is looked for.
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<LPCTSTR>(text)) {}

CString::CString(TCHAR ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCTSTR text)
{
    m_text.assign(text ? text : "");
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_text.assign(1, ch);
    return *this;
}

// The terminator at GetLength() may be read, nothing beyond.
TCHAR CString::GetAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) > m_text.size())
        AfxThrowInvalidArgException();
    return m_text.c_str()[index];
}

void CString::SetAt(int index, TCHAR ch)
{
    // Unlike GetAt, this refuses the index equal to the length, because the terminator must not be
    // overwritten.
    if (index < 0 || static_cast<size_t>(index) >= m_text.size())
        AfxThrowInvalidArgException();
    m_text[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(LPCTSTR text)
{
    m_text.append(text ? text : "");
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_text += ch;
    return *this;
}

void CString::Append(LPCTSTR text, int length)
{
    if (text && length > 0)
        m_text.append(text, static_cast<size_t>(length));
}

int CString::Compare(LPCTSTR text) const
{
    // The argument ends at its first zero byte, so a text with zeros inside compares greater than
    // its own C string. The CString overload compares all bytes on both sides.
    return CompareBytes(m_text, text ? text : "");
}

int CString::Compare(const CString& text) const
{
    return CompareBytes(m_text, text.m_text);
}

int CString::CompareNoCase(LPCTSTR text) const
{
    // Folding works on copies, so neither operand changes. Both sides are lowered, which puts
    // letters before or after punctuation such as '_' by their lower-case values.
    CString left(*this);
    CString right(text);
    return left.MakeLower().Compare(right.MakeLower());
}

CString CString::Mid(int first) const
{
    size_t from = Clamp(first, m_text.size());
    return CString(m_text.substr(from));
}

CString CString::Mid(int first, int count) const
{
    size_t from = Clamp(first, m_text.size());
    // The count is limited to what remains after the start. For "hello", Mid(3, 10) starts at 3,
    // has 2 bytes left and returns "lo".
    return CString(m_text.substr(from, Clamp(count, m_text.size() - from)));
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, Clamp(count, m_text.size())));
}

CString CString::Right(int count) const
{
    size_t n = Clamp(count, m_text.size());
    return CString(m_text.substr(m_text.size() - n));
}

CString& CString::MakeUpper()
{
    // For an empty text &m_text[0] points at the terminator and the length is 0, so no byte is
    // changed.
    CodePage::MakeUpper(&m_text[0], m_text.size());
    return *this;
}

CString& CString::MakeLower()
{
    CodePage::MakeLower(&m_text[0], m_text.size());
    return *this;
}

size_t CString::CharLength(size_t index) const
{
    return CodePage::CharLength(m_text.data(), m_text.size(), index);
}

int CString::Replace(TCHAR oldCh, TCHAR newCh)
{
    int count = 0;
    for (size_t i = 0; i < m_text.size(); i += CharLength(i)) {
        // The length test keeps a lead byte that happens to equal oldCh from being replaced, which
        // would break its two-byte character.
        if (m_text[i] == oldCh && CharLength(i) == 1) {
            m_text[i] = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    size_t oldLength = SafeLength(oldText);
    // An empty pattern would match at every position without moving forward, so it is refused
    // here.
    if (oldLength == 0)
        return 0;
    std::string result;
    int count = 0;
    size_t from = 0;
    // The search resumes behind each match in the old text, so matches don't overlap and inserted
    // text is not searched again. Replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
    for (size_t hit; (hit = FindBytes(oldText, oldLength, from)) != std::string::npos; from = hit + oldLength) {
        result.append(m_text, from, hit - from).append(newText ? newText : "");
        ++count;
    }
    // Copies the tail behind the last match, or the whole text when there was none.
    result.append(m_text, from, std::string::npos);
    m_text.swap(result);
    return count;
}

int CString::Remove(TCHAR ch)
{
    std::string result;
    result.reserve(m_text.size());
    for (size_t i = 0; i < m_text.size(); i += CharLength(i)) {
        // Whole characters are copied, so a two-byte character survives even when one of its bytes
        // equals ch.
        if (m_text[i] != ch || CharLength(i) != 1)
            result.append(m_text, i, CharLength(i));
    }
    int removed = ToInt(m_text.size() - result.size());
    m_text.swap(result);
    return removed;
}

int CString::Insert(int index, TCHAR ch)
{
    m_text.insert(Clamp(index, m_text.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text)
{
    // A position before the start inserts at the front, and one past the end appends.
    m_text.insert(Clamp(index, m_text.size()), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    size_t from = Clamp(index, m_text.size());
    m_text.erase(from, Clamp(count, m_text.size() - from));
    return GetLength();
}

bool CString::IsInSet(size_t index, LPCTSTR set) const
{
    size_t length = CharLength(index);
    for (const char* p = set; *p; p += CodePage::CharLength(p, std::strlen(p), 0)) {
        // Both the bytes and the character lengths must agree. Without the length test, a lone
        // lead byte at the end of the text would match the first half of a two-byte character in
        // the set.
        if (std::strncmp(p, m_text.data() + index, length) == 0 && CodePage::CharLength(p, std::strlen(p), 0) == length)
            return true;
    }
    return false;
}

size_t CString::TrimLeftLength(LPCTSTR set) const
{
    size_t i = 0;
    while (i < m_text.size() && IsInSet(i, set))
        i += CharLength(i);
    return i;
}

// Scans from the left so that a trail byte is never taken for a character.
size_t CString::TrimRightStart(LPCTSTR set) const
{
    size_t end = 0;
    for (size_t i = 0; i < m_text.size(); i += CharLength(i)) {
        // Moves end behind each character that is not in the set. "ab  " trimmed of spaces ends at
        // 2, and a text made only of set characters gives 0.
        if (!IsInSet(i, set))
            end = i + CharLength(i);
    }
    return end;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes to shift when the front is erased.
    return TrimRight().TrimLeft();
}
CString& CString::Trim(TCHAR ch)
{
    return TrimRight(ch).TrimLeft(ch);
}
CString& CString::Trim(LPCTSTR set)
{
    return TrimRight(set).TrimLeft(set);
}
CString& CString::TrimLeft()
{
    return TrimLeft(kWhiteSpace);
}
CString& CString::TrimRight()
{
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimLeft(TCHAR ch)
{
    // The character becomes a one-element set. A zero ch makes the set empty, so nothing is
    // trimmed.
    const char set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(TCHAR ch)
{
    const char set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::TrimLeft(LPCTSTR set)
{
    if (set)
        m_text.erase(0, TrimLeftLength(set));
    return *this;
}

CString& CString::TrimRight(LPCTSTR set)
{
    if (set)
        m_text.erase(TrimRightStart(set));
    return *this;
}

size_t CString::FindBytes(const char* what, size_t whatLength, size_t start) const
{
    // The bound is written as a sum because subtracting a longer pattern from the size would wrap.
    // An empty pattern matches at start.
    for (size_t i = start; i + whatLength <= m_text.size(); i += CharLength(i)) {
        if (m_text.compare(i, whatLength, what, whatLength) == 0)
            return i;
    }
    return std::string::npos;
}

int CString::Find(TCHAR ch, int start) const
{
    const char what[1] = {ch};
    return FindAt(what, 1, start);
}

int CString::Find(LPCTSTR text, int start) const
{
    return FindAt(text ? text : "", SafeLength(text), start);
}

int CString::Find(const CString& text, int start) const
{
    return FindAt(text.m_text.data(), text.m_text.size(), start);
}

int CString::FindAt(const char* what, size_t whatLength, int start) const
{
    // Without this test, clamping would move a start past the end back to the end, where an empty
    // pattern would be found. A negative start searches from 0.
    if (start > GetLength())
        return -1;
    size_t hit = FindBytes(what, whatLength, Clamp(start, m_text.size()));
    return hit == std::string::npos ? -1 : ToInt(hit);
}

int CString::ReverseFind(TCHAR ch) const
{
    int found = -1;
    // Scans forward and keeps the last match, since reading backward could not tell a trail byte
    // from a character of its own.
    for (size_t i = 0; i < m_text.size(); i += CharLength(i)) {
        if (m_text[i] == ch && CharLength(i) == 1)
            found = ToInt(i);
    }
    return found;
}

int CString::FindOneOf(LPCTSTR set) const
{
    if (!set)
        return -1;
    for (size_t i = 0; i < m_text.size(); i += CharLength(i)) {
        if (IsInSet(i, set))
            return ToInt(i);
    }
    return -1;
}

void CString::Format(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args)
{
    va_list measure;
    // Measuring uses up a va_list, so the first pass runs on a copy and args stays fresh for the
    // second.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A formatting error (negative) and an empty result both end as an empty text.
    if (length <= 0) {
        m_text.clear();
        return;
    }
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte lets vsnprintf put its zero on the string's own terminator: "123" has length
    // 3 and needs room for 4. The result is built apart from m_text, so arguments may point into
    // the current text.
    std::vsnprintf(&text[0], text.size() + 1, format, args);
    m_text.swap(text);
}

LPTSTR CString::GetBuffer(int minLength)
{
    // Only grows the text, filling with zeros. Until ReleaseBuffer is called, GetLength reports
    // the enlarged size: "abc" after GetBuffer(10) has length 10.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

LPTSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // The scan stops at the current size, so a buffer filled without any zero keeps its full
    // length. An explicit length can only shorten the text.
    if (newLength < 0)
        m_text.resize(strnlen(m_text.c_str(), m_text.size()));
    else
        m_text.resize(std::min(static_cast<size_t>(newLength), m_text.size()));
}

CString operator+(const CString& left, const CString& right)
{
    // The sum is built in a temporary copy, so the left operand stays unchanged.
    return CString(left) += right;
}
CString operator+(const CString& left, LPCTSTR right)
{
    return CString(left) += right;
}
CString operator+(LPCTSTR left, const CString& right)
{
    return CString(left) += right;
}
CString operator+(const CString& left, TCHAR right)
{
    return CString(left) += right;
}
CString operator+(TCHAR left, const CString& right)
{
    return CString(left) += right;
}

bool operator==(const CString& left, const CString& right)
{
    return left.Compare(right) == 0;
}
bool operator==(const CString& left, LPCTSTR right)
{
    return left.Compare(right) == 0;
}
bool operator==(LPCTSTR left, const CString& right)
{
    return right.Compare(left) == 0;
}
bool operator!=(const CString& left, const CString& right)
{
    return !(left == right);
}
bool operator!=(const CString& left, LPCTSTR right)
{
    return !(left == right);
}
bool operator!=(LPCTSTR left, const CString& right)
{
    return !(left == right);
}
bool operator<(const CString& left, const CString& right)
{
    return left.Compare(right) < 0;
}
bool operator<(const CString& left, LPCTSTR right)
{
    return left.Compare(right) < 0;
}
bool operator<(LPCTSTR left, const CString& right)
{
    // The operands are swapped to use the member Compare, so the sign turns round: for "a" < "b",
    // comparing "b" with "a" gives 1, hence true.
    return right.Compare(left) > 0;
}
bool operator>(const CString& left, const CString& right)
{
    return left.Compare(right) > 0;
}
bool operator>(const CString& left, LPCTSTR right)
{
    return left.Compare(right) > 0;
}
bool operator>(LPCTSTR left, const CString& right)
{
    return right.Compare(left) < 0;
}
bool operator<=(const CString& left, const CString& right)
{
    return left.Compare(right) <= 0;
}
bool operator<=(const CString& left, LPCTSTR right)
{
    return left.Compare(right) <= 0;
}
bool operator<=(LPCTSTR left, const CString& right)
{
    return right.Compare(left) >= 0;
}
bool operator>=(const CString& left, const CString& right)
{
    return left.Compare(right) >= 0;
}
bool operator>=(const CString& left, LPCTSTR right)
{
    return left.Compare(right) >= 0;
}
bool operator>=(LPCTSTR left, const CString& right)
{
    return right.Compare(left) <= 0;
}
