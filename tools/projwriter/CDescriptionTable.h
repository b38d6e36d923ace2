// One table of a project description (a Lua table), read key by key into
// records. A key that is absent leaves the record's default; a value of the
// wrong kind, and any key nobody asked for, is refused with the file, the
// key's path and what is wrong. A refusal is noted and the reading goes on
// (the value refused keeps the default), so that one run finds every error.
#pragma once

#include "platform/afx/Afx.h"
#include "tools/projwriter/CDescriptionLines.h"

#include <lua.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What the reading met that the writer's checks look at afterwards: every
// script and every file a key names, each under its key path, the key path
// of every page, dialog and page object read, what was refused and what
// the reading warns of, one "<file>:<line>: <key path>: <why>" each. lines
// places the key paths in the description's text. tables counts the tables
// read.
struct CDescriptionNotes
{
    CDescriptionLines lines;
    std::vector<std::pair<CString, CString>> scripts;
    std::vector<std::pair<CString, CString>> files;
    std::map<const CObject*, CString> paths;
    std::vector<DescriptionFinding> errors;
    std::vector<DescriptionFinding> warnings;
    long tables = 0;
};

class CDescriptionTable
{
public:
    static const long kMaxTables = 100000;

    // The table at the stack index; path names it in messages ("Pages[2]").
    // It and the tables under it note their scripts, files and refusals in
    // notes. pParent is the table it was read from, none for the
    // description itself.
    CDescriptionTable(lua_State* L, int nIndex, const CString& strFile, const CString& strPath,
                      CDescriptionNotes& notes, const CDescriptionTable* pParent = nullptr);

    void GetText(LPCSTR pszKey, CString& value);
    // A text that is a script (stored with CR LF line ends) or names a file
    // beside the description: read as a text and noted.
    void GetScript(LPCSTR pszKey, CString& value);
    void GetFile(LPCSTR pszKey, CString& value);
    void GetInt(LPCSTR pszKey, int& value);
    void GetColour(LPCSTR pszKey, COLORREF& value);  // a number 0 to 0xFFFFFFFF
    void GetFlag(LPCSTR pszKey, BOOL& value);        // a boolean
    void GetFlag(LPCSTR pszKey, BYTE& value);
    // An array of texts. Every array is read up to its first nil: elements
    // after one are warned of, as they are not read.
    void GetTextList(LPCSTR pszKey, CStringList& list);
    // An array of file names, each noted.
    void GetFileList(LPCSTR pszKey, CStringList& list);
    // Calls visit for each element of an array of tables, in order; an
    // element that is no table is refused and skipped. A table that is one
    // of the tables it was read from, which would be read forever, is
    // refused as a cycle and skipped, here and in WithTable; one table in
    // several places is read in each, up to kMaxTables tables read in all
    // (shared tables nested in shared tables would be read a number of times
    // that doubles with each level): the tables after are refused, once.
    void ForEachTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit);
    // The same for a level of a nesting that holds nMaxDepth levels, this
    // list being level nDepth: a list deeper than that is refused once, for
    // its first table, with strLimit, and none of its tables is read.
    void ForEachNestedTable(LPCSTR pszKey, int nDepth, int nMaxDepth, const std::string& strLimit,
                            const std::function<void(CDescriptionTable&)>& visit);
    // Calls visit for the table under the key, when there is one.
    void WithTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit);
    // Calls visit for each pair of a table of texts keyed by texts, in the
    // order of the keys.
    void ForEachTextPair(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit);
    // The same for a table of event scripts keyed by event name; each script
    // is noted, with CR LF line ends.
    void ForEachScript(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit);

    // Refuses every key that no getter asked for, unless the table was
    // given up.
    void CheckAllKeysUsed();
    // Gives up on the table after a refusal that leaves its other keys
    // meaningless (an object of no known type): they are not looked at.
    void GiveUp() { m_bGivenUp = true; }

    // Refuses the key's value (the table's own, without a key) with the
    // reason.
    void Refuse(LPCSTR pszKey, const std::string& why) const;
    const CString& GetFile() const { return m_strFile; }
    const CString& GetPath() const { return m_strPath; }

private:
    // Visits the table, which is on the stack, and checks its keys; a cycle
    // and a table past the bound on tables read are refused instead.
    void Visit(const std::function<void(CDescriptionTable&)>& visit);
    void Fail(const CString& strPath, const std::string& why) const;
    // Pushes the key's value; false (nothing pushed) when it is absent.
    bool Push(LPCSTR pszKey);
    // True when the pushed value has the type; otherwise it is refused and
    // popped.
    bool Expect(LPCSTR pszKey, int nType, const char* pszWhat);
    // Pops the pushed number into d; false (refused) when it is no whole
    // number within the bounds.
    bool GetNumber(LPCSTR pszKey, double dMin, double dMax, double& d);
    // Warns of the array at the stack index when it has elements after
    // its first nil, nFirstNil.
    void WarnOfHole(LPCSTR pszKey, int nArray, int nFirstNil);
    CString KeyPath(LPCSTR pszKey) const;
    CString ElementPath(LPCSTR pszKey, int nElement) const;

    lua_State* m_L;
    int m_nIndex;
    CString m_strFile;
    CString m_strPath;
    std::set<std::string> m_used;
    CDescriptionNotes& m_notes;
    const CDescriptionTable* m_pParent;
    bool m_bGivenUp = false;
};
