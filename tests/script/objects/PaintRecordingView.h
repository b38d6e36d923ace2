// A page view that records the area each paint was asked for, and the Lua
// side of it for the object libraries' check files: rectangles as {left,
// top, right, bottom} and the painted areas taken since the last call.
#pragma once

#include "core/view/CRuntimeView.h"

#include <lua.hpp>

#include <vector>

class CPaintRecordingView : public CRuntimeView
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        RECT rect;
        if (message == WM_PAINT && ::GetUpdateRect(GetSafeHwnd(), &rect, FALSE))
            painted.push_back(rect);
        return CRuntimeView::WindowProc(message, wParam, lParam);
    }

    std::vector<RECT> painted;
};

inline void PushRect(lua_State* L, const RECT& rect)
{
    lua_createtable(L, 4, 0);
    const LONG edges[] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i) {
        lua_pushnumber(L, edges[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

// The view's painted areas in order, cleared; nil for none.
inline int PushTakenPaintedRects(lua_State* L, CPaintRecordingView& view)
{
    if (view.painted.empty()) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, static_cast<int>(view.painted.size()), 0);
    for (size_t i = 0; i < view.painted.size(); ++i) {
        PushRect(L, view.painted[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    view.painted.clear();
    return 1;
}
