// The script library XML: one document for the whole run, loaded from a file
// or a text and read and edited by paths such as "root/item:2/name".
#include "script/system/XMLLibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "support/strings/NumericText.h"
#include "support/xml/CXmlDocument.h"

#include <lua.hpp>

#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

enum {
    kLoadFailed = 37000,
    kSaveFailed = 37001,
    kNotWellFormed = 37002,
    kInvalidPath = 37003,
    kSetValueFailed = 37004,
    kSetAttributeFailed = 37005,
    kInvalidAttributeName = 37006,
    kRemoveElementFailed = 37007,
    kRemoveAttributeFailed = 37008,
    kNoElements = 37009,
    kNoAttributes = 37010,
    kInsertFailed = 37011,
    kInvalidInsertionMode = 37012,
};

enum {
    kInsertBefore = 0,
    kInsertAfter = 1,
    kReplace = 2,
};

const char kInitialText[] = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
const char kDefaultDelimiter = ':';

// A path that creates what it misses adds at most this many elements; one
// that would add more is refused before it adds any.
const long long kMaxElementsAddedByPath = 1000;

// The document lives in the registry, so that it lives as long as the
// engine's state; its metatable tells it from anything a script put there.
const char kDocumentKey[] = "Quorvela.XMLDocument";
const char kDocumentMetatable[] = "Quorvela.XMLDocument.Metatable";

int CollectDocument(lua_State* L)
{
    static_cast<CXmlDocument*>(lua_touserdata(L, 1))->~CXmlDocument();
    return 0;
}

CXmlDocument* FindDocument(lua_State* L)
{
    return static_cast<CXmlDocument*>(ScriptFindRegistryUserdata(L, kDocumentKey, kDocumentMetatable));
}

CXmlDocument& CreateDocument(lua_State* L)
{
    void* memory =
        ScriptNewRegistryUserdata(L, kDocumentKey, kDocumentMetatable, sizeof(CXmlDocument), CollectDocument);
    return *new (memory) CXmlDocument(kInitialText);
}

CXmlDocument& GetDocument(lua_State* L)
{
    CXmlDocument* document = FindDocument(L);
    return document != nullptr ? *document : CreateDocument(L);
}

bool HasZeroByte(const CString& text)
{
    return text.Bytes().find('\0') != std::string::npos;
}

// The first character of XML.Delimiter (a text or a number), ":" without
// one; an empty text, which would leave the last step unsearched, also
// reads as ":".
char GetXMLDelimiter(lua_State* L)
{
    char delimiter = kDefaultDelimiter;
    lua_getfield(L, LUA_GLOBALSINDEX, "XML");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "Delimiter");
        if (lua_isstring(L, -1) && lua_tostring(L, -1)[0] != '\0')
            delimiter = lua_tostring(L, -1)[0];
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return delimiter;
}

// Pairs of backslashes stand for "/".
CString NormalisePath(CString path)
{
    path.Replace("\\\\", "/");
    return path;
}

struct PathStep
{
    CString name;
    int index;  // the n-th element of the name, counted from 1
};

// Splits "/a/b:2/c" into its steps; empty steps ("a//b", "a/") are passed
// over. A step whose index is 0 or less (or no number) names no element, and
// neither does a path without steps: false.
bool ParsePath(const CString& path, char delimiter, std::vector<PathStep>& steps)
{
    if (HasZeroByte(path))
        return false;
    CString rest = path;
    while (!rest.IsEmpty()) {
        const int slash = rest.Find('/');
        const CString step = slash < 0 ? rest : rest.Left(slash);
        rest = slash < 0 ? CString() : rest.Mid(slash + 1);
        if (step.IsEmpty())
            continue;
        const int mark = step.Find(delimiter);
        PathStep parsed = {mark < 0 ? step : step.Left(mark), 1};
        if (mark >= 0)
            parsed.index = ReadLeadingInt(step.Mid(mark + 1));
        if (parsed.index <= 0)
            return false;
        steps.push_back(parsed);
    }
    return !steps.empty();
}

// Walks the steps from the top level; on success the named element is the
// current one. With create, each missing element is added on the way.
bool WalkPath(CXmlDocument& document, const std::vector<PathStep>& steps, bool create)
{
    document.SetPos(0, 0, 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        for (int found = 0; found < steps[i].index; ++found) {
            if (document.FindElement(steps[i].name))
                continue;
            if (!create || !document.AddElement(steps[i].name, nullptr, 0))
                return false;
        }
        if (i + 1 < steps.size() && !document.EnterElement())
            return false;
    }
    return true;
}

