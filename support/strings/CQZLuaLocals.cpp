/*
 * Builds the text of Lua local declarations by appending to one string. The typed methods turn a
 * value into Lua source and hand it to AddPiece, the one place that writes to the string, and each
 * returns the object so that calls can be chained. Pieces stand in the order of the calls, and
 * nothing here clears them.
 */
#include "support/strings/CQZLuaLocals.h"

#include "support/strings/LuaStringLiteral.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {
LPCTSTR Word(BOOL bValue)
{
    return bValue ? "true" : "false";
}
}  // namespace

CQZLuaLocals& CQZLuaLocals::AddPiece(LPCTSTR pszName, const CString& strValue)
{
    // Name and value go in unchanged: the name must be a valid Lua identifier and the value
    // finished Lua source, already escaped where it holds text.
    m_strText += "local ";
    m_strText += pszName;
    m_strText += "=";
    m_strText += strValue;
    m_strText += ";";
    return *this;
}

CQZLuaLocals& CQZLuaLocals::AddNumber(LPCTSTR pszName, long long nValue)
{
    return AddPiece(pszName, CString(std::to_string(nValue)));
}

CQZLuaLocals& CQZLuaLocals::AddBoolean(LPCTSTR pszName, BOOL bValue)
{
    return AddPiece(pszName, Word(bValue));
}

CQZLuaLocals& CQZLuaLocals::AddText(LPCTSTR pszName, const CString& strValue)
{
    return AddPiece(pszName, "\"" + EscapeLuaString(strValue) + "\"");
}

CQZLuaLocals& CQZLuaLocals::AddReal(LPCTSTR pszName, double value)
{
    char szNumber[32];
    // Infinity and NaN would print as words that Lua reads as variable names, hence the 0.
    // Seventeen digits bring back the same double, and the longest result, 24 characters, fits the
    // buffer.
    std::snprintf(szNumber, sizeof(szNumber), "%.17g", std::isfinite(value) ? value : 0.0);
    return AddPiece(pszName, szNumber);
}

CQZLuaLocals& CQZLuaLocals::AddKey(long long nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift)
{
    AddNumber("e_Key", nKey);
    return AddModifiers(bCtrl, bAlt, bShift);
}

CQZLuaLocals& CQZLuaLocals::AddModifiers(BOOL bCtrl, BOOL bAlt, BOOL bShift)
{
    return AddPiece("e_Modifiers",
                    CString("{ctrl=") + Word(bCtrl) + ",alt=" + Word(bAlt) + ",shift=" + Word(bShift) + "}");
}

CQZLuaLocals& CQZLuaLocals::AddPoint(long long nX, long long nY)
{
    return AddNumber("e_X", nX).AddNumber("e_Y", nY);
}

CQZLuaLocals& CQZLuaLocals::AddMenuChoice(long long nID, const CString& strText, BOOL bChecked, BOOL bEnabled,
                                          long long nIconID)
{
    AddNumber("e_ID", nID);
    const CString strID(std::to_string(nID).c_str());
    const CString strIconID(std::to_string(nIconID).c_str());
    return AddPiece("e_ItemInfo", "{Text=\"" + EscapeLuaString(strText) + "\",ID=" + strID + ",Checked=" +
                                      Word(bChecked) + ",Enabled=" + Word(bEnabled) + ",IconID=" + strIconID + "}");
}
