// Descriptions whose tables nest deep or refer back to themselves, read into
// the records as the writer reads them, the records written and read back as
// the engine reads them.
#include "tools/projwriter/CProjectDescription.h"

#include "core/records/CQZRecordStream.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "ui/lists/CListBoxItem.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LuaCloser
{
    void operator()(lua_State* L) const { lua_close(L); }
};

// Runs the description's text and reads the table it returns.
void ReadDescription(const std::string& text, CProjectDescription& description)
{
    std::unique_ptr<lua_State, LuaCloser> L(luaL_newstate());
    luaL_openlibs(L.get());
    ASSERT_EQ(luaL_loadbuffer(L.get(), text.data(), text.size(), "=test.lua"), 0) << lua_tostring(L.get(), -1);
    ASSERT_EQ(lua_pcall(L.get(), 0, 1, 0), 0) << lua_tostring(L.get(), -1);
    ASSERT_TRUE(lua_istable(L.get(), -1));
    description.Read(L.get(), text, "test.lua", "");
}

std::vector<std::string> Errors(const CProjectDescription& description)
{
    std::vector<std::string> errors;
    for (const DescriptionFinding& error : description.m_notes.errors)
        errors.emplace_back(error.strText);
    return errors;
}

std::vector<std::string> Warnings(const CProjectDescription& description)
{
    std::vector<std::string> warnings;
    for (const DescriptionFinding& warning : description.m_notes.warnings)
        warnings.emplace_back(warning.strText);
    return warnings;
}

// The project stream as the engine reads it back from what the writer
// writes.
void ReadBack(CProjectDescription& description, CProjectStream& stream)
{
    const std::vector<BYTE> bytes = CQZRecordStream::Write(description.m_stream);
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(stream, "_proj.dat", bytes.data(), bytes.size(), strError))
        << strError.GetString();
}

std::string Repeat(const std::string& part, int nTimes)
{
    std::string text;
    for (int i = 0; i < nTimes; ++i)
        text += part;
    return text;
}

// A chain of nLevels items under the key pszChildren, item i (from 0) with
// the text "n<i>" and its one child, followed by a leaf "s<i>" when
// bSiblings: built by a loop, or written out as one literal table. The
// chain's top is the local "top".
enum Layout { loopBuilt, literal };

std::string LiteralChain(int i, int nLevels, const std::string& children, bool bSiblings)
{
    std::string item = "{ Text = 'n" + std::to_string(i) + "'";
    if (i + 1 < nLevels)
        item += ", " + children + " = { " + LiteralChain(i + 1, nLevels, children, bSiblings) +
                (bSiblings ? ", { Text = 's" + std::to_string(i) + "' }" : "") + " }";
    return item + " }";
}

std::string Chain(Layout layout, int nLevels, const std::string& children, bool bSiblings)
{
    if (layout == literal)
        return "local top = " + LiteralChain(0, nLevels, children, bSiblings) + "\n";
    return "local top = { Text = 'n0' } local c = top\n"
           "for i = 1, " +
           std::to_string(nLevels - 1) + " do local n = { Text = 'n' .. i } c." + children + " = { n" +
           (bSiblings ? ", { Text = 's' .. (i - 1) }" : "") + " } c = n end\n";
}

std::string TreeDescription(const std::string& chain)
{
    return chain + "return { Pages = { { Name = 'P1', Objects = { { Type = 'Tree', ObjectName = 'T1', "
                   "Nodes = { top } } } } } }";
}

std::string MenuDescription(const std::string& chain)
{
    return chain + "return { Settings = { Menu = { Items = { top } } } }";
}

// The number of nodes in the chain from pNode on.
int CountChain(const CQuorvelaTreeObject::TreeNode* pNode)
{
    int nCount = 0;
    for (; pNode != nullptr; pNode = pNode->m_pNext)
        ++nCount;
    return nCount;
}

struct DepthCase
{
    Layout layout;
    int nLevels;
    bool bSiblings;
};

const DepthCase kDepthsWritten[] = {
    {loopBuilt, 19, false}, {loopBuilt, 20, false},
    {loopBuilt, 21, true},  {literal, 29, false},
    {literal, 31, false},   {literal, 41, true},
    {literal, 61, false},   {loopBuilt, 200, false},
    {loopBuilt, 200, true}, {loopBuilt, kMaxTreeDepth, false},
};

TEST(CProjectDescription, TreesNestedAsDeepAsTheEngineReadsAreWrittenWhole)
{
    for (const DepthCase& c : kDepthsWritten) {
        SCOPED_TRACE((c.layout == literal ? "literal, " : "loop-built, ") + std::to_string(c.nLevels) + " levels" +
                     (c.bSiblings ? ", with siblings" : ""));
        CProjectDescription description;
        ReadDescription(TreeDescription(Chain(c.layout, c.nLevels, "Nodes", c.bSiblings)), description);
        EXPECT_EQ(Errors(description), std::vector<std::string>());
        CProjectStream stream;
        ReadBack(description, stream);
        ASSERT_EQ(stream.m_pages.size(), 1u);
        auto* pTree = dynamic_cast<CQuorvelaTreeObject*>(stream.m_pages[0]->m_objects.GetHead());
        ASSERT_NE(pTree, nullptr);
        const CQuorvelaTreeObject::TreeNode* pNode = pTree->GetRootNode();
        EXPECT_EQ(CountChain(pNode), 1);
        std::string index = "1";
        for (int nLevel = 1; nLevel <= c.nLevels; ++nLevel, pNode = pNode->m_pFirstChild, index += ".1") {
            ASSERT_NE(pNode, nullptr) << nLevel;
            EXPECT_EQ(std::string(pNode->m_pData->m_strText), "n" + std::to_string(nLevel - 1));
            EXPECT_EQ(std::string(pNode->m_pData->m_index.GetText()), index);
            EXPECT_EQ(CountChain(pNode->m_pFirstChild), nLevel == c.nLevels ? 0 : c.bSiblings ? 2 : 1);
        }
    }
}

