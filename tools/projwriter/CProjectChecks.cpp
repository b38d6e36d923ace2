#include "tools/projwriter/CProjectChecks.h"

#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "tools/projwriter/CLibraryCalls.h"
#include "tools/projwriter/RegisteredScriptNames.h"
#include "tools/projwriter/ScriptText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The chunk name a script is compiled under, and how Lua's messages of that
// chunk start ("script:<line>: ").
const char kScriptChunkName[] = "=script";
const char kScriptChunk[] = "script:";

// The length of the line number Lua writes at the offset: 1 to 9 digits (a
// chunk's line is an int, and a script of a billion lines no description
// holds); 0 where no such number is.
size_t LineNumberLength(const std::string& text, size_t offset)
{
    size_t nDigits = 0;
    while (offset + nDigits < text.size() && isdigit(static_cast<unsigned char>(text[offset + nDigits])))
        ++nDigits;
    return nDigits <= 9 ? nDigits : 0;
}

// Lua's message of a script that does not compile, "script:<line>: <what>",
// read by hand, as what it quotes of the script may be of any length; false
// for a message without its line.
bool ReadScriptMessage(const std::string& message, std::string& line, std::string& what)
{
    const size_t nStart = strlen(kScriptChunk);
    const size_t nDigits = LineNumberLength(message, nStart);
    if (message.compare(0, nStart, kScriptChunk) != 0 || nDigits == 0 ||
        message.compare(nStart + nDigits, 2, ": ") != 0)
        return false;
    line = message.substr(nStart, nDigits);
    what = message.substr(nStart + nDigits + 2);
    return true;
}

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

bool IsPlainString(const std::vector<LuaToken>& tokens, size_t i)
{
    return i < tokens.size() && tokens[i].kind == LuaToken::string && !tokens[i].bEscaped;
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
    if (!IsMark(tokens, i, "("))
        return false;
    if (IsPlainString(tokens, i + 1) && (IsMark(tokens, i + 2, ")") || IsMark(tokens, i + 2, ","))) {
        argument.text = tokens[i + 1].text;
        argument.bString = true;
        return true;
    }
    const bool bMinus = IsMark(tokens, i + 1, "-");
    const size_t nNumber = bMinus ? i + 2 : i + 1;
    if (nNumber >= tokens.size() || tokens[nNumber].kind != LuaToken::number || !IsMark(tokens, nNumber + 1, ")"))
        return false;
    argument.text = (bMinus ? "-" : "") + tokens[nNumber].text;
    argument.bString = false;
    return true;
}

// Calls visit for every call of Library.Function in the script (its
// tokens, so that what a string or a comment holds is no call) whose first
// argument is a literal.
void ForEachLiteralCall(const std::vector<LuaToken>& tokens, const char* pszLibrary, const char* pszFunction,
                        const std::function<void(const LiteralArgument&)>& visit)
{
    ForEachQualifiedCall(tokens, [&](size_t i) {
        if (!IsMark(tokens, i + 1, ".") || tokens[i].text != pszLibrary || tokens[i + 2].text != pszFunction)
            return;
        LiteralArgument argument{"", false, tokens[i].nLine};
        if (ReadLiteralArgument(tokens, i + 3, argument))
            visit(argument);
    });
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

// The places of each script text, the texts in the order they first
// stand: a script given to a thousand objects is read and checked once.
std::vector<std::vector<const std::pair<CString, const CString*>*>>
PlacesByText(const std::vector<std::pair<CString, const CString*>>& scripts)
{
    std::unordered_map<std::string_view, size_t> texts;
    std::vector<std::vector<const std::pair<CString, const CString*>*>> places;
    for (const auto& script : scripts) {
        const auto text = texts.emplace(script.second->Bytes(), places.size());
        if (text.second)
            places.emplace_back();
        places[text.first->second].push_back(&script);
    }
    return places;
}

// A page's name as the engine compares it with a target: whole, NULs and
// all, letter case ignored.
std::string PageKey(CString strName)
{
    return strName.MakeLower().Bytes();
}

std::unordered_set<std::string> PageKeys(const CProjectStream& stream)
{
    std::unordered_set<std::string> keys;
    for (const auto& page : stream.m_pages)
        keys.insert(PageKey(page->m_strName));
    return keys;
}

std::unordered_set<std::string> DialogNames(const CProjectStream& stream)
{
    std::unordered_set<std::string> names;
    for (POSITION pos = stream.m_dialogs.GetHeadPosition(); pos;)
        names.insert(stream.m_dialogs.GetNext(pos)->m_strName.Bytes());
    return names;
}

std::vector<std::string> PageNames(const CProjectStream& stream)
{
    std::vector<std::string> names;
    for (const auto& page : stream.m_pages)
        names.emplace_back(page->m_strName.Bytes());
    return names;
}

}  // namespace

