// Filling shown list controls from a script, as a page's "On Show" would:
// 2,000 ListBox.AddItem with updates on, 2,000 ComboBox.AddItem and 1,000
// Tree.InsertNode at the end of the top level, each timed hundred by
// hundred. A whole fill is one script turn and the message loop's turn
// after it, which repaints what changed; the fill by hundreds gives each
// hundred a turn of its own with its repaint. The time per item of the
// last hundred against the first shows whether an item costs more the more
// there are (goal: flat, within 1.5x, and each whole fill under 0.5 s).
// Also ListBox.AddItem with updates off, for comparison.
//
// Then each kind against its floor, the same system control made bare in a
// window of its own (its class, styles and font copied from the engine's
// control), round after round:
// - the repaint: the message loop's turn after 2,000 items were added in
//   one turn (one script turn for the engine; for the bare control 2,000
//   messages between its redraw off and on, the on timed with the turn);
// - the clear of those 2,000 items and the loop's turn after it;
// - the one-add turn, as a page timer that adds an item a tick would: one
//   item added and the loop's turn after it, averaged over a hundred turns
//   at the start of an empty control and again from item 1,901 on.
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/script/CLUAEngine.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "script/ScriptLibraries.h"
#include "tools/bench/common/BenchPairs.h"

#include <lua.hpp>
#include <windows.h>
#include <commctrl.h>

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

// The window of the bare controls.
HWND g_bare = nullptr;

