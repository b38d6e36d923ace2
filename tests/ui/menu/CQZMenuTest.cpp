// Menus built from entries with icons: which entries are owner-drawn, the
// icons they take from the strip, how the classic and themed ways measure
// and draw them, how a skinned owner's menus take the skin's parts, and that
// built menus leave nothing behind.
#include "core/records/CQZBuiltMenu.h"
#include "platform/skinkit/SkinManager.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 24-bit bitmap file of two 16x16 images: red, then blue.
std::vector<unsigned char> IconStripBitmap()
{
    // A row is 32 * 3 = 96 bytes, already a multiple of 4 as the bitmap format demands, so no
    // padding is needed. The whole file is 54 + 96 * 16 = 1590 bytes.
    const int width = 32, height = 16, row = width * 3;
    std::vector<unsigned char> bytes(54 + row * height, 0);
    // Bitmap header fields are little-endian, so the lowest byte goes first.
    auto put32 = [&bytes](size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<unsigned>(bytes.size()));
    // The pixels start behind the 14-byte file header and the 40-byte info header. The fields not
    // written here stay zero from the vector's construction.
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    // Bitmap rows are stored bottom-up, which makes no difference here because all rows are alike.
    // Column 15 is the last red one and column 16 the first blue one.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &bytes[54 + y * row + x * 3];
            pixel[x < 16 ? 2 : 0] = 255;  // BGR
        }
    }
    return bytes;
}

// The item data of an owner-drawn entry: the part of it the menu draws.
ULONG_PTR DataOf(const CQZMenuItem* item)
{
    // The cast to the base comes first because a base part need not start at the item's own
    // address. Casting the item pointer straight to an integer could give a value the menu does
    // not know.
    return reinterpret_cast<ULONG_PTR>(static_cast<const CQZMenuEntry*>(item));
}

// The item is allocated on the heap. Callers put it into a menu's item list and do not delete it
// themselves.
CQZMenuItem* Entry(const char* text, int id, int iconID = -1, BOOL enabled = TRUE, BOOL checked = FALSE)
{
    auto* item = new CQZMenuItem;
    item->m_strText = text;
    item->m_nID = id;
    item->m_nIconID = iconID;
    item->m_bEnabled = enabled;
    item->m_bChecked = checked;
    return item;
}

// Bar File {"Open\tCtrl+O" 10 icon 0, "---", "Exit" 11 disabled, "Mark" 12
// checked, "Far" 13 icon 7}.
void FillBar(CQZBuiltMenu& menu)
{
    // File is the bar's only entry, so tests reach its popup at position 0. Icon 7 of "Far" lies
    // beyond the strip, which has only images 0 and 1.
    CQZMenuItem* file = Entry("File", 1);
    file->m_subMenu.AddTail(Entry("Open\tCtrl+O", 10, 0));
    file->m_subMenu.AddTail(Entry("---", 1));
    file->m_subMenu.AddTail(Entry("Exit", 11, -1, FALSE));
    file->m_subMenu.AddTail(Entry("Mark", 12, -1, TRUE, TRUE));
    file->m_subMenu.AddTail(Entry("Far", 13, 7));
    menu.m_items.AddTail(file);
}

// Looks up by position, not by ID. The struct starts zeroed and the call's result is not checked,
// so a failed lookup shows as a null submenu and item data 0.
MENUITEMINFOA InfoAt(HMENU menu, int position)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
    GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    return info;
}

