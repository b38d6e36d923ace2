/*
 * Reads Lua tables into record fields through the Lua stack. A getter pushes the key's value,
 * checks its type, converts it and leaves the stack as it found it; an absent or refused key
 * leaves the field alone. Push remembers the names asked for, which lets Visit refuse the leftover
 * keys once its callback has run. A nested reader points at its parent and its stack slot, so it
 * must not outlive either. All readers of one description share the notes: findings, scripts,
 * files, byte and path totals, and the stopped flag that ends the walks early.
 */
#include "tools/projwriter/CDescriptionTable.h"

#include "tools/projwriter/ScriptText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The stack slots a table's reading takes above its own while no table
// under it is read (a key and a value under lua_next, or a table of
// pairs with its key and value); each table read under it takes its own.
// Lua promises a C caller only 20 free slots: a tree nested a few levels
// deep wrote past the end of the stack.
const int kStackSlots = 3;

// NaN fails here, as it equals nothing, but an infinity passes, being its own floor. GetNumber
// therefore needs its bounds as well as this test.
bool IsWhole(double d)
{
    return d == std::floor(d);
}

// Why a key is refused as unknown: with the nearest known key of its table,
// and the other tables, by their key paths, that it is a key of.
std::string UnknownKey(const std::string& nearest, const std::vector<std::string>& tables)
{
    std::string why = tables.empty() ? "unknown key" : "unknown key here";
    if (!nearest.empty())
        why += "; the nearest known one is " + nearest;
    // Three tables A, B and C give "; it is a key of A, B and C": the last is joined by "and",
    // those between by commas. An empty path stands for the top table.
    for (size_t n = 0; n < tables.size(); ++n) {
        why += n == 0 ? "; it is a key of " : n + 1 == tables.size() ? " and " : ", ";
        why += tables[n].empty() ? "the description's top table" : tables[n];
    }
    return why;
}

}  // namespace

CDescriptionTable::CDescriptionTable(lua_State* L, int nIndex, const CString& strFile, const CString& strPath,
                                     CDescriptionNotes& notes)
    : m_L(L), m_nIndex(lua_gettop(L) + 1 + nIndex), m_strFile(strFile), m_strPath(strPath), m_notes(notes)
{
    // A negative index is made absolute, since what the getters push would shift it: with 5 slots
    // in use, -1 becomes 5 + 1 - 1 = 5. A positive one is already absolute and replaces that sum.
    if (nIndex > 0)
        m_nIndex = nIndex;
    // The readers of nested records stop at the depth their records hold,
    // far below the thousands of slots Lua allows.
    luaL_checkstack(L, kStackSlots, "the description nests too deep");
}

// The table must be on the top of the stack at this moment, as its slot is taken from there.
// m_strPath stays empty: GetPath goes through the parent instead. The key is kept as a pointer, so
// its text must last as long as the reader.
CDescriptionTable::CDescriptionTable(const CDescriptionTable& parent, LPCSTR pszKey, int nElement)
    : m_L(parent.m_L), m_nIndex(lua_gettop(parent.m_L)), m_strFile(parent.m_strFile), m_notes(parent.m_notes),
      m_pParent(&parent), m_pszKey(pszKey), m_nElement(nElement)
{
    luaL_checkstack(m_L, kStackSlots, "the description nests too deep");
}

CString CDescriptionTable::GetPath() const
{
    if (!m_pParent)
        return m_strPath;
    // Climbs to the root by way of the parent's paths. Element 2 of Pages in a root with an empty
    // path gives "Pages[2]", and its key Title then gives "Pages[2].Title". Lua lists start at 1,
    // which leaves 0 free to mean the key's own table.
    return m_nElement ? m_pParent->ElementPath(m_pszKey, m_nElement) : m_pParent->KeyPath(m_pszKey);
}

CString CDescriptionTable::KeyPath(LPCSTR pszKey) const
{
    const CString strPath = GetPath();
    return strPath.IsEmpty() ? CString(pszKey) : strPath + "." + pszKey;
}

// Built without Format: a finding's path may be hundreds of levels deep,
// and a formatted copy costs many times a plain one.
CString CDescriptionTable::ElementPath(LPCSTR pszKey, int nElement) const
{
    return KeyPath(pszKey) + CString("[" + std::to_string(nElement) + "]");
}