// How many elements a creating walk would add (0 when the path names an
// element already).
long long CountMissingElements(CXmlDocument& document, const std::vector<PathStep>& steps)
{
    document.SetPos(0, 0, 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        int found = 0;
        while (found < steps[i].index && document.FindElement(steps[i].name))
            ++found;
        if (found < steps[i].index) {
            long long missing = steps[i].index - found;
            for (size_t j = i + 1; j < steps.size(); ++j)
                missing += steps[j].index;
            return missing;
        }
        if (i + 1 < steps.size())
            document.EnterElement();
    }
    return 0;
}

// Makes the element the path names current: 0, 37002 when the document is
// not well formed, 37003 when the path names no element (or, with create,
// would add too many).
int ResolveXMLPath(lua_State* L, CXmlDocument& document, const CString& path, bool create)
{
    if (!document.IsWellFormed())
        return kNotWellFormed;
    std::vector<PathStep> steps;
    if (!ParsePath(NormalisePath(path), GetXMLDelimiter(L), steps))
        return kInvalidPath;
    if (create && CountMissingElements(document, steps) > kMaxElementsAddedByPath)
        return kInvalidPath;
    return WalkPath(document, steps, create) ? 0 : kInvalidPath;
}

// Enters the level whose elements Count and GetElementNames list: the top
// level for the path "/", else the inside of the element the path names.
int EnterListedLevel(lua_State* L, CXmlDocument& document, const CString& path)
{
    if (!document.IsWellFormed())
        return kNotWellFormed;
    if (path == "/") {
        document.SetPos(0, 0, 0);
        return 0;
    }
    const int code = ResolveXMLPath(L, document, path, false);
    if (code != 0)
        return code;
    return document.EnterElement() ? 0 : kInvalidPath;
}

// Puts an empty element of the same name and attributes in the place of the
// current one, which goes with all its content; the new one is current.
bool EmptyCurrentElement(CXmlDocument& document)
{
    const CString name = document.GetTagName();
    std::vector<std::pair<CString, CString>> attributes;
    for (CString attribute = document.GetAttributeName(0); !attribute.IsEmpty();
         attribute = document.GetAttributeName(static_cast<int>(attributes.size())))
        attributes.push_back(std::make_pair(attribute, document.GetAttribute(attribute)));
    if (!document.AddElement(name, nullptr, CXmlDocument::optInsertBefore))
        return false;
    const int replacement = document.GetCurrentPos();
    if (!document.FindElement(nullptr) || !document.RemoveElement())
        return false;
    for (const auto& attribute : attributes)
        document.SetAttribute(replacement, attribute.first, attribute.second);
    return true;
}

bool HasChildElement(CXmlDocument& document)
{
    const bool found = document.FindChildElement(nullptr);
    document.ResetChildPos();
    return found;
}

// Replaces the current element by the markup, at its place.
bool ReplaceCurrentElement(CXmlDocument& document, LPCTSTR markup)
{
    if (!document.RemoveElement())
        return false;
    // The previous sibling is current now; without one the markup goes
    // before the first element left, or alone into the level.
    int options = 0;
    if (document.GetCurrentPos() == 0 && document.FindElement(nullptr))
        options = CXmlDocument::optInsertBefore;
    return document.InsertSubDocument(markup, options);
}

// Puts the markup before, after or in the place of the current element;
// false when the markup is not one element.
bool InsertAtCurrent(CXmlDocument& document, LPCTSTR markup, int mode)
{
    if (mode == kReplace)
        return ReplaceCurrentElement(document, markup);
    return document.InsertSubDocument(markup, mode == kInsertBefore ? CXmlDocument::optInsertBefore : 0);
}

// The text `read` gives of the element the path names; "" on failure.
template <typename Read>
int PushElementText(lua_State* L, const CString& path, Read read)
{
    CXmlDocument& document = GetDocument(L);
    const int code = ResolveXMLPath(L, document, path, false);
    const CString text = code == 0 ? read(document) : CString();
    ScriptSetLastError(L, code);
    ScriptPushText(L, text);
    return 1;
}

// GetValue and GetElementXML: a text of the element the path names, read by
// the document operation.
int PushElementPart(lua_State* L, CString (CXmlDocument::*read)(int) const)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const CString path = ScriptCheckText(L, 1);
    return PushElementText(L, path, [&](CXmlDocument& document) { return (document.*read)(document.GetCurrentPos()); });
}

// The change `change` makes to the element the path names (adding what the
// path misses when `create`); `code` is what the checks before the path
// found. The last error is the first failure, failureCode when the change
// fails.
template <typename Change>
int ChangeElement(lua_State* L, int code, const CString& path, bool create, int failureCode, Change change)
{
    CXmlDocument& document = GetDocument(L);
    if (code == 0)
        code = ResolveXMLPath(L, document, path, create);
    if (code == 0 && !change(document))
        code = failureCode;
    ScriptSetLastError(L, code);
    return 0;
}

