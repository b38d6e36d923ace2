#include "tools/projwriter/CProjectChecks.h"

#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "tools/projwriter/CLibraryCalls.h"
#include "tools/projwriter/ScriptText.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace {

// The start page of a project that names none.
const char kFirstPage[] = "_PageFirst";

// The directions Page.Navigate knows: first, last, next, previous, back and
// forward.
const int kNavigateFirst = 0;
const int kNavigateForward = 5;

// Calls visit with the first argument of every call of Library.Function in
// the script whose argument is a literal: a quoted text (without escapes)
// that is the whole argument, or a whole number alone in the brackets; and
// the script's line of the call.
void ForEachLiteralCall(const std::string& script, const char* pszLibrary, const char* pszFunction,
                        const std::function<void(const CString&, bool, int)>& visit)
{
    static const char kArgument[] = R"re(\s*(?:\(\s*"([^"\\\n]*)"\s*[,)]|\(\s*'([^'\\\n]*)'\s*[,)]|)re"
                                    R"re("([^"\\\n]*)"|'([^'\\\n]*)'|\(\s*(-?\d+)\s*\)))re";
    const std::regex call(std::string(pszLibrary) + R"re(\s*\.\s*)re" + pszFunction + kArgument);
    for (std::sregex_iterator it(script.begin(), script.end(), call), end; it != end; ++it) {
        const std::smatch& match = *it;
        const int nLine = LineAt(script, static_cast<size_t>(match.position()));
        if (match[5].matched) {
            visit(match[5].str().c_str(), true, nLine);
            continue;
        }
        int nText = 1;
        while (!match[nText].matched)
            ++nText;
        visit(match[nText].str().c_str(), false, nLine);
    }
}

// A path the writer cannot follow: absolute, or holding a variable the
// engine expands.
BOOL IsCheckablePath(const CString& strPath)
{
    return strPath.Find('%') < 0 && strPath.Find(':') < 0 && strPath.Left(2) != "\\\\" && strPath.Left(2) != "//";
}

// An object that was given no name keeps its kind's default one, which many
// objects share; no script can tell them apart, so none looks them up.
BOOL IsDefaultName(const CQuorvelaBaseObject& object)
{
    std::unique_ptr<CObject> pFresh(object.GetRuntimeClass()->CreateObject());
    const CQuorvelaBaseObject* pDefault = dynamic_cast<const CQuorvelaBaseObject*>(pFresh.get());
    return pDefault && pDefault->m_strObjectName == object.m_strObjectName;
}

}  // namespace

CProjectChecks::CProjectChecks(const CProjectDescription& description, const CString& strFile,
                               const CString& strBaseFolder)
    : m_description(description), m_strFile(strFile), m_strBaseFolder(strBaseFolder)
{}

void CProjectChecks::Add(std::vector<CString>& findings, const CString& strPath, const CString& strWhat,
                         int nScriptLine) const
{
    findings.push_back(m_description.m_notes.lines.Where(m_strFile, strPath, nScriptLine) + ": " + strWhat);
}

void CProjectChecks::Run(lua_State* L)
{
    const CLibraryCalls calls(m_description.m_notes.scripts);
    for (const auto& script : m_description.m_notes.scripts) {
        CheckScript(L, script.first, script.second);
        CheckCallTargets(script.first, script.second);
        CheckLibraryCalls(calls, script.first, script.second);
    }
    CheckPages();
    CheckDialogs();
    CheckFiles();
}

void CProjectChecks::CheckScript(lua_State* L, const CString& strPath, const CString& strScript)
{
    // A short chunk name, so that Lua does not cut it: the key path is ours.
    if (luaL_loadbuffer(L, strScript, strScript.GetLength(), "=script") == 0) {
        lua_pop(L, 1);
        return;
    }
    const std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    static const std::regex located(R"(^script:(\d+): ([\s\S]*)$)");
    std::smatch match;
    if (!std::regex_match(message, match, located)) {
        Add(m_errors, strPath, message.c_str());
        return;
    }
    Add(m_errors, strPath, ("line " + match[1].str() + ": " + match[2].str()).c_str(), std::stoi(match[1].str()));
}