// One entry drawn into a bitmap of its own.
class ItemCanvas
{
public:
    ItemCanvas(int width, int height) : m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        // The negative height makes the bitmap top-down, so row 0 is the top one.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        m_rect = {0, 0, width, height};
    }
    ~ItemCanvas()
    {
        // A bitmap cannot be deleted while it is selected into a context, so the old object goes
        // back first and the context is deleted last.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }

    // Fills the structure the way Windows does for WM_DRAWITEM and hands it straight to the menu,
    // so no menu has to be shown. For menus, hwndItem carries the menu handle, hence the cast.
    void Draw(CQZMenu& menu, HMENU holder, UINT id, UINT state, ULONG_PTR data)
    {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_MENU;
        draw.itemID = id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hwndItem = reinterpret_cast<HWND>(holder);
        draw.hDC = m_dc;
        draw.rcItem = m_rect;
        draw.itemData = data;
        menu.DrawItem(&draw);
    }

    // Pixels of the colour in the columns [left, right).
    int Count(COLORREF colour, int left, int right) const
    {
        // Only exact matches count, so blended pixels at the edges of smoothed text are left out.
        // Tests therefore ask for more than 0 or for exactly 0, not for a certain number.
        int count = 0;
        for (int y = m_rect.top; y < m_rect.bottom; ++y) {
            for (int x = left; x < right; ++x)
                count += GetPixel(m_dc, x, y) == colour ? 1 : 0;
        }
        return count;
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    RECT m_rect;
};

class CQZMenuTest : public ::testing::Test
{
protected:
    CQZMenuTest() { m_strip = m_temp.Write("strip.bmp", IconStripBitmap()); }

    // Takes over the strip handle the manager has at this moment, so a test that wants icons must
    // load the strip before calling this. Without a loaded strip the handle is null.
    CQZMenuManager::BuildOptions Options(BOOL useIcons, CQZMenuManager& manager)
    {
        CQZMenuManager::BuildOptions options;
        options.bUseIcons = useIcons;
        options.hIconStrip = manager.GetIconStrip();
        return options;
    }

    TempFolder m_temp;
    std::string m_strip;
};

TEST_F(CQZMenuTest, PopupEntriesAreOwnerDrawnWithTheirIconsAndTheBarIsNot)
{
    CQZMenuManager manager;
    ASSERT_TRUE(manager.LoadIconStrip(m_strip.c_str()));
    CQZBuiltMenu bar;
    FillBar(bar);
    ASSERT_TRUE(bar.Build(FALSE, Options(TRUE, manager)));
    const MENUITEMINFOA file = InfoAt(bar.GetSafeHmenu(), 0);
    EXPECT_EQ(0u, file.fType & MFT_OWNERDRAW) << "the bar's entries are the system's";
    ASSERT_NE(nullptr, file.hSubMenu);
    const CQZTypedPtrList<CQZMenuItem>& entries = bar.m_items.GetHead()->m_subMenu;
    // In the order of FillBar: "Open" has icon 0, the separator is left to the system, "Exit" and
    // "Mark" ask for no icon, and "Far" is owner-drawn but gets none for its index 7.
    const struct
    {
        bool ownerDrawn;
        bool icon;
    } expected[] = {{true, true}, {false, false}, {true, false}, {true, false}, {true, false}};
    POSITION pos = entries.GetHeadPosition();
    for (int i = 0; i < 5; ++i) {
        const CQZMenuItem* entry = entries.GetNext(pos);
        const MENUITEMINFOA info = InfoAt(file.hSubMenu, i);
        EXPECT_EQ(expected[i].ownerDrawn, (info.fType & MFT_OWNERDRAW) != 0) << i;
        EXPECT_EQ(expected[i].ownerDrawn ? DataOf(entry) : 0, info.dwItemData) << i;
        EXPECT_EQ(expected[i].icon, entry->m_hIcon != nullptr) << i;
        // The item data leads back to the very item it was made from. The separator's data is 0,
        // for which the lookup gives null.
        EXPECT_EQ(expected[i].ownerDrawn ? entry : nullptr, CQZMenu::FindItem(info.dwItemData)) << i;
    }
}

TEST_F(CQZMenuTest, AFileThatIsNoBitmapGivesOwnerDrawnEntriesWithoutIcons)
{
    CQZMenuManager manager;
    // These 14 bytes are as long as a bitmap file header but do not begin with "BM".
    const std::string text = m_temp.Write("strip.txt", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p', 0, 0, 0, 0, 0});
    EXPECT_FALSE(manager.LoadIconStrip(text.c_str()));
    EXPECT_FALSE(manager.LoadIconStrip(m_temp.Path("missing.bmp").c_str()));
    EXPECT_EQ(nullptr, manager.GetIconStrip());
    CQZBuiltMenu bar;
    FillBar(bar);
    // The build still succeeds with a null strip, and "Open" stays owner-drawn although its icon
    // is missing.
    ASSERT_TRUE(bar.Build(FALSE, Options(TRUE, manager)));
    const MENUITEMINFOA open = InfoAt(InfoAt(bar.GetSafeHmenu(), 0).hSubMenu, 0);
    EXPECT_NE(0u, open.fType & MFT_OWNERDRAW);
    EXPECT_EQ(nullptr, bar.m_items.GetHead()->m_subMenu.GetHead()->m_hIcon);
}

TEST_F(CQZMenuTest, ClassicDrawingShowsAcceleratorsEmbossingAndCheckMarks)
{
    CQZMenuManager manager;
    CQZBuiltMenu popup;
    popup.m_items.AddTail(Entry("Open\tCtrl+O", 10));
    popup.m_items.AddTail(Entry("Exit", 11, -1, FALSE));
    popup.m_items.AddTail(Entry("Mark", 12, -1, TRUE, TRUE));
    // A popup without a theme object draws the classic way.
    ASSERT_TRUE(popup.Build(TRUE, Options(TRUE, manager)));
    // The item data of an entry also leads to the CQZMenu that holds it, which is the object asked
    // to draw and measure.
    CQZMenu* menu = CQZMenu::FindHolder(InfoAt(popup.GetSafeHmenu(), 0).dwItemData);
    ASSERT_NE(nullptr, menu);
    EXPECT_FALSE(menu->HasValidMetrics());
    const int width = 300, height = 20;
    const COLORREF text = GetSysColor(COLOR_MENUTEXT);

    ItemCanvas open(width, height);
    open.Draw(*menu, popup.GetSafeHmenu(), 10, 0, InfoAt(popup.GetSafeHmenu(), 0).dwItemData);
    EXPECT_GT(open.Count(text, 0, 80), 0) << "the label at the left";
    EXPECT_GT(open.Count(text, width - 60, width), 0) << "the accelerator at the right";
    // With a width of 300 the label is looked for in columns 0 to 79, the accelerator from 240 on,
    // and columns 120 to 219 must stay free. Text drawn with its tab as one run would not leave
    // this gap.
    EXPECT_EQ(open.Count(text, 120, width - 80), 0) << "nothing between";

    ItemCanvas exit(width, height);
    exit.Draw(*menu, popup.GetSafeHmenu(), 11, ODS_GRAYED, InfoAt(popup.GetSafeHmenu(), 1).dwItemData);
    EXPECT_GT(exit.Count(GetSysColor(COLOR_GRAYTEXT), 0, width), 0);
    EXPECT_GT(exit.Count(GetSysColor(COLOR_BTNHIGHLIGHT), 0, width), 0) << "embossed";
    // A disabled entry must use the grey and highlight colours alone, with nothing in the normal
    // text colour.
    EXPECT_EQ(exit.Count(text, 0, width), 0);

    ItemCanvas mark(width, height);
    mark.Draw(*menu, popup.GetSafeHmenu(), 12, 0, InfoAt(popup.GetSafeHmenu(), 2).dwItemData);
    // The mark's polygon beside the centre of the icon column.
    const int centre = height / 2 - 1;
    // The centre is 20 / 2 - 1 = 9, so the mark is probed at row 11 and the plain menu background
    // above it at row 5.
    EXPECT_EQ(text, mark.At(8, centre + 2));
    EXPECT_EQ(GetSysColor(COLOR_MENU), mark.At(8, centre - 4));

    // Item data no menu holds is never read: the entry draws empty.
    ItemCanvas stranger(width, height);
    // The ID 10 belongs to a real entry, so an empty result shows that the entry is found by its
    // item data and not by its ID.
    stranger.Draw(*menu, popup.GetSafeHmenu(), 10, 0, 0x1234);
    EXPECT_EQ(stranger.Count(text, 0, width), 0);
}

TEST_F(CQZMenuTest, ClassicMeasuringMakesRoomForTheIconAndText)
{
    CQZMenuManager manager;
    ASSERT_TRUE(manager.LoadIconStrip(m_strip.c_str()));
    CQZBuiltMenu popup;
    popup.m_items.AddTail(Entry("Open", 10, 0));
    popup.m_items.AddTail(Entry("", 11));
    ASSERT_TRUE(popup.Build(TRUE, Options(TRUE, manager)));
    CQZMenu* menu = CQZMenu::FindHolder(InfoAt(popup.GetSafeHmenu(), 0).dwItemData);
    ASSERT_NE(nullptr, menu);
    // The fields are control type, control ID, item ID, width, height and item data. Width and
    // height start at 0 for MeasureItem to fill in.
    MEASUREITEMSTRUCT withIcon = {ODT_MENU, 0, 10, 0, 0, InfoAt(popup.GetSafeHmenu(), 0).dwItemData};
    menu->MeasureItem(&withIcon);
    MEASUREITEMSTRUCT empty = {ODT_MENU, 0, 11, 0, 0, InfoAt(popup.GetSafeHmenu(), 1).dwItemData};
    menu->MeasureItem(&empty);
    // Without text only the icon column is left: a small icon's width plus 4, so 20 for 16-pixel
    // icons.
    EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CXSMICON) + 4), empty.itemWidth);
    EXPECT_GT(withIcon.itemWidth, 16u + 8u);
    EXPECT_GE(withIcon.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)));
}