void CDescriptionTable::Refuse(LPCSTR pszKey, const std::string& why) const
{
    Fail(pszKey ? KeyPath(pszKey) : GetPath(), why);
}

void CDescriptionTable::Warn(LPCSTR pszKey, const std::string& why) const
{
    const CString strPath = pszKey ? KeyPath(pszKey) : GetPath();
    // A warning that Take turns down does not reach Note, so its path adds nothing to the count of
    // path characters.
    if (m_notes.alikeWarnings.Take(m_notes.lines.Finding(m_strFile, strPath, why.c_str()), why))
        Note(m_notes.warnings, strPath, why);
}

void CDescriptionTable::StopAt(LPCSTR pszKey, const std::string& why) const
{
    Stop(pszKey ? KeyPath(pszKey) : GetPath(), why);
}

void CDescriptionTable::Fail(const CString& strPath, const std::string& why) const
{
    Note(m_notes.errors, strPath, why);
}

void CDescriptionTable::Note(std::vector<DescriptionFinding>& findings, const CString& strPath,
                             const std::string& why) const
{
    // After a stop, errors must go on holding the one finding that caused it, so later ones are
    // dropped here while the callers unwind.
    if (m_notes.stopped)
        return;
    // Errors and warnings share this total. At 999,990 characters a path of 20 makes 1,000,010 and
    // stops the reading; a total of exactly 1,000,000 still passes.
    m_notes.nPathChars += static_cast<size_t>(strPath.GetLength());
    if (m_notes.nPathChars <= kMaxPathChars) {
        findings.push_back(m_notes.lines.Finding(m_strFile, strPath, why.c_str()));
        return;
    }
    Stop(strPath, why + "; the reading stops here, as the key paths of its findings pass " +
                      std::to_string(kMaxPathChars) + " characters in all");
}

void CDescriptionTable::Stop(const CString& strPath, const std::string& why) const
{
    // Replaces all findings so far by this one. Nothing is thrown: the flag is set and the callers
    // return normally, popping what they pushed.
    m_notes.errors.assign(1, m_notes.lines.Finding(m_strFile, strPath, why.c_str()));
    m_notes.warnings.clear();
    m_notes.stopped = true;
}

// To be asked before a text is converted or stored, so that one past the bound costs no copy. The
// path comes as a callable because it is needed only when the bound is passed; building it for
// each text would climb the parents for nothing.
template <class Path>
bool CDescriptionTable::Hold(size_t nBytes, const Path& path) const
{
    if (m_notes.stopped)
        return false;
    m_notes.nTextBytes += nBytes;
    if (m_notes.nTextBytes <= kMaxTextBytes)
        return true;
    Stop(path(), "the texts of a description hold at most " + std::to_string(kMaxTextBytes) +
                     " bytes in all, as the engine reads no larger project, one that stands in several places "
                     "counted in each; the reading stops here");
    return false;
}

// With {a, b, nil, d} and keys 0 and x, nFirstNil is 3: key 4 lies past it and gives the warning,
// 0 and x are refused, and 1 and 2 pass. The index must be absolute, as the walk pushes a key and
// a value above the list.
void CDescriptionTable::CheckListKeys(LPCSTR pszKey, int nArray, int nFirstNil)
{
    bool bAfterNil = false;
    bool bOtherKind = false;
    std::vector<double> numbers;
    std::vector<std::string> names;
    // Pops the value alone: lua_next needs the key left on the stack to find the one after it.
    for (lua_pushnil(m_L); lua_next(m_L, nArray); lua_pop(m_L, 1)) {
        const int nType = lua_type(m_L, -2);
        const double dKey = nType == LUA_TNUMBER ? lua_tonumber(m_L, -2) : 0;
        size_t nName = 0;
        // lua_tolstring would turn a number key into a string under lua_next.
        const char* pszName = nType == LUA_TSTRING ? lua_tolstring(m_L, -2, &nName) : nullptr;
        if (pszName)
            names.emplace_back(pszName, nName);
        else if (nType != LUA_TNUMBER)
            bOtherKind = true;
        else if (IsWhole(dKey) && dKey >= 1)
            bAfterNil = bAfterNil || dKey > nFirstNil;
        else
            numbers.push_back(dKey);
    }
    if (bAfterNil) {
        CString strWhat;
        strWhat.Format("the list ends at its first nil, [%d]; the elements after it are not read", nFirstNil);
        Warn(pszKey, std::string(strWhat));
    }
    // Lua walks a table in no order of its own: the keys are told of in
    // order, the same from run to run.
    static const std::string kNoElement = "no element of the list, whose elements are at 1, 2, 3 ... alone";
    // Lua allows no NaN as a key, so these numbers have a proper order to sort by.
    std::sort(numbers.begin(), numbers.end());
    for (double dKey : numbers)
        Fail(KeyPath(pszKey) + CString("[" + NumberText(dKey) + "]"), kNoElement);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        Fail(CDescriptionLines::KeyPath(KeyPath(pszKey), name), kNoElement);
    if (bOtherKind)
        Refuse(pszKey, "a key that is neither a number nor a text is " + kNoElement);
}

