// The platform's own share of a page change: a bare program that makes 42
// controls of one system class on a page-sized window, paints them, and
// destroys them, round after round, as a page of one kind is shown and left.
// It prints the time a round takes to make and paint them and to destroy
// them, and its resident memory before and after: what grows here grows in
// the system's controls, not in the engine.
//   control_floor CLASS [rounds]
// CLASS is one of edit, listbox, combobox, tree (check boxes) and richedit
// (given the text it wrote out the round before).
//   control_floor page [rounds [picture-folder]]
// changes between pages of the engine's every-kind pages (the same objects
// in the same places: the same system controls of common controls 6, made
// and set up with the same calls, each rich edit given the document its
// object's last one wrote out, each browser sent to the address its object
// opens, the drawn objects painted on an off-screen page, and
// the fonts, pictures, tooltip tools, slide show timers and absent players
// of each visit) and sets each change against one full repaint, first
// inside the program, then sent from a second process as the page benchmark
// sends its jumps to the engine. That second process is this program again,
// started as
//   control_floor page-window picture-folder Kind,Kind...|- [made]
// the page alone (of the kinds given, as the engine's pages of those kinds;
// with "made", a slide show and a grid more at each visit, as the engine's
// "On Show" makes them), changed by a private message. A kind the pages do
// not hold is refused.
#include "objects/RichTextSampleDocument.h"
#include "tests/driver/ProcessObjects.h"
#include "tools/bench/common/BenchPairs.h"
#include "tools/bench/common/DrivenProgram.h"
#include "tools/bench/common/KindList.h"

#include <windows.h>

#include <commctrl.h>
#include <exdisp.h>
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

void KeepWrittenDocument(HWND control, std::string& document)
{
    std::string written;
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&written), 0, KeepDocument};
    SendMessageA(control, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    document = written;
}

void FillRichEdit(HWND control)
{
    SETTEXTEX set = {ST_DEFAULT, CP_ACP};
    SendMessageA(control, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(g_document.c_str()));
    KeepWrittenDocument(control, g_document);
}

const Kind kKinds[] = {
    {"edit", "EDIT", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, FillEdit},
    {"listbox", "LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, FillList},
    {"combobox", "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, FillCombo},
    {"tree", WC_TREEVIEWA, WS_BORDER | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_HASLINES, FillTree},
    {"richedit", "RichEdit20A", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, FillRichEdit},
};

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
// it, and on the view the objects of the engine's every-kind pages in their
// order and places (tests/core/view/EveryKindProject): the controls of the
// windowed ones, and the drawn ones (buttons, labels, paragraphs, images,
// hotspots, slide shows and the placeholders of absent players) painted with
// the page, off screen. The page's other work is done too: a font for each
// object that names one (the drawn ones' at each paint), the pictures loaded
// at each visit, a timer for each running slide show, a tooltip tool for
// each object, and the absent players looked for at each paint.
const char kPageTitle[] = "Control Floor Page";
const int kPageWidth = 794;
const int kPageHeight = 549;
const UINT kChangeMessage = WM_APP + 1;
const int kPageWarmUp = 5;
const int kPageRounds = 101;
const DWORD kSettleMs = 100;
const UINT kSlideInterval = 3000;

// A class that no one registered: what the engine meets for each player that
// is not installed, whose host window it makes and destroys again.
const CLSID kAbsentControl = {0x5f1c0d3a, 0x8e44, 0x4c1b, {0x9a, 0x77, 0x2b, 0x0e, 0x6c, 0x1d, 0x9f, 0x10}};

HBRUSH g_pageBrush = nullptr;
HWND g_toolTip = nullptr;
std::string g_pictureFile;

void SetUpEdit(HWND control)
{
    FillEdit(control);
}

void SetUpList(HWND control)
{
    FillList(control);
    SendMessageA(control, LB_SETITEMDATA, 1, 2);
    SendMessageA(control, LB_SETHORIZONTALEXTENT, 0, 0);
}

void SetUpCombo(HWND control)
{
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
    SetWindowLongPtrA(control, GWLP_USERDATA, DFCS_BUTTONCHECK | DFCS_CHECKED);
}

void SetUpRadio(HWND control)
{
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
}

// A RichText object's own document read into its control. The engine keeps
// each object's document as its control wrote it out each time it changed,
// its own reading in too, and gives that to the object's next control.
void ReadDocument(HWND control, std::string& document)
{
    TextSource source = {document.c_str(), document.size()};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, GiveText};
    SendMessageA(control, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    KeepWrittenDocument(control, document);
}

void SetUpNothing(HWND) {}

using AtlAxGetControlFunction = HRESULT(WINAPI*)(HWND, IUnknown**);
AtlAxGetControlFunction g_atlAxGetControl = nullptr;

// A Web object's browser sent to its address as the engine sends its own:
// the address and the four optional arguments left empty.
void Navigate(HWND host, std::string& address)
{
    IUnknown* control = nullptr;
    if (FAILED(g_atlAxGetControl(host, &control)) || control == nullptr)
        return;
    IWebBrowser2* browser = nullptr;
    if (SUCCEEDED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser)))) {
        std::wstring wide(address.size(), L'\0');
        wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, address.data(), static_cast<int>(address.size()),
                                                            &wide[0], static_cast<int>(wide.size()))));
        BSTR url = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        VARIANT empty;
        VariantInit(&empty);
        browser->Navigate(url, &empty, &empty, &empty, &empty);
        SysFreeString(url);
        browser->Release();
    }
    control->Release();
}