// The key path of the item nLevels down a chain: "<top>" then
// ".<children>[1]" for each level below the first.
std::string ChainPath(const std::string& top, const std::string& children, int nLevels)
{
    return top + Repeat("." + children + "[1]", nLevels - 1);
}

TEST(CProjectDescription, TreesNestedDeeperThanTheEngineReadsAreRefused)
{
    const std::string tooDeep = "test.lua: " + ChainPath("Pages[1].Objects[1].Nodes[1]", "Nodes", kMaxTreeDepth + 1) +
                                ": a tree holds at most " + std::to_string(kMaxTreeDepth) + " levels of nodes";
    const DepthCase cases[] = {
        {loopBuilt, kMaxTreeDepth + 1, false},
        {loopBuilt, kMaxTreeDepth + 1, true},
        {loopBuilt, 400, false},
        {loopBuilt, 400, true},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.nLevels) + " levels" + (c.bSiblings ? ", with siblings" : ""));
        CProjectDescription description;
        ReadDescription(TreeDescription(Chain(c.layout, c.nLevels, "Nodes", c.bSiblings)), description);
        EXPECT_EQ(Errors(description), std::vector<std::string>{tooDeep});
    }
}

// The item nLevels down the chain of first sub-menu items; null when the
// chain is shorter.
const CQZMenuItem* MenuChainItem(const CQZTypedPtrList<CQZMenuItem>& items, int nLevels)
{
    const CQZTypedPtrList<CQZMenuItem>* pItems = &items;
    const CQZMenuItem* pItem = nullptr;
    for (int i = 0; i < nLevels; ++i) {
        if (pItems->IsEmpty())
            return nullptr;
        pItem = pItems->GetHead();
        pItems = &pItem->m_subMenu;
    }
    return pItem;
}

TEST(CProjectDescription, MenusNestedAsDeepAsTheEngineReadsAreWrittenWhole)
{
    const DepthCase cases[] = {
        {loopBuilt, 20, false},
        {literal, 31, true},
        {loopBuilt, CQZMenuItem::kMaxDepth, true},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE((c.layout == literal ? "literal, " : "loop-built, ") + std::to_string(c.nLevels) + " levels");
        CProjectDescription description;
        ReadDescription(MenuDescription(Chain(c.layout, c.nLevels, "SubMenu", c.bSiblings)), description);
        EXPECT_EQ(Errors(description), std::vector<std::string>());
        CProjectStream stream;
        ReadBack(description, stream);
        for (int nLevel = 1; nLevel <= c.nLevels; ++nLevel) {
            const CQZMenuItem* pItem = MenuChainItem(stream.m_settings.m_menus.m_items, nLevel);
            ASSERT_NE(pItem, nullptr) << nLevel;
            EXPECT_EQ(std::string(pItem->m_strText), "n" + std::to_string(nLevel - 1));
            EXPECT_EQ(pItem->m_subMenu.GetCount(), nLevel == c.nLevels ? 0 : c.bSiblings ? 2 : 1);
        }
    }
}

TEST(CProjectDescription, MenusNestedDeeperThanTheEngineReadsAreRefused)
{
    CProjectDescription description;
    ReadDescription(MenuDescription(Chain(loopBuilt, CQZMenuItem::kMaxDepth + 1, "SubMenu", true)), description);
    EXPECT_EQ(Errors(description),
              std::vector<std::string>{
                  "test.lua: " + ChainPath("Settings.Menu.Items[1]", "SubMenu", CQZMenuItem::kMaxDepth + 1) +
                  ": a menu holds at most 256 levels of items"});
}

