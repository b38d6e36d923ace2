// One table of a project description (a Lua table), read key by key into
// records. A key that is absent leaves the record's default; a value of the
// wrong kind, and any key nobody asked for, is refused with the file, the
// key's path and what is wrong. A refusal is noted and the reading goes on
// (the value refused keeps the default), so that one run finds every error.
#pragma once

#include "core/document/CProjectDataFile.h"
#include "platform/afx/Afx.h"
#include "tools/projwriter/CAlikeFindings.h"
#include "tools/projwriter/CDescriptionEncoding.h"
#include "tools/projwriter/CDescriptionLines.h"
#include "tools/projwriter/CKeyTables.h"
#include "tools/projwriter/NearestName.h"

#include <lua.hpp>

#include <climits>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// What the reading met that the writer's checks look at afterwards: every
// script and every file a key names, each under its key path, the key path
// of every page, dialog and page object read, what was refused and what
// the reading warns of, one "<file>:<line>: <key path>: <why>" each. lines
// places the key paths in the description's text. nTextBytes counts the
// bytes of the texts read, nPathChars the characters of the findings' key
// paths: each is held to a bound (CDescriptionTable's kMaxTextBytes,
// kMaxPathChars), and the first to pass it stops the reading, as does a
// description refused before it is read (CProjectDescription): errors then
// holds that finding alone, as the rest would tell of a description read in
// part. hints is what is left of the run's measuring for hints, the
// reading's and then the checks'. encoding turns every text read into the
// engine's.
struct CDescriptionNotes
{
    // scripts points into storedScripts: a copy would point into this one.
    CDescriptionNotes() = default;
    CDescriptionNotes(const CDescriptionNotes&) = delete;
    CDescriptionNotes& operator=(const CDescriptionNotes&) = delete;

    CDescriptionLines lines;
    CDescriptionEncoding encoding;
    // Each script's key path and its text in storedScripts: a text in a
    // thousand places is held once here, not a thousand times.
    std::vector<std::pair<CString, const CString*>> scripts;
    // Each script text read, as stored, by where Lua holds it: a text in
    // several places is read once.
    std::map<const char*, CString> storedScripts;
    // The tables being read, each inside the one before: one met again
    // would be read forever.
    std::unordered_set<const void*> openTables;
    std::vector<std::pair<CString, CString>> files;
    std::map<const CObject*, CString> paths;
    std::vector<DescriptionFinding> errors;
    std::vector<DescriptionFinding> warnings;
    // The warnings by what they say: past a few alike, they are counted.
    CAlikeFindings alikeWarnings;
    size_t nTextBytes = 0;
    size_t nPathChars = 0;
    bool stopped = false;
    CHintBudget hints;
    // When given, the names each table read was asked for, by where Lua
    // holds the table: a record of a kind with its texts empty is read from
    // a table that gives each of them as an empty text (CProjectDescription).
    std::map<const void*, std::vector<std::string>>* pNamesAsked = nullptr;
    // When given, the keys each kind of table is read for: an unknown key
    // names the other tables it is a key of.
    const CKeyTables* pKeyTables = nullptr;
};

class CDescriptionTable
{
public:
    // Every text read counts toward kMaxTextBytes, in each place it stands
    // (a script shared by a thousand objects is stored a thousand times):
    // the engine reads no project stream larger, and the writer holds no
    // more than it would write.
    static const size_t kMaxTextBytes = CProjectDataFile::kMaxStreamSize;
    // Every finding's key path counts toward kMaxPathChars (a path cut at a
    // depth bound is long, and shared lists give it in each place).
    static const size_t kMaxPathChars = 1000000;

    // The table at the stack index; path names it in messages ("Pages[2]").
    // It and the tables under it note their scripts, files and refusals in
    // notes.
    CDescriptionTable(lua_State* L, int nIndex, const CString& strFile, const CString& strPath,
                      CDescriptionNotes& notes);

