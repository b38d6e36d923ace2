/*
 * Carries a node's fields between the object and two outside forms, an archive record read by
 * position and a Lua table read by key name. PushTable and ReadTable share their key names, so a
 * table handed to a script can be read back. A field whose key is missing or has an unaccepted
 * type keeps its value, so a partial table changes part of a node. The item handle m_hItem takes
 * part in neither form.
 */
#include "ui/tree/CQVSTreeData.h"

#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstring>

namespace {
// A script number as an int: truncated, clamped, NaN as 0.
int NumberToInt(double value)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The limits come before the cast because an out-of-range double has no defined int value: 3e9
    // gives INT_MAX, while -2.7 is cast to -2.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

CString ValueText(lua_State* L, int nPosition)
{
    size_t nLength = 0;
    // A number is turned into a string in its own stack slot; in ReadTable that slot is the copy
    // lua_next pushed, so the script's table keeps its number.
    const char* pszText = lua_tolstring(L, nPosition, &nLength);
    return CString(pszText, static_cast<int>(nLength > INT_MAX ? INT_MAX : nLength));
}

bool IsText(lua_State* L, int nPosition)
{
    const int nType = lua_type(L, nPosition);
    return nType == LUA_TSTRING || nType == LUA_TNUMBER;
}

void SetField(lua_State* L, const char* pszKey, const CString& strValue)
{
    lua_pushlstring(L, strValue.GetString(), static_cast<size_t>(strValue.GetLength()));
    lua_setfield(L, -2, pszKey);
}
}  // namespace

void CQVSTreeData::Serialize(CArchive& ar)
{
    int nVersion = 1;
    CString strIndex = m_index.GetText();
    if (ar.IsStoring()) {
        // The record holds no field names, so this order and the loading order below must change
        // together.
        ar << nVersion << m_strText << m_strData << m_bSelected << m_bExpanded << strIndex << m_nImage
           << m_nSelectedImage << m_bChecked;
        return;
    }
    ar >> nVersion >> m_strText >> m_strData >> m_bSelected >> m_bExpanded >> strIndex >> m_nImage >>
        m_nSelectedImage >> m_bChecked;
    m_index.SetText(strIndex);
}

int CQVSTreeData::PushTable(lua_State* L) const
{
    lua_createtable(L, 0, 8);
    SetField(L, "Text", m_strText);
    SetField(L, "Data", m_strData);
    lua_pushboolean(L, m_bSelected != 0);
    lua_setfield(L, -2, "Selected");
    lua_pushboolean(L, m_bExpanded != 0);
    lua_setfield(L, -2, "Expanded");
    SetField(L, "NodeIndex", m_index.GetText());
    lua_pushnumber(L, m_nImage);
    lua_setfield(L, -2, "ImageIndex");
    lua_pushnumber(L, m_nSelectedImage);
    lua_setfield(L, -2, "SelectedImageIndex");
    lua_pushboolean(L, m_bChecked != 0);
    lua_setfield(L, -2, "Checked");
    return 1;
}

void CQVSTreeData::ReadTable(lua_State* L, int nPosition, BOOL bCheckBoxes)
{
    // Made absolute because the pushes below move the top: -1 with five values on the stack
    // becomes 5.
    const int nTable = nPosition < 0 ? lua_gettop(L) + nPosition + 1 : nPosition;
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        // Only string keys are compared; lua_tostring on a number key would
        // change the key under lua_next.
        if (lua_type(L, -2) == LUA_TSTRING) {
            const char* pszKey = lua_tostring(L, -2);
            const int nType = lua_type(L, -1);
            // NodeIndex must be a real string, since the numbers 1.10 and 1.1 are equal but name
            // different nodes as indices. The Checked test without check boxes must stay ahead of
            // the boolean one, or true would set the flag.
            if (std::strcmp(pszKey, "Text") == 0 && IsText(L, -1))
                m_strText = ValueText(L, -1);
            else if (std::strcmp(pszKey, "Data") == 0 && IsText(L, -1))
                m_strData = ValueText(L, -1);
            else if (std::strcmp(pszKey, "Selected") == 0 && nType == LUA_TBOOLEAN)
                m_bSelected = lua_toboolean(L, -1);
            else if (std::strcmp(pszKey, "Expanded") == 0 && nType == LUA_TBOOLEAN)
                m_bExpanded = lua_toboolean(L, -1);
            else if (std::strcmp(pszKey, "NodeIndex") == 0 && nType == LUA_TSTRING && lua_objlen(L, -1) > 0)
                m_index.SetText(ValueText(L, -1));
            else if (std::strcmp(pszKey, "ImageIndex") == 0 && nType == LUA_TNUMBER)
                m_nImage = NumberToInt(lua_tonumber(L, -1));
            else if (std::strcmp(pszKey, "SelectedImageIndex") == 0 && nType == LUA_TNUMBER)
                m_nSelectedImage = NumberToInt(lua_tonumber(L, -1));
            else if (std::strcmp(pszKey, "Checked") == 0 && !bCheckBoxes)
                m_bChecked = 0;
            else if (std::strcmp(pszKey, "Checked") == 0 && nType == LUA_TBOOLEAN)
                m_bChecked = lua_toboolean(L, -1);
        }
        // Pops the value but leaves the key, which lua_next needs to find the next pair.
        lua_pop(L, 1);
    }
}
