// The locals an event script finds ready: Lua source built piece by piece,
// each piece `local <name>=<value>;`, put before the script's own text. Names
// are the engine's own (this, e_Key ...); numbers are written as integers,
// flags as true or false, and texts as string literals that read back as
// the very bytes given, so no value can end its piece or the line.
#pragma once

#include "platform/afx/Afx.h"

class CQZLuaLocals
{
public:
    CQZLuaLocals& AddNumber(LPCTSTR pszName, long long nValue);
    // A number with its fraction, as exactly as a double keeps it; one
    // that is not finite reads as 0.
    CQZLuaLocals& AddReal(LPCTSTR pszName, double value);
    CQZLuaLocals& AddBoolean(LPCTSTR pszName, BOOL bValue);
    CQZLuaLocals& AddText(LPCTSTR pszName, const CString& strValue);
    // `this`: the name of the object, page or dialog whose event runs.
    CQZLuaLocals& AddThis(const CString& strName) { return AddText("this", strName); }
    // A key event's e_Key and the table e_Modifiers with the flags ctrl,
    // alt and shift.
    CQZLuaLocals& AddKey(long long nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift);
    // The table e_Modifiers alone, as mouse events of controls give it.
    CQZLuaLocals& AddModifiers(BOOL bCtrl, BOOL bAlt, BOOL bShift);
    // A menu event's e_ID and the table e_ItemInfo of the chosen entry,
    // {Text, ID, Checked, Enabled, IconID}.
    CQZLuaLocals& AddMenuChoice(long long nID, const CString& strText, BOOL bChecked, BOOL bEnabled, long long nIconID);
    // A mouse event's e_X and e_Y.
    CQZLuaLocals& AddPoint(long long nX, long long nY);

    const CString& GetText() const { return m_strText; }

private:
    CQZLuaLocals& AddPiece(LPCTSTR pszName, const CString& strValue);

    CString m_strText;
};