CProjectChecks::CProjectChecks(const CProjectDescription& description, const CString& strFile,
                               const CString& strBaseFolder)
    : m_description(description), m_strFile(strFile), m_strBaseFolder(strBaseFolder),
      m_pageKeys(PageKeys(description.m_stream)), m_dialogNames(DialogNames(description.m_stream)),
      m_hints(description.m_notes.hints), m_pageHints(PageNames(description.m_stream), m_hints)
{}

void CProjectChecks::Add(std::vector<DescriptionFinding>& findings, const CString& strPath, const CString& strWhat,
                         int nScriptLine)
{
    if (m_pTold)
        m_pTold->push_back({&findings, strWhat, nScriptLine});
    DescriptionFinding finding = m_description.m_notes.lines.Finding(m_strFile, strPath, strWhat, nScriptLine);
    CAlikeFindings& alike = &findings == &m_errors ? m_alikeErrors : m_alikeWarnings;
    if (alike.Take(finding, strWhat.Bytes()))
        findings.push_back(std::move(finding));
}

void CProjectChecks::AddOnLine(std::vector<DescriptionFinding>& findings, const CString& strPath, int nLine,
                               const std::string& what)
{
    Add(findings, strPath, CString("line " + std::to_string(nLine) + ": " + what), nLine);
}

void CProjectChecks::Run(lua_State* L)
{
    // A script is read twice, for what every script defines and then for
    // its calls, its tokens dropped as soon as read each time: the tokens
    // of all of them at once take many times the scripts' text.
    const auto places = PlacesByText(m_description.m_notes.scripts);
    CLibraryCalls calls(g_registeredScriptNames, m_hints);
    for (const auto& place : places)
        calls.ReadDefinitions(LuaTokens(place.front()->second->Bytes()));
    for (const auto& place : places)
        CheckScript(L, place, calls);
    CheckPages();
    CheckDialogs();
    CheckFiles();
    m_alikeErrors.TellRest(m_strFile, m_errors);
    m_alikeWarnings.TellRest(m_strFile, m_warnings);
}

void CProjectChecks::CheckScript(lua_State* L, const std::vector<const std::pair<CString, const CString*>*>& places,
                                 CLibraryCalls& calls)
{
    const CString& strPath = places.front()->first;
    const CString& strScript = *places.front()->second;
    std::vector<Told> told;
    m_pTold = &told;
    CompileScript(L, strPath, strScript);
    const std::vector<LuaToken> tokens = LuaTokens(strScript.Bytes());
    CheckCallTargets(L, strPath, tokens);
    CheckLibraryCalls(calls, strPath, tokens);
    m_pTold = nullptr;
    for (size_t i = 1; i < places.size(); ++i) {
        for (const Told& finding : told)
            Add(*finding.pFindings, places[i]->first, finding.strWhat, finding.nScriptLine);
    }
}

void CProjectChecks::CompileScript(lua_State* L, const CString& strPath, const CString& strScript)
{
    // A short chunk name, so that Lua does not cut it: the key path is ours.
    const int nLoad = luaL_loadbuffer(L, strScript, strScript.GetLength(), kScriptChunkName);
    if (nLoad == LUA_ERRMEM)
        throw std::bad_alloc();
    if (nLoad == 0) {
        lua_pop(L, 1);
        return;
    }
    const std::string message = OnOneLine(lua_tostring(L, -1));
    lua_pop(L, 1);
    std::string line;
    std::string what;
    if (!ReadScriptMessage(message, line, what)) {
        Add(m_errors, strPath, message.c_str());
        return;
    }
    AddOnLine(m_errors, strPath, atoi(line.c_str()), what);
}

