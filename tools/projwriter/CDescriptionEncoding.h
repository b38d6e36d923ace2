// How the texts of a description become the engine's. The engine holds its
// texts in the system's ANSI code page, and an author's editor writes UTF-8:
// a description whose text is valid UTF-8, and not ASCII alone, has every
// text converted into the code page of the systems the project is played on
// (Windows-1252 unless the author names another); any other description is
// taken as bytes already in that code page, as they are.
#pragma once

#include "platform/afx/Afx.h"

#include <filesystem>
#include <string>

class CDescriptionEncoding
{
public:
    static constexpr UINT kDefaultCodePage = 1252;

    // Whether the number is a code page the engine can run in: an ANSI code
    // page of Windows (874, 932, 936, 949, 950, 1250 to 1258) that the
    // system converts in.
    static bool IsEngineCodePage(UINT nCodePage);
    // The numbers IsEngineCodePage takes, as a sentence's end says them.
    static const char* EngineCodePages();

    // Texts taken as they are, in the default code page.
    CDescriptionEncoding() = default;
    // Decides by the description's whole text (without a byte order mark)
    // whether its texts are converted into the engine code page nCodePage.
    CDescriptionEncoding(const std::string& text, UINT nCodePage);

    // The text as the engine holds it: true with it in bytes, or false with
    // why it cannot be (a character the code page lacks, or a text that is
    // no UTF-8 in a description that is).
    bool Convert(const char* pszText, size_t nLength, std::string& bytes, std::string& why) const;
    // The file that a name the description gives (converted) names, relative
    // to the base folder, which is in the system's own code page: the file
    // that an engine on a system of the project's code page opens.
    std::filesystem::path FilePath(const CString& strBaseFolder, const CString& strName) const;

private:
    // Names the first character of the UTF-8 text that the code page lacks.
    std::string WhyNotInCodePage(const char* pszText, size_t nLength) const;

    UINT m_nCodePage = kDefaultCodePage;
    bool m_bFromUtf8 = false;
};
