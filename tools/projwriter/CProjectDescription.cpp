/*
 * Reads a project description, a Lua table at the top of the stack, into the records of the
 * project stream, the detection list, the fonts and the icon entries to pack. Read is the way in:
 * it notes the text's lines and encoding, refuses a description past the engine's bounds before
 * making a record, and then ReadTop hands each nested table to its own reader. The readers pass
 * record fields to the getters of CDescriptionTable, and findings and key paths gather in m_notes,
 * which they share. The same readers also run on small sample descriptions, to measure the least
 * size of each record and to learn which keys each table has. So a key added to a reader reaches
 * both, while a new kind of table must also be added to StreamKinds, if it adds to the stream, and
 * to ReadKeyTables.
 */
#include "tools/projwriter/CProjectDescription.h"

#include "core/document/CProjectDataFile.h"
#include "core/records/CQZRecordStream.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afx/PlainFileName.h"
#include "tools/projwriter/CWriterLua.h"
#include "tools/projwriter/ObjectBuilders.h"
#include "tools/projwriter/ScriptText.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Why the icon entry cannot be packed as the file of that name in the
// writer's folder, where the data file's own streams are written too;
// empty for a plain file name.
std::string WhyNoEntryName(const CString& strEntry)
{
    // The general rules for a file name come first and their reason is passed on as it is; the
    // names of the streams are compared only for a name that meets them.
    const std::string why = WhyNoPlainFileName(strEntry.Bytes());
    if (!why.empty())
        return why;
    // Letter case is ignored, so "_PROJ.DAT" is refused just as "_proj.dat" is: on Windows both
    // would be one file in the folder.
    for (const char* pszStream : {"_proj.dat", "_detect.dat", "_fonts.dat"}) {
        if (strEntry.CompareNoCase(pszStream) == 0)
            return std::string("the data file's own stream ") + pszStream + " has this name";
    }
    return std::string();
}

// Declared ahead because ReadMenuItems and ReadMenuItem call each other, one level deeper at each
// turn.
void ReadMenuItem(CDescriptionTable& table, CQZMenuItem& item, int nDepth);

// The array of item tables under the key, each appended to the list, nDepth
// levels down (1 the menu bar's).
void ReadMenuItems(CDescriptionTable& table, LPCSTR pszKey, CQZTypedPtrList<CQZMenuItem>& items, int nDepth)
{
    // The recursion has no other bound than the depth and limit given here, and it needs one, as a
    // Lua table can stand in its own SubMenu.
    const std::string limit = "a menu holds at most " + std::to_string(CQZMenuItem::kMaxDepth) + " levels of items";
    table.ForEachNestedTable(pszKey, nDepth, CQZMenuItem::kMaxDepth, limit, [&](CDescriptionTable& entry) {
        // The item joins the list before its keys are read, so an exception out of the reading
        // does not leave it held by a local pointer alone. Dialogs, detection items and fonts are
        // added in the same order.
        CQZMenuItem* pItem = new CQZMenuItem;
        items.AddTail(pItem);
        ReadMenuItem(entry, *pItem, nDepth);
    });
}

void ReadMenuItem(CDescriptionTable& table, CQZMenuItem& item, int nDepth)
{
    table.GetText("Text", item.m_strText);
    table.GetInt("ID", item.m_nID);
    table.GetFlag("Enabled", item.m_bEnabled);
    table.GetFlag("Checked", item.m_bChecked);
    table.GetInt("IconID", item.m_nIconID);
    // An item on the menu bar is read with nDepth 1, so the items of its submenu are at level 2.
    ReadMenuItems(table, "SubMenu", item.m_subMenu, nDepth + 1);
}

void ReadMenus(CDescriptionTable& table, CQZMenuManager& menus)
{
    table.GetFlag("ShowMenuBar", menus.m_bShowMenuBar);
    table.GetFlag("UseIcons", menus.m_bUseIcons);
    table.GetFile("IconFile", menus.m_strIconFile);
    table.GetColour("MaskColour", menus.m_crMask);
    ReadMenuItems(table, "Items", menus.m_items, 1);
}

void ReadMusic(CDescriptionTable& table, CAudioBGMusic& music)
{
    table.GetFileList("Playlist", music.m_playlist);
    table.GetFlag("Random", music.m_bRandom);
    table.GetFlag("Loop", music.m_bLoop);
    table.GetInt("MusicVolume", music.m_nMusicVolume, 0, 255);
    table.GetInt("ObjectSoundVolume", music.m_nObjectSoundVolume, 0, 255);
    // Stays last, when the playlist and the flags already hold what the description gives.
    music.FillTrackPool();
}