TEST(CProjectDescription, TablesThatReferBackToThemselvesAreRefusedAsCycles)
{
    const std::string tree = "Pages[1].Objects[1].Nodes[1]";
    const std::string menu = "Settings.Menu.Items[1]";
    const struct
    {
        const char* description;
        std::vector<std::string> errors;
    } cases[] = {
        {"local n = { Text = 'n' } n.Nodes = { n }\n"
         "return { Pages = { { Objects = { { Type = 'Tree', Nodes = { n } } } } } }",
         {"test.lua: " + tree + ".Nodes[1]: refers back to " + tree + " (a cycle)"}},
        {"local a, b = { Text = 'a' }, { Text = 'b' } a.Nodes = { { Text = 'x' }, b } b.Nodes = { a }\n"
         "return { Pages = { { Objects = { { Type = 'Tree', Nodes = { a } } } } } }",
         {"test.lua: " + tree + ".Nodes[2].Nodes[1]: refers back to " + tree + " (a cycle)"}},
        {"local m = { Text = 'm' } m.SubMenu = { m }\nreturn { Settings = { Menu = { Items = { m } } } }",
         {"test.lua: " + menu + ".SubMenu[1]: refers back to " + menu + " (a cycle)"}},
        {"local items = { { Text = 'a' } } items[1].SubMenu = items\n"
         "return { Settings = { Menu = { Items = items } } }",
         {"test.lua: " + menu + ".SubMenu[1]: refers back to " + menu + " (a cycle)"}},
        {"local d = {} d.Settings = d\nreturn d", {"test.lua: Settings: refers back to the description (a cycle)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        CProjectDescription description;
        ReadDescription(c.description, description);
        EXPECT_EQ(Errors(description), c.errors);
    }
}

TEST(CProjectDescription, ATableInSeveralPlacesIsReadInEach)
{
    CProjectDescription description;
    ReadDescription("local leaf = { Text = 'leaf' }\n"
                    "local node = { Text = 'node', Nodes = { leaf, leaf } }\n"
                    "local item = { Text = 'item' }\n"
                    "return { Settings = { Menu = { Items = { item, { Text = 'more', SubMenu = { item } } } } },\n"
                    "  Pages = { { Objects = { { Type = 'Tree', Nodes = { node, leaf, node } } } } } }",
                    description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    CProjectStream stream;
    ReadBack(description, stream);
    auto* pTree = dynamic_cast<CQuorvelaTreeObject*>(stream.m_pages[0]->m_objects.GetHead());
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->GetChildCount(CQVSTreeNodeIndex(CString("0"))), 3);
    EXPECT_EQ(pTree->GetChildCount(CQVSTreeNodeIndex(CString("3"))), 2);
    EXPECT_EQ(pTree->FindStoredNode(CQVSTreeNodeIndex(CString("3.2")))->m_pData->m_strText, "leaf");
    EXPECT_EQ(MenuChainItem(stream.m_settings.m_menus.m_items.GetTail()->m_subMenu, 1)->m_strText, "item");
}

// A script in several places is stored in each record, and noted for the
// checks at each place as one text.
TEST(CProjectDescription, AScriptInSeveralPlacesIsNotedAsOneText)
{
    CProjectDescription description;
    ReadDescription("local s = 'Debug.Print(1)\\n'\n"
                    "local ev = { ['On Click'] = s }\n"
                    "return { StartupScript = s, Pages = { { Objects = { { Type = 'Label', Events = ev },\n"
                    "  { Type = 'Label', Events = ev } } } } }",
                    description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    const auto& scripts = description.m_notes.scripts;
    ASSERT_EQ(scripts.size(), 3u);
    for (const auto& script : scripts) {
        EXPECT_EQ(script.second, scripts.front().second) << script.first.GetString();
        EXPECT_EQ(*script.second, "Debug.Print(1)\r\n");
    }
    EXPECT_EQ(description.m_stream.m_strStartupScript, "Debug.Print(1)\r\n");
}

// Long tokens in the description's own text and in the scripts it builds: a
// 1 MB block comment, a line comment, a name, a string and a number of
// 100,000 characters each, the script stored whole.
TEST(CProjectDescription, ScriptsAndDescriptionsWithTokensOfAnyLengthAreReadWhole)
{
    const std::string kLong(100000, 'x');
    const std::string script = "--[[ " + std::string(1 << 20, 'c') + " ]]\n-- " + kLong + "\n" + kLong + " = '" +
                               kLong + "' .. " + std::string(100000, '9') + "\nPage.Jump('Home')";
    CProjectDescription description;
    ReadDescription("--[==[ " + kLong + " ]==]\n-- " + kLong + "\nlocal " + kLong + " = [[" + kLong +
                        "]]\nreturn { Pages = { { Name = 'Home' } }, StartupScript = [====[" + script + "]====] }",
                    description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    CProjectStream stream;
    ReadBack(description, stream);
    std::string stored = script;
    for (size_t i = 0; (i = stored.find('\n', i)) != std::string::npos; i += 2)
        stored.replace(i, 1, "\r\n");
    EXPECT_TRUE(stream.m_strStartupScript.Bytes() == stored) << stream.m_strStartupScript.GetLength();
}

const char kStreamBound[] =
    " bytes, each record and text counted in every place it stands, and the engine reads at most 268435456";
const char kPathBound[] = "; the reading stops here, as the key paths of its findings pass 1000000 characters in all";

// Descriptions past the engine's bounds, however many places their tables
// stand in, are refused before any of them is read, by that bound alone:
// more pages than the engine holds (the pages past them bear no other
// finding), or a project stream larger than it reads, counted once for each
// distinct table and each record at the least of its kind (2,500 pages of
// 800 uses of one Hotspot would write 331 MB).
TEST(CProjectDescription, DescriptionsPastTheEnginesBoundsAreRefusedUnreadWithTheirBoundAlone)
{
    const std::string tree = "return { Pages = { { Name = 'P1', Objects = { { Type = 'Tree', ObjectName = 'T1', "
                             "Nodes = l } } } } }";
    const std::string stream = "test.lua: the project stream would hold at least ";
    const struct
    {
        const char* what;
        std::string description;
        std::string start;
        std::string end;
    } cases[] = {
        {"2501 pages",
         "local p = {} for i = 1, 2501 do p[i] = { Name = 'P' .. i, Shortcut = 1 } end return { Pages = p }",
         "test.lua: Pages[2501]: a project has at most 2500 pages", ""},
        {"a million uses of one page",
         "local page, pages = {}, {} for i = 1, 1000000 do pages[i] = page end\n"
         "return { Pages = pages }",
         "test.lua: Pages[2501]: a project has at most 2500 pages", ""},
        {"a million uses of one node of 300 characters",
         "local n, l = { Text = string.rep('n', 300) }, {} for i = 1, 1000000 do l[i] = n end\n" + tree, stream,
         kStreamBound},
        {"a menu of 40 levels of two shared items",
         "local m = { Text = 'm' } for i = 1, 40 do m = { Text = 'm', SubMenu = { m, m } } end\n"
         "return { Settings = { Menu = { Items = { m } } } }",
         stream, kStreamBound},
        {"a tree of 300 levels of two shared nodes",
         "local l = { { Text = 'leaf' } } for i = 1, 300 do l = { { Text = 'a', Nodes = l }, { Text = 'b', Nodes = l "
         "} } end\n" +
             tree,
         stream + "18446744073709551615", kStreamBound},
        {"a thousand 1 MB scripts in one table of events",
         "local ev = { ['On Click'] = string.rep('x', 1000000) } local o = {}\n"
         "for i = 1, 1000 do o[i] = { Type = 'Label', Events = ev } end return { Pages = { { Objects = o } } }",
         stream, kStreamBound},
        {"2500 pages of 800 uses of one Hotspot",
         "local h, o, p = { Type = 'Hotspot' }, {}, {} for i = 1, 800 do o[i] = h end\n"
         "for i = 1, 2500 do p[i] = { Name = 'P' .. i, Objects = o } end return { Pages = p }",
         stream, kStreamBound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProjectDescription description;
        ReadDescription(c.description, description);
        const std::vector<std::string> errors = Errors(description);
        ASSERT_EQ(errors.size(), 1u);
        const std::string& error = errors[0];
        ASSERT_GE(error.size(), c.start.size() + c.end.size());
        EXPECT_EQ(error.substr(0, c.start.size()), c.start);
        EXPECT_EQ(error.substr(error.size() - c.end.size()), c.end);
        // The bytes the stream would hold, where the start leaves them out.
        const std::string bytes = error.substr(c.start.size(), error.size() - c.start.size() - c.end.size());
        if (!bytes.empty()) {
            EXPECT_GT(std::stoull(bytes), 268435456u);
        }
        EXPECT_TRUE(description.m_notes.warnings.empty());
        EXPECT_TRUE(description.m_stream.m_pages.empty());
        EXPECT_TRUE(description.m_stream.m_settings.m_menus.m_items.IsEmpty());
    }
}

// The element under E of the description that text returns, given every
// name its reading asks for as an empty text (its type kept): the least
// record of its kind there.
void EmptyEveryNameAsked(lua_State* L, const std::string& text)
{
    ASSERT_EQ(luaL_dostring(L, text.c_str()), 0) << lua_tostring(L, -1);
    std::map<const void*, std::vector<std::string>> asked;
    CProjectDescription description;
    description.m_notes.pNamesAsked = &asked;
    description.Read(L, text, "test.lua", "");
    lua_pop(L, 1);
    lua_getglobal(L, "E");
    const std::vector<std::string>& names = asked[lua_topointer(L, -1)];
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        lua_getfield(L, -1, name.c_str());
        const bool bGiven = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!bGiven) {
            lua_pushstring(L, "");
            lua_setfield(L, -2, name.c_str());
        }
    }
    lua_pop(L, 1);
}

// What the description stands for is never more than the project stream
// the writer makes of it, and no more than the stream's fixed part and
// the first record of each kind below it: a hundred records of each kind
// at their least (every text empty), a thousand Labels with the texts of
// their name and font empty, records with texts in lists, tables shared
// and tables that stand inside themselves.
TEST(CProjectDescription, TheLeastStreamADescriptionStandsForIsNoMoreThanItsStream)
{
    struct Case
    {
        std::string description;
        const char* pszType;  // E's, an object's; null for no object
    };
    std::vector<Case> cases;
    // A hundred: each refuses the empty text of each of its names that is no
    // text, and a thousand would pass the bound on the findings' key paths.
    const char* kHundred = "local l = {} for i = 1, 100 do l[i] = E end\n";
    const auto inObject = [](const std::string& objects) {
        return "return { Pages = { { Name = 'P', Objects = " + objects + " } } }";
    };
    for (const char* pszType :
         {"Button",   "Hotspot",  "Plugin",      "Label",   "Image",     "Input", "Paragraph", "ListBox",
          "ComboBox", "Tree",     "Progress",    "Grid",    "Flash",     "Web",   "PDF",       "QuickTime",
          "RichText", "CheckBox", "RadioButton", "xButton", "SlideShow", "Video"})
        cases.push_back({kHundred + inObject("l"), pszType});
    for (const char* pszList : {"Pages = l", "Dialogs = l", "Settings = { Menu = { Items = l } }"})
        cases.push_back({kHundred + std::string("return { ") + pszList + " }", nullptr});
    for (const char* pszObject :
         {"{ Type = 'Tree', Nodes = l }", "{ Type = 'ListBox', Items = l }", "{ Type = 'ComboBox', Items = l }"})
        cases.push_back({kHundred + inObject(std::string("{ ") + pszObject + " }"), nullptr});
    const char* kOthers[] = {
        "local k = {} for i = 1, 1000 do k[i] = 'k\\0not read' end\n"
        "return { Pages = { { Keywords = k } }, Settings = { ActionPlugins = k, Music = { Playlist = k } } }",
        "local n = { Text = 'n' } local l = { n, n, n } n.Nodes = l\n"
        "return { Pages = { { Objects = { { Type = 'Tree', Nodes = l } } } } }",
        "local l = { { Text = 'leaf' } } for i = 1, 10 do l = { { Text = 'a', Nodes = l }, { Text = 'b', Nodes = l } } "
        "end\nreturn { Pages = { { Objects = { { Type = 'Tree', Nodes = l } } } } }",
        "local o = {} for i = 1, 1000 do o[i] = { Type = 'Label', ObjectName = '', FontName = '' } end\n"
        "return { Dialogs = { { Name = '', DialogTitle = '', Objects = o } } }",
    };
    for (const char* pszOther : kOthers)
        cases.push_back({pszOther, nullptr});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description + (c.pszType ? std::string(" of ") + c.pszType : std::string()));
        std::unique_ptr<lua_State, LuaCloser> L(luaL_newstate());
        luaL_openlibs(L.get());
        const bool bElement = c.description.find("= E") != std::string::npos;
        if (bElement) {
            lua_newtable(L.get());
            if (c.pszType) {
                lua_pushstring(L.get(), c.pszType);
                lua_setfield(L.get(), -2, "Type");
            }
            lua_setglobal(L.get(), "E");
            EmptyEveryNameAsked(L.get(), c.description);
        }
        ASSERT_EQ(luaL_dostring(L.get(), c.description.c_str()), 0) << lua_tostring(L.get(), -1);
        const uint64_t nLeast = CProjectDescription::LeastStreamBytes(L.get(), lua_gettop(L.get()));
        CProjectDescription description;
        description.Read(L.get(), c.description, "test.lua", "");
        const size_t nWritten = CQZRecordStream::Write(description.m_stream).size();
        EXPECT_LE(nLeast, nWritten);
        if (bElement) {
            EXPECT_LT(nWritten - nLeast, 3000u);
        }
    }
}

// The texts of a list are read up to their first NUL, and counted so: a
// keyword of a million NUL characters on 300 pages is no text at all.
TEST(CProjectDescription, TextsOfAListCountUpToTheirFirstNul)
{
    CProjectDescription description;
    ReadDescription("local k, p = { string.rep('\\0', 1000000) }, {} for i = 1, 300 do p[i] = { Keywords = k } end\n"
                    "return { Pages = p }",
                    description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    EXPECT_EQ(description.m_stream.m_pages.size(), 300u);
    EXPECT_LT(CQZRecordStream::Write(description.m_stream).size(), 200000u);
}

// A table in many places, within the engine's bounds, is read in each
// however many tables that makes: one list item in half a million places
// of a list box.
TEST(CProjectDescription, TablesInManyPlacesWithinTheEnginesBoundsAreReadInEach)
{
    CProjectDescription description;
    ReadDescription("local item, items = { Text = 'i', Data = 'd' }, {} for i = 1, 500000 do items[i] = item end\n"
                    "return { Pages = { { Objects = { { Type = 'ListBox', Items = items } } } } }",
                    description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    CProjectStream stream;
    ReadBack(description, stream);
    ASSERT_EQ(stream.m_pages.size(), 1u);
    auto* pList = dynamic_cast<CQuorvelaListBoxObject*>(stream.m_pages[0]->m_objects.GetHead());
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->m_items.GetCount(), 500000);
    EXPECT_EQ(static_cast<const CListBoxItem*>(pList->m_items.GetTail())->m_strData, "d");
}

// Findings without end stop the reading at the bound on their key paths,
// which tells of itself alone: an unknown key in each of forty thousand menu
// items, and a tree cut at its depth bound in each of many places.
TEST(CProjectDescription, FindingsPastTheBoundOnTheirPathsStopTheReadingWithItsFindingAlone)
{
    const struct
    {
        const char* what;
        std::string description;
        std::string start;
        std::string end;
    } cases[] = {
        {"forty thousand menu items with an unknown key",
         "local l = {} for i = 1, 40000 do l[i] = { Text = 'i', Shortcut = 'x' } end\n"
         "return { Settings = { Menu = { Items = l } } }",
         "test.lua: Settings.Menu.Items[", std::string(".Shortcut: unknown key") + kPathBound},
        {"a tree 257 levels deep in ten thousand places",
         "local top = { Text = 'n0' } local c = top\n"
         "for i = 1, 256 do local n = { Text = 'n' .. i } c.Nodes = { n } c = n end\n"
         "local l = {} for i = 1, 10000 do l[i] = top end\n"
         "return { Pages = { { Objects = { { Type = 'Tree', Nodes = l } } } } }",
         "test.lua: Pages[1].Objects[1].Nodes[",
         std::string(": a tree holds at most 256 levels of nodes") + kPathBound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProjectDescription description;
        ReadDescription(c.description, description);
        const std::vector<std::string> errors = Errors(description);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0].substr(0, 200));
        EXPECT_EQ(errors[0].substr(0, c.start.size()), c.start);
        ASSERT_GE(errors[0].size(), c.end.size());
        EXPECT_EQ(errors[0].substr(errors[0].size() - c.end.size()), c.end);
        EXPECT_TRUE(description.m_notes.warnings.empty());
    }
}

// The engine gives the windowed objects of a kind on a page 200 control
// ids: the 201st of a kind is warned of, once, with what the engine does
// with it; two hundred of each kind, any number of objects drawn without a
// control, and of the kinds whose windows have a fixed id (Grid, xButton),
// are not.
TEST(CProjectDescription, MoreWindowedObjectsOfAKindOnAPageThanTheEnginesIdsAreWarnedOf)
{
    const auto objects = [](const std::string& type, int nCount) {
        return "(function() local o = {} for i = 1, " + std::to_string(nCount) + " do o[i] = { Type = '" + type +
               "' } end return o end)()";
    };
    const std::string past = "test.lua: Pages[1].Objects[201]: past the engine's 200 control ids for ";
    const struct
    {
        std::string objects;
        std::vector<std::string> warnings;
    } cases[] = {
        {objects("ListBox", 203),
         {past + "ListBox objects, taken by a page and the dialogs open over it alike: from this one on, each "
                 "control is made with the id -1, which they share"}},
        {objects("Flash", 201),
         {past + "Flash objects, taken by a page and the dialogs open over it alike: from this one on, no Flash "
                 "control is shown"}},
        {objects("Input", 200), {}},
        {objects("Grid", 201), {}},
        {objects("xButton", 201), {}},
        {objects("Hotspot", 500), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        CProjectDescription description;
        ReadDescription("return { Pages = { { Objects = " + c.objects + " }, { Objects = " + c.objects + " } } }",
                        description);
        EXPECT_EQ(Errors(description), std::vector<std::string>());
        const std::vector<std::string> warnings = Warnings(description);
        std::vector<std::string> expected = c.warnings;
        for (const std::string& warning : c.warnings)
            expected.push_back("test.lua: Pages[2]" + warning.substr(std::string("test.lua: Pages[1]").size()));
        EXPECT_EQ(warnings, expected);
    }
}

// Warnings that say the same are told for the first few places, and one
// line tells how many more there are: a selected item in a hundred
// thousand places of ten lists is warned of once a list, and of three
// lists. Warnings that say something else are each told.
TEST(CProjectDescription, AWarningInManyPlacesIsToldInAFewAndCounted)
{
    CProjectDescription description;
    ReadDescription("local item, items, o = { Text = 'i', Selected = true }, {}, {}\n"
                    "for i = 1, 10000 do items[i] = item end\n"
                    "for i = 1, 10 do o[i] = { Type = 'ListBox', Items = items } end\n"
                    "o[11] = { Type = 'ComboBox', Items = items }\n"
                    "return { Pages = { { Objects = o } } }",
                    description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    const std::string selected = "an item's selection is not stored: every item starts unselected; select it with ";
    std::vector<std::string> expected;
    for (int i = 1; i <= 3; ++i)
        expected.push_back("test.lua: Pages[1].Objects[" + std::to_string(i) + "].Items[1].Selected: " + selected +
                           "ListBox.SelectItem in \"On Show\"");
    expected.push_back("test.lua: Pages[1].Objects[11].Items[1].Selected: " + selected +
                       "ComboBox.SetSelected in \"On Show\"");
    expected.push_back("test.lua: 7 more places than the 3 above: " + selected + "ListBox.SelectItem in \"On Show\"");
    EXPECT_EQ(Warnings(description), expected);
}

// The list as a constructor's text: two elements, then a key of each kind
// that is no element.
std::string OddList(const std::string& element)
{
    return "{ " + element + ", " + element + ", [-1] = " + element + ", [0] = " + element + ", [1.5] = " + element +
           ", x = " + element + ", [true] = " + element + " }";
}

// Every list is read by one walk: a key that is no element is refused
// wherever the list stands, never dropped without a word.
TEST(CProjectDescription, EveryListRefusesKeysThatAreNoElements)
{
    const struct
    {
        std::string description;
        std::string path;
    } cases[] = {
        {"return { Pages = " + OddList("{}") + " }", "Pages"},
        {"return { Dialogs = " + OddList("{}") + " }", "Dialogs"},
        {"return { Pages = { { Objects = " + OddList("{ Type = 'Hotspot' }") + " } } }", "Pages[1].Objects"},
        {"return { Pages = { { Keywords = " + OddList("'k'") + " } } }", "Pages[1].Keywords"},
        {"return { Settings = { ActionPlugins = " + OddList("'a.dll'") + " } }", "Settings.ActionPlugins"},
        {"return { Settings = { Music = { Playlist = " + OddList("'a.ogg'") + " } } }", "Settings.Music.Playlist"},
        {"return { Settings = { Menu = { Items = " + OddList("{}") + " } } }", "Settings.Menu.Items"},
        {"return { Settings = { Menu = { Items = { { SubMenu = " + OddList("{}") + " } } } } }",
         "Settings.Menu.Items[1].SubMenu"},
        {"return { Pages = { { Objects = { { Type = 'Tree', Nodes = " + OddList("{}") + " } } } } }",
         "Pages[1].Objects[1].Nodes"},
        {"return { Pages = { { Objects = { { Type = 'ListBox', Items = " + OddList("{}") + " } } } } }",
         "Pages[1].Objects[1].Items"},
    };
    const std::string noElement = ": no element of the list, whose elements are at 1, 2, 3 ... alone";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        CProjectDescription description;
        ReadDescription(c.description, description);
        EXPECT_EQ(Errors(description),
                  (std::vector<std::string>{
                      "test.lua:1: " + c.path + "[-1]" + noElement,
                      "test.lua:1: " + c.path + "[0]" + noElement,
                      "test.lua:1: " + c.path + "[1.5]" + noElement,
                      "test.lua:1: " + c.path + ".x" + noElement,
                      "test.lua:1: " + c.path +
                          ": a key that is neither a number nor a text is no element of the list, whose elements "
                          "are at 1, 2, 3 ... alone",
                  }));
    }
}

// A number key that is no element is named at the line it is written on,
// however the number is written; one given twice, at its later line, as Lua
// keeps the later value.
TEST(CProjectDescription, KeysThatAreNoElementsAreNamedAtTheirLines)
{
    CProjectDescription description;
    ReadDescription("return { Pages = {\n"
                    "  {},\n"
                    "  [0] = {},\n"
                    "  [-1] = {},\n"
                    "  [ - 2.5 ] = {},\n"
                    "  [1e-3] = {},\n"
                    "  [0x0] = {},\n"
                    "  [-1e400] = {},\n"
                    "} }",
                    description);
    const std::string noElement = ": no element of the list, whose elements are at 1, 2, 3 ... alone";
    EXPECT_EQ(Errors(description), (std::vector<std::string>{
                                       "test.lua:8: Pages[-inf]" + noElement,
                                       "test.lua:5: Pages[-2.5]" + noElement,
                                       "test.lua:4: Pages[-1]" + noElement,
                                       "test.lua:7: Pages[0]" + noElement,
                                       "test.lua:6: Pages[0.001]" + noElement,
                                   }));
}

// A key unknown where it stands names the other tables it is a key of,
// wherever the table it stands in is, but never a table of its own kind: a
// Hotspot is not told that Image objects take an ImageFile.
TEST(CProjectDescription, AKeyOfAnotherTableNamesTheTablesItBelongsIn)
{
    const struct
    {
        const char* description;
        const char* error;
    } cases[] = {
        {"return { GlobalFunctions = 'x' }", "GlobalFunctions: unknown key here; it is a key of Settings"},
        {"return { Settings = { Playlist = {} } }",
         "Settings.Playlist: unknown key here; it is a key of Settings.Music"},
        {"return { Settings = { Pages = {} } }",
         "Settings.Pages: unknown key here; it is a key of the description's top table"},
        {"return { Pages = { {}, { Width = 1 } } }",
         "Pages[2].Width: unknown key here; it is a key of Dialogs[n] and Pages[n].Objects[n]"},
        {"return { Settings = { Menu = { Items = { { SubMenu = { { Script = 'x()' } } } } } } }",
         "Settings.Menu.Items[1].SubMenu[1].Script: unknown key here; it is a key of Detection.Items[n]"},
        {"return { Pages = { { Objects = { { Type = 'Tree', Nodes = { { Nodes = { { Check = 1 } } } } } } } } }",
         "Pages[1].Objects[1].Nodes[1].Nodes[1].Check: unknown key here; the nearest known one is Checked; it is a key "
         "of Pages[n].Objects[n].Items[n]"},
        // With the nearest key of its own table.
        {"return { Settings = { BackgroundColor = 1 } }",
         "Settings.BackgroundColor: unknown key here; the nearest known one is BackgroundColour; it is a key of "
         "Dialogs[n], Pages[n] and Pages[n].Objects[n]"},
        // A key of page objects of other types alone; a key of no table.
        {"return { Pages = { { Objects = { { Type = 'Hotspot', ImageFile = 'a.png' } } } } }",
         "Pages[1].Objects[1].ImageFile: unknown key"},
        {"return { Dialogs = { { Objects = { { Type = 'Hotspot', ImageFile = 'a.png' } } } } }",
         "Dialogs[1].Objects[1].ImageFile: unknown key"},
        {"return { Settings = { Shortcut = 'x' } }", "Settings.Shortcut: unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        CProjectDescription description;
        ReadDescription(c.description, description);
        EXPECT_EQ(Errors(description), std::vector<std::string>{std::string("test.lua:1: ") + c.error});
    }
}

// A number out of its range is refused, and told of as Lua holds it: whole
// numbers below 2^53 in full, others with the fewest characters that read
// back as it.
TEST(CProjectDescription, NumbersOutOfTheirRangeAreRefusedAndShownAsWritten)
{
    const std::string whole = "expected a whole number from -2147483648 to 2147483647, got ";
    const std::string colour = "expected a whole number from 0 to 4294967295, got ";
    const std::string volume = "expected a whole number from 0 to 255, got ";
    const struct
    {
        const char* settings;
        std::string error;
    } cases[] = {
        {"Music = { MusicVolume = 256 }", "Settings.Music.MusicVolume: " + volume + "256"},
        {"Music = { MusicVolume = -1 }", "Settings.Music.MusicVolume: " + volume + "-1"},
        {"Music = { ObjectSoundVolume = 256 }", "Settings.Music.ObjectSoundVolume: " + volume + "256"},
        {"Music = { ObjectSoundVolume = -1 }", "Settings.Music.ObjectSoundVolume: " + volume + "-1"},
        {"PageWidth = 4294967296", "Settings.PageWidth: " + whole + "4294967296"},
        {"PageWidth = -2147483649", "Settings.PageWidth: " + whole + "-2147483649"},
        {"PageWidth = 2^70", "Settings.PageWidth: " + whole + "1180591620717411303424"},
        {"PageWidth = 1/3", "Settings.PageWidth: " + whole + "0.3333333333333333"},
        {"PageWidth = 0.1", "Settings.PageWidth: " + whole + "0.1"},
        {"PageWidth = 1e-300", "Settings.PageWidth: " + whole + "1e-300"},
        {"PageWidth = -math.huge", "Settings.PageWidth: " + whole + "-inf"},
        // The shortest text that reads back: no digits Lua does not hold,
        // NaN without the sign it may carry.
        {"PageWidth = 1e300", "Settings.PageWidth: " + whole + "1e+300"},
        {"PageWidth = 1e23", "Settings.PageWidth: " + whole + "1e+23"},
        {"PageWidth = -2^80", "Settings.PageWidth: " + whole + "-1.2089258196146292e+24"},
        {"PageWidth = 1e15", "Settings.PageWidth: " + whole + "1000000000000000"},
        {"PageWidth = 0/0", "Settings.PageWidth: " + whole + "nan"},
        {"PageWidth = -(0/0)", "Settings.PageWidth: " + whole + "nan"},
        {"BackgroundColour = 4294967296", "Settings.BackgroundColour: " + colour + "4294967296"},
        {"BackgroundColour = 2^53 + 2", "Settings.BackgroundColour: " + colour + "9007199254740994"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        CProjectDescription description;
        ReadDescription(std::string("return { Settings = { ") + c.settings + " } }", description);
        EXPECT_EQ(Errors(description), std::vector<std::string>{"test.lua:1: " + c.error});
    }
    CProjectDescription description;
    ReadDescription("return { Settings = { Music = { MusicVolume = 0, ObjectSoundVolume = 255 } } }", description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    EXPECT_EQ(description.m_stream.m_settings.m_music.m_nMusicVolume, 0);
    EXPECT_EQ(description.m_stream.m_settings.m_music.m_nObjectSoundVolume, 255);
}

// "Français" in Windows-1252.
const std::string kFrancais = "Fran\347ais";

// A UTF-8 description's texts of every kind (texts, scripts and the event
// names over them, lists of texts and of files, names of entries) arrive in
// the engine's code page, Windows-1252 here; ASCII is kept byte for byte.
TEST(CProjectDescription, AUtf8DescriptionsTextsOfEveryKindArriveInTheEnginesCodePage)
{
    CProjectDescription description;
    ReadDescription(
        "return {\n"
        "  StartupScript = \"Dialog.Message('Café', 'Ç à vous')\",\n"
        "  Settings = { Title = \"Été\", Events = { [\"On Startup\"] = \"x = 'Noël'\" },\n"
        "    Music = { Playlist = { \"Musique/Été.ogg\" } }, Menu = { Items = { { Text = \"&Fichier…\" } } } },\n"
        "  Pages = { { Name = \"Accueil\", Keywords = { \"café\", \"thé\" }, Objects = {\n"
        "    { Type = \"ListBox\", ObjectName = \"Langues\", TooltipText = \"€ 5 – ½\",\n"
        "      Items = { { Text = \"Français\", Data = \"fr\" }, { Text = \"Español\", Data = \"es\" } } },\n"
        "    { Type = \"Plugin\", Events = { [\"Öl\"] = \"a = 1\" } } } } },\n"
        "  Detection = { Items = { { Name = \"Lecteur\", IconEntry = \"é.ico\" } } },\n"
        "}",
        description);
    EXPECT_EQ(Errors(description), std::vector<std::string>());
    CProjectStream stream;
    ReadBack(description, stream);
    EXPECT_EQ(stream.m_strStartupScript, "Dialog.Message('Caf\xE9', '\xC7 \xE0 vous')");
    const CQuorvelaProjectInfo& settings = stream.m_settings;
    EXPECT_EQ(settings.m_strTitle, "\xC9t\xE9");
    EXPECT_EQ(settings.GetEventScript("On Startup"), "x = 'No\xEBl'");
    EXPECT_EQ(settings.m_music.m_playlist.GetHead(), "Musique/\xC9t\xE9.ogg");
    EXPECT_EQ(settings.m_menus.m_items.GetHead()->m_strText, "&Fichier\x85");
    ASSERT_EQ(stream.m_pages.size(), 1u);
    const CQuorvelaMenuPage& page = *stream.m_pages[0];
    EXPECT_EQ(page.m_strName, "Accueil");
    EXPECT_EQ(page.m_strKeywords, "caf\xE9,th\xE9");
    auto* pList = dynamic_cast<CQuorvelaListBoxObject*>(page.m_objects.GetHead());
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->m_strTooltipText, "\x80 5 \x96 \xBD");
    ASSERT_EQ(pList->m_items.GetCount(), 2);
    EXPECT_EQ(static_cast<const CListBoxItem*>(pList->m_items.GetHead())->m_strText.Bytes(), kFrancais);
    EXPECT_EQ(static_cast<const CListBoxItem*>(pList->m_items.GetTail())->m_strText, "Espa\xF1ol");
    auto* pPlugin = dynamic_cast<CQuorvelaBaseObject*>(page.m_objects.GetTail());
    ASSERT_NE(pPlugin, nullptr);
    EXPECT_EQ(pPlugin->GetEventScript("\xD6l"), "a = 1");
    ASSERT_EQ(description.m_detection.m_items.GetCount(), 1);
    EXPECT_EQ(description.m_detection.m_items.GetHead()->m_strIconEntry, "\xE9.ico");
}

// Whether a text is converted is the whole description's way: valid UTF-8
// past ASCII is converted, and a character the code page lacks, or a text
// that is no UTF-8 in such a description, is refused at its key path; any
// other description, ASCII with its escapes or one whose bytes are no UTF-8
// (Windows-1252, or sequences UTF-8 forbids), is taken byte for byte.
TEST(CProjectDescription, AUtf8DescriptionIsConvertedAndAnyOtherTakenAsItsBytes)
{
    const std::string notIn = " is not in code page 1252, which the engine's texts are written in for this project "
                              "(the writer's --code-page names another)";
    const struct
    {
        const char* pszWhat;
        std::string pageName;
        std::string item;
        std::string stored;
        std::string error;
    } cases[] = {
        {"UTF-8", "Accueil", "Français", kFrancais, ""},
        {"UTF-8 of three and four bytes", "Accueil", "€ – ‰", "\x80 \x96 \x89", ""},
        {"Windows-1252", "Accueil", kFrancais, kFrancais, ""},
        {"Windows-1252 that starts like UTF-8", "Accueil", "\xC3\xA9t\xE9", "\xC3\xA9t\xE9", ""},
        {"ASCII with escapes", "Accueil", "Fran\\231ais \\195\\169", kFrancais + " \xC3\xA9", ""},
        {"an overlong sequence", "Été", "\xC0\xAE", "\xC0\xAE", ""},
        {"a surrogate", "Été", "\xED\xA0\x80", "\xED\xA0\x80", ""},
        {"a code point past U+10FFFF", "Été", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", ""},
        {"a sequence cut short", "Été", "\xE2\x82", "\xE2\x82", ""},
        {"Cyrillic", "Accueil", "Жук", "", "\"Ж\" (U+0416)" + notIn},
        {"past the first character", "Accueil", "Caf\xC3\xA9 \xE2\x84\xA2 \xCE\xA9", "", "\"Ω\" (U+03A9)" + notIn},
        {"past U+FFFF", "Accueil", "a 😀", "", "\"😀\" (U+1F600)" + notIn},
        {"an escape in UTF-8", "Été", "Fran\\231ais", "",
         "is no UTF-8 text, though the description is UTF-8 (a byte given by an escape, \"\\233\", makes one): "
         "write the characters themselves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CProjectDescription description;
        ReadDescription("return { Pages = { { Name = '" + c.pageName +
                            "', Objects = { { Type = 'ListBox',\n"
                            "  Items = { { Text = '" +
                            c.item + "' } } } } } } }",
                        description);
        if (!c.error.empty()) {
            EXPECT_EQ(Errors(description),
                      std::vector<std::string>{"test.lua:2: Pages[1].Objects[1].Items[1].Text: " + c.error});
            continue;
        }
        EXPECT_EQ(Errors(description), std::vector<std::string>());
        CProjectStream stream;
        ReadBack(description, stream);
        auto* pList = dynamic_cast<CQuorvelaListBoxObject*>(stream.m_pages[0]->m_objects.GetHead());
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(static_cast<const CListBoxItem*>(pList->m_items.GetHead())->m_strText.Bytes(), c.stored);
    }
}

// Every getter's text is refused where it has a character the code page
// lacks, at its own key path: a script, once for all the places it stands
// in, at the first; an event's name; a text of a list.
TEST(CProjectDescription, ACharacterTheCodePageLacksIsRefusedAtEachKeyPath)
{
    CProjectDescription description;
    ReadDescription("local s = \"Dialog.Message('Жук', '')\"\n"
                    "return { StartupScript = s, Settings = { Title = 'Ω', ActionPlugins = { 'a.dll', 'ж.dll' } },\n"
                    "  Pages = { { Name = 'Été', Events = { ['On Show'] = s },\n"
                    "    Objects = { { Type = 'Plugin', Events = { ['Ж'] = 'x()' } } } } } }",
                    description);
    const std::string notIn = " is not in code page 1252, which the engine's texts are written in for this project "
                              "(the writer's --code-page names another)";
    EXPECT_EQ(Errors(description), (std::vector<std::string>{
                                       "test.lua:2: StartupScript: \"Ж\" (U+0416)" + notIn,
                                       "test.lua:2: Settings.Title: \"Ω\" (U+03A9)" + notIn,
                                       "test.lua:2: Settings.ActionPlugins[2]: \"ж\" (U+0436)" + notIn,
                                       "test.lua:4: Pages[1].Objects[1].Events[\"Ж\"]: \"Ж\" (U+0416)" + notIn,
                                   }));
}

}  // namespace
