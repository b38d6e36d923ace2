// The platform's own share of a page change: a bare program that makes 42
// controls of one system class on a page-sized window, paints them, and
// destroys them, round after round, as a page of one kind is shown and left.
// It prints the time a round takes to make and paint them and to destroy
// them, and its resident memory before and after: what grows here grows in
// the system's controls, not in the engine.
//   control_floor CLASS [rounds]
// CLASS is one of edit, listbox, combobox, tree (check boxes) and richedit
// (given the text it wrote out the round before).
//   control_floor page [rounds]
// changes between pages of the engine's every-kind mix (the same system
// controls of common controls 6, made and set up with the same calls, the
// rich edits given the document the last ones wrote out, the drawn objects
// as one fill of an off-screen page) and sets each change against one full
// repaint, first inside the program, then sent from a second process as the
// page benchmark sends its jumps to the engine. That second process is this
// program again, started as `control_floor page-window`: the page alone,
// changed by a private message.
#include "tools/bench/common/BenchPairs.h"
#include "tools/bench/common/DrivenProgram.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

const char kRichText[] = "{\\rtf1\\ansi {\\b Rich} text}";

// The document as a rich edit control writes it out: the engine keeps a
// RichText's text so and gives it to the next control.
std::string g_document = kRichText;

DWORD CALLBACK KeepDocument(DWORD_PTR cookie, LPBYTE buffer, LONG given, LONG* taken)
{
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(given));
    *taken = given;
    return 0;
}

void KeepWrittenDocument(HWND control)
{
    std::string written;
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&written), 0, KeepDocument};
    SendMessageA(control, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    g_document = written;
}