void ReadIntro(CDescriptionTable& table, CIntroVideoSettings& intro)
{
    table.GetFlag("ClickToSkip", intro.m_bClickToSkip);
    table.GetInt("ContentWidth", intro.m_nContentWidth);
    table.GetInt("ContentHeight", intro.m_nContentHeight);
    table.GetInt("WindowWidth", intro.m_nWindowWidth);
    table.GetInt("WindowHeight", intro.m_nWindowHeight);
    table.GetColour("BackgroundColour", intro.m_crBackground);
    table.GetInt("LayoutMode", intro.m_nLayoutMode);
    table.GetInt("WindowMode", intro.m_nWindowMode);
    table.GetFile("File", intro.m_strFile);
    table.GetFlag("Show", intro.m_bShow);
    table.GetInt("Kind", intro.m_nKind);
    table.GetFlag("Border", intro.m_bBorder);
    table.GetFlag("Caption", intro.m_bCaption);
    table.GetText("Title", intro.m_strTitle);
}

// An event the owner does not have would never run: refused, with the
// nearest of those it has.
void RefuseEvent(const CDescriptionTable& table, const CString& strName, const CQZEventList& events)
{
    // The names are taken from the owner's own list, so the hint follows whatever events that
    // page, object or project starts with, including those ReadEvents has added by then.
    std::vector<std::string> known;
    for (POSITION pos = events.GetHeadPosition(); pos;)
        known.emplace_back(events.GetNext(pos)->m_strName);
    // The name is quoted as Lua would write it, so the finding shows the key as it can stand in
    // the description: Foo is told of as Events["Foo"].
    const std::string key = "Events[" + LuaQuoted(strName.Bytes()) + "]";
    const std::string nearest = table.Nearest(strName.Bytes(), known);
    if (!nearest.empty()) {
        table.Refuse(key.c_str(), "unknown event; the nearest known one is \"" + nearest + "\"");
        return;
    }
    // With no near name all known ones are listed. Two events A and B give "A", "B": the first
    // gets only its opening quote, each later one a comma before it.
    std::string list;
    for (const std::string& name : known)
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    table.Refuse(key.c_str(),
                 list.empty() ? "unknown event; none are known here" : "unknown event; the known ones are " + list);
}

// Pushes the value under the key of the table at the stack index, as the
// reading reads it: without metamethods.
void PushRaw(lua_State* L, int nTable, LPCSTR pszKey)
{
    // The key is pushed before the table is looked up, so nTable must be an absolute index; a
    // negative one would be off by one here. One value is left on the stack, nil for an absent
    // key, for the caller to pop.
    lua_pushstring(L, pszKey);
    lua_rawget(L, nTable);
}

// True when the list at the stack index nList has elements from 1 up to
// nCount with no nil among them, as a list is read.
bool ListReaches(lua_State* L, int nList, int nCount)
{
    // Looks at each element instead of taking Lua's length, which may be any border of a list with
    // holes: for {a, nil, b} and nCount 3 the answer is false at element 2. The walk ends at the
    // first nil, so a short list costs little.
    for (int i = 1; i <= nCount; ++i) {
        lua_rawgeti(L, nList, i);
        const bool bNil = lua_isnil(L, -1);
        lua_pop(L, 1);
        if (bNil)
            return false;
    }
    return true;
}

// The place of an element in an object's list, "@" in the object.
std::string InObject(const std::string& object)
{
    return "return { Pages = { { Objects = { " + object + " } } } }";
}

// The engine gives each windowed object of a kind its control id from the
// 200 of the kind's pool, which is the document's: a page and the dialogs
// open over it take from the same 200. Past them a player or a browser
// (Flash, Web, PDF, QuickTime) is not made at all, and any other control
// is made with the id -1, which all past the 200th share; but a Grid's
// window always has its own fixed id (CQuorvelaDataGridObject::
// kGridWindowId), whatever its pool gives, and an xButton's takes none.
void WarnPastControlIds(const CDescriptionTable& table, const CQuorvelaBaseObject& object, std::map<int, int>& counts)
{
    const int nType = object.m_nType;
    const CQuorvelaBaseObject::TypeInfo* pType = CQuorvelaBaseObject::FindTypeInfo(nType);
    // Kinds without type data or without an id pool have nothing to run out of, and a Grid does
    // not depend on its pool.
    if (!pType || pType->nFirstId == 0 || nType == CQuorvelaBaseObject::typeGrid)
        return;
    // Both ends belong to the pool, hence the 1: ids 1000 to 1199 would be 200 ids.
    const int nIds = pType->nLastId - pType->nFirstId + 1;
    // The test is for equality, so a kind is warned of once per map: with 200 ids the 201st object
    // brings the warning, while the 200th and the 202nd return here. The entry starts at 0 when a
    // kind is first met.
    if (++counts[nType] != nIds + 1)
        return;
    const bool bNotMade = nType == CQuorvelaBaseObject::typeFlash || nType == CQuorvelaBaseObject::typeWeb ||
                          nType == CQuorvelaBaseObject::typePDF || nType == CQuorvelaBaseObject::typeQuickTime;
    const std::string kind = pType->pszLibrary;
    table.Warn(nullptr, "past the engine's " + std::to_string(nIds) + " control ids for " + kind +
                            " objects, taken by a page and the dialogs open over it alike: from this one on, " +
                            (bNotMade ? "no " + kind + " control is shown"
                                      : "each control is made with the id -1, which they share"));
}

