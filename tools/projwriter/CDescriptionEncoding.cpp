/*
 * Turns a description's texts from UTF-8 into the bytes of one code page, going through UTF-16.
 * The constructor decides once, from the whole text, whether to convert; Convert then either
 * copies a text untouched or decodes and encodes it. When the encoding loses something,
 * WhyNotInCodePage looks for the character to blame. FilePath reads converted names back through
 * the same code page.
 */
#include "tools/projwriter/CDescriptionEncoding.h"

#include "platform/afx/AnsiPath.h"
#include "platform/afx/CodePage.h"
#include "support/strings/Utf8Decode.h"

#include <cstdint>
#include <cstdio>

namespace {

void AppendUtf16(uint32_t nCodePoint, std::u16string& wide)
{
    if (nCodePoint < 0x10000) {
        wide += static_cast<char16_t>(nCodePoint);
        return;
    }
    // Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, whose top bits give
    // 0xD83D and low ten bits 0xDE00.
    nCodePoint -= 0x10000;
    wide += static_cast<char16_t>(0xD800 + (nCodePoint >> 10));
    wide += static_cast<char16_t>(0xDC00 + (nCodePoint & 0x3FF));
}

// The UTF-16 of a UTF-8 text into pWide, where given; false for a text that
// is no UTF-8.
bool DecodeUtf8(const char* pszText, size_t nLength, std::u16string* pWide)
{
    uint32_t nCodePoint = 0;
    size_t nBytes = 0;
    for (size_t nAt = 0; nAt < nLength; nAt += nBytes) {
        if (!DecodeUtf8At(pszText, nLength, nAt, nCodePoint, nBytes))
            return false;
        if (pWide)
            AppendUtf16(nCodePoint, *pWide);
    }
    return true;
}

bool IsAscii(const std::string& text)
{
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up is negative, and without the cast would never
        // compare as 0x80 or more.
        if (static_cast<BYTE>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

bool CDescriptionEncoding::IsEngineCodePage(UINT nCodePage)
{
    const bool bAnsi = nCodePage == 874 || nCodePage == 932 || nCodePage == 936 || nCodePage == 949 ||
                       nCodePage == 950 || (nCodePage >= 1250 && nCodePage <= 1258);
    return bAnsi && CodePage::IsAvailable(nCodePage);
}

const char* CDescriptionEncoding::EngineCodePages()
{
    return "874, 932, 936, 949, 950 and 1250 to 1258";
}

CDescriptionEncoding::CDescriptionEncoding(const std::string& text, UINT nCodePage)
    : m_nCodePage(nCodePage), m_bFromUtf8(!IsAscii(text) && DecodeUtf8(text.data(), text.size(), nullptr))
{}

bool CDescriptionEncoding::Convert(const char* pszText, size_t nLength, std::string& bytes, std::string& why) const
{
    if (!m_bFromUtf8) {
        bytes.assign(pszText, nLength);
        return true;
    }
    std::u16string wide;
    if (!DecodeUtf8(pszText, nLength, &wide)) {
        // The raw text goes out even on failure, so callers must go by the return value, not by
        // whether bytes is filled.
        bytes.assign(pszText, nLength);
        why = "is no UTF-8 text, though the description is UTF-8 (a byte given by an escape, \"\\233\", makes "
              "one): write the characters themselves";
        return false;
    }
    bool bLossy = false;
    bytes = CodePage::FromUtf16(m_nCodePage, wide.data(), wide.size(), &bLossy);
    if (bLossy)
        why = WhyNotInCodePage(pszText, nLength);
    return !bLossy;
}

std::string CDescriptionEncoding::WhyNotInCodePage(const char* pszText, size_t nLength) const
{
    uint32_t nCodePoint = 0;
    size_t nBytes = 0;
    for (size_t nAt = 0; nAt < nLength; nAt += nBytes) {
        // The result goes unchecked because Convert calls this only after the same text decoded in
        // full.
        DecodeUtf8At(pszText, nLength, nAt, nCodePoint, nBytes);
        std::u16string wide;
        AppendUtf16(nCodePoint, wide);
        bool bLossy = false;
        CodePage::FromUtf16(m_nCodePage, wide.data(), wide.size(), &bLossy);
        if (!bLossy)
            continue;
        char szCodePoint[16];
        std::snprintf(szCodePoint, sizeof szCodePoint, "U+%04X", static_cast<unsigned>(nCodePoint));
        return "\"" + std::string(pszText + nAt, nBytes) + "\" (" + szCodePoint + ") is not in code page " +
               std::to_string(m_nCodePage) +
               ", which the engine's texts are written in for this project (the writer's --code-page names another)";
    }
    // Reached when every character converts alone though the whole text did not.
    return std::string();
}

std::filesystem::path CDescriptionEncoding::FilePath(const CString& strBaseFolder, const CString& strName) const
{
    const std::u16string name = CodePage::ToUtf16(m_nCodePage, strName, static_cast<size_t>(strName.GetLength()));
    // The += joins without adding a separator, so strBaseFolder must end in its own.
    return AnsiPath::ToPath(strBaseFolder.Bytes()) += std::filesystem::path(name);
}