TEST_F(CQZMenuTest, ThemedMenusMeasureWithTheMenuThemesParts)
{
    // Declared before the popup and so destroyed after it, because the build options hand the menu
    // a pointer to this object.
    CQZThemeHelperST theme;
    CQZMenuManager manager;
    CQZBuiltMenu popup;
    popup.m_items.AddTail(Entry("Open\tCtrl+O", 10));
    popup.m_items.AddTail(Entry("Mark", 12, -1, TRUE, TRUE));
    CQZMenuManager::BuildOptions options = Options(TRUE, manager);
    options.pTheme = &theme;
    ASSERT_TRUE(popup.Build(TRUE, options));
    CQZMenu* menu = CQZMenu::FindHolder(InfoAt(popup.GetSafeHmenu(), 0).dwItemData);
    ASSERT_NE(nullptr, menu);
    // Whether there are theme metrics depends on the system the test runs on, so their absence
    // skips the test and does not fail it.
    if (!menu->HasValidMetrics())
        GTEST_SKIP() << "no MENU theme here";
    const CQZMenuItem* open = popup.m_items.GetHead();
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, 10, 0, 0, DataOf(open)};
    menu->MeasureItem(&measure);
    EXPECT_GT(open->m_checkSize.cx, 0);
    EXPECT_GT(open->m_textSize.cx, 0);
    // Measuring an ordinary entry leaves its separator size at zero.
    EXPECT_EQ(0, open->m_separatorSize.cx);
    // More than the sum less one means at least the check and the text side by side: with 20 and
    // 60 the width must be 80 or more.
    EXPECT_GT(measure.itemWidth, static_cast<UINT>(open->m_checkSize.cx + open->m_textSize.cx - 1));
    EXPECT_GE(measure.itemHeight, static_cast<UINT>(open->m_checkSize.cy));
    ItemCanvas canvas(300, static_cast<int>(measure.itemHeight));
    // No pixel is checked here; the call only takes a selected, checked entry through the themed
    // drawing.
    canvas.Draw(*menu, popup.GetSafeHmenu(), 12, ODS_SELECTED, DataOf(popup.m_items.GetTail()));
}

