// The writer's look at a description it has read, before any engine runs
// it: what would surely go wrong at run time is an error, what may be meant
// (a file that is put beside the program later) a warning. Each finding
// reads "<file>:<line>: <key path>: <what>" (CDescriptionLines places it;
// no line where it cannot be known). Past a few findings that say the
// same, each in one list, one line says how many more there are
// (CAlikeFindings).
#pragma once

#include "tools/projwriter/CAlikeFindings.h"
#include "tools/projwriter/CProjectDescription.h"
#include "tools/projwriter/NearestName.h"
#include "tools/projwriter/ScriptText.h"

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class CLibraryCalls;
class CQuorvelaBaseObject;

class CProjectChecks
{
public:
    CProjectChecks(const CProjectDescription& description, const CString& strFile, const CString& strBaseFolder);

    // Runs every check; the scripts are compiled, not run, in L.
    void Run(lua_State* L);

    std::vector<DescriptionFinding> m_errors;
    std::vector<DescriptionFinding> m_warnings;

private:
    // A name as the check of its uniqueness tells of it: "the <kind> name
    // \"<name>\" is <first holder>'s too<note>", at <holder>.<key>.
    struct Name
    {
        LPCSTR pszKind;
        LPCSTR pszKey;
        CString strName;
        LPCSTR pszNote;
    };

    // A finding told of a script at its first place, for the others.
    struct Told
    {
        std::vector<DescriptionFinding>* pFindings;
        CString strWhat;
        int nScriptLine;
    };

    // The checks of one script text, the places it stands in given: it is
    // read once, and what is found told at each place.
    void CheckScript(lua_State* L, const std::vector<const std::pair<CString, const CString*>*>& places,
                     CLibraryCalls& calls);
    void CompileScript(lua_State* L, const CString& strPath, const CString& strScript);
    // The literal targets of the calls that name a page or a dialog:
    // Page.Jump, Page.Navigate (a direction, a text read as a number as the
    // engine reads it, through L) and DialogEx.Show.
    void CheckCallTargets(lua_State* L, const CString& strPath, const std::vector<LuaToken>& tokens);
    // Calls of library functions the engine does not register (and the
    // scripts do not define), with the nearest registered name, and of
    // libraries by a name in other letter case, with the library's, and of
    // registered functions with a colon, with the dot form: warned of, not
    // refused, as an action plug-in may register more when it loads (and a
    // function called with a colon may take its library and shift its
    // arguments on purpose).
    void CheckLibraryCalls(CLibraryCalls& calls, const CString& strPath, const std::vector<LuaToken>& tokens);
    void CheckPages();
    // The start page names a page (or the first, "_PageFirst"); in a dialog
    // preview it names the dialog shown. The engine shows the first page of
    // the list whatever it names (scripts read it as _PageStart), so another
    // page is warned of.
    void CheckStartPage();
    void CheckDialogs();
    // Object names are unique on their page or dialog; every Button names
    // its button file.
    void CheckObjects(const CQuorvelaMenuPage& page);
    // An Input's placeholder shows only as the one character of a masked
    // field's empty places: any other is warned of.
    void CheckPlaceholder(const CQuorvelaBaseObject& object, const CString& strPath);
    void CheckFiles();
    // Remembers the holder of the name under its key (the name, or its lower
    // case where letter case does not count); a key met before is an error.
    void CheckUnique(std::map<CString, CString>& seen, const CString& strKey, const CString& strHolder,
                     const Name& name);
    // Whether a page is the target, as the engine finds it (the page's whole
    // name, letter case ignored, against the target up to its first NUL):
    // looked up, as a script may jump tens of thousands of times among
    // thousands of pages.
    BOOL HasPage(const CString& strTarget) const;
    // "; the nearest page is \"Finish\"" for a name no page has, or empty
    // when no page's name is near it (or the hints' budget is spent).
    std::string NearestPageHint(const std::string& name);
    BOOL HasDialog(const CString& strName) const;
    // The key path the record was read from.
    CString PathOf(const CObject* pRecord) const;
    // Adds a finding, unless it says what kTold findings of its list said
    // at its line before, and notes it in m_pTold where there is one.
    void Add(std::vector<DescriptionFinding>& findings, const CString& strPath, const CString& strWhat,
             int nScriptLine = 0);
    // A finding of the script's own line nLine ("line 2: ..."), placed at
    // that line of the description where the script's lines are its own.
    void AddOnLine(std::vector<DescriptionFinding>& findings, const CString& strPath, int nLine,
                   const std::string& what);

    const CProjectDescription& m_description;
    CString m_strFile;
    CString m_strBaseFolder;
    std::vector<Told>* m_pTold = nullptr;
    CAlikeFindings m_alikeErrors;
    CAlikeFindings m_alikeWarnings;
    std::unordered_set<std::string> m_pageKeys;  // the page names in lower case, whole
    std::unordered_set<std::string> m_dialogNames;
    // What the reading left of the run's measuring for hints.
    CHintBudget m_hints;
    CNameHints m_pageHints;
};