// The callback must leave the stack as it found it, since the pops here count on the element being
// on top. True means that a table was there, even an empty one or one whose walk was cut short by
// a stop.
bool CDescriptionTable::ForEachElement(LPCSTR pszKey, const char* pszWhat, const std::function<void(int)>& visit)
{
    if (!Push(pszKey) || !Expect(pszKey, LUA_TTABLE, pszWhat))
        return false;
    const int nArray = lua_gettop(m_L);
    // A stop during the callback ends the walk before the next element, and the check of the
    // list's keys is then left out.
    for (int i = 1; !m_notes.stopped; ++i) {
        lua_rawgeti(m_L, nArray, i);
        const bool bEnd = lua_isnil(m_L, -1);
        if (!bEnd)
            visit(i);
        lua_pop(m_L, 1);
        // The nil is already popped here, so the key walk has the list on top and stays within the
        // three slots reserved.
        if (bEnd) {
            CheckListKeys(pszKey, nArray, i);
            break;
        }
    }
    lua_pop(m_L, 1);
    return true;
}

bool CDescriptionTable::Push(LPCSTR pszKey)
{
    // Noted before the lookup, so an absent optional key still counts as a known name for hints.
    // The pointer is kept, not the text: it must stay valid until the table's keys are checked.
    m_used.push_back(pszKey);
    lua_pushstring(m_L, pszKey);
    // A raw read, which runs no metamethod of the table.
    lua_rawget(m_L, m_nIndex);
    if (!lua_isnil(m_L, -1))
        return true;
    lua_pop(m_L, 1);
    return false;
}

bool CDescriptionTable::Expect(LPCSTR pszKey, int nType, const char* pszWhat)
{
    // Compares the Lua type itself, so the text "5" is no number and the number 5 no string,
    // though Lua's own conversions would accept both.
    if (lua_type(m_L, -1) == nType)
        return true;
    // The type's name is taken while the value is still on the stack.
    std::string got = lua_typename(m_L, lua_type(m_L, -1));
    lua_pop(m_L, 1);
    Refuse(pszKey, std::string("expected ") + pszWhat + ", got a " + got);
    return false;
}

