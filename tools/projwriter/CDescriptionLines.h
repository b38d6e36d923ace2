// Where in the description's own text each key path's key (or array
// element) starts: the line a finding names. The description is Lua; only
// the table constructor it returns as written is followed. What it computes
// (a local, a call, a concatenation) has no line here, rather than a wrong
// one.
#pragma once

#include "platform/afx/Afx.h"

#include <map>
#include <string>
#include <vector>

// A finding of the writer: its text, and the line of the description it
// names (0 for none).
struct DescriptionFinding
{
    int nLine = 0;
    CString strText;
};

class CDescriptionLines
{
public:
    CDescriptionLines() = default;
    explicit CDescriptionLines(const std::string& text);

    // "<file>:<line>: <key path>: <what>", or without the line when it is
    // not known and without the path when it is empty. With nScriptLine
    // (from 1), the key's value is a script and the line is that of its own
    // line nScriptLine, where the script's lines are the description's; else
    // the key's.
    DescriptionFinding Finding(const CString& strFile, const CString& strPath, const CString& strWhat,
                               int nScriptLine = 0) const;

    // The findings, one a line, in the order of the lines they name; those
    // that name none after them; each in the order found.
    static CString InLineOrder(std::vector<DescriptionFinding> findings);

    // The key path of the key in the table at strPath, as Lua would write
    // it: Settings.Title, or Pages[1]["On\nShow"] for a key that is no name.
    static CString KeyPath(const CString& strPath, const std::string& key);

    struct Place
    {
        int nLine = 0;        // where the key or the element starts
        int nScriptLine = 0;  // where the text of a literal string value starts, 0 when its lines are not the file's
    };

private:
    int LineOf(const CString& strPath, int nScriptLine) const;

    std::map<std::string, Place> m_places;
};