// A windowed object's control, with the style and extended style it ends
// with; each is made hidden, set up and then shown, then given its object's
// document when it has one. The grid is a window class of the engine's
// own: a plain child window that paints cells stands for it.
struct ControlKind
{
    const char* name;
    const char* windowClass;
    const char* text;
    DWORD style;
    DWORD exStyle;
    void (*setUp)(HWND);
    void (*open)(HWND, std::string& document) = nullptr;
};

const DWORD kTreeStyle =
    WS_CLIPSIBLINGS | WS_BORDER | TVS_SHOWSELALWAYS | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS;
const DWORD kCheckStyle = WS_GROUP | WS_TABSTOP | BS_MULTILINE | BS_LEFT | BS_OWNERDRAW;

const ControlKind kEdit = {
    "edit",           "EDIT",   "", WS_BORDER | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE,
    WS_EX_CLIENTEDGE, SetUpEdit};
const ControlKind kLineEdit = {"edit, one line", "EDIT", "", WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, SetUpEdit};
const ControlKind kList = {"list box",
                           "LISTBOX",
                           "",
                           WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_HASSTRINGS |
                               LBS_NOTIFY,
                           WS_EX_CLIENTEDGE,
                           SetUpList};
const ControlKind kCombo = {
    "combo box", "COMBOBOX", "", WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST, 0, SetUpCombo};
const ControlKind kProgress = {"progress", PROGRESS_CLASSA, "", WS_BORDER, 0, SetUpProgress};
const ControlKind kCheckTree = {"tree", WC_TREEVIEWA, "", kTreeStyle, WS_EX_CLIENTEDGE, SetUpCheckTree};
const ControlKind kTree = {"tree, no check boxes", WC_TREEVIEWA, "", kTreeStyle, WS_EX_CLIENTEDGE, SetUpTree};
const ControlKind kRadio = {"radio", "BUTTON", "Radio", kCheckStyle, 0, SetUpRadio};
const ControlKind kCheck = {"check", "BUTTON", "Check", kCheckStyle, 0, SetUpCheck};
const ControlKind kRichEdit = {
    "rich edit",   "RichEdit20A", "", WS_TABSTOP | ES_MULTILINE | WS_VSCROLL, WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT,
    SetUpRichText, ReadDocument};