// True, the reading stopped with the one finding, when the description at
// the top of the stack passes the engine's bound on pages or on the project
// stream.
bool RefusedUnread(lua_State* L, const CDescriptionTable& top)
{
    // Made absolute, since PushRaw and LeastStreamBytes push values above the description while
    // they still use its index.
    const int nTop = lua_gettop(L);
    PushRaw(L, nTop, "Pages");
    // One element past the bound is enough to know, so the list is not counted to its end. The
    // table test must come first, as raw access to anything else is not allowed.
    const bool bPastPages = lua_istable(L, -1) && ListReaches(L, lua_gettop(L), CProjectStream::kMaxPages + 1);
    lua_pop(L, 1);
    if (bPastPages) {
        top.StopAt(("Pages[" + std::to_string(CProjectStream::kMaxPages + 1) + "]").c_str(),
                   "a project has at most " + std::to_string(CProjectStream::kMaxPages) + " pages");
        return true;
    }
    // This is a lower bound: a description above it is surely too big, one below it may still turn
    // out larger. It is taken before reading because a small text can stand for a huge tree: 30
    // node tables, each holding the next one twice, describe about 2^30 places.
    const uint64_t nBytes = CProjectDescription::LeastStreamBytes(L, nTop);
    if (nBytes <= CProjectDataFile::kMaxStreamSize)
        return false;
    top.StopAt(nullptr, "the project stream would hold at least " + std::to_string(nBytes) +
                            " bytes, each record and text counted in every place it stands, and the engine reads at "
                            "most " +
                            std::to_string(static_cast<size_t>(CProjectDataFile::kMaxStreamSize)));
    return true;
}

// A table of the description whose reading finds the keys of each kind of
// table: its key in the table above it ("Menu"; "Items[n]" for an element
// of the list Items), a page object's type, and the tables under it.
struct SampleTable
{
    // Not explicit, so that nested braces in ReadKeyTables can spell out a whole tree of tables.
    SampleTable(std::string key, std::vector<SampleTable> tables = {}, std::string type = {})
        : key(std::move(key)), tables(std::move(tables)), type(std::move(type))
    {}

    std::string key;
    std::vector<SampleTable> tables;
    std::string type;
};

// Makes the table, and the tables under it, under its key in the table on
// the top of the stack, noting each one's key path by where Lua holds it.
// Raw sets alone: no Lua code runs, nor anything a description set up.
void MakeSampleTable(lua_State* L, const SampleTable& table, const std::string& above,
                     std::map<const void*, std::string>& paths)
{
    // The top table's own path is empty, so the dot is left out for its children: "Settings", then
    // "Settings.Menu", then "Settings.Menu.Items[n]".
    const std::string path = above.empty() ? table.key : above + "." + table.key;
    // Without "[n]" this is npos, and substr(0, npos) below gives the whole key; for "Items[n]" it
    // is 5 and gives "Items".
    const size_t nList = table.key.find("[n]");
    lua_newtable(L);
    paths[lua_topointer(L, -1)] = path;
    if (!table.type.empty()) {
        lua_pushstring(L, "Type");
        lua_pushstring(L, table.type.c_str());
        lua_rawset(L, -3);
    }
    for (const SampleTable& under : table.tables)
        MakeSampleTable(L, under, path, paths);
    lua_pushstring(L, table.key.substr(0, nList).c_str());
    // A plain key: the stack is the table above, the table, the key. The insert puts the key under
    // the table, the order lua_rawset takes its two values in.
    if (nList == std::string::npos) {
        lua_insert(L, -2);
        lua_rawset(L, -3);
        return;
    }
    // The key is copied because lua_rawget uses up the one it is given, and the original is still
    // needed if the list has to be made. With the copy on top, the table above is at -4.
    lua_pushvalue(L, -1);
    lua_rawget(L, -4);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        // Copies of the key and the new list go to lua_rawset, which takes both away; the list
        // itself stays on top, just as when it was found.
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, -6);
    }
    // The stack: the table above, the table, its list's key, the list.
    lua_replace(L, -2);
    // After the replace the stack is the table above, the table, the list; this swaps the last two
    // so that the table can be set into the list.
    lua_insert(L, -2);
    // Appends: the first element finds length 0 and goes to 1, the next one to 2, so page objects
    // of every type stand side by side in one list.
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 1);
}

// A file that cannot be opened and an empty one both give no bytes; the callers refuse both with
// the same message.
std::vector<BYTE> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

// A static inside the function is made at the first call, so a type can be registered before any
// description exists, whatever the order of initialisation.
std::map<std::string, CProjectDescription::ObjectBuilder>& CProjectDescription::Builders()
{
    static std::map<std::string, ObjectBuilder> builders;
    return builders;
}

