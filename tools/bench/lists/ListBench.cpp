// Filling shown list controls from a script, as a page's "On Show" would:
// 2,000 ListBox.AddItem with updates on, 2,000 ComboBox.AddItem and 1,000
// Tree.InsertNode at the end of the top level. Each fill is timed hundred
// by hundred; the time per item of the last hundred against the first
// shows whether an item costs more the more there are (goal: flat, within
// 1.5x, and each whole fill under 0.5 s). Also ListBox.AddItem with updates
// off, for comparison.
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "script/ScriptLibraries.h"

#include <lua.hpp>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kBlock = 100;

double Seconds(lua_State* L, const std::string& script)
{
    const auto start = std::chrono::steady_clock::now();
    if (luaL_dostring(L, ("--@@Page1 -> On Show\r\n" + script).c_str()) != 0) {
        std::printf("script failed: %s\n", lua_tostring(L, -1));
        lua_pop(L, 1);
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the call for items first .. first + kBlock - 1, the item number as
// the Lua variable i, block after block; prints the figures.
void FillByHundreds(lua_State* L, const char* what, const std::string& call, int items)
{
    std::vector<double> blocks;
    double total = 0;
    for (int first = 1; first <= items; first += kBlock) {
        const double seconds = Seconds(L, "for i = " + std::to_string(first) + ", " +
                                              std::to_string(first + kBlock - 1) + " do " + call + " end");
        if (seconds < 0)
            return;
        blocks.push_back(seconds);
        total += seconds;
    }
    const double firstPerItem = blocks.front() / kBlock * 1e3;
    const double lastPerItem = blocks.back() / kBlock * 1e3;
    std::printf("%-36s %5d items %8.3f s   per item: first hundred %7.3f ms, last %7.3f ms, ratio %5.2f\n", what, items,
                total, firstPerItem, lastPerItem, lastPerItem / firstPerItem);
}

template <class Object>
Object* AddObject(CQuorvelaMenuPage& page, CRuntimeView& view, const char* name, RECT rect)
{
    auto* object = new Object;
    object->m_strObjectName = name;
    object->m_rcRect = rect;
    page.m_objects.AddTail(object);
    object->Draw(&view, nullptr, nullptr, 0);
    return object;
}

}  // namespace

int main()
{
    CLUAEngine::SetLibraries(g_scriptLibraries);
    CWinApp app;
    CRuntimeDoc doc;
    doc.m_project.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    CQuorvelaMenuPage* page = doc.m_project.m_pages.back().get();
    page->m_strName = "Page1";
    doc.GetPageNavigator().SetCurrentPage(page, 0);
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(0))
        return 1;
    app.m_pMainWnd = frame;
    auto* view = new CRuntimeView;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), frame, AFX_IDW_PANE_FIRST))
        return 1;
    frame->ShowWindow(SW_SHOW);
    AddObject<CQuorvelaListBoxObject>(*page, *view, "L", {10, 10, 290, 300});
    AddObject<CQuorvelaComboBoxObject>(*page, *view, "C", {300, 10, 590, 300});
    AddObject<CQuorvelaTreeObject>(*page, *view, "T", {600, 10, 890, 300});

    lua_State* L = doc.GetLuaState();
    FillByHundreds(L, "ListBox.AddItem, updates on", "ListBox.AddItem(\"L\", \"Item \" .. i)", 2000);
    FillByHundreds(L, "ComboBox.AddItem", "ComboBox.AddItem(\"C\", \"Item \" .. i)", 2000);
    FillByHundreds(L, "Tree.InsertNode at the end", "Tree.InsertNode(\"T\", tostring(i), {Text = \"Node \" .. i})",
                   1000);
    Seconds(L, "ListBox.DeleteItem(\"L\", -1)");
    const double off = Seconds(L, "ListBox.SetUpdate(\"L\", false) for i = 1, 2000 do ListBox.AddItem(\"L\", "
                                  "\"Item \" .. i) end ListBox.SetUpdate(\"L\", true)");
    std::printf("%-36s %5d items %8.3f s\n", "ListBox.AddItem, updates off", 2000, off);

    page->m_objects.DeleteAll();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    return 0;
}