void FillRichEdit(HWND control)
{
    SETTEXTEX set = {ST_DEFAULT, CP_ACP};
    SendMessageA(control, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(g_document.c_str()));
    KeepWrittenDocument(control);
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

// The page of every kind, as the engine shows it: a frame, a view filling
// it, and on the view the controls of its windowed objects. Its drawn
// objects (buttons, labels, paragraphs, images, hotspots, slide shows and the
// placeholders of absent players) are painted with the page, off screen.
const char kPageTitle[] = "Control Floor Page";
const int kPageWidth = 794;
const int kPageHeight = 549;
const UINT kChangeMessage = WM_APP + 1;
const int kPageWarmUp = 5;
const int kPageRounds = 101;
const DWORD kSettleMs = 100;

// A class that no one registered: what the engine meets for each player that
// is not installed, whose host window it makes and destroys again.
const CLSID kAbsentControl = {0x5f1c0d3a, 0x8e44, 0x4c1b, {0x9a, 0x77, 0x2b, 0x0e, 0x6c, 0x1d, 0x9f, 0x10}};
const int kAbsentControls = 2;

HFONT g_font = nullptr;
HBRUSH g_pageBrush = nullptr;

void SetFont(HWND control)
{
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
}

void SetUpEdit(HWND control)
{
    SetFont(control);
    FillEdit(control);
}

void SetUpList(HWND control)
{
    SetFont(control);
    FillList(control);
    SendMessageA(control, LB_SETITEMDATA, 1, 2);
    SendMessageA(control, LB_SETHORIZONTALEXTENT, 0, 0);
}

void SetUpCombo(HWND control)
{
    SetFont(control);
    FillCombo(control);
    SendMessageA(control, CB_SETCURSEL, 0, 0);
}

void SetUpProgress(HWND control)
{
    SendMessageA(control, PBM_SETRANGE32, 0, 100);
    SendMessageA(control, PBM_SETPOS, 50, 0);
}

void SetUpTree(HWND control)
{
    SetFont(control);
    SendMessageA(control, TVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
    SendMessageA(control, TVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    FillTree(control);
}

// The check boxes come after creation: the tree view makes its state images
// when the style arrives.
void SetUpCheckTree(HWND control)
{
    SetWindowLongPtrA(control, GWL_STYLE, GetWindowLongPtrA(control, GWL_STYLE) | TVS_CHECKBOXES);
    SetUpTree(control);
    TVITEMA item = {};
    item.mask = TVIF_STATE;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(control, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    item.stateMask = TVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(2);
    SendMessageA(control, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

// Check boxes and radio buttons are owner-drawn buttons; the glyph each
// draws is kept with it.
void SetUpCheck(HWND control)
{
    SetFont(control);
    SetWindowLongPtrA(control, GWLP_USERDATA, DFCS_BUTTONCHECK | DFCS_CHECKED);
}

void SetUpRadio(HWND control)
{
    SetFont(control);
    SetWindowLongPtrA(control, GWLP_USERDATA, DFCS_BUTTONRADIO);
}

struct TextSource
{
    const char* text;
    size_t left;
};

DWORD CALLBACK GiveText(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given)
{
    auto* source = reinterpret_cast<TextSource*>(cookie);
    const size_t count = std::min(source->left, static_cast<size_t>(wanted));
    std::memcpy(buffer, source->text, count);
    source->text += count;
    source->left -= count;
    *given = static_cast<LONG>(count);
    return 0;
}

void SetUpRichText(HWND control)
{
    SendMessageA(control, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255));
    SendMessageA(control, EM_SETREADONLY, TRUE, 0);
    SendMessageA(control, EM_SETOPTIONS, ECOOP_XOR, ECO_AUTOWORDSELECTION);
    SendMessageA(control, EM_SETOPTIONS, ECOOP_OR, ECO_AUTOVSCROLL);
    const LRESULT events = SendMessageA(control, EM_GETEVENTMASK, 0, 0);
    SendMessageA(control, EM_SETEVENTMASK, 0, events | ENM_LINK | ENM_SELCHANGE | ENM_CHANGE);
    SendMessageA(control, EM_EXLIMITTEXT, 0, 0);
    TextSource source = {g_document.c_str(), g_document.size()};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, GiveText};
    SendMessageA(control, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    // The engine keeps a rich edit's document each time it changes, its own
    // reading in too, and gives that to the next page's control.
    KeepWrittenDocument(control);
}

void SetUpNothing(HWND) {}

// The windowed objects of one page of every kind, with the style and
// extended style each object's control ends with; each is made hidden, set
// up and then shown. The grid is a window class of the engine's own: a
// plain child window that paints cells stands for it.
struct PageKind
{
    const char* name;
    int count;
    const char* windowClass;
    const char* text;
    DWORD style;
    DWORD exStyle;
    void (*setUp)(HWND);
};

const DWORD kTreeStyle =
    WS_CLIPSIBLINGS | WS_BORDER | TVS_SHOWSELALWAYS | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS;
const DWORD kCheckStyle = WS_GROUP | WS_TABSTOP | BS_MULTILINE | BS_LEFT | BS_OWNERDRAW;

const PageKind kPageKinds[] = {
    {"edit", 2, "EDIT", "", WS_BORDER | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE, WS_EX_CLIENTEDGE,
     SetUpEdit},
    {"edit, one line", 1, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, SetUpEdit},
    {"list box", 4, "LISTBOX", "",
     WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_HASSTRINGS | LBS_NOTIFY, WS_EX_CLIENTEDGE,
     SetUpList},
    {"combo box", 3, "COMBOBOX", "", WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST, 0,
     SetUpCombo},
    {"progress", 2, PROGRESS_CLASSA, "", WS_BORDER, 0, SetUpProgress},
    {"tree", 3, WC_TREEVIEWA, "", kTreeStyle, WS_EX_CLIENTEDGE, SetUpCheckTree},
    {"tree, no check boxes", 1, WC_TREEVIEWA, "", kTreeStyle, WS_EX_CLIENTEDGE, SetUpTree},
    {"radio", 2, "BUTTON", "Radio", kCheckStyle, 0, SetUpRadio},
    {"check", 2, "BUTTON", "Check", kCheckStyle, 0, SetUpCheck},
    {"rich edit", 3, "RichEdit20A", "", WS_TABSTOP | ES_MULTILINE | WS_VSCROLL, WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT,
     SetUpRichText},
    {"grid", 3, "FloorGrid", "", WS_CLIPCHILDREN, 0, SetUpNothing},
    {"xbutton", 2, "BUTTON", "xButton", WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | BS_CENTER | BS_VCENTER, 0,
     SetFont},
    {"web", 2, "AtlAxWin", "about:blank", WS_CLIPCHILDREN, 0, SetUpNothing},
};

RECT Cell(int n)
{
    const int left = 5 + (n % 7) * 112;
    const int top = 5 + (n / 7) * 89;
    return {left, top, left + 104, top + 80};
}

HWND MakeControl(const PageKind& kind, HWND view, int n)
{
    const RECT cell = Cell(n);
    HWND control = CreateWindowExA(kind.exStyle, kind.windowClass, kind.text, WS_CHILD | kind.style, cell.left,
                                   cell.top, cell.right - cell.left, cell.bottom - cell.top, view,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + n)), nullptr, nullptr);
    if (control == nullptr)
        return nullptr;
    kind.setUp(control);
    ShowWindow(control, SW_SHOW);
    return control;
}

// A player that is not installed: its host window is made, the control is
// asked for and refused, and the window goes again.
void TryAbsentControl(HWND view)
{
    HWND host =
        CreateWindowExA(0, "FloorGrid", "", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 104, 80, view, nullptr, nullptr, nullptr);
    IOleObject* control = nullptr;
    if (SUCCEEDED(CoCreateInstance(kAbsentControl, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                   reinterpret_cast<void**>(&control))))
        control->Release();
    DestroyWindow(host);
}

struct Page
{
    HWND frame = nullptr;
    HWND view = nullptr;
    std::vector<HWND> controls;
};

Page g_page;

// The parts of a change, each timed, and the time the controls of each kind
// (and the absent players, last) took to make.
struct ChangeTimes
{
    double leave = 0;
    double make = 0;
    double paint = 0;
    std::vector<double> kinds = std::vector<double>(std::size(kPageKinds) + 1);
};

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// As the engine leaves a page: each control hidden without a repaint of its
// place and destroyed, then the frame invalidated once.
void LeavePage(Page& page)
{
    for (HWND control : page.controls) {
        SetWindowPos(control, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Destroy(control);
    }
    page.controls.clear();
    InvalidateRect(page.frame, nullptr, TRUE);
}

// As the engine makes the next: the controls made while the view does not
// draw, then each invalidated and the whole view painted at once.
void MakePage(Page& page, ChangeTimes& times)
{
    SendMessageA(page.view, WM_SETREDRAW, FALSE, 0);
    int n = 0;
    for (size_t k = 0; k < std::size(kPageKinds); ++k) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPageKinds[k].count; ++i)
            if (HWND control = MakeControl(kPageKinds[k], page.view, n++))
                page.controls.push_back(control);
        times.kinds[k] += MsSince(start);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kAbsentControls; ++i)
        TryAbsentControl(page.view);
    times.kinds.back() += MsSince(start);
    SendMessageA(page.view, WM_SETREDRAW, TRUE, 0);
    for (HWND child = GetWindow(page.view, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

ChangeTimes ChangePage(Page& page)
{
    ChangeTimes times;
    auto start = std::chrono::steady_clock::now();
    LeavePage(page);
    times.leave = MsSince(start);
    start = std::chrono::steady_clock::now();
    MakePage(page, times);
    times.make = MsSince(start);
    start = std::chrono::steady_clock::now();
    RedrawWindow(page.view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    times.paint = MsSince(start);
    return times;
}

bool Repaint(HWND view)
{
    return RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW) != FALSE;
}

// The engine paints its page into a bitmap of the view's size and copies it
// to the screen in one go.
void PaintView(HWND view)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(view, &paint);
    RECT client;
    GetClientRect(view, &client);
    BITMAPINFO info = {{sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    void* bits = nullptr;
    HDC surface = CreateCompatibleDC(target);
    HBITMAP pixels = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(surface, pixels);
    FillRect(surface, &client, g_pageBrush);
    BitBlt(target, 0, 0, client.right, client.bottom, surface, 0, 0, SRCCOPY);
    SelectObject(surface, old);
    DeleteObject(pixels);
    DeleteDC(surface);
    EndPaint(view, &paint);
}

void DrawCheckControl(const DRAWITEMSTRUCT& item)
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
    RECT glyph = {item.rcItem.left, middle - 6, item.rcItem.left + 13, middle + 7};
    DrawFrameControl(item.hDC, &glyph, DFC_BUTTON, static_cast<UINT>(GetWindowLongPtrA(item.hwndItem, GWLP_USERDATA)));
    char text[32] = {};
    GetWindowTextA(item.hwndItem, text, sizeof(text));
    RECT label = item.rcItem;
    label.left += 17;
    SetBkMode(item.hDC, TRANSPARENT);
    DrawTextA(item.hDC, text, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

LRESULT CALLBACK ViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 0;  // the paint covers every pixel
    case WM_PAINT: PaintView(view); return 0;
    case WM_DRAWITEM: DrawCheckControl(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case kChangeMessage: ChangePage(g_page); return 0;
    default: return DefWindowProcA(view, message, wParam, lParam);
    }
}

// Cells with a fixed first row, painted straight to the screen.
void PaintGrid(HWND grid)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(grid, &paint);
    RECT client;
    GetClientRect(grid, &client);
    FillRect(target, &client, GetSysColorBrush(COLOR_WINDOW));
    RECT fixed = {0, 0, client.right, 20};
    FillRect(target, &fixed, GetSysColorBrush(COLOR_BTNFACE));
    for (int y = 20; y < client.bottom; y += 20)
        PatBlt(target, 0, y, client.right, 1, BLACKNESS);
    for (int x = client.right / 3; x < client.right; x += client.right / 3)
        PatBlt(target, x, 0, 1, client.bottom, BLACKNESS);
    EndPaint(grid, &paint);
}

LRESULT CALLBACK GridProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(grid, message, wParam, lParam);
    PaintGrid(grid);
    return 0;
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(frame, message, wParam, lParam);
}

bool RegisterWindowClass(const char* name, WNDPROC procedure, UINT style, HBRUSH background)
{
    WNDCLASSA windowClass = {};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

// The system parts a page needs: OLE for the browser, the common controls,
// rich edit and the control host window class of ATL.
bool StartPlatform()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    LoadLibraryA("riched20.dll");
    if (FAILED(OleInitialize(nullptr)))
        return false;
    using AtlAxWinInitFunction = BOOL(WINAPI*)();
    const auto initHost = reinterpret_cast<AtlAxWinInitFunction>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("atl.dll"), "AtlAxWinInit")));
    return initHost != nullptr && initHost();
}

bool OpenPage(Page& page)
{
    g_font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    g_pageBrush = CreateSolidBrush(RGB(0xE0, 0xF0, 0xFF));
    const auto window = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!StartPlatform() || !RegisterWindowClass("FloorFrame", FrameProc, 0, window) ||
        !RegisterWindowClass("FloorView", ViewProc, CS_HREDRAW | CS_VREDRAW, window) ||
        !RegisterWindowClass("FloorGrid", GridProc, 0, window)) {
        std::fprintf(stderr, "cannot set up the platform's controls\n");
        return false;
    }
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;
    RECT frame = {0, 0, kPageWidth, kPageHeight};
    AdjustWindowRect(&frame, style, FALSE);
    page.frame = CreateWindowExA(0, "FloorFrame", kPageTitle, style, 0, 0, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
    page.view = CreateWindowExA(0, "FloorView", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                kPageWidth, kPageHeight, page.frame, nullptr, nullptr, nullptr);
    // Shown with its view, so that whoever waits for the frame finds the view in it.
    ShowWindow(page.frame, SW_SHOW);
    return page.view != nullptr;
}

// What the view has left to do between changes is done, as an engine idles
// between two jumps.
void Settle(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    do {
        Pump();
        Sleep(10);
    } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

void PrintKinds(const std::vector<ChangeTimes>& rounds)
{
    std::printf("making, by kind (median ms for all of a kind on a page):\n");
    for (size_t k = 0; k <= std::size(kPageKinds); ++k) {
        std::vector<double> kind;
        for (const ChangeTimes& round : rounds)
            kind.push_back(round.kinds[k]);
        const bool absent = k == std::size(kPageKinds);
        std::printf("  %-24s x%d %6.1f\n", absent ? "absent player" : kPageKinds[k].name,
                    absent ? kAbsentControls : kPageKinds[k].count, Median(kind));
    }
}

void TimeInProcess(Page& page, int rounds)
{
    for (int i = 0; i < kPageWarmUp; ++i) {
        ChangePage(page);
        Settle(kSettleMs);
    }
    BenchPairs pairs;
    std::vector<ChangeTimes> parts;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        parts.push_back(ChangePage(page));
        const double change = MsSince(start);
        Settle(kSettleMs);
        pairs.Add(change, BenchPairs::Time([&] { return Repaint(page.view); }) * 1e3);
        Settle(kSettleMs / 2);
    }
    pairs.Print("bare page change, in process", "full repaint", "ms");
    auto median = [&](double ChangeTimes::*part) {
        std::vector<double> values;
        for (const ChangeTimes& round : parts)
            values.push_back(round.*part);
        return Median(values);
    };
    std::printf("a change, in process (median ms): leave %.1f, make %.1f, paint %.1f\n", median(&ChangeTimes::leave),
                median(&ChangeTimes::make), median(&ChangeTimes::paint));
    PrintKinds(parts);
}

// Changes sent from another process return once the page is changed and
// painted; what is still to paint is painted before the time ends, as the
// page benchmark times the engine.
void TimeFromAnotherProcess(HWND view, int rounds)
{
    auto change = [&] {
        SendMessageA(view, kChangeMessage, 0, 0);
        return RedrawWindow(view, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN) != FALSE;
    };
    for (int i = 0; i < kPageWarmUp; ++i) {
        change();
        Sleep(kSettleMs);
    }
    BenchPairs pairs;
    for (int i = 0; i < rounds; ++i) {
        const double changed = BenchPairs::Time(change);
        Sleep(kSettleMs);
        pairs.Add(changed * 1e3, BenchPairs::Time([&] { return Repaint(view); }) * 1e3);
        Sleep(kSettleMs / 2);
    }
    pairs.Print("bare page change, from another process", "full repaint", "ms");
}

bool DriveAnotherProcess(int rounds)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof(self));
    DrivenProgram page;
    if (!page.Start(self, "page-window", "", kPageTitle))
        return false;
    TimeFromAnotherProcess(GetWindow(page.Frame(), GW_CHILD), rounds);
    return true;
}