const ControlKind kGrid = {"grid", "FloorGrid", "", WS_CLIPCHILDREN, 0, SetUpNothing};
const ControlKind kXButton = {"xbutton", "BUTTON",
                              "xButton", WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | BS_CENTER | BS_VCENTER,
                              0,         SetUpNothing};
// The system's browser by the class id the engine makes it with, in ATL's
// control host.
const char kBrowserClassId[] = "{8856F961-340A-11D0-A96B-00C04FD705A2}";
const ControlKind kWeb = {"web", "AtlAxWin", kBrowserClassId, WS_CLIPCHILDREN, 0, SetUpNothing, Navigate};

// How a drawn object paints itself on the page.
enum Drawing { drawNothing, drawCaption, drawText, drawParagraph, drawPicture, drawPlaceholder };

// A kind of the every-kind pages by its `Type`: its control or its
// drawing, whether it names a font, loads the picture at each visit, runs
// as a slide show, and is a player that is not installed (and asked for at
// each paint; a Flash or QuickTime object without a file asks for none);
// for a RichText, the document it starts with (a Web object's is its place's).
struct ObjectKind
{
    const char* type;
    const ControlKind* control;
    Drawing drawing;
    bool font;
    bool picture;
    bool slideShow;
    bool absentPlayer;
    const char* document = nullptr;
};

// In the project's order of kinds.
const ObjectKind kObjectKinds[] = {
    {"Button", nullptr, drawCaption, true, false, false, false},
    {"Label", nullptr, drawText, true, false, false, false},
    {"Paragraph", nullptr, drawParagraph, true, false, false, false},
    {"Image", nullptr, drawPicture, false, true, false, false},
    {"Hotspot", nullptr, drawNothing, false, false, false, false},
    {"Flash", nullptr, drawPlaceholder, false, false, false, false},
    {"Web", &kWeb, drawNothing, false, false, false, false},
    {"Input", &kEdit, drawNothing, true, false, false, false},
    {"ListBox", &kList, drawNothing, true, false, false, false},
    {"ComboBox", &kCombo, drawNothing, true, false, false, false},
    {"Progress", &kProgress, drawNothing, true, false, false, false},
    {"Tree", &kCheckTree, drawNothing, true, false, false, false},
    {"RadioButton", &kRadio, drawNothing, true, false, false, false},
    {"RichText", &kRichEdit, drawNothing, false, false, false, false, kRichText},
    {"CheckBox", &kCheck, drawNothing, true, false, false, false},
    {"SlideShow", nullptr, drawPicture, false, true, true, false},
    {"Grid", &kGrid, drawNothing, true, false, false, false},
    {"PDF", nullptr, drawPlaceholder, false, false, false, true},
    {"QuickTime", nullptr, drawPlaceholder, false, false, false, false},
    {"xButton", &kXButton, drawNothing, true, false, false, false},
};

// What the first "On Preload" of each page makes with Page.CreateObject, in
// a row under the cells: no check boxes on its tree, one line in its input.
const ObjectKind kMadeKinds[] = {
    {"ListBox", &kList, drawNothing, true, false, false, false},
    {"Tree", &kTree, drawNothing, true, false, false, false},
    {"Input", &kLineEdit, drawNothing, true, false, false, false},
    {"ComboBox", &kCombo, drawNothing, true, false, false, false},
    {"RichText", &kRichEdit, drawNothing, false, false, false, false, kRichTextSampleDocument},
    {"Grid", &kGrid, drawNothing, true, false, false, false},
};

// What each visit's "On Show" makes and its "On Close" deletes when the
// benchmark asks for objects made at run time.
const ObjectKind kVisitKinds[] = {
    {"SlideShow", nullptr, drawPicture, false, true, true, false},
    {"Grid", &kGrid, drawNothing, true, false, false, false},
};

struct PageObject
{
    const ObjectKind* kind;
    RECT rect;
    // What a visit made for it, gone with the visit.
    HWND control = nullptr;
    HFONT font = nullptr;
    HBITMAP picture = nullptr;
    // A RichText's document, kept from visit to visit; a Web object's address.
    std::string document = kind->document != nullptr ? kind->document : "";
};

