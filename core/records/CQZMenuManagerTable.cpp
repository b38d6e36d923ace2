// Menu tables of the scripts: arrays of {Text, ID, Enabled, Checked, IconID,
// SubMenu} read into menu entries.
#include "core/records/CQZMenuManager.h"

#include "support/strings/Rounding.h"

#include <lua.hpp>

namespace {

class MenuTableReader
{
public:
    explicit MenuTableReader(lua_State* L) : m_L(L) {}

    // The table on the top of the stack; the walk stops at the first key
    // 1, 2, ... whose value is not a table.
    void Read(CQZTypedPtrList<CQZMenuItem>& items, int depth)
    {
        if (!lua_istable(m_L, -1) || depth > CQZMenuManager::kMaxTableDepth || !lua_checkstack(m_L, 4))
            return;
        for (int key = 1; m_nRead < CQZMenuManager::kMaxTableItems; ++key) {
            lua_rawgeti(m_L, -1, key);
            const bool isEntry = lua_istable(m_L, -1);
            if (isEntry) {
                // In the list before it is read, so that nothing leaks
                // should the script state run out of memory.
                CQZMenuItem* item = new CQZMenuItem;
                items.AddTail(item);
                ReadEntry(*item, depth);
            }
            lua_pop(m_L, 1);
            if (!isEntry)
                return;
        }
    }

private:
    // The entry table on the top of the stack, read without metamethods.
    void ReadEntry(CQZMenuItem& item, int depth)
    {
        ++m_nRead;
        PushField("Text");
        if (lua_isstring(m_L, -1)) {
            size_t length = 0;
            const char* text = lua_tolstring(m_L, -1, &length);
            item.m_strText = CString(text, static_cast<int>(length));
        }
        lua_pop(m_L, 1);
        ReadNumber("ID", item.m_nID);
        ReadNumber("IconID", item.m_nIconID);
        ReadBoolean("Checked", item.m_bChecked);
        ReadBoolean("Enabled", item.m_bEnabled);
        PushField("SubMenu");
        Read(item.m_subMenu, depth + 1);
        lua_pop(m_L, 1);
    }

    void PushField(const char* key)
    {
        lua_pushstring(m_L, key);
        lua_rawget(m_L, -2);
    }

    void ReadNumber(const char* key, int& value)
    {
        PushField(key);
        if (lua_type(m_L, -1) == LUA_TNUMBER)
            value = TruncateToInt(lua_tonumber(m_L, -1));
        lua_pop(m_L, 1);
    }

    void ReadBoolean(const char* key, BOOL& value)
    {
        PushField(key);
        if (lua_isboolean(m_L, -1))
            value = lua_toboolean(m_L, -1) ? TRUE : FALSE;
        lua_pop(m_L, 1);
    }

    lua_State* m_L;
    int m_nRead = 0;
};

}  // namespace

void CQZMenuManager::ReadMenuTable(lua_State* L, CQZTypedPtrList<CQZMenuItem>& items)
{
    if (L == nullptr)
        return;
    MenuTableReader(L).Read(items, 1);
}

const CQZMenuItem* CQZMenuManager::FindMenuItemByID(const CQZTypedPtrList<CQZMenuItem>& items, int nID)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const CQZMenuItem* item = items.GetNext(pos);
        if (item->m_subMenu.IsEmpty() && !item->IsSeparator() && item->m_nID == nID)
            return item;
        if (const CQZMenuItem* found = FindMenuItemByID(item->m_subMenu, nID))
            return found;
    }
    return nullptr;
}

void CQZMenuManager::CopyItems(const CQZTypedPtrList<CQZMenuItem>& from, CQZTypedPtrList<CQZMenuItem>& to)
{
    for (POSITION pos = from.GetHeadPosition(); pos != nullptr;) {
        const CQZMenuItem* source = from.GetNext(pos);
        CQZMenuItem* copy = new CQZMenuItem;
        to.AddTail(copy);
        copy->m_nID = source->m_nID;
        copy->m_bEnabled = source->m_bEnabled;
        copy->m_bChecked = source->m_bChecked;
        copy->m_strText = source->m_strText;
        copy->m_nIconID = source->m_nIconID;
        CopyItems(source->m_subMenu, copy->m_subMenu);
    }
}
