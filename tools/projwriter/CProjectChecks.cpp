#include "tools/projwriter/CProjectChecks.h"

#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "tools/projwriter/CLibraryCalls.h"
#include "tools/projwriter/ScriptText.h"

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// The start page of a project that names none.
const char kFirstPage[] = "_PageFirst";

// The directions Page.Navigate knows: first, last, next, previous, back and
// forward.
const int kNavigateFirst = 0;
const int kNavigateForward = 5;

// The first argument of a call of a library function, where it is a
// literal that is the whole argument: a string (without escapes) or a
// number; and the line of the call.
struct LiteralArgument
{
    std::string text;  // the string's value, the number as written
    bool bString;
    int nLine;
};

bool IsToken(const std::vector<LuaToken>& tokens, size_t i, LuaToken::Kind kind, const char* pszText = nullptr)
{
    return i < tokens.size() && tokens[i].kind == kind && (!pszText || tokens[i].text == pszText);
}

bool IsPlainString(const std::vector<LuaToken>& tokens, size_t i)
{
    return IsToken(tokens, i, LuaToken::string) && !tokens[i].bEscaped;
}

// The literal argument of the call whose arguments start at i, if it has
// one: f "x", f("x"), f("x", ...), f(2), f(-2).
bool ReadLiteralArgument(const std::vector<LuaToken>& tokens, size_t i, LiteralArgument& argument)
{
    if (IsPlainString(tokens, i)) {
        argument.text = tokens[i].text;
        argument.bString = true;
        return true;
    }
    if (!IsToken(tokens, i, LuaToken::mark, "("))
        return false;
    if (IsPlainString(tokens, i + 1) &&
        (IsToken(tokens, i + 2, LuaToken::mark, ")") || IsToken(tokens, i + 2, LuaToken::mark, ","))) {
        argument.text = tokens[i + 1].text;
        argument.bString = true;
        return true;
    }
    const bool bMinus = IsToken(tokens, i + 1, LuaToken::mark, "-");
    const size_t nNumber = bMinus ? i + 2 : i + 1;
    if (!IsToken(tokens, nNumber, LuaToken::number) || !IsToken(tokens, nNumber + 1, LuaToken::mark, ")"))
        return false;
    argument.text = (bMinus ? "-" : "") + tokens[nNumber].text;
    argument.bString = false;
    return true;
}

// Calls visit for every call of Library.Function in the script (its
// tokens, so that what a string or a comment holds is no call) whose first
// argument is a literal. A name after a dot or a colon is a table's field,
// not the library's.
void ForEachLiteralCall(const std::vector<LuaToken>& tokens, const char* pszLibrary, const char* pszFunction,
                        const std::function<void(const LiteralArgument&)>& visit)
{
    for (size_t i = 0; i + 3 < tokens.size(); ++i) {
        if (!IsToken(tokens, i, LuaToken::name, pszLibrary) || !IsToken(tokens, i + 1, LuaToken::mark, ".") ||
            !IsToken(tokens, i + 2, LuaToken::name, pszFunction))
            continue;
        if (i > 0 && (IsToken(tokens, i - 1, LuaToken::mark, ".") || IsToken(tokens, i - 1, LuaToken::mark, ":")))
            continue;
        LiteralArgument argument{"", false, tokens[i].nLine};
        if (ReadLiteralArgument(tokens, i + 3, argument))
            visit(argument);
    }
}

// The number a script's text reads as, as the engine's libraries read
// their arguments (Lua's own conversion: "2", " 0x10 ", "1e1"); false when
// it reads as none.
bool ReadsAsNumber(lua_State* L, const std::string& text, double& d)
{
    lua_pushlstring(L, text.data(), text.size());
    const bool bNumber = lua_isnumber(L, -1) != 0;
    d = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return bNumber;
}

// Lua's message on one line: the text it quotes near a fault (a long
// string) may hold line breaks.
std::string OnOneLine(const std::string& message)
{
    std::string line;
    for (const char c : message)
        line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return line;
}

// A name as the description would write it, on one line whatever it holds.
CString Quoted(const CString& strName)
{
    return CString(LuaQuoted(strName.Bytes()));
}

// The literal as the script writes it.
std::string Written(const LiteralArgument& argument)
{
    return argument.bString ? LuaQuoted(argument.text) : argument.text;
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

void CProjectChecks::Add(std::vector<DescriptionFinding>& findings, const CString& strPath, const CString& strWhat,
                         int nScriptLine) const
{
    findings.push_back(m_description.m_notes.lines.Finding(m_strFile, strPath, strWhat, nScriptLine));
}

void CProjectChecks::Run(lua_State* L)
{
    const CLibraryCalls calls(m_description.m_notes.scripts);
    for (const auto& script : m_description.m_notes.scripts) {
        CheckScript(L, script.first, script.second);
        CheckCallTargets(L, script.first, script.second);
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
    const std::string message = OnOneLine(lua_tostring(L, -1));
    lua_pop(L, 1);
    static const std::regex located(R"(^script:(\d+): ([\s\S]*)$)");
    std::smatch match;
    if (!std::regex_match(message, match, located)) {
        Add(m_errors, strPath, message.c_str());
        return;
    }
    Add(m_errors, strPath, ("line " + match[1].str() + ": " + match[2].str()).c_str(), std::stoi(match[1].str()));
}

void CProjectChecks::CheckCallTargets(lua_State* L, const CString& strPath, const CString& strScript)
{
    const std::vector<LuaToken> tokens = LuaTokens(strScript.Bytes());
    ForEachLiteralCall(tokens, "Page", "Jump", [&](const LiteralArgument& target) {
        if (target.bString && !HasPage(CString(target.text)))
            Add(m_errors, strPath, CString("Page.Jump to " + Written(target) + ", which is no page of the project"),
                target.nLine);
    });
    ForEachLiteralCall(tokens, "Page", "Navigate", [&](const LiteralArgument& direction) {
        // The engine reads a text that reads as a number as that number,
        // and any other as 0, the first page.
        double d = 0;
        if (!ReadsAsNumber(L, direction.text, d))
            Add(m_errors, strPath,
                CString("Page.Navigate(" + Written(direction) +
                        "): it takes a direction number; Page.Jump takes a page name"),
                direction.nLine);
        else if (!(d > kNavigateFirst - 1 && d < kNavigateForward + 1))  // truncated toward zero, as the engine does
            Add(m_errors, strPath,
                CString("Page.Navigate(" + Written(direction) +
                        "): the direction is 0 first, 1 last, 2 next, 3 previous, 4 back or 5 forward"),
                direction.nLine);
    });
    ForEachLiteralCall(tokens, "DialogEx", "Show", [&](const LiteralArgument& target) {
        if (target.bString && !HasDialog(CString(target.text)))
            Add(m_errors, strPath,
                CString("DialogEx.Show of " + Written(target) + ", which is no dialog of the project"), target.nLine);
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
            CString("the ") + name.pszKind + " name " + Quoted(name.strName) + " is " + first.first->second + "'s too" +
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
                "a dialog preview shows the dialog named here; none is " + Quoted(strStart));
        return;
    }
    if (strStart == kFirstPage)
        return;
    if (!HasPage(strStart)) {
        Add(m_errors, "Settings.StartPage", "no page is named " + Quoted(strStart));
        return;
    }
    const CString& strFirst = m_description.m_stream.m_pages.front()->m_strName;
    if (strFirst.CompareNoCase(strStart) != 0)
        Add(m_warnings, "Settings.StartPage",
            "the first page of Pages, " + Quoted(strFirst) + ", is shown first; StartPage only sets _PageStart");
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
