// Filling shown list controls from a script, as a page's "On Show" would:
// 2,000 ListBox.AddItem with updates on, 2,000 ComboBox.AddItem and 1,000
// Tree.InsertNode at the end of the top level, each timed hundred by
// hundred. A whole fill is one script turn and the message loop's turn
// after it, which repaints what changed; the fill by hundreds gives each
// hundred a turn of its own with its repaint. The time per item of the
// last hundred against the first shows whether an item costs more the more
// there are (goal: flat, within 1.5x, and each whole fill under 0.5 s).
// Also ListBox.AddItem with updates off, for comparison.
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

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The times a script marks, each hundred items.
std::vector<double> g_marks;

int bench_Mark(lua_State*)
{
    g_marks.push_back(Now());
    return 0;
}

// The messages the script left, then every paint they asked for.
void TurnMessageLoop()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    ::RedrawWindow(AfxGetMainWnd()->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool RunScript(lua_State* L, const std::string& script)
{
    if (luaL_dostring(L, ("--@@Page1 -> On Show\r\n" + script).c_str()) == 0)
        return true;
    std::printf("script failed: %s\n", lua_tostring(L, -1));
    lua_pop(L, 1);
    return false;
}

// The script's turn and the loop's turn after it.
double Seconds(lua_State* L, const std::string& script)
{
    const double start = Now();
    if (!RunScript(L, script))
        return -1;
    TurnMessageLoop();
    return Now() - start;
}

void PrintFill(const char* what, int items, double total, const std::vector<double>& hundreds, const char* more)
{
    const double firstPerItem = hundreds.front() / kBlock * 1e3;
    const double lastPerItem = hundreds.back() / kBlock * 1e3;
    std::printf("%-42s %5d items %7.3f s  per item: first hundred %6.3f ms, last %6.3f ms, ratio %5.2f%s\n", what,
                items, total, firstPerItem, lastPerItem, lastPerItem / firstPerItem, more);
}

// The whole fill in one script turn that marks each hundred, then the
// loop's turn; prints the figures.
void FillInOneTurn(lua_State* L, const char* what, const std::string& call, int items)
{
    g_marks.assign(1, Now());
    if (!RunScript(L, "for i = 1, " + std::to_string(items) + " do " + call + " if i % " + std::to_string(kBlock) +
                          " == 0 then Bench.Mark() end end"))
        return;
    const double scripted = Now();
    TurnMessageLoop();
    const double repaint = Now() - scripted;
    std::vector<double> hundreds;
    for (size_t i = 1; i < g_marks.size(); ++i)
        hundreds.push_back(g_marks[i] - g_marks[i - 1]);
    char more[64];
    std::snprintf(more, sizeof(more), "; the repaint after %5.1f ms", repaint * 1e3);
    PrintFill(what, items, scripted + repaint - g_marks.front(), hundreds, more);
}

// Runs the call for items first .. first + kBlock - 1, the item number as
// the Lua variable i, a turn for each hundred; prints the figures.
void FillByHundreds(lua_State* L, const char* what, const std::string& call, int items)
{
    std::vector<double> hundreds;
    double total = 0;
    for (int first = 1; first <= items; first += kBlock) {
        const double seconds = Seconds(L, "for i = " + std::to_string(first) + ", " +
                                              std::to_string(first + kBlock - 1) + " do " + call + " end");
        if (seconds < 0)
            return;
        hundreds.push_back(seconds);
        total += seconds;
    }
    PrintFill(what, items, total, hundreds, "");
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
    doc.GetProject().m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    CQuorvelaMenuPage* page = doc.GetProject().m_pages.back().get();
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
    lua_register(L, "BenchMark", bench_Mark);
    luaL_dostring(L, "Bench = {Mark = BenchMark}");
    // The page's first paint is no part of any fill.
    TurnMessageLoop();
    const struct
    {
        const char* what;
        const char* call;
        const char* clear;
        int items;
    } fills[] = {
        {"ListBox.AddItem, updates on", "ListBox.AddItem(\"L\", \"Item \" .. i)", "ListBox.DeleteItem(\"L\", -1)",
         2000},
        {"ComboBox.AddItem", "ComboBox.AddItem(\"C\", \"Item \" .. i)", "ComboBox.ResetContent(\"C\")", 2000},
        {"Tree.InsertNode at the end", "Tree.InsertNode(\"T\", tostring(i), {Text = \"Node \" .. i})",
         "Tree.RemoveNode(\"T\", \"0\")", 1000},
    };
    for (const auto& fill : fills) {
        FillInOneTurn(L, (std::string(fill.what) + ", one turn").c_str(), fill.call, fill.items);
        Seconds(L, fill.clear);
        FillByHundreds(L, (std::string(fill.what) + ", a turn a hundred").c_str(), fill.call, fill.items);
        Seconds(L, fill.clear);
    }
    const double off = Seconds(L, "ListBox.SetUpdate(\"L\", false) for i = 1, 2000 do ListBox.AddItem(\"L\", "
                                  "\"Item \" .. i) end ListBox.SetUpdate(\"L\", true)");
    std::printf("%-42s %5d items %7.3f s\n", "ListBox.AddItem, updates off, one turn", 2000, off);
    std::printf("goal: each fill in one turn under 0.5 s, each ratio within 1.5\n");

    page->m_objects.DeleteAll();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    return 0;
}
