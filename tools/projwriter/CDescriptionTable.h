// One table of a project description (a Lua table), read key by key into
// records. A key that is absent leaves the record's default; a value of the
// wrong kind, and any key nobody asked for, is refused with the file, the
// key's path and what is wrong.
#pragma once

#include "platform/afx/Afx.h"

#include <lua.hpp>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// What is wrong with a description: "<file>: <key path>: <why>".
class CDescriptionError : public std::runtime_error
{
public:
    explicit CDescriptionError(const std::string& message) : std::runtime_error(message) {}
};

// What the reading met that the writer's checks look at afterwards: every
// script and every file a key names, each under its key path.
struct CDescriptionNotes
{
    std::vector<std::pair<CString, CString>> scripts;
    std::vector<std::pair<CString, CString>> files;
};

class CDescriptionTable
{
public:
    // The table at the stack index; path names it in messages ("Pages[2]").
    // The tables under it note their scripts and files in pNotes.
    CDescriptionTable(lua_State* L, int nIndex, const CString& strFile, const CString& strPath,
                      CDescriptionNotes* pNotes = nullptr);

    void GetText(LPCSTR pszKey, CString& value);
    // A text that is a script or names a file beside the description: read
    // as a text and noted.
    void GetScript(LPCSTR pszKey, CString& value);
    void GetFile(LPCSTR pszKey, CString& value);
    void GetInt(LPCSTR pszKey, int& value);
    void GetColour(LPCSTR pszKey, COLORREF& value);  // a number 0 to 0xFFFFFFFF
    void GetFlag(LPCSTR pszKey, BOOL& value);        // a boolean
    void GetFlag(LPCSTR pszKey, BYTE& value);
    // An array of texts.
    void GetTextList(LPCSTR pszKey, CStringList& list);
    // An array of file names, each noted.
    void GetFileList(LPCSTR pszKey, CStringList& list);
    // Calls visit for each element of an array of tables, in order.
    void ForEachTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit);
    // Calls visit for the table under the key, when there is one.
    void WithTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit);
    // Calls visit for each pair of a table of texts keyed by texts, in the
    // order of the keys.
    void ForEachTextPair(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit);
    // The same for a table of event scripts keyed by event name; each script
    // is noted.
    void ForEachScript(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit);

    // Refuses every key that no getter asked for.
    void CheckAllKeysUsed();

    // Refuses the key's value with the reason.
    [[noreturn]] void Refuse(LPCSTR pszKey, const std::string& why) const;
    const CString& GetFile() const { return m_strFile; }

private:
    [[noreturn]] void Fail(const CString& strPath, const std::string& why) const;
    // Pushes the key's value; false (nothing pushed) when it is absent.
    bool Push(LPCSTR pszKey);
    void Expect(LPCSTR pszKey, int nType, const char* pszWhat);
    double GetNumber(LPCSTR pszKey, double dMin, double dMax);
    CString KeyPath(LPCSTR pszKey) const;
    CString ElementPath(LPCSTR pszKey, int nElement) const;

    lua_State* m_L;
    int m_nIndex;
    CString m_strFile;
    CString m_strPath;
    std::set<std::string> m_used;
    CDescriptionNotes* m_pNotes;
};