template <class Path>
CString CDescriptionTable::EnginesText(const char* pszText, size_t nLength, const Path& path) const
{
    std::string bytes;
    std::string why;
    // A failed conversion is noted and the reading goes on, with whatever Convert left in bytes as
    // the text.
    if (!m_notes.encoding.Convert(pszText, nLength, bytes, why))
        Fail(path(), why);
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

void CDescriptionTable::GetText(LPCSTR pszKey, CString& value)
{
    if (!Push(pszKey) || !Expect(pszKey, LUA_TSTRING, "a string"))
        return;
    size_t nLength = 0;
    const char* pszText = lua_tolstring(m_L, -1, &nLength);
    const auto path = [&] { return KeyPath(pszKey); };
    // Past the bound the field keeps its default; the pop below is still reached.
    if (Hold(nLength, path))
        value = EnginesText(pszText, nLength, path);
    lua_pop(m_L, 1);
}

void CDescriptionTable::GetScript(LPCSTR pszKey, CString& value)
{
    if (!Push(pszKey) || !Expect(pszKey, LUA_TSTRING, "a string"))
        return;
    size_t nLength = 0;
    // The table under the key keeps the text where Lua holds it.
    const char* pszText = lua_tolstring(m_L, -1, &nLength);
    lua_pop(m_L, 1);
    if (!Hold(nLength, [&] { return KeyPath(pszKey); }))
        return;
    // The reference stays good after later scripts are added, because a std::map does not move its
    // entries. The notes rely on this when they keep its address.
    const CString& strScript = StoredScript(pszText, nLength, KeyPath(pszKey));
    value = strScript;
    // An empty script is not noted, so no pointer to one is kept from here.
    if (!value.IsEmpty())
        m_notes.scripts.emplace_back(KeyPath(pszKey), &strScript);
}

const CString& CDescriptionTable::StoredScript(const char* pszText, size_t nLength, const CString& strPath) const
{
    // Looks up by address, not by content: equal texts that Lua holds at two addresses are stored
    // twice. This needs Lua to keep the strings alive during the reading, or an address could come
    // back with another text. A text found here is not converted again, so a failed conversion is
    // told of at its first place alone.
    auto stored = m_notes.storedScripts.find(pszText);
    if (stored != m_notes.storedScripts.end())
        return stored->second;
    const CString strText = EnginesText(pszText, nLength, [&] { return strPath; });
    const std::string text = WithCrLfLineEnds(strText.Bytes());
    return m_notes.storedScripts.emplace(pszText, CString(text.data(), static_cast<int>(text.size()))).first->second;
}

void CDescriptionTable::GetFile(LPCSTR pszKey, CString& value)
{
    GetText(pszKey, value);
    if (!value.IsEmpty())
        m_notes.files.emplace_back(KeyPath(pszKey), value);
}

// Writes d even when the number is refused, so callers pass a local and copy it to the record on
// success.
bool CDescriptionTable::GetNumber(LPCSTR pszKey, double dMin, double dMax, double& d)
{
    if (!Expect(pszKey, LUA_TNUMBER, "a number"))
        return false;
    d = lua_tonumber(m_L, -1);
    lua_pop(m_L, 1);
    // 2.5 fails as not whole, and 3000000000 fails an int's upper bound, which keeps the caller's
    // cast within its type. NaN and the infinities are refused here too.
    if (IsWhole(d) && d >= dMin && d <= dMax)
        return true;
    Refuse(pszKey,
           "expected a whole number from " + NumberText(dMin) + " to " + NumberText(dMax) + ", got " + NumberText(d));
    return false;
}

void CDescriptionTable::GetInt(LPCSTR pszKey, int& value, int nMin, int nMax)
{
    double d = 0;
    if (Push(pszKey) && GetNumber(pszKey, nMin, nMax, d))
        value = static_cast<int>(d);
}

void CDescriptionTable::GetColour(LPCSTR pszKey, COLORREF& value)
{
    double d = 0;
    // The bound is the largest 32-bit unsigned value, given as a double, which holds it exactly.
    if (Push(pszKey) && GetNumber(pszKey, 0, 4294967295.0, d))
        value = static_cast<COLORREF>(d);
}

void CDescriptionTable::GetFlag(LPCSTR pszKey, BOOL& value)
{
    // Numbers are refused as flags: in Lua 0 counts as true, so a 0 meant as "off" would be read
    // as on.
    if (!Push(pszKey) || !Expect(pszKey, LUA_TBOOLEAN, "a boolean"))
        return;
    value = lua_toboolean(m_L, -1) ? TRUE : FALSE;
    lua_pop(m_L, 1);
}

void CDescriptionTable::GetFlag(LPCSTR pszKey, BYTE& value)
{
    // Starts from the present value, so an absent or refused key keeps its meaning, though any
    // nonzero byte comes out as 1.
    BOOL bFlag = value ? TRUE : FALSE;
    GetFlag(pszKey, bFlag);
    value = bFlag ? 1 : 0;
}

void CDescriptionTable::GetTextList(LPCSTR pszKey, CStringList& list)
{
    // Collected apart so that the defaults go only when the key holds a table. An empty array
    // clears the list; a refused element is left out and the others are kept.
    CStringList texts;
    const bool bGiven = ForEachElement(pszKey, "an array of strings", [&](int i) {
        const auto path = [&] { return ElementPath(pszKey, i); };
        if (lua_type(m_L, -1) != LUA_TSTRING) {
            Fail(path(), "expected a string");
            return;
        }
        // Read up to its first NUL, and counted so.
        const char* pszText = lua_tostring(m_L, -1);
        const size_t nLength = std::strlen(pszText);
        if (Hold(nLength, path))
            texts.AddTail(EnginesText(pszText, nLength, path));
    });
    if (!bGiven)
        return;
    list.RemoveAll();
    list.AddTail(&texts);
}

void CDescriptionTable::GetFileList(LPCSTR pszKey, CStringList& list)
{
    GetTextList(pszKey, list);
    int nElement = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        m_notes.files.emplace_back(ElementPath(pszKey, ++nElement), list.GetNext(pos));
}

void CDescriptionTable::ForEachTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit)
{
    ForEachElement(pszKey, "an array of tables", [&](int i) {
        // Built before the type is checked, so that a refusal can name the element, as in
        // "Pages[2]".
        CDescriptionTable element(*this, pszKey, i);
        if (lua_type(m_L, -1) == LUA_TTABLE)
            element.Visit(visit);
        else
            element.Refuse(nullptr, "expected a table");
    });
}

