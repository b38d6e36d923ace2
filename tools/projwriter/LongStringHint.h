// The hint for a description whose long string ended early: a script
// written between "[[" and "]]" that holds a "]]" of its own
// (t[k[i]]) ends there, and Lua, reading the rest of the script as the
// description's own code, tells only of a "}" it expected a line later.
#pragma once

#include <string>

// Given the description's text and Lua's syntax error of it
// ("<chunk>:<line>: <what>"), the words to add to the error where a long
// string closed on the error's line or shortly before it, and the code that
// follows it holds a closing bracket of the same level ("]]") before the
// next long string opens, where the script from the string's opening up to
// that bracket reads whole: what the script's own closing bracket would be.
// Empty for any other syntax error.
std::string LongStringHint(const std::string& text, const std::string& syntaxError);