// The skin of the program's "Black" theme on a window of the test's own.
class SkinnedOwner
{
public:
    SkinnedOwner()
        : m_hWnd(CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr))
    {
        // The skin manager is one shared object, so a skin left by earlier code is dropped first.
        // The skin file is loaded only if the theme resource was, and a failure of either shows in
        // IsSkinned, which tests must check.
        skinkit::CSkinManager& skin = skinkit::CSkinManager::Get();
        skin.Reset();
        m_bSkinned = skin.LoadThemeResource("OFFICE2007BLACK_INI") && skin.LoadSkinFile(nullptr, "");
        skin.ApplyWindow(m_hWnd);
    }
    ~SkinnedOwner()
    {
        // The skin is reset while the window still exists, and so that later tests do not find
        // their menus skinned.
        skinkit::CSkinManager::Get().Reset();
        DestroyWindow(m_hWnd);
    }
    HWND Handle() const { return m_hWnd; }
    bool IsSkinned() const { return m_bSkinned; }

    static constexpr COLORREF kBackground = RGB(0x40, 0x40, 0x40);
    static constexpr COLORREF kText = RGB(0xF0, 0xF0, 0xF0);
    static constexpr COLORREF kHighlight = RGB(0x70, 0x70, 0x70);
    static constexpr COLORREF kGrayText = RGB(0x8D, 0x8D, 0x8D);

private:
    HWND m_hWnd;
    bool m_bSkinned = false;
};