// SetAttribute and RemoveAttribute: a blank in the name is refused before the
// path, a zero byte as the change failing.
template <typename Change>
int ChangeAttribute(lua_State* L, const CString& path, const CString& name, int failureCode, Change change)
{
    const int code = name.Find(' ') >= 0 ? kInvalidAttributeName : 0;
    return ChangeElement(L, code, path, false, failureCode,
                         [&](CXmlDocument& document) { return !HasZeroByte(name) && change(document); });
}

// Load and Save: the file named as the script gives it (a zero byte in the
// name would name another file).
int UseFile(lua_State* L, bool (CXmlDocument::*operation)(LPCTSTR), int failureCode)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const CString path = ScriptCheckText(L, 1);
    CXmlDocument& document = GetDocument(L);
    const bool done = !HasZeroByte(path) && (document.*operation)(path);
    ScriptSetLastError(L, done ? 0 : failureCode);
    return 0;
}

// GetElementNames and GetAttributeNames: the list as {name, name, ...}; nil
// with the failure code, or with emptyCode when the list is empty.
int PushNameList(lua_State* L, int code, int emptyCode, const CStringList& names)
{
    if (code == 0 && names.IsEmpty())
        code = emptyCode;
    ScriptSetLastError(L, code);
    if (code != 0)
        lua_pushnil(L);
    else
        ScriptPushStringTable(L, names);
    return 1;
}

int xml_Load(lua_State* L)
{
    return UseFile(L, &CXmlDocument::LoadFile, kLoadFailed);
}

int xml_GetXML(lua_State* L)
{
    ScriptResetLastError(L);
    const CString text = GetDocument(L).GetDocument();
    ScriptSetLastError(L, 0);
    ScriptPushText(L, text);
    return 1;
}

int xml_SetXML(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const CString text = ScriptCheckText(L, 1);
    // A zero byte would cut the text short; the document stays as it is.
    const bool wellFormed = !HasZeroByte(text) && GetDocument(L).SetDocument(text);
    ScriptSetLastError(L, wellFormed ? 0 : kNotWellFormed);
    return 0;
}

int xml_GetElementXML(lua_State* L)
{
    return PushElementPart(L, &CXmlDocument::GetSubDocument);
}

int xml_InsertXML(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const int mode = ScriptToInt(L, 3);
    const CString path = ScriptCheckText(L, 1);
    const CString markup = ScriptCheckText(L, 2);
    // A mode that cannot work is refused before the path adds anything.
    int code = GetDocument(L).IsWellFormed() ? 0 : kNotWellFormed;
    if (code == 0 && mode != kInsertBefore && mode != kInsertAfter && mode != kReplace)
        code = kInvalidInsertionMode;
    return ChangeElement(L, code, path, true, kInsertFailed, [&](CXmlDocument& document) {
        if (HasZeroByte(markup))
            return false;
        // The document takes in markup it refuses, and a replacement has
        // removed the element by then: a refusal restores the text as the
        // path left it.
        const CString before = document.GetDocument();
        if (InsertAtCurrent(document, markup, mode))
            return true;
        document.SetDocument(before);
        return false;
    });
}

int xml_Save(lua_State* L)
{
    return UseFile(L, &CXmlDocument::SaveFile, kSaveFailed);
}

int xml_GetValue(lua_State* L)
{
    return PushElementPart(L, &CXmlDocument::GetData);
}

int xml_SetValue(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const bool asCDATA = ScriptOptBoolean(L, 3, FALSE) != FALSE;
    const CString path = ScriptCheckText(L, 1);
    const CString value = ScriptCheckText(L, 2);
    return ChangeElement(L, 0, path, true, kSetValueFailed, [&](CXmlDocument& document) {
        return !HasZeroByte(value) && (!HasChildElement(document) || EmptyCurrentElement(document)) &&
               document.SetData(document.GetCurrentPos(), value, asCDATA ? CXmlDocument::optCDATA : 0);
    });
}

int xml_RemoveElement(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const CString path = ScriptCheckText(L, 1);
    return ChangeElement(L, 0, path, false, kRemoveElementFailed,
                         [](CXmlDocument& document) { return document.RemoveElement(); });
}

int xml_GetAttribute(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const CString path = ScriptCheckText(L, 1);
    const CString name = ScriptCheckText(L, 2);
    return PushElementText(
        L, path, [&](CXmlDocument& document) { return HasZeroByte(name) ? CString() : document.GetAttribute(name); });
}

int xml_SetAttribute(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    ScriptCheckString(L, 3);
    const CString path = ScriptCheckText(L, 1);
    const CString name = ScriptCheckText(L, 2);
    const CString value = ScriptCheckText(L, 3);
    return ChangeAttribute(L, path, name, kSetAttributeFailed, [&](CXmlDocument& document) {
        return !HasZeroByte(value) && document.SetAttribute(document.GetCurrentPos(), name, value);
    });
}

