// The Application functions over the page and dialog definitions.
#include "script/app/ApplicationDefinitionFunctions.h"

#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "platform/afxwin/AfxWin.h"
#include "support/strings/Rounding.h"

#include <lua.hpp>

namespace {

// These codes become the script's last error; 0 stands for success.
const int kErrorNoSuchEvent = 1128;
const int kErrorNoSuchPage = 1300;
const int kErrorNoSuchDialog = 5000;

// The page of that name without regard to case, null when none has it.
CQuorvelaMenuPage* FindPageNoCase(const CRuntimeDoc* doc, const CString& name)
{
    if (doc == nullptr)
        return nullptr;
    return doc->GetPage(doc->FindPageByName(name));
}

// Scripts are looked up by the page's exact name: the first in page order.
CQuorvelaMenuPage* FindPageExactly(const CRuntimeDoc* doc, const CString& name)
{
    if (doc == nullptr)
        return nullptr;
    for (const auto& page : doc->GetProject().m_pages) {
        if (page->m_strName == name)
            return page.get();
    }
    return nullptr;
}

// A dialog definition is returned as a page, its base class, which lets the script functions below
// serve both kinds.
CQuorvelaMenuPage* FindDialog(const CRuntimeDoc* doc, const CString& name)
{
    return doc != nullptr ? doc->FindDialogByName(name) : nullptr;
}

// Expects the table on top of the stack. Pushing the value moves the table to -2, and lua_setfield
// pops the value, so the table is on top again.
void SetTextField(lua_State* L, const char* key, const CString& value)
{
    ScriptPushText(L, value);
    lua_setfield(L, -2, key);
}

void SetNumberField(lua_State* L, const char* key, lua_Number value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

// Leaves one new table on the stack, with field names that ApplyPageProperty accepts, so a script
// can read the table, change it and hand it back.
void PushPageProperties(lua_State* L, const CQuorvelaMenuPage& page)
{
    lua_newtable(L);
    lua_pushboolean(L, page.m_bCustomBackground != 0);
    lua_setfield(L, -2, "UseCustomSettings");
    SetNumberField(L, "BackgroundType", page.m_nBackgroundType);
    SetNumberField(L, "BackgroundColor", page.m_crColour);
    SetNumberField(L, "GradientColorTop", page.m_crSecondColour);
    SetTextField(L, "ImageFilename", page.m_strImageFile);
    SetNumberField(L, "ImageStretchMode", page.m_nImageMode);
    SetTextField(L, "Description", page.m_strDescription);
    CStringList keywords;
    // A page without keywords gets no Keywords field; the table already on the stack is the
    // result.
    if (page.GetKeywords(keywords, TRUE) == 0)
        return;
    ScriptPushStringTable(L, keywords);
    lua_setfield(L, -2, "Keywords");
}

// The table's string and number values joined by "," in table order.
CString JoinKeywords(lua_State* L, int index)
{
    // The index must be absolute, because the values pushed in the loop would shift a relative
    // one. The first nil ends the list, while other types are skipped: {"a", true, "b"} gives
    // "a,b".
    CString joined;
    bool first = true;
    for (int i = 1;; ++i) {
        lua_rawgeti(L, index, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return joined;
        }
        if (lua_isstring(L, -1)) {
            size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            // A flag decides on the comma, not the length of the text so far, so an empty first
            // keyword still counts: {"", "a"} gives ",a".
            if (!first)
                joined += ",";
            joined += CString(text, static_cast<int>(length));
            first = false;
        }
        lua_pop(L, 1);
    }
}

// What a change of the page properties asks to be redrawn.
struct PageChanges
{
    // Each flag records that a stored value really changed; writing the same value again leaves it
    // false.
    bool background = false;
    bool gradient = false;
    bool image = false;
    bool stretch = false;

    // Takes the type valid after the change. A new gradient colour matters only on a gradient
    // background, a new picture or stretch mode only on an image background; a change of the
    // background group counts for every type.
    bool NeedRedraw(int backgroundType) const
    {
        return background || (gradient && backgroundType == CQuorvelaMenuPage::backgroundGradient) ||
               ((image || stretch) && backgroundType == CQuorvelaMenuPage::backgroundImage);
    }
};

// Lua's own length is passed on, so the text is not measured up to its first zero byte.
// lua_tolstring turns a number at that index into a string in place, which callers must allow for.
CString ToText(lua_State* L, int index)
{
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return CString(text, static_cast<int>(length));
}

// One pair of the table: key at -2, value at -1. Keys are compared as
// texts, exactly; unknown keys and values of other types are passed over.
void ApplyPageProperty(lua_State* L, CQuorvelaMenuPage& page, PageChanges& changes)
{
    // The key is read from a copy: converting a numeric key in place would confuse the lua_next
    // loop that is walking the table.
    lua_pushvalue(L, -2);
    const CString key = lua_isstring(L, -1) ? ToText(L, -1) : CString();
    lua_pop(L, 1);
    const int type = lua_type(L, -1);
    const bool isNumber = type == LUA_TNUMBER;
    // Numbers are accepted as texts. The conversion touches only the value on the stack, not the
    // one in the script's table.
    const bool isText = type == LUA_TSTRING || isNumber;
    if (key == "UseCustomSettings" && type == LUA_TBOOLEAN) {
        const BYTE custom = lua_toboolean(L, -1) ? 1 : 0;
        // Compared before the assignment, as in the branches below; afterwards the old value is
        // gone and no change could be seen.
        changes.background |= custom != page.m_bCustomBackground;
        page.m_bCustomBackground = custom;
    } else if (key == "BackgroundType" && isNumber) {
        const int backgroundType = ScriptToInt(L, -1);
        // A type outside 0 to 2 drops this pair only: the page keeps its type and the caller's
        // loop goes on with the next key.
        if (backgroundType < 0 || backgroundType > 2)
            return;
        changes.background |= backgroundType != page.m_nBackgroundType;
        page.m_nBackgroundType = backgroundType;
    } else if (key == "BackgroundColor" && isNumber) {
        const COLORREF colour = TruncateToColour(lua_tonumber(L, -1));
        changes.background |= colour != page.m_crColour;
        page.m_crColour = colour;
    } else if (key == "GradientColorTop" && isNumber) {
        const COLORREF colour = TruncateToColour(lua_tonumber(L, -1));
        changes.gradient |= colour != page.m_crSecondColour;
        page.m_crSecondColour = colour;
    } else if (key == "ImageFilename" && isText) {
        const CString file = ToText(L, -1);
        // A name that differs only in case is stored but does not count as a new picture, so
        // nothing is reloaded for it.
        changes.image |= file.CompareNoCase(page.m_strImageFile) != 0;
        page.m_strImageFile = file;
    } else if (key == "ImageStretchMode" && isNumber) {
        const int mode = ScriptToInt(L, -1);
        changes.stretch |= mode != page.m_nImageMode;
        page.m_nImageMode = mode;
    } else if (key == "Description" && isText) {
        page.m_strDescription = ToText(L, -1);
    } else if (key == "Keywords" && type == LUA_TTABLE) {
        // The value is on top of the stack, so lua_gettop gives the absolute index JoinKeywords
        // needs. Like the description, the keywords set no change flag.
        page.m_strKeywords = JoinKeywords(L, lua_gettop(L));
    }
}

// Does nothing for a page that is not the current one.
void RedrawCurrentPage(const CRuntimeDoc& doc, CQuorvelaMenuPage& page, const PageChanges& changes)
{
    if (doc.GetCurrentPage() != &page)
        return;
    // The new picture must be loaded before the redraw, because RDW_UPDATENOW paints before
    // RedrawWindow returns.
    if (changes.image)
        page.LoadBackground();
    CWnd* mainWnd = AfxGetMainWnd();
    if (mainWnd != nullptr && ::IsWindow(mainWnd->GetSafeHwnd()))
        mainWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The event of a definition found by the lookup, or the code that says why
// there is none.
int FindEventOf(CQuorvelaMenuPage* owner, const CString& eventName, int noOwnerCode, CQZEvent*& event)
{
    event = nullptr;
    // A missing owner is reported before a missing event, so the script learns which of its two
    // names was wrong.
    if (owner == nullptr)
        return noOwnerCode;
    event = owner->FindEvent(eventName);
    return event != nullptr ? 0 : kErrorNoSuchEvent;
}

// The lookup is passed in together with the code for a missing owner, so pages and dialogs can
// share one getter and one setter.
typedef CQuorvelaMenuPage* (*DefinitionLookup)(const CRuntimeDoc* doc, const CString& name);

// Gives the script a text in every case. An event with an empty script and an event that does not
// exist both give "", and only the last error tells them apart.
int GetScriptOf(lua_State* L, DefinitionLookup lookup, int noOwnerCode)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString ownerName = ScriptCheckText(L, 1);
    const CString eventName = ScriptCheckText(L, 2);
    CQZEvent* event = nullptr;
    const int code = FindEventOf(lookup(RuntimeDocOf(L), ownerName), eventName, noOwnerCode, event);
    ScriptSetLastError(L, code);
    ScriptPushText(L, event != nullptr ? event->m_strScript : CString());
    return 1;
}

// All three texts are fetched before the definition is touched. The new script is stored as it is,
// without being compiled, so a syntax error does not show here.
int SetScriptOf(lua_State* L, DefinitionLookup lookup, int noOwnerCode)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    const CString ownerName = ScriptCheckText(L, 1);
    const CString eventName = ScriptCheckText(L, 2);
    const CString script = ScriptCheckText(L, 3);
    CQZEvent* event = nullptr;
    const int code = FindEventOf(lookup(RuntimeDocOf(L), ownerName), eventName, noOwnerCode, event);
    if (event != nullptr)
        event->m_strScript = script;
    return ScriptReportCode(L, code);
}

// A keyword index as the table keyword = {page names}; nil when empty.
template <typename List>
void PushKeywordIndex(lua_State* L, CMap<CString, LPCTSTR, List*, List*>& index,
                      const CStringList& (*listOf)(const List&))
{
    if (index.IsEmpty()) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    for (POSITION pos = index.GetStartPosition(); pos != nullptr;) {
        CString keyword;
        List* pages = nullptr;
        index.GetNextAssoc(pos, keyword, pages);
        ScriptPushText(L, keyword);
        ScriptPushStringTable(L, listOf(*pages));
        lua_settable(L, -3);
        // The index owns its lists. Each is copied into a Lua table first and then deleted, and
        // RemoveAll below drops the pointers that are left dangling, so the caller gets back an
        // empty map.
        delete pages;
    }
    index.RemoveAll();
}

// This and PlainListOf give PushKeywordIndex one way to read the two list types.
const CStringList& SortedListOf(const CSortedStringList& list)
{
    return list.GetList();
}

const CStringList& PlainListOf(const CQZStringList& list)
{
    return list;
}

}  // namespace

