#include "platform/afx/DeviceName.h"

#include "platform/afx/CodePage.h"

#include <algorithm>

bool IsDeviceName(const std::string& part)
{
    // The system tells a device by the name in UTF-16, as the ANSI code page
    // gives it: the bytes of a superscript digit differ between code pages.
    std::u16string base = CodePage::ToUtf16(part.data(), part.size());
    base.erase(std::min(base.find(u'.'), base.size()));
    while (!base.empty() && base.back() == u' ')
        base.pop_back();
    for (char16_t& c : base)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    for (const char16_t* device : {u"CON", u"PRN", u"AUX", u"NUL"})
        if (base == device)
            return true;
    if (base.size() != 4 || (base.compare(0, 3, u"COM") != 0 && base.compare(0, 3, u"LPT") != 0))
        return false;
    const char16_t digit = base[3];
    return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}
