// The rule for a name that a tool writes as one file in a folder of its
// own, where a name of the author's must not reach any other file.
#pragma once

#include <string>

// Why the name (in the ANSI code page) cannot be written as the file of
// that name in the folder: it names another folder, a device, or a file
// Windows would name otherwise. Empty for a plain file name.
std::string WhyNoPlainFileName(const std::string& name);
