// The measure of what a description's tables stand for, on kinds of its
// own: pages of 100 bytes holding objects chosen by their type, an "A" of
// 1,000 bytes holding nodes of 10, each holding nodes, and a "B" of 2,000.
#include "tools/projwriter/CTableExtent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

struct LuaCloser
{
    void operator()(lua_State* L) const { lua_close(L); }
};

struct Kinds
{
    Kinds()
    {
        top.names = {{"Pages", &pages}};
        pages.pElements = &page;
        page.nLeastBytes = 100;
        page.names = {{"Objects", &objects}};
        objects.typeName = "Type";
        objects.types = {{"A", &a}, {"B", &b}};
        a.nLeastBytes = 1000;
        a.names = {{"Nodes", &nodes}};
        b.nLeastBytes = 2000;
        nodes.pElements = &node;
        node.nLeastBytes = 10;
        node.names = {{"Nodes", &nodes}};
    }

    CTableExtent::Kind top, pages, page, objects, a, b, nodes, node;
};

// What the table the text returns stands for, as the top kind.
uint64_t Measure(const char* pszText)
{
    static const Kinds kinds;
    std::unique_ptr<lua_State, LuaCloser> L(luaL_newstate());
    luaL_openlibs(L.get());
    EXPECT_EQ(luaL_dostring(L.get(), pszText), 0) << lua_tostring(L.get(), -1);
    return CTableExtent(L.get()).Measure(-1, &kinds.top);
}

}  // namespace

// Each record and text is counted once in every place it stands, as the
// reading reads it: a list up to its first nil, the texts of names, the
// texts of a list up to their first NUL, an element's record by the kind
// its list or its type gives (its type's text not counted), nothing for an
// element of no kind nor for a table inside itself, however deep the
// tables nest; a table in places of two kinds stands for each there.
TEST(CTableExtent, EachPlaceCountsItsRecordAndTextsOnceAsTheReadingReadsIt)
{
    const struct
    {
        const char* description;
        uint64_t nBytes;
    } cases[] = {
        {"return {}", 0},
        {"return 'abc'", 3},
        {"return { Title = 'abc', Other = { Text = 'de', { 'f' } } }", 6},
        {"return { Pages = { { Name = 'P' }, { Name = 'Q' }, nil, { Name = 'not read' } } }", 202},
        {"local p = { Name = 'P' } return { Pages = { p, p, p } }", 303},
        {"return { Pages = { { Keywords = { 'ab\\0cd', 'e', [4] = 'not read' }, Name = 'x\\0y', [1.5] = 'z' } } }",
         106},
        {"return { Pages = { { Objects = { { Type = 'A' }, { Type = 'B', Text = 'xy' }, { Type = 'C' }, { 'z' } } } } "
         "}",
         3104},
        {"local n = { Text = 'n' } n.Nodes = { n, n }\n"
         "return { Pages = { { Objects = { { Type = 'A', Nodes = { n } } } } } }",
         1111},
        {"local t = { Type = 'A', Nodes = { { Text = 'n' } } } return { Pages = { { Objects = { t } }, t } }", 1213},
        // Nested 300,000 levels deep, past what the C stack would hold.
        {"local top = {} local c = top for i = 1, 300000 do local n = {} c.Nodes = { n } c = n end\n"
         "return { Pages = { { Objects = { { Type = 'A', Nodes = { top } } } } } }",
         3001110},
        // 2^70 nodes, each level two places of the one below.
        {"local l = { { Text = 'leaf' } } for i = 1, 70 do l = { { Nodes = l }, { Nodes = l } } end\n"
         "return { Pages = { { Objects = { { Type = 'A', Nodes = l } } } } }",
         UINT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(Measure(c.description), c.nBytes);
    }
}