int xml_RemoveAttribute(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const CString path = ScriptCheckText(L, 1);
    const CString name = ScriptCheckText(L, 2);
    return ChangeAttribute(L, path, name, kRemoveAttributeFailed, [&](CXmlDocument& document) {
        return document.RemoveAttribute(document.GetCurrentPos(), name);
    });
}

int xml_Count(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const CString path = ScriptCheckText(L, 1);
    const CString name = ScriptCheckText(L, 2);
    CXmlDocument& document = GetDocument(L);
    const int code = EnterListedLevel(L, document, NormalisePath(path));
    lua_Integer count = code == 0 ? 0 : -1;
    while (code == 0 && !HasZeroByte(name) && document.FindElement(name))
        ++count;
    ScriptSetLastError(L, code);
    lua_pushinteger(L, count);
    return 1;
}

int xml_GetElementNames(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const bool fullPaths = lua_type(L, 2) == LUA_TBOOLEAN && lua_toboolean(L, 2);
    const bool withIndexes = lua_type(L, 3) == LUA_TBOOLEAN && lua_toboolean(L, 3);
    const CString path = NormalisePath(ScriptCheckText(L, 1));
    CXmlDocument& document = GetDocument(L);
    int code = EnterListedLevel(L, document, path);
    const CString prefix = path.Right(1) == "/" ? path : path + "/";
    const char delimiter = GetXMLDelimiter(L);
    // Numbered as the paths match names (exactly), so that each returned
    // path names its own element.
    std::map<std::string, unsigned> seen;
    CStringList names;
    while (code == 0 && document.FindElement(nullptr)) {
        const CString tag = document.GetTagName();
        CString name = fullPaths ? prefix + tag : tag;
        if (withIndexes) {
            CString number;
            number.Format("%c%u", delimiter, ++seen[tag.Bytes()]);
            name += number;
        }
        names.AddTail(name);
    }
    return PushNameList(L, code, kNoElements, names);
}

int xml_GetAttributeNames(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const CString path = ScriptCheckText(L, 1);
    CXmlDocument& document = GetDocument(L);
    int code = ResolveXMLPath(L, document, path, false);
    CStringList names;
    for (CString name = code == 0 ? document.GetAttributeName(0) : CString(); !name.IsEmpty();
         name = document.GetAttributeName(static_cast<int>(names.GetCount())))
        names.AddTail(name);
    return PushNameList(L, code, kNoAttributes, names);
}

const luaL_Reg kXMLFunctions[] = {{"Load", xml_Load},
                                  {"GetXML", xml_GetXML},
                                  {"SetXML", xml_SetXML},
                                  {"GetElementXML", xml_GetElementXML},
                                  {"InsertXML", xml_InsertXML},
                                  {"Save", xml_Save},
                                  {"GetValue", xml_GetValue},
                                  {"SetValue", xml_SetValue},
                                  {"RemoveElement", xml_RemoveElement},
                                  {"GetAttribute", xml_GetAttribute},
                                  {"SetAttribute", xml_SetAttribute},
                                  {"RemoveAttribute", xml_RemoveAttribute},
                                  {"Count", xml_Count},
                                  {"GetElementNames", xml_GetElementNames},
                                  {"GetAttributeNames", xml_GetAttributeNames},
                                  {nullptr, nullptr}};

const ScriptConstant kXMLConstants[] = {
    {"OK", 0},
    {"ERR_LOAD_FAILED", kLoadFailed},
    {"ERR_SAVE_FAILED", kSaveFailed},
    {"ERR_NOT_WELL_FORMED", kNotWellFormed},
    {"ERR_INVALID_PATH", kInvalidPath},
    {"ERR_SET_VALUE_FAILED", kSetValueFailed},
    {"ERR_REMOVE_ELEMENT_FAILED", kRemoveElementFailed},
    {"ERR_INVALID_ATTRIBUTE_NAME", kInvalidAttributeName},
    {"ERR_SET_ATTRIBUTE_FAILED", kSetAttributeFailed},
    {"ERR_REMOVE_ATTRIBUTE_FAILED", kRemoveAttributeFailed},
    {"ERR_NO_ELEMENTS", kNoElements},
    {"ERR_NO_ATTRIBUTES", kNoAttributes},
    {"ERR_INSERT_FAILED", kInsertFailed},
    {"ERR_INVALID_INSERTION_MODE", kInvalidInsertionMode},
    {"INSERT_BEFORE", kInsertBefore},
    {"INSERT_AFTER", kInsertAfter},
    {"REPLACE", kReplace},
};

}  // namespace

void RegisterXMLLib(lua_State* L)
{
    GetDocument(L);
    luaL_register(L, "XML", kXMLFunctions);
    lua_pushstring(L, ":");
    lua_setfield(L, -2, "Delimiter");
    ScriptSetConstants(L, kXMLConstants);
}
