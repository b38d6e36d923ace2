#include "tools/projwriter/CDescriptionTable.h"

#include "tools/projwriter/NearestName.h"

#include <climits>
#include <cmath>
#include <map>

CDescriptionTable::CDescriptionTable(lua_State* L, int nIndex, const CString& strFile, const CString& strPath,
                                     CDescriptionNotes* pNotes)
    : m_L(L), m_nIndex(lua_gettop(L) + 1 + nIndex), m_strFile(strFile), m_strPath(strPath), m_pNotes(pNotes)
{
    if (nIndex > 0)
        m_nIndex = nIndex;
}

CString CDescriptionTable::KeyPath(LPCSTR pszKey) const
{
    return m_strPath.IsEmpty() ? CString(pszKey) : m_strPath + "." + pszKey;
}

CString CDescriptionTable::ElementPath(LPCSTR pszKey, int nElement) const
{
    CString strPath;
    strPath.Format("%s[%d]", static_cast<LPCSTR>(KeyPath(pszKey)), nElement);
    return strPath;
}

void CDescriptionTable::Refuse(LPCSTR pszKey, const std::string& why) const
{
    Fail(pszKey ? KeyPath(pszKey) : m_strPath, why);
}

void CDescriptionTable::Fail(const CString& strPath, const std::string& why) const
{
    throw CDescriptionError(std::string(m_strFile) + ": " + (strPath.IsEmpty() ? "" : std::string(strPath) + ": ") +
                            why);
}

bool CDescriptionTable::Push(LPCSTR pszKey)
{
    m_used.insert(pszKey);
    lua_pushstring(m_L, pszKey);
    lua_rawget(m_L, m_nIndex);
    if (!lua_isnil(m_L, -1))
        return true;
    lua_pop(m_L, 1);
    return false;
}

void CDescriptionTable::Expect(LPCSTR pszKey, int nType, const char* pszWhat)
{
    if (lua_type(m_L, -1) == nType)
        return;
    std::string got = lua_typename(m_L, lua_type(m_L, -1));
    lua_pop(m_L, 1);
    Refuse(pszKey, std::string("expected ") + pszWhat + ", got a " + got);
}

void CDescriptionTable::GetText(LPCSTR pszKey, CString& value)
{
    if (!Push(pszKey))
        return;
    Expect(pszKey, LUA_TSTRING, "a string");
    size_t nLength = 0;
    const char* pszText = lua_tolstring(m_L, -1, &nLength);
    value = CString(pszText, static_cast<int>(nLength));
    lua_pop(m_L, 1);
}

void CDescriptionTable::GetScript(LPCSTR pszKey, CString& value)
{
    GetText(pszKey, value);
    if (m_pNotes && !value.IsEmpty())
        m_pNotes->scripts.emplace_back(KeyPath(pszKey), value);
}

void CDescriptionTable::GetFile(LPCSTR pszKey, CString& value)
{
    GetText(pszKey, value);
    if (m_pNotes && !value.IsEmpty())
        m_pNotes->files.emplace_back(KeyPath(pszKey), value);
}

double CDescriptionTable::GetNumber(LPCSTR pszKey, double dMin, double dMax)
{
    Expect(pszKey, LUA_TNUMBER, "a number");
    double d = lua_tonumber(m_L, -1);
    lua_pop(m_L, 1);
    if (d != std::floor(d) || d < dMin || d > dMax) {
        CString strRange;
        strRange.Format("expected a whole number from %.0f to %.0f, got %g", dMin, dMax, d);
        Refuse(pszKey, std::string(strRange));
    }
    return d;
}

void CDescriptionTable::GetInt(LPCSTR pszKey, int& value)
{
    if (Push(pszKey))
        value = static_cast<int>(GetNumber(pszKey, INT_MIN, INT_MAX));
}

void CDescriptionTable::GetColour(LPCSTR pszKey, COLORREF& value)
{
    if (Push(pszKey))
        value = static_cast<COLORREF>(GetNumber(pszKey, 0, 4294967295.0));
}

void CDescriptionTable::GetFlag(LPCSTR pszKey, BOOL& value)
{
    if (!Push(pszKey))
        return;
    Expect(pszKey, LUA_TBOOLEAN, "a boolean");
    value = lua_toboolean(m_L, -1) ? TRUE : FALSE;
    lua_pop(m_L, 1);
}

void CDescriptionTable::GetFlag(LPCSTR pszKey, BYTE& value)
{
    BOOL bFlag = value ? TRUE : FALSE;
    GetFlag(pszKey, bFlag);
    value = bFlag ? 1 : 0;
}