void CProjectChecks::CheckCallTargets(const CString& strPath, const CString& strScript)
{
    const std::string script = BlankScript(static_cast<LPCSTR>(strScript), false);
    ForEachLiteralCall(script, "Page", "Jump", [&](const CString& strTarget, bool bNumber, int nLine) {
        if (!bNumber && !HasPage(strTarget))
            Add(m_errors, strPath, "Page.Jump to \"" + strTarget + "\", which is no page of the project", nLine);
    });
    ForEachLiteralCall(script, "Page", "Navigate", [&](const CString& strTarget, bool bNumber, int nLine) {
        if (!bNumber)
            Add(m_errors, strPath,
                "Page.Navigate(\"" + strTarget + "\"): it takes a direction number; Page.Jump takes a page name",
                nLine);
        else if (atoi(strTarget) < kNavigateFirst || atoi(strTarget) > kNavigateForward)
            Add(m_errors, strPath,
                "Page.Navigate(" + strTarget +
                    "): the direction is 0 first, 1 last, 2 next, 3 previous, 4 back or 5 forward",
                nLine);
    });
    ForEachLiteralCall(script, "DialogEx", "Show", [&](const CString& strTarget, bool bNumber, int nLine) {
        if (!bNumber && !HasDialog(strTarget))
            Add(m_errors, strPath, "DialogEx.Show of \"" + strTarget + "\", which is no dialog of the project", nLine);
    });
}

void CProjectChecks::CheckLibraryCalls(const CLibraryCalls& calls, const CString& strPath, const CString& strScript)
{
    calls.ForEachUnknownCall(static_cast<LPCSTR>(strScript),
                             [&](int nLine, const std::string& name, const std::string& nearest) {
                                 CString strWhat;
                                 strWhat.Format("line %d: %s is no registered function", nLine, name.c_str());
                                 if (!nearest.empty())
                                     strWhat += ("; the nearest registered one is " + nearest).c_str();
                                 Add(m_warnings, strPath, strWhat, nLine);
                             });
}

BOOL CProjectChecks::HasPage(const CString& strName) const
{
    for (const auto& page : m_description.m_stream.m_pages) {
        if (page->m_strName.CompareNoCase(strName) == 0)
            return TRUE;
    }
    return FALSE;
}

void CProjectChecks::CheckUnique(std::map<CString, CString>& seen, const CString& strKey, const CString& strHolder,
                                 const Name& name)
{
    auto first = seen.emplace(strKey, strHolder);
    if (!first.second)
        Add(m_errors, strHolder + "." + name.pszKey,
            CString("the ") + name.pszKind + " name \"" + name.strName + "\" is " + first.first->second + "'s too" +
                name.pszNote);
}

void CProjectChecks::CheckPages()
{
    const auto& pages = m_description.m_stream.m_pages;
    if (pages.empty())
        Add(m_errors, "Pages", "a project needs at least one page");
    std::map<CString, CString> seen;
    for (size_t i = 0; i < pages.size(); ++i) {
        const CString strPath = PathOf(pages[i].get());
        CString strKey = pages[i]->m_strName;
        strKey.MakeLower();
        CheckUnique(seen, strKey, strPath,
                    {"page", "Name", pages[i]->m_strName, " (letter case does not tell pages apart)"});
        CheckObjects(*pages[i]);
    }
    CheckStartPage();
}

void CProjectChecks::CheckStartPage()
{
    const CString& strStart = m_description.m_stream.m_settings.m_strStartPage;
    if (m_description.m_stream.GetRunMode() == CProjectStream::runDialog) {
        if (!HasDialog(strStart))
            Add(m_errors, "Settings.StartPage",
                "a dialog preview shows the dialog named here; none is \"" + strStart + "\"");
        return;
    }
    if (strStart == kFirstPage)
        return;
    if (!HasPage(strStart)) {
        Add(m_errors, "Settings.StartPage", "no page is named \"" + strStart + "\"");
        return;
    }
    const CString& strFirst = m_description.m_stream.m_pages.front()->m_strName;
    if (strFirst.CompareNoCase(strStart) != 0)
        Add(m_warnings, "Settings.StartPage",
            "the first page of Pages, \"" + strFirst + "\", is shown first; StartPage only sets _PageStart");
}