// Without a document the result is an empty table, not nil, and the last error is still 0.
int AppGetPages(lua_State* L)
{
    ScriptResetLastError(L);
    CStringList names;
    if (const CRuntimeDoc* doc = RuntimeDocOf(L)) {
        for (const auto& page : doc->GetProject().m_pages)
            names.AddTail(page->m_strName);
    }
    ScriptSetLastError(L, 0);
    ScriptPushStringTable(L, names);
    return 1;
}

// Names come in the order of the project's dialog list, with the same empty table when there is no
// document.
int AppGetDialogs(lua_State* L)
{
    ScriptResetLastError(L);
    CStringList names;
    if (const CRuntimeDoc* doc = RuntimeDocOf(L)) {
        const auto& dialogs = doc->GetProject().m_dialogs;
        for (POSITION pos = dialogs.GetHeadPosition(); pos != nullptr;)
            names.AddTail(dialogs.GetNext(pos)->m_strName);
    }
    ScriptSetLastError(L, 0);
    ScriptPushStringTable(L, names);
    return 1;
}

// The page is found without regard to case, whereas the page script functions want the exact name.
int AppGetPageProperties(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CQuorvelaMenuPage* page = FindPageNoCase(RuntimeDocOf(L), ScriptCheckText(L, 1));
    if (page == nullptr) {
        ScriptSetLastError(L, kErrorNoSuchPage);
        lua_pushnil(L);
        return 1;
    }
    ScriptSetLastError(L, 0);
    PushPageProperties(L, *page);
    return 1;
}

