// ANSI text in the system code page. Lengths count bytes; a text may hold
// zero bytes (byte texts read from files keep them), and searches step over
// whole multibyte characters.
#pragma once

#include "platform/afx/WinTypes.h"

#include <cstdarg>
#include <string>

class CString
{
public:
    // Construction
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR text);              // null gives an empty text
    CString(LPCTSTR text, int length);  // exactly length bytes, zeros included
    CString(const unsigned char* text);
    explicit CString(TCHAR ch, int repeat = 1);
    explicit CString(const std::string& bytes) : m_text(bytes) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR text);
    CString& operator=(TCHAR ch);

    // Attributes
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // Positions outside the text throw CInvalidArgException.
    TCHAR GetAt(int index) const;
    void SetAt(int index, TCHAR ch);
    TCHAR operator[](int index) const { return GetAt(index); }
    operator LPCTSTR() const { return m_text.c_str(); }
    LPCTSTR GetString() const { return m_text.c_str(); }
    const std::string& Bytes() const { return m_text; }

    // Concatenation
    CString& operator+=(const CString& text);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(TCHAR ch);
    void Append(LPCTSTR text, int length);

    // Comparison: Compare is byte order, CompareNoCase folds case in the
    // code page; both return <0, 0 or >0.
    int Compare(LPCTSTR text) const;
    int Compare(const CString& text) const;
    int CompareNoCase(LPCTSTR text) const;

    // Extraction: positions and counts outside the text are clamped to it.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Case and editing
    CString& MakeUpper();
    CString& MakeLower();
    int Replace(TCHAR oldCh, TCHAR newCh);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(TCHAR ch);
    int Insert(int index, TCHAR ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    // Trimming: no argument trims white space; a string is a set of characters.
    CString& Trim();
    CString& Trim(TCHAR ch);
    CString& Trim(LPCTSTR set);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR ch);
    CString& TrimLeft(LPCTSTR set);
    CString& TrimRight();
    CString& TrimRight(TCHAR ch);
    CString& TrimRight(LPCTSTR set);

    // Searching: byte positions, -1 when not found.
    int Find(TCHAR ch, int start = 0) const;
    int Find(LPCTSTR text, int start = 0) const;
    int Find(const CString& text, int start = 0) const;  // all its bytes, zeros too
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR set) const;

    // Formatting (printf rules; pass texts as LPCTSTR)
    void Format(LPCTSTR format, ...)
#if defined(__GNUC__) || defined(__clang__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void FormatV(LPCTSTR format, va_list args);

    // Raw buffer access: GetBuffer gives at least minLength writable bytes
    // plus a terminator; ReleaseBuffer(-1) ends the text at the first zero.
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    bool IsInSet(size_t index, LPCTSTR set) const;
    size_t FindBytes(const char* what, size_t whatLength, size_t start) const;
    int FindAt(const char* what, size_t whatLength, int start) const;
    size_t CharLength(size_t index) const;
    size_t TrimLeftLength(LPCTSTR set) const;
    size_t TrimRightStart(LPCTSTR set) const;

    std::string m_text;
};

CString operator+(const CString& left, const CString& right);
CString operator+(const CString& left, LPCTSTR right);
CString operator+(LPCTSTR left, const CString& right);
CString operator+(const CString& left, TCHAR right);
CString operator+(TCHAR left, const CString& right);

bool operator==(const CString& left, const CString& right);
bool operator==(const CString& left, LPCTSTR right);
bool operator==(LPCTSTR left, const CString& right);
bool operator!=(const CString& left, const CString& right);
bool operator!=(const CString& left, LPCTSTR right);
bool operator!=(LPCTSTR left, const CString& right);
// Every mix of CString and LPCTSTR is spelled out, so that no comparison
// falls back to comparing pointers.
bool operator<(const CString& left, const CString& right);
bool operator<(const CString& left, LPCTSTR right);
bool operator<(LPCTSTR left, const CString& right);
bool operator>(const CString& left, const CString& right);
bool operator>(const CString& left, LPCTSTR right);
bool operator>(LPCTSTR left, const CString& right);
bool operator<=(const CString& left, const CString& right);
bool operator<=(const CString& left, LPCTSTR right);
bool operator<=(LPCTSTR left, const CString& right);
bool operator>=(const CString& left, const CString& right);
bool operator>=(const CString& left, LPCTSTR right);
bool operator>=(LPCTSTR left, const CString& right);
