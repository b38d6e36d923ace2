// The names for which Windows opens a device instead of a file.
#pragma once

#include <string>

// True for a name (one part of a path, in the ANSI code page) that Windows
// opens as a device in any folder, with or without an extension and
// trailing blanks: "nul.txt" is NUL and "COM1 .log" is COM1, never a file.
// COM and LPT take the superscript digits too ("LPT\xB9": LPT and the
// superscript one in Windows-1252).
bool IsDeviceName(const std::string& part);