int AppSetPageProperties(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    CQuorvelaMenuPage* page = FindPageNoCase(doc, ScriptCheckText(L, 1));
    // The table is checked before a missing page is reported, so a wrong second argument is
    // noticed even when the page name is unknown.
    ScriptCheckTable(L, 2);
    if (page == nullptr)
        return ScriptReportCode(L, kErrorNoSuchPage);
    PageChanges changes;
    // The nil key starts the traversal. Each round pops only the value, as lua_next needs the key
    // left on the stack to find the next pair.
    lua_pushnil(L);
    while (lua_next(L, 2) != 0) {
        ApplyPageProperty(L, *page, changes);
        lua_pop(L, 1);
    }
    // lua_next has no fixed order, so the decision waits until all pairs are applied. With
    // BackgroundType and GradientColorTop in one table, the colour is then judged by the new type
    // whichever came first. A page was found, so doc is not null here.
    if (changes.NeedRedraw(page->m_nBackgroundType))
        RedrawCurrentPage(*doc, *page, changes);
    return ScriptReportCode(L, 0);
}

int AppGetPageScript(lua_State* L)
{
    return GetScriptOf(L, FindPageExactly, kErrorNoSuchPage);
}

int AppSetPageScript(lua_State* L)
{
    return SetScriptOf(L, FindPageExactly, kErrorNoSuchPage);
}