void CProjectDescription::ReadEvents(CDescriptionTable& table, CQZEventList& events, EventNames names)
{
    // The engine finds an event by its name in any letter case, and by no
    // more than the name's text up to a zero byte: two spellings of one
    // event would keep one script of the two without a word.
    std::map<const CQZEvent*, CString> given;
    table.ForEachScript("Events", [&](const CString& strName, const CString& strScript) {
        // A name with a zero byte must not reach FindEvent, which would match the text before it
        // and so give the script to another event. It is refused even where new events may be
        // added.
        const bool bZero = strName.Bytes().find('\0') != std::string::npos;
        CQZEvent* pEvent = bZero ? nullptr : events.FindEvent(strName);
        if (!pEvent && (names == eventsKnown || bZero)) {
            RefuseEvent(table, strName, events);
            return;
        }
        // Only a name with neither a match nor a refusal gets here. Once added, the event is found
        // for a later spelling of it, so the check for duplicates covers new events too.
        if (!pEvent) {
            pEvent = new CQZEvent(strName, "", "");
            events.AddTail(pEvent);
        }
        // Keyed by the event, not its name: Events["On Show"] and Events["ON SHOW"] lead to one
        // event, so the second emplace fails and hands back the first spelling for the message.
        // The first script then stays in place.
        const auto first = given.emplace(pEvent, strName);
        if (!first.second) {
            table.Refuse(("Events[" + LuaQuoted(strName.Bytes()) + "]").c_str(),
                         "the event is given as Events[" + LuaQuoted(first.first->second.Bytes()) +
                             "] too (letter case does not tell events apart)");
            return;
        }
        pEvent->m_strScript = strScript;
    });
}

// The kinds of table that add to the project stream, as a graph for CTableExtent to follow. They
// hold pointers to one another, so the struct must stay where it is built; a copy would point back
// into the original.
struct CProjectDescription::StreamKinds
{
    typedef CTableExtent::Kind Kind;

    StreamKinds();

    Kind settings, menus, menuItems, menuItem, pages, page, dialogs, dialog, objects, nodes, node;
    std::map<std::string, Kind> objectTypes;
    // The items of a list box and of a combo box: the list and its element.
    std::map<std::string, std::pair<Kind, Kind>> items;
};

// How the kinds nest is how the readers read them; what each record takes
// is measured on the records, so that it follows their changes.
CProjectDescription::StreamKinds::StreamKinds()
{
    RegisterObjectBuilders();
    settings.names = {{"Menu", &menus}};
    menus.names = {{"Items", &menuItems}};
    menuItems.pElements = &menuItem;
    // Points back to the list the item itself stands in, so one pair of kinds describes submenus
    // of any depth. The tree nodes below are tied together in the same way.
    menuItem.names = {{"SubMenu", &menuItems}};
    menuItem.nLeastBytes = LeastRecordBytes("return { Settings = { Menu = { Items = { @ } } } }", nullptr);
    pages.pElements = &page;
    page.names = {{"Objects", &objects}};
    page.nLeastBytes = LeastRecordBytes("return { Pages = { @ } }", nullptr);
    dialogs.pElements = &dialog;
    // ReadDialog reads a dialog through ReadPage first, so the same nested tables count for it.
    // This is a copy, and has to come after the names of page are set.
    dialog.names = page.names;
    dialog.nLeastBytes = LeastRecordBytes("return { Dialogs = { @ } }", nullptr);
    objects.typeName = "Type";
    for (const auto& builder : Builders()) {
        // References into a std::map stay valid as it grows, so the pointer kept in objects.types
        // still leads to this kind when its names are filled in below.
        Kind& kind = objectTypes[builder.first];
        kind.nLeastBytes = LeastRecordBytes(InObject("@"), builder.first.c_str());
        objects.types[builder.first] = &kind;
    }
    nodes.pElements = &node;
    node.names = {{"Nodes", &nodes}};
    node.nLeastBytes = LeastRecordBytes(InObject("{ Type = 'Tree', Nodes = { @ } }"), nullptr);
    // The type names used here and in the loop below have to be registered ones: for another name
    // the index operator would make a fresh kind that objects.types does not point to.
    objectTypes["Tree"].names = {{"Nodes", &nodes}};
    for (const std::string type : {"ListBox", "ComboBox"}) {
        // Each of the two types has its own pair, since the record of a list box item and that of
        // a combo box item are measured apart.
        std::pair<Kind, Kind>& list = items[type];
        list.first.pElements = &list.second;
        list.second.nLeastBytes = LeastRecordBytes(InObject("{ Type = '" + type + "', Items = { @ } }"), nullptr);
        objectTypes[type].names = {{"Items", &list.first}};
    }
}

// Built once, at first use. The constructor reads sample descriptions, and that path must never
// come back here while the static is being made; this is why StreamBytes calls ReadTop and not
// Read, which would ask for the kinds again through LeastStreamBytes.
const CProjectDescription::StreamKinds& CProjectDescription::Kinds()
{
    static const StreamKinds kinds;
    return kinds;
}

