// A Lua script's text as the data file stores it and as the writer's checks
// read it: what a comment or a string holds is no code, so a call written
// there is not taken for one.
#pragma once

#include <string>

// The script with its comments blanked and, with bStrings, what its string
// literals hold (their quotes or brackets stay); blanks are spaces, line
// breaks stay, so offsets and line numbers are the script's own.
std::string BlankScript(const std::string& script, bool bStrings);

// The level of the long bracket "[", "="..., "[" at the offset (the count of
// its equals signs), or -1 when none opens there.
int LongBracketLevel(const std::string& script, size_t offset);

// The line (from 1) of the script at the offset.
int LineAt(const std::string& script, size_t offset);

// The script with every line ending in CR LF, as the engine splits a
// script's lines (its line trace): a description, a Lua file, gives its
// scripts LF line ends. Line ends that are CR LF already stay as they are.
std::string WithCrLfLineEnds(const std::string& script);