int AppGetDialogScript(lua_State* L)
{
    return GetScriptOf(L, FindDialog, kErrorNoSuchDialog);
}

int AppSetDialogScript(lua_State* L)
{
    return SetScriptOf(L, FindDialog, kErrorNoSuchDialog);
}

int AppSearchKeywords(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString text = ScriptCheckText(L, 1);
    const BOOL partial = ScriptOptBooleanNilRefused(L, 2, TRUE);
    const BOOL caseSensitive = ScriptOptBooleanNilRefused(L, 3, TRUE);
    // Finding nothing is no error: the last error stays 0 and the result is nil.
    ScriptSetLastError(L, 0);
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    bool found = false;
    lua_newtable(L);
    for (const auto& page : doc->GetProject().m_pages) {
        CStringList matches;
        if (page->MatchKeywords(matches, text, partial, caseSensitive, TRUE) == 0)
            continue;
        ScriptPushText(L, page->m_strName);
        ScriptPushStringTable(L, matches);
        // The page name is the key, so of two pages with the same name the later one's matches
        // remain.
        lua_settable(L, -3);
        found = true;
    }
    // The result table was made in advance; if no page filled it, it is popped and nil takes its
    // place.
    if (!found) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    return 1;
}

// Both forms return keyword = {page names}; the flag, false by default, chooses the sorted lists.
// It orders the lists of pages, not the keywords, since a Lua table keeps no key order.
int AppMakeKeywordIndex(lua_State* L)
{
    ScriptResetLastError(L);
    const BOOL sorted = ScriptOptBooleanNilRefused(L, 1, FALSE);
    ScriptSetLastError(L, 0);
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    const auto& pages = doc->GetProject().m_pages;
    if (sorted) {
        // The pages fill the map with lists that PushKeywordIndex deletes, so every filled index
        // has to pass through it.
        CSortedKeywordIndex index;
        for (const auto& page : pages)
            page->AddToSortedKeywordIndex(index);
        PushKeywordIndex(L, index, SortedListOf);
        return 1;
    }
    CKeywordIndex index;
    for (const auto& page : pages)
        page->AddToKeywordIndex(index);
    PushKeywordIndex(L, index, PlainListOf);
    return 1;
}