// The folder Every of the engine's stage, with the pictures and the page.
std::string g_projectFolder;

// What a Web object in the place n opens, as the engine's pages give it:
// a blank page, a local file that is missing, by the name the engine could
// not find (it gives the browser that as it stands), and a local file by
// its full path (as the engine finds it).
std::string WebAddress(size_t n)
{
    const std::string addresses[] = {"about:blank", "Every\\gone.htm", g_projectFolder + "\\page.htm"};
    return addresses[n % std::size(addresses)];
}

RECT Cell(int n)
{
    const int left = 5 + (n % 7) * 112;
    const int top = 5 + (n / 7) * 89;
    return {left, top, left + 104, top + 80};
}

const ObjectKind* FindKind(const std::string& type)
{
    for (const ObjectKind& kind : kObjectKinds)
        if (type == kind.type)
            return &kind;
    return nullptr;
}

std::vector<std::string> KnownKinds()
{
    std::vector<std::string> known;
    for (const ObjectKind& kind : kObjectKinds)
        known.push_back(kind.type);
    return known;
}

// The 42 objects of a page as the project lays them out: every kind twice,
// a tree and a list box more, then what "On Preload" made; or, given some
// kinds (read from "Tree,Input"), 42 of just those in turn and nothing made.
std::vector<PageObject> PageObjects(const std::vector<std::string>& onlyKinds, bool visitObjects)
{
    std::vector<const ObjectKind*> kinds;
    for (const std::string& type : onlyKinds)
        kinds.push_back(FindKind(type));
    std::vector<PageObject> objects;
    auto add = [&](const ObjectKind* kind) {
        objects.push_back({kind, Cell(static_cast<int>(objects.size()))});
        if (kind->control == &kWeb)
            objects.back().document = WebAddress(objects.size() - 1);
    };
    if (!kinds.empty()) {
        while (objects.size() < 42)
            add(kinds[objects.size() % kinds.size()]);
    } else {
        for (int round = 0; round < 2; ++round)
            for (const ObjectKind& kind : kObjectKinds)
                add(&kind);
        add(&kObjectKinds[11]);
        add(&kObjectKinds[8]);
        for (int i = 0; i < static_cast<int>(std::size(kMadeKinds)); ++i)
            objects.push_back({&kMadeKinds[i], {10 + (i + 1) * 60, 530, 10 + (i + 1) * 60 + 56, 544}});
    }
    if (visitObjects) {
        objects.push_back({&kVisitKinds[0], {10, 455, 114, 515}});
        objects.push_back({&kVisitKinds[1], {120, 455, 224, 515}});
    }
    return objects;
}

HFONT MakeFont()
{
    return CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
}

