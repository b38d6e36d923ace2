// The platform's own share of a page change: a bare program that makes 42
// controls of one system class on a page-sized window, paints them, and
// destroys them, round after round, as a page of one kind is shown and left.
// It prints the time a round takes to make and paint them and to destroy
// them, and its resident memory before and after: what grows here grows in
// the system's controls, not in the engine.
//   control_floor CLASS [rounds]
// CLASS is one of edit, listbox, combobox, tree (check boxes) and richedit
// (given the text it wrote out the round before).
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kControls = 42;
const int kWarmUp = 30;

struct Kind
{
    const char* name;
    const char* windowClass;
    DWORD style;
    void (*fill)(HWND);
};

void FillEdit(HWND control)
{
    SetWindowTextA(control, "input");
}

void FillList(HWND control)
{
    for (const char* text : {"one", "two", "three"})
        SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void FillCombo(HWND control)
{
    for (const char* text : {"one", "two"})
        SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

HTREEITEM AddNode(HWND control, HTREEITEM parent, const char* text)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageA(control, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void FillTree(HWND control)
{
    AddNode(control, TVI_ROOT, "A");
    const HTREEITEM b = AddNode(control, TVI_ROOT, "B");
    AddNode(control, b, "B1");
    SendMessageA(control, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(b));
}

// The document as a rich edit control writes it out: the engine keeps a
// RichText's text so and gives it to the next control.
std::string g_document = "{\\rtf1\\ansi {\\b Rich} text}";

DWORD CALLBACK KeepDocument(DWORD_PTR cookie, LPBYTE buffer, LONG given, LONG* taken)
{
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(given));
    *taken = given;
    return 0;
}

void FillRichEdit(HWND control)
{
    SETTEXTEX set = {ST_DEFAULT, CP_ACP};
    SendMessageA(control, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(g_document.c_str()));
    std::string written;
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&written), 0, KeepDocument};
    SendMessageA(control, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    g_document = written;
}

const Kind kKinds[] = {
    {"edit", "EDIT", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, FillEdit},
    {"listbox", "LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, FillList},
    {"combobox", "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, FillCombo},
    {"tree", WC_TREEVIEWA, WS_BORDER | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_HASLINES, FillTree},
    {"richedit", "RichEdit20A", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, FillRichEdit},
};

size_t ResidentKiB()
{
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof(memory);
    return GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory)) ? memory.WorkingSetSize / 1024 : 0;
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A tree view with check boxes owns the state image list it made; it is the
// owner's to destroy with the tree.
void Destroy(HWND control)
{
    const auto states = reinterpret_cast<HIMAGELIST>(SendMessageA(control, TVM_GETIMAGELIST, TVSIL_STATE, 0));
    DestroyWindow(control);
    if (states != nullptr)
        ImageList_Destroy(states);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Round
{
    double make;
    double destroy;
};

Round OneRound(const Kind& kind, HWND page)
{
    HWND controls[kControls];
    const auto start = std::chrono::steady_clock::now();
    // As the engine does: the page is redrawn once, when all are made.
    SendMessageA(page, WM_SETREDRAW, FALSE, 0);
    for (int n = 0; n < kControls; ++n) {
        controls[n] = CreateWindowExA(0, kind.windowClass, "", WS_CHILD | WS_VISIBLE | kind.style, 5 + (n % 7) * 112,
                                      5 + (n / 7) * 89, 104, 80, page, reinterpret_cast<HMENU>(INT_PTR{100 + n}),
                                      nullptr, nullptr);
        kind.fill(controls[n]);
    }
    SendMessageA(page, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const auto made = std::chrono::steady_clock::now();
    for (HWND control : controls)
        Destroy(control);
    const auto end = std::chrono::steady_clock::now();
    Pump();
    return {std::chrono::duration<double, std::milli>(made - start).count(),
            std::chrono::duration<double, std::milli>(end - made).count()};
}

}  // namespace

int main(int argc, char** argv)
{
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        kind = argc > 1 && std::strcmp(argv[1], k.name) == 0 ? &k : kind;
    if (kind == nullptr || argc > 3) {
        std::fprintf(stderr, "usage: %s edit|listbox|combobox|tree|richedit [rounds]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 1000;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    LoadLibraryA("riched20.dll");
    HWND page = CreateWindowExA(0, "STATIC", "Control Floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                800, 600, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < kWarmUp; ++i)
        OneRound(*kind, page);
    const size_t before = ResidentKiB();
    std::vector<double> make;
    std::vector<double> destroy;
    for (int i = 0; i < rounds; ++i) {
        const Round round = OneRound(*kind, page);
        make.push_back(round.make);
        destroy.push_back(round.destroy);
    }
    const size_t after = ResidentKiB();
    std::printf("%d x 42 %s: make and paint %.1f ms, destroy %.1f ms (median); resident %zu -> %zu KiB (%+.2f KiB a "
                "round)\n",
                rounds, kind->name, Median(make), Median(destroy), before, after,
                (static_cast<double>(after) - static_cast<double>(before)) / rounds);
    DestroyWindow(page);
    return 0;
}