uint64_t CProjectDescription::LeastRecordBytes(const std::string& place, const char* pszType)
{
    // A state of the writer's own: one that cannot be made, and Lua running
    // short in it, are the writer running out of memory.
    CWriterLua lua;
    uint64_t nBytes = 0;
    // The size comes out through the captured variable, as Protected only tells whether the call
    // went through. On failure the message is copied into the exception before the Lua state is
    // closed.
    auto measure = [&] { nBytes = MeasureRecord(lua.State(), place, pszType); };
    if (!lua.Protected(measure))
        throw std::logic_error(lua_tostring(lua.State(), -1));
    return nBytes;
}

// The least bytes one more such record adds to the stream. The sample element is the global E, put
// at the '@' of place; a first reading finds which keys its reader asks for, and those not given
// are then set to empty text. The size with E once is taken from the size with E twice, which
// cancels the rest of the description and all that is written once however many elements there
// are: 120 and 150 bytes give 30.
uint64_t CProjectDescription::MeasureRecord(lua_State* L, const std::string& place, const char* pszType)
{
    lua_newtable(L);
    const void* pElement = lua_topointer(L, -1);
    if (pszType) {
        lua_pushstring(L, pszType);
        lua_setfield(L, -2, "Type");
    }
    lua_setglobal(L, "E");
    // The place must contain an '@'; without one the replace would throw std::out_of_range.
    const size_t nAt = place.find('@');
    const std::string once = std::string(place).replace(nAt, 1, "E");
    const std::string twice = std::string(place).replace(nAt, 1, "E, E");
    NamesAsked asked;
    StreamBytes(L, once, &asked);
    lua_getglobal(L, "E");
    // A default text in a record would count towards its size although a description can set it to
    // nothing; the empty text gives the shorter record. Keys already given are kept, as a page
    // object without its Type would not be built at all.
    for (const std::string& name : asked[pElement]) {
        lua_getfield(L, -1, name.c_str());
        const bool bGiven = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (bGiven)
            continue;
        lua_pushstring(L, "");
        lua_setfield(L, -2, name.c_str());
    }
    lua_pop(L, 1);
    const size_t nOnce = StreamBytes(L, once, nullptr);
    const size_t nTwice = StreamBytes(L, twice, nullptr);
    // The sizes are unsigned, so a difference below zero would wrap to a huge number and have
    // small descriptions refused.
    return nTwice > nOnce ? nTwice - nOnce : 0;
}

// Only the first caller's state is used to make the tables. They keep key paths and names, not Lua
// addresses, so they serve every later state as well.
const CKeyTables& CProjectDescription::KeyTables(lua_State* L)
{
    static const CKeyTables tables = ReadKeyTables(L);
    return tables;
}

CKeyTables CProjectDescription::ReadKeyTables(lua_State* L)
{
    // Every kind of table the readers read, each once (a kind they come to
    // read belongs here too): a page object of each type, each given the
    // lists that those of some types hold.
    std::vector<SampleTable> objects;
    // Each type gets both lists whether or not its builder reads them; a table nobody asks a key
    // of does not show up in asked and so adds nothing.
    for (const auto& builder : Builders())
        objects.emplace_back("Objects[n]", std::vector<SampleTable>{{"Nodes[n]"}, {"Items[n]"}}, builder.first);
    const SampleTable kinds[] = {
        {"Settings", {{"Intro"}, {"Music"}, {"Menu", {{"Items[n]"}}}}},
        {"Pages[n]", objects},
        {"Dialogs[n]"},
        {"Detection", {{"Items[n]"}}},
        {"Fonts[n]"},
    };
    // The deepest branch, such as Pages[n].Objects[n].Nodes[n], needs eight slots: the top table,
    // the three under it, and four for the key, the list and their copies.
    luaL_checkstack(L, 16, "the writer's sample description");
    std::map<const void*, std::string> paths;
    lua_newtable(L);
    paths[lua_topointer(L, -1)] = "";
    for (const SampleTable& kind : kinds)
        MakeSampleTable(L, kind, "", paths);
    NamesAsked asked;
    CProjectDescription description;
    description.m_notes.pNamesAsked = &asked;
    CDescriptionTable top(L, -1, "", "", description.m_notes);
    // ReadTop rather than Read, since Read asks for these key tables itself and would start the
    // making of the static a second time.
    top.Visit([&description](CDescriptionTable& table) { description.ReadTop(table); });
    lua_pop(L, 1);
    CKeyTables tables;
    // The sample is off the stack by now, so the addresses only serve to match the two maps and
    // must not be followed. A table without a noted path, such as a list made to hold elements, is
    // passed over.
    for (const auto& table : asked) {
        const auto path = paths.find(table.first);
        if (path != paths.end())
            tables.Add(path->second, table.second);
    }
    return tables;
}