// The page alone, changed by whoever sends it the message, until it is
// closed.
int ServePage()
{
    if (!OpenPage(g_page))
        return 1;
    ChangePage(g_page);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

int TimePages(int rounds)
{
    if (!OpenPage(g_page))
        return 1;
    int controls = 0;
    for (const PageKind& kind : kPageKinds)
        controls += kind.count;
    std::printf("page change between pages of the engine's every-kind mix (%d controls, %d absent players) against "
                "one full repaint, %d changes\n",
                controls, kAbsentControls, rounds);
    ChangePage(g_page);
    TimeInProcess(g_page, rounds);
    LeavePage(g_page);
    DestroyWindow(g_page.frame);
    return DriveAnotherProcess(rounds) ? 0 : 1;
}

int TimeOneKind(const Kind& kind, int rounds)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    LoadLibraryA("riched20.dll");
    HWND page = CreateWindowExA(0, "STATIC", "Control Floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                800, 600, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < kWarmUp; ++i)
        OneRound(kind, page);
    const size_t before = ResidentKiB();
    std::vector<double> make;
    std::vector<double> destroy;
    for (int i = 0; i < rounds; ++i) {
        const Round round = OneRound(kind, page);
        make.push_back(round.make);
        destroy.push_back(round.destroy);
    }
    const size_t after = ResidentKiB();
    std::printf("%d x 42 %s: make and paint %.1f ms, destroy %.1f ms (median); resident %zu -> %zu KiB (%+.2f KiB a "
                "round)\n",
                rounds, kind.name, Median(make), Median(destroy), before, after,
                (static_cast<double>(after) - static_cast<double>(before)) / rounds);
    DestroyWindow(page);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 0;
    if (argc <= 3 && std::strcmp(mode, "page") == 0)
        return TimePages(rounds > 0 ? rounds : kPageRounds);
    if (argc == 2 && std::strcmp(mode, "page-window") == 0)
        return ServePage();
    for (const Kind& kind : kKinds)
        if (argc <= 3 && std::strcmp(mode, kind.name) == 0)
            return TimeOneKind(kind, rounds > 0 ? rounds : 1000);
    std::fprintf(stderr, "usage: %s edit|listbox|combobox|tree|richedit|page [rounds]\n", argv[0]);
    return 2;
}
