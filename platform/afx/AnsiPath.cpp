/*
 * Converts names both ways between narrow strings and filesystem paths: on Windows through
 * CodePage and UTF-16, elsewhere without conversion.
 */
#include "platform/afx/AnsiPath.h"

#include "platform/afx/CodePage.h"

#ifdef _WIN32

std::filesystem::path AnsiPath::ToPath(const std::string& name)
{
    const std::u16string wide = CodePage::ToUtf16(name.data(), name.size());
    // wchar_t is 16 bits on Windows, so each UTF-16 unit fills one element.
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

std::string AnsiPath::FromPath(const std::filesystem::path& path)
{
    const std::wstring& wide = path.native();
    return CodePage::FromUtf16(reinterpret_cast<const char16_t*>(wide.data()), wide.size());
}

#else

std::filesystem::path AnsiPath::ToPath(const std::string& name)
{
    return std::filesystem::path(name);
}

std::string AnsiPath::FromPath(const std::filesystem::path& path)
{
    return path.string();
}

#endif