void CDescriptionTable::ForEachNestedTable(LPCSTR pszKey, int nDepth, int nMaxDepth, const std::string& strLimit,
                                           const std::function<void(CDescriptionTable&)>& visit)
{
    // With nMaxDepth 3, a list at level 3 is read and one at level 4 is refused.
    if (nDepth <= nMaxDepth) {
        ForEachTable(pszKey, visit);
        return;
    }
    bool bRefused = false;
    ForEachTable(pszKey, [&](CDescriptionTable& entry) {
        if (!bRefused)
            entry.Refuse(nullptr, strLimit);
        bRefused = true;
        // No getter asks these tables for anything, so without this their keys would all be
        // refused as unknown.
        entry.GiveUp();
    });
}

void CDescriptionTable::WithTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit)
{
    if (!Push(pszKey) || !Expect(pszKey, LUA_TTABLE, "a table"))
        return;
    CDescriptionTable table(*this, pszKey, 0);
    table.Visit(visit);
    lua_pop(m_L, 1);
}

void CDescriptionTable::Visit(const std::function<void(CDescriptionTable&)>& visit)
{
    // Leaves before the insert below: on a cycle the entry in openTables belongs to the outer
    // reading, which must be the one to erase it.
    if (m_notes.stopped || RefersBack())
        return;
    const void* pTable = lua_topointer(m_L, m_nIndex);
    m_notes.openTables.insert(pTable);
    visit(*this);
    // Copied once the callback is done, when the names are complete. A table read in several
    // places keeps the names of its last reading.
    if (m_notes.pNamesAsked)
        (*m_notes.pNamesAsked)[pTable].assign(m_used.begin(), m_used.end());
    // Must follow the callback, or keys not yet asked for would be refused.
    CheckAllKeysUsed();
    // Taken out again so that the same table met later in another place is read there, not
    // mistaken for a cycle.
    m_notes.openTables.erase(pTable);
}

bool CDescriptionTable::RefersBack() const
{
    const void* pTable = lua_topointer(m_L, m_nIndex);
    // The set answers the usual case without climbing the parents; the climb below is made only to
    // name the table referred back to. A top table holding itself is told of as "refers back to
    // the description (a cycle)".
    if (!m_notes.openTables.count(pTable))
        return false;
    for (const CDescriptionTable* pAbove = m_pParent; pAbove; pAbove = pAbove->m_pParent) {
        if (lua_topointer(m_L, pAbove->m_nIndex) != pTable)
            continue;
        const CString strPath = pAbove->GetPath();
        const CString strAbove = strPath.IsEmpty() ? CString("the description") : strPath;
        Refuse(nullptr, "refers back to " + std::string(strAbove) + " (a cycle)");
        break;
    }
    return true;
}