void CProjectChecks::CheckCallTargets(lua_State* L, const CString& strPath, const std::vector<LuaToken>& tokens)
{
    ForEachLiteralCall(tokens, "Page", "Jump", [&](const LiteralArgument& target) {
        if (target.bString && !HasPage(CString(target.text)))
            AddOnLine(m_errors, strPath, target.nLine,
                      "Page.Jump to " + Written(target) + ", which is no page of the project" +
                          NearestPageHint(target.text));
    });
    ForEachLiteralCall(tokens, "Page", "Navigate", [&](const LiteralArgument& direction) {
        // The engine reads a text that reads as a number as that number,
        // and any other as 0, the first page.
        double d = 0;
        if (!ReadsAsNumber(L, direction.text, d))
            AddOnLine(m_errors, strPath, direction.nLine,
                      "Page.Navigate(" + Written(direction) +
                          "): it takes a direction number; Page.Jump takes a page name");
        else if (!(d > kNavigateFirst - 1 && d < kNavigateForward + 1))  // truncated toward zero, as the engine does
            AddOnLine(m_errors, strPath, direction.nLine,
                      "Page.Navigate(" + Written(direction) +
                          "): the direction is 0 first, 1 last, 2 next, 3 previous, 4 back or 5 forward");
    });
    ForEachLiteralCall(tokens, "DialogEx", "Show", [&](const LiteralArgument& target) {
        if (target.bString && !HasDialog(CString(target.text)))
            AddOnLine(m_errors, strPath, target.nLine,
                      "DialogEx.Show of " + Written(target) + ", which is no dialog of the project");
    });
}

std::string CProjectChecks::NearestPageHint(const std::string& name)
{
    const std::string nearest = m_pageHints.Nearest(name);
    return nearest.empty() ? "" : "; the nearest page is " + LuaQuoted(nearest);
}

void CProjectChecks::CheckLibraryCalls(CLibraryCalls& calls, const CString& strPath,
                                       const std::vector<LuaToken>& tokens)
{
    calls.ForEachUnknownCall(tokens, [&](const UnknownCall& call) {
        if (call.kind == UnknownCall::method) {
            AddOnLine(m_warnings, strPath, call.nLine,
                      call.name +
                          " is called with a colon, which gives the function its library as a first "
                          "argument: the engine's library functions are called with a dot, " +
                          call.nearest);
            return;
        }
        std::string what = call.name + (call.kind == UnknownCall::library ? " is no registered library"
                                                                          : " is no registered function");
        if (!call.nearest.empty())
            what += "; the nearest registered one is " + call.nearest;
        AddOnLine(m_warnings, strPath, call.nLine, what);
    });
}

BOOL CProjectChecks::HasPage(const CString& strTarget) const
{
    // The engine is given the target as a C string: it ends at its first
    // NUL, where a page's name goes on.
    return m_pageKeys.count(PageKey(static_cast<LPCSTR>(strTarget))) != 0;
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
        Add(m_errors, "Settings.StartPage",
            "no page is named " + Quoted(strStart) + CString(NearestPageHint(strStart.Bytes())));
        return;
    }
    const CString& strFirst = m_description.m_stream.m_pages.front()->m_strName;
    if (strFirst.CompareNoCase(strStart) != 0)
        Add(m_warnings, "Settings.StartPage",
            "the first page of Pages, " + Quoted(strFirst) + ", is shown first; StartPage only sets _PageStart");
}

BOOL CProjectChecks::HasDialog(const CString& strName) const
{
    return m_dialogNames.count(strName.Bytes()) != 0;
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
        const std::filesystem::path path = m_description.m_notes.encoding.FilePath(m_strBaseFolder, strName);
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            Add(m_warnings, file.first, "no file \"" + file.second + "\" beside the description");
    }
}
