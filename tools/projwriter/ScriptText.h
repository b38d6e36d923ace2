// A Lua script's text as the writer's checks read it: what a comment or a
// string holds is no code, so a call written there is not taken for one.
#pragma once

#include <string>

// The script with its comments blanked and, with bStrings, what its string
// literals hold (their quotes or brackets stay); blanks are spaces, line
// breaks stay, so offsets and line numbers are the script's own.
std::string BlankScript(const std::string& script, bool bStrings);

// The line (from 1) of the script at the offset.
int LineAt(const std::string& script, size_t offset);