BOOL CProjectChecks::HasDialog(const CString& strName) const
{
    for (POSITION pos = m_description.m_stream.m_dialogs.GetHeadPosition(); pos;) {
        if (m_description.m_stream.m_dialogs.GetNext(pos)->m_strName == strName)
            return TRUE;
    }
    return FALSE;
}

void CProjectChecks::CheckDialogs()
{
    std::map<CString, CString> seen;
    for (POSITION pos = m_description.m_stream.m_dialogs.GetHeadPosition(); pos;) {
        const CQuorvelaMenuDialog* pDialog = m_description.m_stream.m_dialogs.GetNext(pos);
        const CString strPath = PathOf(pDialog);
        CheckUnique(seen, pDialog->m_strName, strPath, {"dialog", "Name", pDialog->m_strName, ""});
        CheckObjects(*pDialog);
    }
}

void CProjectChecks::CheckObjects(const CQuorvelaMenuPage& page)
{
    std::map<CString, CString> seen;
    for (POSITION pos = page.m_objects.GetHeadPosition(); pos;) {
        const CQuorvelaBaseObject* pObject = static_cast<const CQuorvelaBaseObject*>(page.m_objects.GetNext(pos));
        const CString strPath = PathOf(pObject);
        CheckPlaceholder(*pObject, strPath);
        const CQuorvelaButtonObject* pButton = dynamic_cast<const CQuorvelaButtonObject*>(pObject);
        if (pButton && pButton->m_strButtonFile.IsEmpty())
            Add(m_errors, strPath, "a Button needs its ButtonFile (made with tools/buttonmaker)");
        if (!pObject->m_strObjectName.IsEmpty() && !IsDefaultName(*pObject))
            CheckUnique(seen, pObject->m_strObjectName, strPath,
                        {"object", "ObjectName", pObject->m_strObjectName, ""});
    }
}

void CProjectChecks::CheckPlaceholder(const CQuorvelaBaseObject& object, const CString& strPath)
{
    const CQuorvelaEditFieldObject* pInput = dynamic_cast<const CQuorvelaEditFieldObject*>(&object);
    // The default, a space, shows as nothing in any field.
    if (!pInput || pInput->m_strPlaceholder == " ")
        return;
    if (!pInput->IsMasked()) {
        CString strWhat;
        strWhat.Format("Placeholder shows only in a masked Input (InputStyle 2, with its MaskText); this one's "
                       "InputStyle is %d",
                       pInput->m_nInputStyle);
        Add(m_warnings, strPath, strWhat);
    } else if (pInput->m_strMaskText.IsEmpty()) {
        Add(m_warnings, strPath, "Placeholder shows in the empty places of the mask, and this Input has no MaskText");
    } else if (pInput->m_strPlaceholder.GetLength() != 1) {
        Add(m_warnings, strPath,
            "Placeholder is the one character shown in the mask's empty places; \"" + pInput->m_strPlaceholder +
                "\" is not one character, so they show spaces");
    }
}

CString CProjectChecks::PathOf(const CObject* pRecord) const
{
    auto path = m_description.m_notes.paths.find(pRecord);
    return path == m_description.m_notes.paths.end() ? CString() : path->second;
}

void CProjectChecks::CheckFiles()
{
    for (const auto& file : m_description.m_notes.files) {
        CString strName = file.second;
        strName.TrimLeft("\\/");
        if (!IsCheckablePath(strName))
            continue;
        if (GetFileAttributesA(m_strBaseFolder + strName) == INVALID_FILE_ATTRIBUTES)
            Add(m_warnings, file.first, "no file \"" + file.second + "\" beside the description");
    }
}