HWND MakeControl(const ControlKind& kind, HWND view, const RECT& rect, int id, HFONT font, std::string& document)
{
    HWND control = CreateWindowExA(kind.exStyle, kind.windowClass, kind.text, WS_CHILD | kind.style, rect.left,
                                   rect.top, rect.right - rect.left, rect.bottom - rect.top, view,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (control == nullptr)
        return nullptr;
    if (font != nullptr)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    kind.setUp(control);
    if (kind.open != nullptr)
        kind.open(control, document);
    ShowWindow(control, SW_SHOW);
    return control;
}

// A player that is not installed: its host window is made, the control is
// asked for and refused, and the window goes again.
void TryAbsentControl(HWND view, const RECT& rect)
{
    HWND host = CreateWindowExA(0, "FloorGrid", "", WS_CHILD | WS_CLIPCHILDREN, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, view, nullptr, nullptr, nullptr);
    IOleObject* control = nullptr;
    if (SUCCEEDED(CoCreateInstance(kAbsentControl, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                   reinterpret_cast<void**>(&control))))
        control->Release();
    DestroyWindow(host);
}

// A tooltip tool for an object: on its control, or on its place on the view;
// the engine relays the mouse to its tooltip itself.
TOOLINFOA ToolOf(HWND view, const PageObject& object, UINT_PTR id)
{
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = view;
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    if (object.control != nullptr) {
        tool.uFlags = TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(object.control);
    } else {
        tool.uId = id;
        tool.rect = object.rect;
    }
    return tool;
}

struct Page
{
    HWND frame = nullptr;
    HWND view = nullptr;
    std::vector<PageObject> objects;
};

Page g_page;

// The parts of a change, each timed, and the time the objects of each kind
// took to make.
struct ChangeTimes
{
    double leave = 0;
    double make = 0;
    double paint = 0;
    std::vector<double> kinds = std::vector<double>(std::size(kObjectKinds));
};

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

size_t KindIndex(const ObjectKind* kind)
{
    for (size_t k = 0; k < std::size(kObjectKinds); ++k)
        if (std::strcmp(kObjectKinds[k].type, kind->type) == 0)
            return k;
    return 0;
}

// As the engine leaves a page: each control hidden without a repaint of its
// place and destroyed, the tools, timers, fonts and pictures of the visit
// let go, then the frame invalidated once.
void LeavePage(Page& page)
{
    UINT_PTR id = 0;
    for (PageObject& object : page.objects) {
        TOOLINFOA tool = ToolOf(page.view, object, ++id);
        SendMessageA(g_toolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        if (object.kind->slideShow)
            KillTimer(page.view, id);
        if (object.control != nullptr) {
            SetWindowPos(object.control, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Destroy(object.control);
        }
        if (object.font != nullptr)
            DeleteObject(object.font);
        if (object.picture != nullptr)
            DeleteObject(object.picture);
        object.control = nullptr;
        object.font = nullptr;
        object.picture = nullptr;
    }
    InvalidateRect(page.frame, nullptr, TRUE);
}

// As the engine makes the next: the pictures loaded, the controls made
// while the view does not draw, the absent players looked for, the tools
// and timers set; then each control invalidated and the whole view painted
// at once.
void MakePage(Page& page, ChangeTimes& times)
{
    SendMessageA(page.view, WM_SETREDRAW, FALSE, 0);
    UINT_PTR id = 0;
    for (PageObject& object : page.objects) {
        const auto start = std::chrono::steady_clock::now();
        ++id;
        const RECT& r = object.rect;
        if (object.kind->picture && !g_pictureFile.empty())
            object.picture =
                static_cast<HBITMAP>(LoadImageA(nullptr, g_pictureFile.c_str(), IMAGE_BITMAP, r.right - r.left,
                                                r.bottom - r.top, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        if (object.kind->control != nullptr) {
            if (object.kind->font)
                object.font = MakeFont();
            object.control = MakeControl(*object.kind->control, page.view, r, static_cast<int>(100 + id), object.font,
                                         object.document);
        }
        if (object.kind->slideShow)
            SetTimer(page.view, id, kSlideInterval, nullptr);
        TOOLINFOA tool = ToolOf(page.view, object, id);
        SendMessageA(g_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        times.kinds[KindIndex(object.kind)] += MsSince(start);
    }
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

// A text in a font of its own, made for this paint and gone after it.
void DrawTextInFont(HDC surface, const char* text, RECT box, UINT format)
{
    HFONT font = MakeFont();
    HGDIOBJ old = SelectObject(surface, font);
    SetBkMode(surface, TRANSPARENT);
    DrawTextA(surface, text, -1, &box, format);
    SelectObject(surface, old);
    DeleteObject(font);
}

// A button's face and its caption, measured first in a scratch DC of its
// own as the engine measures it.
void DrawCaption(HDC surface, const RECT& rect)
{
    FillRect(surface, &rect, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(surface, const_cast<RECT*>(&rect), EDGE_RAISED, BF_RECT);
    HDC scratch = CreateCompatibleDC(surface);
    HBITMAP pixel = CreateCompatibleBitmap(surface, 1, 1);
    HGDIOBJ oldPixel = SelectObject(scratch, pixel);
    RECT measured = rect;
    DrawTextInFont(scratch, "Button", measured, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    SelectObject(scratch, oldPixel);
    DeleteObject(pixel);
    DeleteDC(scratch);
    DrawTextInFont(surface, "Button", rect, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
}

// A paragraph's words wrapped in its box, with its vertical scroll bar.
void DrawParagraph(HDC surface, const RECT& rect)
{
    RECT text = rect;
    text.right -= GetSystemMetrics(SM_CXVSCROLL);
    DrawTextInFont(surface, "A paragraph of a few words that wrap over lines.", text,
                   DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    RECT bar = {text.right, rect.top, rect.right, rect.bottom};
    FillRect(surface, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT arrow = {bar.left, bar.top, bar.right, bar.top + GetSystemMetrics(SM_CYVSCROLL)};
    DrawFrameControl(surface, &arrow, DFC_SCROLL, DFCS_SCROLLUP);
    OffsetRect(&arrow, 0, (bar.bottom - bar.top) - (arrow.bottom - arrow.top));
    DrawFrameControl(surface, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN);
}

void DrawPicture(HDC surface, const PageObject& object)
{
    if (object.picture == nullptr)
        return;
    HDC source = CreateCompatibleDC(surface);
    HGDIOBJ old = SelectObject(source, object.picture);
    const RECT& r = object.rect;
    BitBlt(surface, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// What an absent player's place shows: a frame, the kind's icon and why.
void DrawPlaceholder(HDC surface, const PageObject& object)
{
    const RECT& r = object.rect;
    FillRect(surface, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(surface, &r, GetSysColorBrush(COLOR_BTNFACE));
    MoveToEx(surface, r.left, r.top, nullptr);
    LineTo(surface, r.right - 1, r.top);
    DrawIconEx(surface, r.left + 4, r.top + 4, LoadIconA(nullptr, IDI_WARNING), 32, 32, 0, nullptr, DI_NORMAL);
    std::string message = std::string(object.kind->type) + ": \n\nUnable to display object: File can not be located.";
    RECT box = {r.left + 36, r.top + 6, r.right - 4, r.bottom - 4};
    HGDIOBJ old = SelectObject(surface, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(surface, OPAQUE);
    DrawTextA(surface, message.c_str(), -1, &box, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(surface, old);
}

void DrawObject(HDC surface, const PageObject& object)
{
    switch (object.kind->drawing) {
    case drawCaption: DrawCaption(surface, object.rect); break;
    case drawText: DrawTextInFont(surface, object.kind->type, object.rect, DT_LEFT | DT_NOPREFIX); break;
    case drawParagraph: DrawParagraph(surface, object.rect); break;
    case drawPicture: DrawPicture(surface, object); break;
    case drawPlaceholder: DrawPlaceholder(surface, object); break;
    case drawNothing: break;
    }
}

// The engine paints its page into a bitmap of the view's size, the drawn
// objects with it, and copies it to the screen in one go.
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
    for (const PageObject& object : g_page.objects) {
        // The engine asks for a player it did not get again at each paint.
        if (object.kind->absentPlayer)
            TryAbsentControl(view, object.rect);
        DrawObject(surface, object);
    }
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
    case WM_TIMER: return 0;  // a slide show's next slide is not this page's work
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
    const HMODULE atl = LoadLibraryA("atl.dll");
    const auto initHost =
        reinterpret_cast<AtlAxWinInitFunction>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
    g_atlAxGetControl =
        reinterpret_cast<AtlAxGetControlFunction>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")));
    return initHost != nullptr && g_atlAxGetControl != nullptr && initHost();
}

bool OpenPage(Page& page, const std::vector<std::string>& onlyKinds, bool visitObjects)
{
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
    // The engine's one tooltip, made with its view and kept.
    g_toolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, page.view, nullptr, nullptr, nullptr);
    page.objects = PageObjects(onlyKinds, visitObjects);
    // Shown with its view, so that whoever waits for the frame finds the view in it.
    ShowWindow(page.frame, SW_SHOW);
    return page.view != nullptr && g_toolTip != nullptr;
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
    std::printf("making, by kind (median ms for all of a kind on a page, pictures, tools and timers with them):\n");
    for (size_t k = 0; k < std::size(kObjectKinds); ++k) {
        int count = 0;
        for (const PageObject& object : g_page.objects)
            count += KindIndex(object.kind) == k;
        std::vector<double> kind;
        for (const ChangeTimes& round : rounds)
            kind.push_back(round.kinds[k]);
        std::printf("  %-24s x%d %6.1f\n", kObjectKinds[k].type, count, Median(kind));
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

bool DriveAnotherProcess(int rounds, const std::string& pictures)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof(self));
    DrivenProgram page;
    if (!page.Start(self, "page-window \"" + pictures + "\" -", "", kPageTitle))
        return false;
    TimeFromAnotherProcess(GetWindow(page.Frame(), GW_CHILD), rounds);
    return true;
}

// The page alone, changed by whoever sends it the message, until it is
// closed.
int ServePage(const std::vector<std::string>& onlyKinds, bool visitObjects)
{
    if (!OpenPage(g_page, onlyKinds, visitObjects))
        return 1;
    ChangePage(g_page);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

int TimePages(int rounds, const std::string& pictures)
{
    if (!OpenPage(g_page, {}, false))
        return 1;
    int controls = 0;
    int absent = 0;
    for (const PageObject& object : g_page.objects) {
        controls += object.kind->control != nullptr;
        absent += object.kind->absentPlayer;
    }
    std::printf("page change between pages of the engine's every-kind mix (%d controls, %d absent players) against "
                "one full repaint, %d changes\n",
                controls, absent, rounds);
    ChangePage(g_page);
    TimeInProcess(g_page, rounds);
    LeavePage(g_page);
    DestroyWindow(g_page.frame);
    return DriveAnotherProcess(rounds, pictures) ? 0 : 1;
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
    const size_t before = qzdrv::ProcessObjects::Of(GetCurrentProcess()).residentKiB;
    std::vector<double> make;
    std::vector<double> destroy;
    for (int i = 0; i < rounds; ++i) {
        const Round round = OneRound(kind, page);
        make.push_back(round.make);
        destroy.push_back(round.destroy);
    }
    const size_t after = qzdrv::ProcessObjects::Of(GetCurrentProcess()).residentKiB;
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
    const std::string mode = argc > 1 ? argv[1] : "";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "page" && argc <= 4) {
        g_projectFolder = argc > 3 ? argv[3] : "";
        g_pictureFile = argc > 3 ? g_projectFolder + "\\pic.bmp" : "";
        return TimePages(rounds > 0 ? rounds : kPageRounds, argc > 3 ? argv[3] : "");
    }
    if (mode == "page-window" && (argc == 4 || argc == 5)) {
        g_projectFolder = argv[2];
        g_pictureFile = g_projectFolder.empty() ? "" : g_projectFolder + "\\pic.bmp";
        const std::string list = argv[3];
        std::vector<std::string> kinds;
        std::string unknown;
        if (!ReadKindList(list == "-" ? "" : list, KnownKinds(), kinds, unknown)) {
            std::fprintf(stderr, "%s: no kind \"%s\" on the pages\n", argv[0], unknown.c_str());
            return 2;
        }
        return ServePage(kinds, argc == 5 && std::string(argv[4]) == "made");
    }
    for (const Kind& kind : kKinds)
        if (argc <= 3 && mode == kind.name)
            return TimeOneKind(kind, rounds > 0 ? rounds : 1000);
    std::fprintf(stderr,
                 "usage: %s edit|listbox|combobox|tree|richedit [rounds]\n"
                 "       %s page [rounds [picture-folder]]\n"
                 "       %s page-window picture-folder Kind,Kind...|- [made]\n",
                 argv[0], argv[0], argv[0]);
    return 2;
}