void CDescriptionTable::ForEachScript(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit)
{
    static const char kWhat[] = "a table of strings keyed by name";
    if (!Push(pszKey) || !Expect(pszKey, LUA_TTABLE, kWhat))
        return;
    const int nTable = lua_gettop(m_L);
    // The texts stay where Lua holds them, in the table, which the table
    // read keeps: a long one is not copied for the sorting.
    std::map<std::string, std::pair<const char*, size_t>> pairs;
    bool bRefused = false;
    for (lua_pushnil(m_L); lua_next(m_L, nTable); lua_pop(m_L, 1)) {
        // lua_tolstring would turn a number key into a string under lua_next.
        if (lua_type(m_L, -2) != LUA_TSTRING || lua_type(m_L, -1) != LUA_TSTRING) {
            bRefused = true;
            // The loop's own pop still runs on continue, so the stack stays even.
            continue;
        }
        size_t nKey = 0, nValue = 0;
        const char* pszName = lua_tolstring(m_L, -2, &nKey);
        const char* pszValue = lua_tolstring(m_L, -1, &nValue);
        pairs[std::string(pszName, nKey)] = {pszValue, nValue};
    }
    lua_pop(m_L, 1);
    // One refusal covers all the bad pairs; the good ones are still read below.
    if (bRefused)
        Refuse(pszKey, std::string("expected ") + kWhat);
    for (const auto& pair : pairs) {
        const auto path = [&] { return KeyPath(pszKey) + CString("[" + LuaQuoted(pair.first) + "]"); };
        // Name and script both count: a name of 6 bytes with a script of 100 adds 106. The table
        // is already popped, so returning early leaves nothing on the stack.
        if (!Hold(pair.first.size() + pair.second.second,
                  [&] { return CDescriptionLines::KeyPath(KeyPath(pszKey), pair.first); }))
            return;
        const CString strName = EnginesText(pair.first.data(), pair.first.size(), path);
        const CString& strScript = StoredScript(pair.second.first, pair.second.second, path());
        // Noted even when empty, unlike in GetScript.
        m_notes.scripts.emplace_back(path(), &strScript);
        visit(strName, strScript);
    }
}

bool CDescriptionTable::IsUsed(const char* pszKey, size_t nKey) const
{
    return std::any_of(m_used.begin(), m_used.end(), [&](LPCSTR pszUsed) {
        // The lengths are compared first, as a Lua key may hold NUL characters: "Title" followed
        // by a NUL and more is not "Title". It also keeps memcmp within both texts.
        return std::strlen(pszUsed) == nKey && std::memcmp(pszUsed, pszKey, nKey) == 0;
    });
}

void CDescriptionTable::CheckAllKeysUsed()
{
    if (m_bGivenUp || m_notes.stopped)
        return;
    bool bNoName = false;
    std::vector<std::string> unknown;
    for (lua_pushnil(m_L); lua_next(m_L, m_nIndex); lua_pop(m_L, 1)) {
        size_t nKey = 0;
        const char* pszKey = lua_type(m_L, -2) == LUA_TSTRING ? lua_tolstring(m_L, -2, &nKey) : nullptr;
        // Keys that are not texts are told of once for the whole table, however many there are.
        if (!pszKey)
            bNoName = true;
        else if (!IsUsed(pszKey, nKey))
            unknown.emplace_back(pszKey, nKey);
    }
    if (bNoName)
        Refuse(nullptr, "unexpected array element or key that is not a name");
    // Lua walks a table in no order of its own: the keys are told of in
    // the order of their names, the same from run to run.
    std::sort(unknown.begin(), unknown.end());
    const std::set<std::string> used(m_used.begin(), m_used.end());
    for (const std::string& key : unknown) {
        // The Fail below may itself stop the reading by passing the bound on paths; the remaining
        // hints would then be measured for nothing.
        if (m_notes.stopped)
            return;
        const std::vector<std::string> tables =
            m_notes.pKeyTables ? m_notes.pKeyTables->TablesOf(key, used) : std::vector<std::string>();
        Fail(CDescriptionLines::KeyPath(GetPath(), key), UnknownKey(Nearest(key, used), tables));
    }
}