    void GetText(LPCSTR pszKey, CString& value);
    // A text that is a script (stored with CR LF line ends) or names a file
    // beside the description: read as a text and noted.
    void GetScript(LPCSTR pszKey, CString& value);
    void GetFile(LPCSTR pszKey, CString& value);
    // A whole number from nMin to nMax.
    void GetInt(LPCSTR pszKey, int& value, int nMin = INT_MIN, int nMax = INT_MAX);
    void GetColour(LPCSTR pszKey, COLORREF& value);  // a number 0 to 0xFFFFFFFF
    void GetFlag(LPCSTR pszKey, BOOL& value);        // a boolean
    void GetFlag(LPCSTR pszKey, BYTE& value);
    // An array of texts, each read up to its first NUL (and counted toward
    // kMaxTextBytes so). Every array (a list) is read up to its first nil:
    // elements after one are warned of, as they are not read; a key that is
    // no element (0, -1, 1.5, a name) is refused.
    void GetTextList(LPCSTR pszKey, CStringList& list);
    // An array of file names, each noted.
    void GetFileList(LPCSTR pszKey, CStringList& list);
    // Calls visit for each element of an array of tables, in order; an
    // element that is no table is refused and skipped. A table that is one
    // of the tables it was read from, which would be read forever, is
    // refused as a cycle and skipped, here and in WithTable; one table in
    // several places is read in each.
    void ForEachTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit);
    // The same for a level of a nesting that holds nMaxDepth levels, this
    // list being level nDepth: a list deeper than that is refused once, for
    // its first table, with strLimit, and none of its tables is read.
    void ForEachNestedTable(LPCSTR pszKey, int nDepth, int nMaxDepth, const std::string& strLimit,
                            const std::function<void(CDescriptionTable&)>& visit);
    // Calls visit for the table under the key, when there is one.
    void WithTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit);
    // Calls visit for each pair of a table of event scripts keyed by event
    // name, in the order of the names; each script is noted, with CR LF
    // line ends.
    void ForEachScript(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit);

    // Reads the table, which is on the stack, with visit, then checks its
    // keys; a cycle is refused instead. The description itself is read so;
    // the tables under it are read by the getters above.
    void Visit(const std::function<void(CDescriptionTable&)>& visit);
    // Gives up on the table after a refusal that leaves its other keys
    // meaningless (an object of no known type): they are not looked at.
    void GiveUp() { m_bGivenUp = true; }

    // The known name nearest to the name, for a refusal's hint, while the
    // run's measuring for hints lasts.
    template <class Names>
    std::string Nearest(const std::string& name, const Names& known) const
    {
        return NearestName(name, known, m_notes.hints);
    }
    // Refuses the key's value (the table's own, without a key) with the
    // reason.
    void Refuse(LPCSTR pszKey, const std::string& why) const;
    // Warns of the key's value (the table's own, without a key), unless
    // kTold warnings said the same at its line before (CAlikeFindings).
    void Warn(LPCSTR pszKey, const std::string& why) const;
    // Refuses the key's value with the reason and stops the reading: the
    // finding is all it tells of.
    void StopAt(LPCSTR pszKey, const std::string& why) const;
    const CString& GetFile() const { return m_strFile; }
    // The key path, built when asked: a table's own is its parent's and its
    // key, so that reaching a table deep in a tree costs no longer for its
    // depth.
    CString GetPath() const;

private:
    // The table on the top of the stack, read from parent under the key,
    // element nElement of the list there (0: the key's own table).
    CDescriptionTable(const CDescriptionTable& parent, LPCSTR pszKey, int nElement);

    // Refuses every key that no getter asked for, unless the table was
    // given up.
    void CheckAllKeysUsed();
    bool IsUsed(const char* pszKey, size_t nKey) const;
    // True, the table refused as a cycle, when it is one of the tables it
    // was read from.
    bool RefersBack() const;
    // Counts the bytes of a text read: false, the reading stopped at the
    // key path path() gives, past the bound.
    template <class Path>
    bool Hold(size_t nBytes, const Path& path) const;
    // Notes a finding, its path counted toward the bound on paths.
    void Note(std::vector<DescriptionFinding>& findings, const CString& strPath, const std::string& why) const;
    // Stops the reading: the finding is all it tells of.
    void Stop(const CString& strPath, const std::string& why) const;
    void Fail(const CString& strPath, const std::string& why) const;
    // The text as the engine holds it, in its code page (CDescriptionEncoding):
    // every text read becomes the engine's here. One that cannot be is
    // refused at the key path path() gives, and kept as it is.
    template <class Path>
    CString EnginesText(const char* pszText, size_t nLength, const Path& path) const;
    // The script as the data file stores it, in the engine's code page,
    // with CR LF line ends, NUL characters and all, from the text where Lua
    // holds it; one that cannot be converted is refused at strPath, its
    // first place.
    const CString& StoredScript(const char* pszText, size_t nLength, const CString& strPath) const;
    // Pushes the key's value; false (nothing pushed) when it is absent.
    bool Push(LPCSTR pszKey);
    // True when the pushed value has the type; otherwise it is refused and
    // popped.
    bool Expect(LPCSTR pszKey, int nType, const char* pszWhat);
    // Pops the pushed number into d; false (refused) when it is no whole
    // number within the bounds.
    bool GetNumber(LPCSTR pszKey, double dMin, double dMax, double& d);
    // The one walk of every list: pushes the list under the key (refused
    // when it is no table, pszWhat saying what is expected) and calls visit
    // for each element, its index given and its value on the stack, up to
    // the first nil; then checks the list's keys. False when the key is
    // absent or refused.
    bool ForEachElement(LPCSTR pszKey, const char* pszWhat, const std::function<void(int)>& visit);
    // Warns of the list at the stack index when it has elements after its
    // first nil, nFirstNil, and refuses each key that is no element.
    void CheckListKeys(LPCSTR pszKey, int nArray, int nFirstNil);
    CString KeyPath(LPCSTR pszKey) const;
    CString ElementPath(LPCSTR pszKey, int nElement) const;

    lua_State* m_L;
    int m_nIndex;
    CString m_strFile;
    CString m_strPath;  // the description's own, which has no parent
    // The keys asked for, as the getters name them: a set of texts built
    // for every table cost more than the rest of its reading.
    std::vector<LPCSTR> m_used;
    CDescriptionNotes& m_notes;
    const CDescriptionTable* m_pParent = nullptr;  // the table it was read from
    LPCSTR m_pszKey = nullptr;                     // its key there
    int m_nElement = 0;                            // its element of the list under the key, from 1
    bool m_bGivenUp = false;
};
