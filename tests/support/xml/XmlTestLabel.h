// Readable names for table cases in test listings: letters and digits of a
// text, everything else as "_".
#pragma once

#include <cctype>
#include <ostream>
#include <string>

inline void PrintLabel(const char* text, std::ostream* os)
{
    std::string label;
    for (const char* p = text ? text : "null"; *p && label.size() < 48; ++p)
        label += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    *os << (label.empty() ? "empty" : label);
}
