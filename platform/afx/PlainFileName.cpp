/*
 * Tests a name against one rule after another and returns the reason of the first that fails, so
 * an empty string means the name passed.
 */
#include "platform/afx/PlainFileName.h"

#include "platform/afx/DeviceName.h"

std::string WhyNoPlainFileName(const std::string& name)
{
    // The empty name leaves first because back() below needs at least one character.
    if (name.empty())
        return "an entry needs a name";
    // A zero byte would end the name there.
    if (name.find_first_of(std::string("\\/:\0", 4)) != std::string::npos)
        return "an entry is a plain file name, without \\, /, : or a zero byte";
    if (name == "." || name == "..")
        return "\".\" and \"..\" name folders, never a file";
    if (name.back() == '.' || name.back() == ' ')
        return "Windows drops the dots and blanks that end a file name: the entry would be packed under another "
               "name";
    if (IsDeviceName(name))
        return "Windows opens a device for this name, never a file";
    return std::string();
}
