/*
 * Adds up the bytes a Lua value stands for, with an explicit stack of walks in place of recursion.
 * Measure loops while a table is open: Step takes the next element or pair of the innermost one,
 * Meet adds its bytes or opens a further walk, and Finish folds a completed total into the walk
 * below. The bottom walk has no table and collects the result.
 */
#include "tools/projwriter/CTableExtent.h"

#include <cstring>

namespace {

// The text at the stack index, when it is one (lua_tolstring would turn a
// number key into a text under lua_next).
bool TextAt(lua_State* L, int nIndex, std::string_view& text)
{
    if (lua_type(L, nIndex) != LUA_TSTRING)
        return false;
    size_t nLength = 0;
    const char* pszText = lua_tolstring(L, nIndex, &nLength);
    text = std::string_view(pszText, nLength);
    return true;
}

}  // namespace

uint64_t CTableExtent::Measure(int nIndex, const Kind* pKind)
{
    // The fullest moment is in Step: the value's copy, the walk's table, then a table, its key,
    // its value and a second copy of the key.
    luaL_checkstack(m_L, 6, "the description's tables cannot be measured");
    const int nTop = lua_gettop(m_L);
    // Copied before anything else is pushed, so that a negative nIndex still means the caller's
    // value.
    lua_pushvalue(m_L, nIndex);
    lua_newtable(m_L);
    m_nWalk = lua_gettop(m_L);
    // The value is met as if under a name of a table of its own.
    m_walks.assign(1, Walk{nullptr, nullptr, nullptr, 0, false, 0});
    lua_pushvalue(m_L, nTop + 1);
    Meet(pKind, false);
    while (m_walks.size() > 1) {
        Step();
        lua_settop(m_L, m_nWalk);
    }
    lua_settop(m_L, nTop);
    return m_walks.back().nBytes;
}

void CTableExtent::Meet(const Kind* pKind, bool bElement, const std::string* pTypeName)
{
    uint64_t& nBytes = m_walks.back().nBytes;
    std::string_view text;
    if (TextAt(m_L, -1, text))
        nBytes = Sum(nBytes, bElement ? std::strlen(text.data()) : text.size());
    if (lua_type(m_L, -1) != LUA_TTABLE) {
        lua_pop(m_L, 1);
        return;
    }
    const Place place(lua_topointer(m_L, -1), pKind);
    const auto known = m_known.find(place);
    if (known != m_known.end()) {
        if (known->second.bWalked)
            nBytes = Sum(nBytes, Sum(known->second.nBytes, Record(pKind, bElement)));
        lua_pop(m_L, 1);
        return;
    }
    // Entered before the walk starts, so that the same place met inside itself is found unwalked
    // and ends there instead of looping.
    m_known.emplace(place, Known());
    m_walks.push_back({place.first, pKind, pTypeName, 1, bElement, 0});
    const int nDepth = static_cast<int>(m_walks.size());
    lua_rawseti(m_L, m_nWalk, 2 * nDepth - 1);
    lua_pushnil(m_L);
    // The slot may still hold the last key of an earlier table at this depth, which lua_next could
    // not continue from here.
    lua_rawseti(m_L, m_nWalk, 2 * nDepth);
}

void CTableExtent::MeetElement(const Kind* pList)
{
    if (!pList || pList->types.empty() || lua_type(m_L, -1) != LUA_TTABLE) {
        Meet(pList ? pList->pElements : nullptr, true);
        return;
    }
    lua_pushlstring(m_L, pList->typeName.data(), pList->typeName.size());
    lua_rawget(m_L, -2);
    std::string_view type;
    // Looked up before the pop, while the stack still holds the text that type points into.
    const auto kind = TextAt(m_L, -1, type) ? pList->types.find(type) : pList->types.end();
    lua_pop(m_L, 1);
    if (kind == pList->types.end())
        Meet(nullptr, true);
    else
        Meet(kind->second, true, &pList->typeName);
}

void CTableExtent::Step()
{
    const int nDepth = static_cast<int>(m_walks.size());
    lua_rawgeti(m_L, m_nWalk, 2 * nDepth - 1);
    const int nTable = lua_gettop(m_L);
    Walk& walk = m_walks.back();
    if (walk.nNext > 0) {
        // The elements up to the first nil, as a list is read.
        lua_rawgeti(m_L, nTable, walk.nNext);
        // Advanced before the element is met: Meet may grow m_walks, which leaves this reference
        // dangling.
        walk.nNext = lua_isnil(m_L, -1) ? 0 : walk.nNext + 1;
        MeetElement(walk.pKind);
        return;
    }
    lua_rawgeti(m_L, m_nWalk, 2 * nDepth);
    if (!lua_next(m_L, nTable)) {
        Finish();
        return;
    }
    lua_pushvalue(m_L, -2);
    lua_rawseti(m_L, m_nWalk, 2 * nDepth);
    // The values of names; a number key is an element, or no key the
    // reading reads.
    std::string_view name;
    if (!TextAt(m_L, -2, name) || (walk.pTypeName && name == *walk.pTypeName))
        return;
    const Kind* pKind = nullptr;
    if (walk.pKind) {
        const auto named = walk.pKind->names.find(name);
        pKind = named == walk.pKind->names.end() ? nullptr : named->second;
    }
    Meet(pKind, false);
}

void CTableExtent::Finish()
{
    const Walk walk = m_walks.back();
    m_walks.pop_back();
    Known& known = m_known[Place(walk.pTable, walk.pKind)];
    known.nBytes = walk.nBytes;
    known.bWalked = true;
    uint64_t& nBytes = m_walks.back().nBytes;
    // The record is kept out of known.nBytes: texts of 10 bytes and a least record of 24, listed
    // twice, give 34 here and 34 again in Meet.
    nBytes = Sum(nBytes, Sum(walk.nBytes, Record(walk.pKind, walk.bElement)));
}