void CDescriptionTable::GetTextList(LPCSTR pszKey, CStringList& list)
{
    if (!Push(pszKey))
        return;
    Expect(pszKey, LUA_TTABLE, "an array of strings");
    CDescriptionTable array(m_L, -1, m_strFile, KeyPath(pszKey), m_pNotes);
    list.RemoveAll();
    for (int i = 1;; ++i) {
        lua_rawgeti(m_L, array.m_nIndex, i);
        if (lua_isnil(m_L, -1)) {
            lua_pop(m_L, 1);
            break;
        }
        if (lua_type(m_L, -1) != LUA_TSTRING)
            Fail(ElementPath(pszKey, i), "expected a string");
        list.AddTail(lua_tostring(m_L, -1));
        lua_pop(m_L, 1);
    }
    lua_pop(m_L, 1);
}

void CDescriptionTable::GetFileList(LPCSTR pszKey, CStringList& list)
{
    GetTextList(pszKey, list);
    if (!m_pNotes)
        return;
    int nElement = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        m_pNotes->files.emplace_back(ElementPath(pszKey, ++nElement), list.GetNext(pos));
}

void CDescriptionTable::ForEachTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit)
{
    if (!Push(pszKey))
        return;
    Expect(pszKey, LUA_TTABLE, "an array of tables");
    const int nArray = lua_gettop(m_L);
    for (int i = 1;; ++i) {
        lua_rawgeti(m_L, nArray, i);
        if (lua_isnil(m_L, -1)) {
            lua_pop(m_L, 1);
            break;
        }
        CDescriptionTable element(m_L, -1, m_strFile, ElementPath(pszKey, i), m_pNotes);
        if (lua_type(m_L, -1) != LUA_TTABLE)
            element.Refuse(nullptr, "expected a table");
        visit(element);
        element.CheckAllKeysUsed();
        lua_pop(m_L, 1);
    }
    lua_pop(m_L, 1);
}

void CDescriptionTable::WithTable(LPCSTR pszKey, const std::function<void(CDescriptionTable&)>& visit)
{
    if (!Push(pszKey))
        return;
    Expect(pszKey, LUA_TTABLE, "a table");
    CDescriptionTable table(m_L, -1, m_strFile, KeyPath(pszKey), m_pNotes);
    visit(table);
    table.CheckAllKeysUsed();
    lua_pop(m_L, 1);
}

void CDescriptionTable::ForEachTextPair(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit)
{
    if (!Push(pszKey))
        return;
    Expect(pszKey, LUA_TTABLE, "a table of strings keyed by name");
    const int nTable = lua_gettop(m_L);
    std::map<std::string, std::string> pairs;
    for (lua_pushnil(m_L); lua_next(m_L, nTable); lua_pop(m_L, 1)) {
        if (lua_type(m_L, -2) != LUA_TSTRING || lua_type(m_L, -1) != LUA_TSTRING)
            Refuse(pszKey, "expected a table of strings keyed by name");
        size_t nKey = 0, nValue = 0;
        const char* pszName = lua_tolstring(m_L, -2, &nKey);
        const char* pszValue = lua_tolstring(m_L, -1, &nValue);
        pairs[std::string(pszName, nKey)] = std::string(pszValue, nValue);
    }
    lua_pop(m_L, 1);
    for (const auto& pair : pairs)
        visit(CString(pair.first), CString(pair.second));
}

void CDescriptionTable::ForEachScript(LPCSTR pszKey, const std::function<void(const CString&, const CString&)>& visit)
{
    ForEachTextPair(pszKey, [&](const CString& strName, const CString& strScript) {
        if (m_pNotes)
            m_pNotes->scripts.emplace_back(KeyPath(pszKey) + "[\"" + strName + "\"]", strScript);
        visit(strName, strScript);
    });
}

void CDescriptionTable::CheckAllKeysUsed()
{
    for (lua_pushnil(m_L); lua_next(m_L, m_nIndex); lua_pop(m_L, 1)) {
        if (lua_type(m_L, -2) != LUA_TSTRING) {
            lua_pop(m_L, 2);
            Refuse(nullptr, "unexpected array element or key that is not a name");
        }
        std::string key = lua_tostring(m_L, -2);
        if (!m_used.count(key)) {
            lua_pop(m_L, 2);
            const std::string nearest = NearestName(key, m_used);
            Refuse(key.c_str(), nearest.empty() ? "unknown key" : "unknown key; the nearest known one is " + nearest);
        }
    }
}