// The messages the script left, then every paint they asked for, in the
// engine's window and the bare one alike.
void TurnMessageLoop()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    ::RedrawWindow(AfxGetMainWnd()->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (g_bare != nullptr)
        ::RedrawWindow(g_bare, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// As the engine runs an event's script: each a turn of its own.
bool RunScript(lua_State* L, const std::string& script)
{
    if (CLUAEngine::FromState(L)->RunString(("--@@Page1 -> On Show\r\n" + script).c_str()) == 0)
        return true;
    std::printf("script failed\n");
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

// Against the floor

const int kFloorItems = 2000;
const int kFloorRounds = 5;

// The same system control as the engine's, bare: its class, styles, place
// and font, in the bare window, with nothing of the engine's around it.
// Taken from the engine's control when it is full: an empty control has its
// scroll bar hidden and the system takes its style away, and a twin made
// then would never show one, nor pay for drawing it. So would a combo box
// twin made from its style alone, whose list would then keep no scroll bar
// up to date while the script fills it.
HWND MakeBareTwin(lua_State* L, const char* add, HWND engine)
{
    RunScript(L, "for i = 1, " + std::to_string(kFloorItems) + " do " + add + " end");
    TurnMessageLoop();
    char className[64] = {};
    ::GetClassNameA(engine, className, sizeof(className));
    RECT rect;
    ::GetWindowRect(engine, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(engine), reinterpret_cast<POINT*>(&rect), 2);
    auto style = static_cast<DWORD>(::GetWindowLongPtrA(engine, GWL_STYLE)) | WS_VISIBLE;
    // A combo box is made at its dropped size, which sizes its list, and
    // with the scroll bar the engine asks for, which the combo box hands to
    // its list and takes out of its own style.
    COMBOBOXINFO combo = {};
    combo.cbSize = sizeof(combo);
    RECT list;
    if (::GetComboBoxInfo(engine, &combo) && ::GetWindowRect(combo.hwndList, &list)) {
        rect.bottom += list.bottom - list.top;
        style |= WS_VSCROLL;
    }
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(engine, GWL_EXSTYLE));
    HWND bare = ::CreateWindowExA(exStyle, className, "", style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, g_bare, nullptr, nullptr, nullptr);
    ::SendMessageA(bare, WM_SETFONT, ::SendMessageA(engine, WM_GETFONT, 0, 0), TRUE);
    return bare;
}

// One kind: the engine's script calls (the item number the Lua variable i)
// and the bare control's messages for the same.
struct FloorKind
{
    const char* name;
    const char* add;
    const char* clear;
    const char* text;  // the bare item's text, of the item number
    HWND bare;
    void (*addBare)(HWND bare, const char* text);
    void (*clearBare)(HWND bare);
};

void AddToList(HWND bare, const char* text)
{
    ::SendMessageA(bare, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}
void ClearList(HWND bare)
{
    ::SendMessageA(bare, LB_RESETCONTENT, 0, 0);
}
void AddToCombo(HWND bare, const char* text)
{
    ::SendMessageA(bare, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}
void ClearCombo(HWND bare)
{
    ::SendMessageA(bare, CB_RESETCONTENT, 0, 0);
}
void AddToTree(HWND bare, const char* text)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(text);
    ::SendMessageA(bare, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
}
void ClearTree(HWND bare)
{
    ::SendMessageA(bare, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

// Items first .. last, in one turn of the engine's script or the bare
// control's messages; the loop does not turn.
bool AddEngine(lua_State* L, const FloorKind& kind, int first, int last)
{
    return RunScript(L, "for i = " + std::to_string(first) + ", " + std::to_string(last) + " do " + kind.add + " end");
}
void AddBare(const FloorKind& kind, int first, int last)
{
    char text[32];
    for (int i = first; i <= last; ++i) {
        std::snprintf(text, sizeof(text), kind.text, i);
        kind.addBare(kind.bare, text);
    }
}

// Many items at once, as a bare program adds them to a shown control: its
// redraw off, the items, and redraw back on with one invalidation, which
// the caller times with the loop's turn. Left on, every item would redraw
// the scroll bar at once.
void HoldBare(const FloorKind& kind)
{
    ::SendMessageA(kind.bare, WM_SETREDRAW, FALSE, 0);
}
void ReleaseBare(const FloorKind& kind)
{
    ::SendMessageA(kind.bare, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(kind.bare, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Clear(lua_State* L, const FloorKind& kind)
{
    RunScript(L, kind.clear);
    kind.clearBare(kind.bare);
    TurnMessageLoop();
}

// The loop's turn after the whole fill.
double EngineRepaint(lua_State* L, const FloorKind& kind)
{
    if (!AddEngine(L, kind, 1, kFloorItems))
        return -1;
    return BenchPairs::Time([] { return TurnMessageLoop(), true; }) * 1e3;
}
double BareRepaint(const FloorKind& kind)
{
    HoldBare(kind);
    AddBare(kind, 1, kFloorItems);
    return BenchPairs::Time([&] { return ReleaseBare(kind), TurnMessageLoop(), true; }) * 1e3;
}

// The mean of a hundred one-add turns from item first on.
double EngineAddTurns(lua_State* L, const FloorKind& kind, int first)
{
    return BenchPairs::Time([&] {
               for (int i = first; i < first + kBlock; ++i) {
                   if (!AddEngine(L, kind, i, i))
                       return false;
                   TurnMessageLoop();
               }
               return true;
           }) *
           1e3 / kBlock;
}
double BareAddTurns(const FloorKind& kind, int first)
{
    return BenchPairs::Time([&] {
               for (int i = first; i < first + kBlock; ++i) {
                   AddBare(kind, i, i);
                   TurnMessageLoop();
               }
               return true;
           }) *
           1e3 / kBlock;
}

// The turn that clears all 2,000 items and the loop's turn after it.
double EngineClear(lua_State* L, const FloorKind& kind)
{
    return BenchPairs::Time([&] { return RunScript(L, kind.clear) && (TurnMessageLoop(), true); }) * 1e3;
}
double BareClear(const FloorKind& kind)
{
    return BenchPairs::Time([&] { return kind.clearBare(kind.bare), TurnMessageLoop(), true; }) * 1e3;
}

void CompareWithFloor(lua_State* L, const FloorKind& kind)
{
    BenchPairs repaint, clear, startTurn, lateTurn;
    for (int round = 0; round < kFloorRounds; ++round) {
        Clear(L, kind);
        const double ours = EngineRepaint(L, kind);
        repaint.Add(ours, BareRepaint(kind));
        const double oursClear = EngineClear(L, kind);
        clear.Add(oursClear, BareClear(kind));
        Clear(L, kind);
        const double oursStart = EngineAddTurns(L, kind, 1);
        startTurn.Add(oursStart, BareAddTurns(kind, 1));
        const int late = kFloorItems - kBlock + 1;
        AddEngine(L, kind, kBlock + 1, late - 1);
        HoldBare(kind);
        AddBare(kind, kBlock + 1, late - 1);
        ReleaseBare(kind);
        TurnMessageLoop();
        const double oursLate = EngineAddTurns(L, kind, late);
        lateTurn.Add(oursLate, BareAddTurns(kind, late));
    }
    Clear(L, kind);
    const std::string name(kind.name);
    repaint.Print((name + " repaint after 2,000").c_str(), "bare", "ms");
    clear.Print((name + " clear of 2,000").c_str(), "bare", "ms");
    startTurn.Print((name + " one-add turn, items 1-100").c_str(), "bare", "ms");
    lateTurn.Print((name + " one-add turn, 1901-2000").c_str(), "bare", "ms");
}

HWND MakeBareWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BareLists";
    ::RegisterClassA(&windowClass);
    return ::CreateWindowExA(0, "BareLists", "bare", WS_POPUP | WS_VISIBLE, 0, 420, 900, 400, nullptr, nullptr, nullptr,
                             nullptr);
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
    auto* list = AddObject<CQuorvelaListBoxObject>(*page, *view, "L", {10, 10, 290, 300});
    auto* combo = AddObject<CQuorvelaComboBoxObject>(*page, *view, "C", {300, 10, 590, 300});
    auto* tree = AddObject<CQuorvelaTreeObject>(*page, *view, "T", {600, 10, 890, 300});
    g_bare = MakeBareWindow();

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
    Seconds(L, "ListBox.DeleteItem(\"L\", -1)");

    const FloorKind kinds[] = {
        {"ListBox", fills[0].call, fills[0].clear, "Item %d",
         MakeBareTwin(L, fills[0].call, list->GetControlWnd(TRUE)->GetSafeHwnd()), AddToList, ClearList},
        {"ComboBox", fills[1].call, fills[1].clear, "Item %d",
         MakeBareTwin(L, fills[1].call, combo->GetControlWnd(TRUE)->GetSafeHwnd()), AddToCombo, ClearCombo},
        {"Tree", fills[2].call, fills[2].clear, "Node %d",
         MakeBareTwin(L, fills[2].call, tree->GetControlWnd(TRUE)->GetSafeHwnd()), AddToTree, ClearTree},
    };
    for (const auto& kind : kinds)
        CompareWithFloor(L, kind);
    std::printf("goal: each ratio within 1.5 of the bare control's\n");

    page->m_objects.DeleteAll();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    ::DestroyWindow(g_bare);
    return 0;
}