// Runs a Lua text that returns a description, reads it into a description of its own and gives the
// size of the stream written from it. Findings about the sample are dropped with that description;
// only the keys asked for get out, through pAsked when it is not null.
size_t CProjectDescription::StreamBytes(lua_State* L, const std::string& text, NamesAsked* pAsked)
{
    if (luaL_loadstring(L, text.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
        throw std::logic_error(lua_tostring(L, -1));
    CProjectDescription description;
    description.m_notes.pNamesAsked = pAsked;
    CDescriptionTable top(L, -1, "", "", description.m_notes);
    top.Visit([&description](CDescriptionTable& table) { description.ReadTop(table); });
    lua_pop(L, 1);
    return CQZRecordStream::Write(description.m_stream).size();
}

uint64_t CProjectDescription::LeastStreamBytes(lua_State* L, int nDescription)
{
    const StreamKinds& kinds = Kinds();
    // Only what ends up in m_stream is measured. Detection and Fonts are left out because their
    // readers fill m_detection and m_fonts. The two parts without a kind are plain texts.
    const std::pair<const char*, const CTableExtent::Kind*> parts[] = {{"StartupScript", nullptr},
                                                                       {"ProjectFolder", nullptr},
                                                                       {"Settings", &kinds.settings},
                                                                       {"Pages", &kinds.pages},
                                                                       {"Dialogs", &kinds.dialogs}};
    CTableExtent meter(L);
    uint64_t nBytes = 0;
    for (const auto& part : parts) {
        // The index must be absolute, as PushRaw needs it. An absent part is measured as nil, and
        // each value is popped before the next is pushed.
        PushRaw(L, nDescription, part.first);
        nBytes = CTableExtent::Sum(nBytes, meter.Measure(-1, part.second));
        lua_pop(L, 1);
    }
    return nBytes;
}

void CProjectDescription::RegisterObjectType(LPCSTR pszType, ObjectBuilder pfnBuild)
{
    // Assigns, so registering a type again replaces its builder. Every new description registers
    // the builders anew, which leaves the map the same.
    Builders()[pszType] = pfnBuild;
}

CProjectDescription::CProjectDescription() : m_fonts(RUNTIME_CLASS(CQZTTFInfo))
{
    RegisterObjectBuilders();
}

// Expects the description table at the top of the stack and text to be the source it came from,
// since lines and encoding are worked out from that text. When the bounds are passed it returns
// with no record made, only the finding.
void CProjectDescription::Read(lua_State* L, const std::string& text, const CString& strFile,
                               const CString& strBaseFolder, UINT nCodePage)
{
    m_strBaseFolder = strBaseFolder;
    m_notes.lines = CDescriptionLines(text);
    m_notes.encoding = CDescriptionEncoding(text, nCodePage);
    CDescriptionTable top(L, -1, strFile, "", m_notes);
    if (RefusedUnread(L, top))
        return;
    // Set only after the check of the bounds and before the first key is read. Making the tables
    // reads a sample with notes of its own, so nothing said of the sample gets into m_notes.
    m_notes.pKeyTables = &KeyTables(L);
    top.Visit([this](CDescriptionTable& top) { ReadTop(top); });
    // After a stop the one finding stands alone, so the counts of warnings left untold are not
    // added to it.
    if (!m_notes.stopped)
        m_notes.alikeWarnings.TellRest(strFile, m_notes.warnings);
}

void CProjectDescription::ReadTop(CDescriptionTable& top)
{
    top.GetScript("StartupScript", m_stream.m_strStartupScript);
    // The run mode is reached only through its getter and setter, so it passes through a local
    // that starts with the record's present value. Tooltip style, skin theme and dialog style go
    // the same way.
    int nRunMode = m_stream.GetRunMode();
    top.GetInt("RunMode", nRunMode);
    m_stream.SetRunMode(nRunMode);
    top.GetText("ProjectFolder", m_stream.m_strProjectFolder);
    BOOL bDebug = m_stream.m_nDebug;
    top.GetFlag("Debug", bDebug);
    m_stream.m_nDebug = bDebug;
    top.WithTable("Settings", [this](CDescriptionTable& table) { ReadSettings(table); });
    top.ForEachTable("Pages", [this](CDescriptionTable& table) {
        // The vector holds pointers, so a page keeps its address when the vector grows;
        // m_notes.paths uses that address as its key.
        m_stream.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
        ReadPage(table, *m_stream.m_pages.back());
    });
    top.ForEachTable("Dialogs", [this](CDescriptionTable& table) {
        CQuorvelaMenuDialog* pDialog = new CQuorvelaMenuDialog;
        m_stream.m_dialogs.AddTail(pDialog);
        ReadDialog(table, *pDialog);
    });
    top.WithTable("Detection", [this](CDescriptionTable& table) { ReadDetection(table); });
    top.ForEachTable("Fonts", [this](CDescriptionTable& table) { ReadFont(table); });
}

void CProjectDescription::ReadSettings(CDescriptionTable& table)
{
    CQuorvelaProjectInfo& s = m_stream.m_settings;
    table.GetText("Title", s.m_strTitle);
    table.GetInt("WindowStyle", s.m_nWindowStyle);
    table.GetColour("BackgroundColour", s.m_crBackground);
    table.GetFlag("Movable", s.m_bMovable);
    table.GetFlag("AlwaysOnTop", s.m_bAlwaysOnTop);
    table.GetFlag("Resizable", s.m_bResizable);
    table.GetInt("MinWidth", s.m_nMinWidth);
    table.GetInt("MinHeight", s.m_nMinHeight);
    table.GetFlag("CustomIcon", s.m_bCustomIcon);
    table.GetInt("TaskbarMode", s.m_nTaskbarMode);
    table.GetFile("IconFile", s.m_strIconFile);
    table.GetFile("MaskFile", s.m_strMaskFile);
    table.GetFlag("StretchMask", s.m_bStretchMask);
    table.GetText("StartPage", s.m_strStartPage);
    table.GetFile("MouseOverSound", s.m_strMouseOverSound);
    table.GetFile("ClickSound", s.m_strClickSound);
    table.GetInt("ObjectReleaseMode", s.m_nObjectReleaseMode);
    table.GetFlag("RightToLeft", s.m_bRightToLeft);
    table.GetInt("PageWidth", s.m_nPageWidth);
    table.GetInt("PageHeight", s.m_nPageHeight);
    int nTooltipStyle = s.GetTooltipStyle();
    table.GetInt("TooltipStyle", nTooltipStyle);
    s.SetTooltipStyle(nTooltipStyle);
    int nSkinTheme = s.GetSkinTheme();
    table.GetInt("SkinTheme", nSkinTheme);
    s.SetSkinTheme(nSkinTheme);
    table.GetFlag("Skin", s.m_bSkin);
    table.GetFile("SkinFile", s.m_strSkinFile);
    table.GetText("SkinName", s.m_strSkinName);
    table.GetScript("GlobalFunctions", s.m_globals.m_strScript);
    table.GetTextList("ActionPlugins", s.m_actionPlugins);
    ReadEvents(table, s.m_events);
    table.WithTable("Intro", [&s](CDescriptionTable& intro) { ReadIntro(intro, s.m_intro); });
    table.WithTable("Music", [&s](CDescriptionTable& music) { ReadMusic(music, s.m_music); });
    table.WithTable("Menu", [&s](CDescriptionTable& menus) { ReadMenus(menus, s.m_menus); });
}

void CProjectDescription::ReadPage(CDescriptionTable& table, CQuorvelaMenuPage& page)
{
    // Findings made after the reading look up a record's key path by its address, so the record
    // must not be moved or replaced from here on.
    m_notes.paths[&page] = table.GetPath();
    table.GetText("Name", page.m_strName);
    table.GetFlag("UseCustomSettings", page.m_bCustomBackground);
    table.GetInt("BackgroundType", page.m_nBackgroundType);
    table.GetColour("BackgroundColor", page.m_crColour);
    table.GetColour("GradientColorTop", page.m_crSecondColour);
    table.GetFile("ImageFilename", page.m_strImageFile);
    table.GetInt("ImageStretchMode", page.m_nImageMode);
    table.GetText("Description", page.m_strDescription);
    CStringList keywords;
    table.GetTextList("Keywords", keywords);
    for (POSITION pos = keywords.GetHeadPosition(); pos;) {
        CString strKeyword = keywords.GetNext(pos);
        // Joins the list to one text, the comma going before each keyword but the first: "demo"
        // and "setup" become "demo,setup".
        page.m_strKeywords += page.m_strKeywords.IsEmpty() ? strKeyword : "," + strKeyword;
    }
    table.GetText("TransitionName", page.m_strTransitionName);
    table.GetText("TransitionSettings", page.m_strTransitionSettings);
    ReadEvents(table, page.m_events);
    // A fresh map for this page or dialog, so the count of control ids starts from nothing for
    // each.
    std::map<int, int> windowed;
    table.ForEachTable("Objects", [this, &page, &windowed](CDescriptionTable& object) {
        CString strType;
        object.GetText("Type", strType);
        // The type must match a registered name exactly, letter case included.
        auto builder = Builders().find(std::string(strType));
        if (builder == Builders().end()) {
            object.Refuse("Type", "no page object of type " + LuaQuoted(strType.Bytes()) + " is known");
            object.GiveUp();
            // An object of unknown type leaves no record, so later ones move up in m_objects;
            // their place in the description is known only from the path noted for each.
            return;
        }
        CObject* pObject = builder->second(object);
        page.m_objects.AddTail(pObject);
        m_notes.paths[pObject] = object.GetPath();
        // The cast is unchecked: every registered builder has to return an object derived from
        // CQuorvelaBaseObject.
        WarnPastControlIds(object, *static_cast<const CQuorvelaBaseObject*>(pObject), windowed);
    });
}

void CProjectDescription::ReadDialog(CDescriptionTable& table, CQuorvelaMenuDialog& dialog)
{
    // A dialog is a page with more to it, so its name, events and objects come from the page's
    // reader, which also notes its path.
    ReadPage(table, dialog);
    table.GetInt("Width", dialog.m_nWidth);
    table.GetInt("Height", dialog.m_nHeight);
    table.GetText("DialogTitle", dialog.m_strTitle);
    int nStyle = dialog.GetStyle();
    table.GetInt("DialogStyle", nStyle);
    dialog.SetStyle(nStyle);
    table.GetFlag("FitCustomMaskToWindow", dialog.m_bFitCustomMask);
    table.GetFile("CustomMask", dialog.m_strCustomMask);
    table.GetFlag("Movable", dialog.m_bMovable);
    table.GetFlag("UseCustomIcon", dialog.m_bUseCustomIcon);
    table.GetFile("CustomIcon", dialog.m_strCustomIcon);
    table.GetFlag("AlwaysOnTop", dialog.m_bAlwaysOnTop);
    table.GetFlag("Resizable", dialog.m_bResizable);
    table.GetInt("MinWidth", dialog.m_nMinWidth);
    table.GetInt("MinHeight", dialog.m_nMinHeight);
}

void CProjectDescription::ReadDetection(CDescriptionTable& table)
{
    CDetectionList& d = m_detection;
    table.GetText("Title", d.m_strTitle);
    table.GetText("Message", d.m_strMessage);
    table.GetText("Abort", d.m_strAbort);
    table.GetText("Ignore", d.m_strIgnore);
    table.GetText("Help", d.m_strHelp);
    table.GetFlag("HelpShown", d.m_bHelpShown);
    table.GetText("HelpTarget", d.m_strHelpTarget);
    table.ForEachTable("Items", [this, &d](CDescriptionTable& entry) {
        CMissingTechnologyItemRT* pItem = new CMissingTechnologyItemRT;
        d.m_items.AddTail(pItem);
        entry.GetText("Name", pItem->m_strName);
        entry.GetScript("Script", pItem->m_strScript);
        entry.GetText("Function", pItem->m_strFunction);
        entry.GetText("IconEntry", pItem->m_strIconEntry);
        entry.GetText("RequiredVersion", pItem->m_strRequiredVersion);
        entry.GetText("Description", pItem->m_strDescription);
        entry.GetText("Link", pItem->m_strLink);
        entry.GetText("VersionVariable", pItem->m_strVersionVariable);
        entry.GetFlag("Required", pItem->m_bRequired);
        // Comes after IconEntry is read above, since that name decides whether an icon file can be
        // packed.
        ReadDetectionIcon(entry, pItem->m_strIconEntry);
    });
}

void CProjectDescription::ReadDetectionIcon(CDescriptionTable& entry, const CString& strIconEntry)
{
    CString strFile;
    // Asked for before any of the returns below, so the key is noted as one of this table's
    // whichever way the checks go.
    entry.GetText("IconFile", strFile);
    const std::string why = strIconEntry.IsEmpty() ? std::string() : WhyNoEntryName(strIconEntry);
    // A bad entry name is refused even with no icon file given. A good name without a file is
    // accepted and packs nothing; a file without a name is refused, as there would be nothing to
    // pack it as.
    if (!why.empty()) {
        entry.Refuse("IconEntry", why);
        return;
    }
    if (strFile.IsEmpty())
        return;
    if (strIconEntry.IsEmpty()) {
        entry.Refuse("IconFile", "an icon file needs the IconEntry it is packed as");
        return;
    }
    std::vector<BYTE> bytes = ReadWholeFile(m_notes.encoding.FilePath(m_strBaseFolder, strFile));
    if (bytes.empty()) {
        entry.Refuse("IconFile", "cannot read the icon file \"" + std::string(strFile) + "\"");
        return;
    }
    m_entries.emplace_back(strIconEntry, std::move(bytes));
}

void CProjectDescription::ReadFont(CDescriptionTable& table)
{
    CQZTTFInfo* pFont = new CQZTTFInfo;
    // The font is in the list before its file is checked, so a refused one stays there with its
    // m_fontFile empty.
    m_fonts.AddTail(pFont);
    int nValue = 0;
    table.GetInt("Value1", nValue);
    pFont->m_dwValue1 = static_cast<DWORD>(nValue);
    // Set back to 0 before each key, so that the number read for one cannot carry over to the
    // next.
    nValue = 0;
    table.GetInt("Value2", nValue);
    // The cast keeps the low eight bits: 256 becomes 0 and -1 becomes 255. CharSet is cut in the
    // same way.
    pFont->m_byValue2 = static_cast<BYTE>(nValue);
    nValue = 0;
    table.GetInt("CharSet", nValue);
    pFont->m_byCharSet = static_cast<BYTE>(nValue);
    table.GetText("FaceName", pFont->m_strFaceName);
    CString strFile;
    table.GetText("File", strFile);
    if (strFile.IsEmpty()) {
        table.Refuse("File", "every font needs its font file");
        return;
    }
    const std::vector<BYTE> bytes = ReadWholeFile(m_notes.encoding.FilePath(m_strBaseFolder, strFile));
    if (bytes.empty()) {
        table.Refuse("File", "cannot read the font file \"" + std::string(strFile) + "\"");
        return;
    }
    // The array needs its full size before the copy, which writes straight into its memory and
    // does not make it grow.
    pFont->m_fontFile.SetSize(static_cast<INT_PTR>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), pFont->m_fontFile.GetData());
}
