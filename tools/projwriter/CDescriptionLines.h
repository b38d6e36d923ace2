// Where in the description's own text each key path's key (or array
// element) starts: the line a finding names. The description is Lua; only
// the table constructor it returns as written is followed. What it computes
// (a local, a call, a concatenation) has no line here, rather than a wrong
// one.
#pragma once

#include "platform/afx/Afx.h"

#include <map>
#include <string>

class CDescriptionLines
{
public:
    CDescriptionLines() = default;
    explicit CDescriptionLines(const std::string& text);

    // "<file>:<line>: <key path>", or without the line when it is not known
    // and without the path when it is empty. With nScriptLine (from 1), the
    // key's value is a script and the line is that of its own line
    // nScriptLine, where the script's lines are the description's; else the
    // key's.
    CString Where(const CString& strFile, const CString& strPath, int nScriptLine = 0) const;

    struct Place
    {
        int nLine = 0;        // where the key or the element starts
        int nScriptLine = 0;  // where the text of a literal string value starts, 0 when its lines are not the file's
    };

private:
    int LineOf(const CString& strPath, int nScriptLine) const;

    std::map<std::string, Place> m_places;
};
