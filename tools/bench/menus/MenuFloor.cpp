// The floor of the menu benchmark: a bare Win32 window whose menu bar holds
// one drop-down of owner-drawn entries "Entry 1" ... "Entry N" (ids 1 to N),
// measured in the system's menu font on one DC made for it and drawn as
// plain text, with nothing looked up when it opens.
//   menu_floor [entries]
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Indexed by an entry's item data, which is its id minus 1: "Entry 1" has id 1 and sits at 0.
// MakeMenuBar fills it before the window exists, and nothing changes it afterwards.
std::vector<std::string> g_texts;
HFONT g_font = nullptr;
HDC g_measureDC = nullptr;

// One DC with the menu font, made once, measures every entry.
void Measure(MEASUREITEMSTRUCT& measure)
{
    const std::string& text = g_texts[measure.itemData];
    SIZE size = {};
    GetTextExtentPoint32A(g_measureDC, text.c_str(), static_cast<int>(text.size()), &size);
    // The small icon's width plus 8 is the same offset Draw gives the label, so change both
    // together or the text no longer fits. A 16-pixel icon and a 50-pixel text give 74.
    measure.itemWidth = static_cast<UINT>(GetSystemMetrics(SM_CXSMICON) + 8 + size.cx);
    measure.itemHeight = static_cast<UINT>(std::max(GetSystemMetrics(SM_CYSMICON) + 4, GetSystemMetrics(SM_CYMENU)));
}

// Paints one entry from its item data; the background goes first because the label is drawn
// transparently over it.
void Draw(const DRAWITEMSTRUCT& draw)
{
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    HGDIOBJ old = SelectObject(draw.hDC, g_font);
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text = draw.rcItem;
    text.left += GetSystemMetrics(SM_CXSMICON) + 8;
    const std::string& label = g_texts[draw.itemData];
    DrawTextA(draw.hDC, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER);
    // The DC is lent by the system for this message, so it gets its own font back.
    SelectObject(draw.hDC, old);
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MEASUREITEM: Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DRAWITEM: Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

HMENU MakeMenuBar(int entries)
{
    HMENU popup = CreatePopupMenu();
    for (int i = 0; i < entries; ++i) {
        g_texts.push_back("Entry " + std::to_string(i + 1));
        // With MF_OWNERDRAW the last argument is no string but a value handed back as itemData
        // when the entry is measured or drawn.
        AppendMenuA(popup, MF_OWNERDRAW, static_cast<UINT_PTR>(i + 1),
                    reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(i)));
    }
    HMENU bar = CreateMenu();
    // The bar now owns the drop-down, and the window owns the bar, so neither is destroyed by
    // hand. The "&E" is the mnemonic that MenuBench's posted 'e' opens.
    AppendMenuA(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), "&Entries");
    return bar;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    // Empty or non-numeric text reads as 0, which becomes one entry.
    const int entries = std::max(1, std::atoi(commandLine));
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    g_font = CreateFontIndirectA(&metrics.lfMenuFont);
    g_measureDC = CreateCompatibleDC(nullptr);
    SelectObject(g_measureDC, g_font);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "QZMenuFloor";
    if (!RegisterClassA(&wc))
        return 1;
    HWND window = CreateWindowExA(0, wc.lpszClassName, "Menu Floor", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                  MakeMenuBar(entries), instance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    // Ends on WM_QUIT (0) and on an error (-1) alike.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The font is still selected into this DC, so the DC goes first.
    DeleteDC(g_measureDC);
    DeleteObject(g_font);
    return 0;
}