TEST_F(CQZMenuTest, ASkinnedOwnersEntriesDrawWithTheSkinsPartsAndColours)
{
    CQZThemeHelperST theme;
    SkinnedOwner owner;
    ASSERT_TRUE(owner.IsSkinned());
    CQZMenuManager manager;
    CQZBuiltMenu popup;
    popup.m_items.AddTail(Entry("Open\tCtrl+O", 10));
    popup.m_items.AddTail(Entry("Exit", 11, -1, FALSE));
    popup.m_items.AddTail(Entry("Mark", 12, -1, TRUE, TRUE));
    CQZMenuManager::BuildOptions options = Options(TRUE, manager);
    options.pTheme = &theme;
    // The owner window is what ties this menu to the skin; the themed test above sets only the
    // theme.
    options.hOwner = owner.Handle();
    ASSERT_TRUE(popup.Build(TRUE, options));
    const HMENU hMenu = popup.GetSafeHmenu();
    CQZMenu* menu = CQZMenu::FindHolder(InfoAt(hMenu, 0).dwItemData);
    ASSERT_NE(nullptr, menu);
    if (!menu->HasValidMetrics())
        GTEST_SKIP() << "no MENU theme here: skinned drawing takes its layout";
    const int width = 300;
    int height = 0;
    // Measuring has to come before drawing: it gives the height of the tallest entry for all
    // canvases and fills in the check size read just below.
    for (int i = 0; i < 3; ++i) {
        MEASUREITEMSTRUCT measure = {ODT_MENU, 0, InfoAt(hMenu, i).wID, 0, 0, InfoAt(hMenu, i).dwItemData};
        menu->MeasureItem(&measure);
        height = std::max(height, static_cast<int>(measure.itemHeight));
    }
    // Divides the check column from the label. The mark is looked for to the left of this column
    // and the label to the right of it.
    const int checkRight = popup.m_items.GetHead()->m_checkSize.cx + 4;
    const struct
    {
        int position;
        UINT state;
        COLORREF fill, text;
        bool accelerator, mark;
    } cases[] = {
        {0, 0, SkinnedOwner::kBackground, SkinnedOwner::kText, true, false},
        {0, ODS_SELECTED, SkinnedOwner::kHighlight, SkinnedOwner::kText, true, false},
        {1, ODS_GRAYED, SkinnedOwner::kBackground, SkinnedOwner::kGrayText, false, false},
        {2, 0, SkinnedOwner::kBackground, SkinnedOwner::kText, false, true},
    };
    for (const auto& c : cases) {
        const MENUITEMINFOA info = InfoAt(hMenu, c.position);
        ItemCanvas canvas(width, height);
        canvas.Draw(*menu, hMenu, info.wID, c.state, info.dwItemData);
        // Column 150 lies between the label, looked for up to 100, and the accelerator, looked for
        // from 240, so this pixel shows the bare fill.
        EXPECT_EQ(c.fill, canvas.At(width / 2, height / 2)) << c.position << " " << c.state;
        EXPECT_GT(canvas.Count(c.text, checkRight, 100), 0) << "the label " << c.position << " " << c.state;
        EXPECT_EQ(c.accelerator, canvas.Count(c.text, width - 60, width) > 0) << c.position << " " << c.state;
        EXPECT_EQ(c.mark, canvas.Count(c.text, 0, checkRight) > 0) << "the check " << c.position << " " << c.state;
        // Any pixel in the system's menu text colour would mean that part of the entry was drawn
        // without the skin's colours.
        EXPECT_EQ(0, canvas.Count(GetSysColor(COLOR_MENUTEXT), 0, width)) << c.position << " " << c.state;
    }

    // Once the skin is gone, the same entries take the theme's parts.
    skinkit::CSkinManager::Get().Reset();
    const MENUITEMINFOA open = InfoAt(hMenu, 0);
    // The menu is not built again, so the choice between skin and theme has to be made at each
    // drawing and not kept from the build.
    ItemCanvas themed(width, height);
    themed.Draw(*menu, hMenu, open.wID, 0, open.dwItemData);
    EXPECT_EQ(0, themed.Count(SkinnedOwner::kBackground, 0, width));
}

TEST_F(CQZMenuTest, BuiltMenusLeaveNoMenuBehind)
{
    CQZMenuManager manager;
    ASSERT_TRUE(manager.LoadIconStrip(m_strip.c_str()));
    // The comparison is with the count at the start, not with zero, so menus alive elsewhere do
    // not disturb it.
    const int before = CQZMenu::GetLiveCount();
    HMENU firstPopup = nullptr;
    for (int round = 0; round < 1000; ++round) {
        CQZBuiltMenu bar;
        FillBar(bar);
        ASSERT_TRUE(bar.Build(FALSE, Options(TRUE, manager)));
        if (round == 0)
            firstPopup = InfoAt(bar.GetSafeHmenu(), 0).hSubMenu;
    }
    EXPECT_EQ(before, CQZMenu::GetLiveCount());
    // The bar of the first round is long destroyed, and its popup's system handle must have gone
    // with it, not just the CQZMenu objects.
    EXPECT_FALSE(IsMenu(firstPopup));
}

}  // namespace
