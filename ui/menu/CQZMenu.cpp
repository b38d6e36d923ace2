/*
 * Measures and paints owner-drawn menu entries and keeps a class-wide register of which menu holds
 * which entry. AppendOwnerDrawn gives Windows the entry's pointer as item data; measure and draw
 * requests bring it back, and FindItem checks it against the register before it is read. Measuring
 * comes first and stores part sizes in the entry, from which LayOut makes the rectangles for the
 * skinned and themed painters. Both need the metrics that InitTheme opens; the classic painter
 * does without them.
 */
#include "ui/menu/CQZMenu.h"

#include "platform/afxwin/CFont.h"
#include "platform/skinkit/SkinManager.h"

#include <algorithm>
#include <string>

// Raw pointers serve as keys, and a lookup compares them without reading what they point to, so
// item data of unknown origin can be looked up here.
std::map<CQZMenuEntry*, CQZMenu*> CQZMenu::s_holders;
int CQZMenu::s_nLive = 0;
HFONT CQZMenu::s_hFont = nullptr;

namespace {

using Metrics = CQZMenuMetrics;

// Item states of the "MENU" popup item: normal, hot, disabled, disabled hot.
int ItemStateOf(UINT nDrawState)
{
    const bool hot = (nDrawState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    // Disabled wins over normal: selected and grayed together give 4, grayed alone 3, selected
    // alone 2 and neither 1. ODS_INACTIVE counts as disabled too.
    if ((nDrawState & (ODS_GRAYED | ODS_DISABLED | ODS_INACTIVE)) != 0)
        return hot ? 4 : 3;
    return hot ? 2 : 1;
}

int CheckBackgroundStateOf(int nItemState)
{
    return nItemState >= 3 ? 1 : 2;
}

int CheckStateOf(int nItemState, BOOL bRadio)
{
    // States 1 and 2 are the check mark, normal and disabled; 3 and 4 are the radio bullet. A
    // disabled radio entry therefore gives 4.
    if (bRadio)
        return nItemState >= 3 ? 4 : 3;
    return nItemState >= 3 ? 2 : 1;
}

void Shrink(RECT& rect, const MARGINS& margins)
{
    rect.left += margins.cxLeftWidth;
    rect.right -= margins.cxRightWidth;
    rect.top += margins.cyTopHeight;
    rect.bottom -= margins.cyBottomHeight;
}

// Moves the rectangle down by half of what the item's height leaves.
void CentreDown(RECT& rect, int nItemHeight)
{
    ::OffsetRect(&rect, 0, (nItemHeight - (rect.bottom - rect.top)) / 2);
}

std::wstring Wide(const CString& text)
{
    // The explicit length keeps a terminating null out of the count. For empty text the call
    // returns 0, and the result is an empty string.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), &wide[0], length);
    return wide;
}

// The label before the first tab and the accelerator after it.
void SplitAtTab(const CString& text, CString& label, CString& accelerator)
{
    // With "Open", a tab and "Ctrl+O", Find gives 4, so the label is the first 4 characters and
    // the accelerator starts at 5. Without a tab the accelerator is empty.
    const int tab = text.Find('\t');
    label = tab < 0 ? text : text.Left(tab);
    accelerator = tab < 0 ? CString() : text.Mid(tab + 1);
}

SIZE IconSizeOf(HICON hIcon)
{
    SIZE size = {::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
    ICONINFO info = {};
    if (hIcon == nullptr || !::GetIconInfo(hIcon, &info))
        return size;
    BITMAP bitmap = {};
    if (info.hbmColor != nullptr && ::GetObjectA(info.hbmColor, sizeof(bitmap), &bitmap) != 0)
        size = {bitmap.bmWidth, bitmap.bmHeight};
    // GetIconInfo makes copies of both bitmaps that the caller must delete. This runs for each
    // draw, so keeping them would use up GDI handles.
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return size;
}

void FillSolid(HDC hDC, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(hDC, &rect, brush);
    ::DeleteObject(brush);
}

// A check mark beside the centre of the left edge.
void DrawCheckMark(HDC hDC, int nLeft, int nCentre, COLORREF colour)
{
    const POINT points[] = {{nLeft + 5, nCentre},  {nLeft + 7, nCentre + 2}, {nLeft + 11, nCentre - 2},
                            {nLeft + 11, nCentre}, {nLeft + 7, nCentre + 4}, {nLeft + 5, nCentre + 2}};
    HBRUSH brush = ::CreateSolidBrush(colour);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = ::SelectObject(hDC, brush);
    HGDIOBJ oldPen = ::SelectObject(hDC, pen);
    ::Polygon(hDC, points, 6);
    ::SelectObject(hDC, oldPen);
    ::SelectObject(hDC, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

// Label at the left of its rectangle, accelerator right-aligned in the
// item's.
void DrawLabelAndAccelerator(HDC hDC, const CString& text, RECT labelRect, RECT acceleratorRect, UINT nFlags)
{
    CString label, accelerator;
    SplitAtTab(text, label, accelerator);
    ::DrawTextA(hDC, label, label.GetLength(), &labelRect, nFlags | DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accelerator.IsEmpty())
        ::DrawTextA(hDC, accelerator, accelerator.GetLength(), &acceleratorRect,
                    nFlags | DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

}  // namespace

CQZMenu::CQZMenu()
{
    // Menus of thousands of entries must not take a font each.
    if (s_nLive++ > 0)
        return;
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        s_hFont = ::CreateFontIndirectA(&metrics.lfMenuFont);
}

CQZMenu::~CQZMenu()
{
    // Item data of this menu may still arrive in a message later; with its pointers gone from the
    // register it is then treated as unknown.
    for (CQZMenuEntry* pItem : m_items)
        s_holders.erase(pItem);
    // Releasing the metrics closes the theme handle through the theme helper, so the helper passed
    // to InitTheme must outlive the menu.
    m_pMetrics.reset();
    DestroyMenu();
    if (--s_nLive > 0 || s_hFont == nullptr)
        return;
    ::DeleteObject(s_hFont);
    s_hFont = nullptr;
}

HRESULT CQZMenu::InitTheme(HWND hOwner, const CQZThemeHelperST* pTheme)
{
    m_hOwner = hOwner;
    m_pTheme = pTheme;
    if (pTheme == nullptr)
        return E_FAIL;
    if (m_pMetrics == nullptr)
        m_pMetrics = std::make_unique<CQZMenuMetrics>(pTheme, hOwner);
    return m_pMetrics->IsValid() ? S_OK : m_pMetrics->Open();
}

BOOL CQZMenu::AppendOwnerDrawn(UINT nFlags, UINT_PTR nIDOrPopup, CQZMenuEntry* pItem)
{
    if (!::AppendMenuA(m_hMenu, nFlags | MF_OWNERDRAW, nIDOrPopup, reinterpret_cast<LPCSTR>(pItem)))
        return FALSE;
    // Registered only after Windows accepted the entry, so a failed append leaves no trace in
    // either container.
    m_items.insert(pItem);
    s_holders[pItem] = this;
    return TRUE;
}

CQZMenuEntry* CQZMenu::FindItem(ULONG_PTR nData)
{
    auto* pItem = reinterpret_cast<CQZMenuEntry*>(nData);
    return s_holders.count(pItem) != 0 ? pItem : nullptr;
}

CQZMenu* CQZMenu::FindHolder(ULONG_PTR nData)
{
    const auto it = s_holders.find(reinterpret_cast<CQZMenuEntry*>(nData));
    return it != s_holders.end() ? it->second : nullptr;
}

// Measuring

void CQZMenu::MeasureItem(LPMEASUREITEMSTRUCT pMeasure)
{
    CQZMenuEntry* pItem = FindItem(pMeasure->itemData);
    if (!HasValidMetrics() || pItem == nullptr) {
        MeasureClassic(pItem, pMeasure);
        return;
    }
    // Zeroed first, so if the query fails the type has no separator flag and the entry is measured
    // as an ordinary one.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoA(m_hMenu, pMeasure->itemID, FALSE, &info);
    MeasureThemed(*pItem, (info.fType & MFT_SEPARATOR) != 0, pMeasure);
}

void CQZMenu::MeasureThemed(CQZMenuEntry& item, BOOL bSeparator, LPMEASUREITEMSTRUCT pMeasure) const
{
    const Metrics& m = *m_pMetrics;
    // The height also holds the check background's vertical margins, which LayOut later subtracts.
    // With a glyph of 16 by 16, check margins of 3 on each side and background margins of 2, the
    // size is 22 wide and 3 + 3 + 2 + 2 + 16 = 26 high.
    item.m_checkSize = {m.m_checkMargins.cxLeftWidth + m.m_checkMargins.cxRightWidth + m.m_checkSize.cx,
                        m.m_checkMargins.cyTopHeight + m.m_checkMargins.cyBottomHeight +
                            m.m_checkBackgroundMargins.cyTopHeight + m.m_checkBackgroundMargins.cyBottomHeight +
                            m.m_checkSize.cy};
    // The entry may have been measured before with other text. Zero widths tell LayOut to leave
    // these parts out.
    item.m_textSize = {0, 0};
    item.m_separatorSize = {0, 0};
    int nWidth = item.m_checkSize.cx;
    if (bSeparator) {
        item.m_separatorSize = {m.m_checkSize.cx + m.m_itemMargins.cxLeftWidth + m.m_itemMargins.cxRightWidth,
                                m.m_separatorSize.cy + m.m_itemMargins.cyTopHeight + m.m_itemMargins.cyBottomHeight};
        // A separator asks for no more than the check's width, as the menu becomes as wide as its
        // widest entry; LayOut stretches the line across the item.
        pMeasure->itemWidth = static_cast<UINT>(nWidth);
        pMeasure->itemHeight = static_cast<UINT>(item.m_separatorSize.cy);
        return;
    }
    nWidth += m.m_checkBackgroundMargins.cxLeftWidth + m.m_checkBackgroundMargins.cxRightWidth;
    if (!item.m_strText.IsEmpty()) {
        HDC hDC = ::GetDC(m_hOwner);
        const std::wstring text = Wide(item.m_strText);
        RECT extent = {0, 0, 0, 0};
        m.m_pTheme->GetThemeTextExtent(m.m_hTheme, hDC, CQZMenuMetrics::partPopupItem, 0, text.c_str(),
                                       static_cast<int>(text.size()), DT_SINGLELINE, nullptr, &extent);
        ::ReleaseDC(m_hOwner, hDC);
        item.m_textSize = {extent.right - extent.left + m.m_textMargins.cxLeftWidth + m.m_textMargins.cxRightWidth,
                           extent.bottom - extent.top + m.m_textMargins.cyTopHeight + m.m_textMargins.cyBottomHeight};
        nWidth += item.m_textSize.cx;
    }
    nWidth += m.m_itemMargins.cxLeftWidth + m.m_itemMargins.cxRightWidth;
    pMeasure->itemWidth = static_cast<UINT>(nWidth);
    // The floor of 0 keeps a negative sum of margins from turning into a huge unsigned height.
    pMeasure->itemHeight = static_cast<UINT>(std::max({item.m_checkSize.cy, item.m_textSize.cy, 0L}));
}

void CQZMenu::MeasureClassic(const CQZMenuEntry* pItem, LPMEASUREITEMSTRUCT pMeasure) const
{
    SIZE size = {::GetSystemMetrics(SM_CXSMICON) + 4, ::GetSystemMetrics(SM_CYSMICON) + 4};
    if (pItem != nullptr && pItem->m_hIcon != nullptr) {
        const SIZE icon = IconSizeOf(pItem->m_hIcon);
        // A 16 by 16 icon with text 60 wide asks for 16 + 8 + 60 + 4 = 88 by 18 pixels; the height
        // is then raised to the system's menu height if that is larger.
        size = {icon.cx + 8, icon.cy + 2};
    }
    if (pItem != nullptr && !pItem->m_strText.IsEmpty()) {
        HDC hDC = ::GetDC(m_hOwner);
        HGDIOBJ oldFont = ::SelectObject(hDC, s_hFont);
        SIZE text = {0, 0};
        ::GetTextExtentPoint32A(hDC, pItem->m_strText, pItem->m_strText.GetLength(), &text);
        ::SelectObject(hDC, oldFont);
        ::ReleaseDC(m_hOwner, hDC);
        size.cx += text.cx + 4;
    }
    pMeasure->itemWidth = static_cast<UINT>(size.cx);
    pMeasure->itemHeight = static_cast<UINT>(std::max<LONG>(size.cy, ::GetSystemMetrics(SM_CYMENU)));
}

// Layout and drawing

CQZMenu::Layout CQZMenu::LayOut(const RECT& item, const CQZMenuEntry& data, BOOL bSeparator) const
{
    // Needs valid metrics and a prior MeasureThemed of the same entry. Rectangles not filled in
    // below stay zero, so a separator has an empty selection.
    const Metrics& m = *m_pMetrics;
    const int nHeight = item.bottom - item.top;
    const MARGINS& cb = m.m_checkBackgroundMargins;
    const MARGINS& im = m.m_itemMargins;
    Layout layout = {};
    int x = item.left + im.cxLeftWidth;
    const int y = item.top;
    if (data.m_checkSize.cx != 0) {
        x += cb.cxLeftWidth;
        // In the example of MeasureThemed, the stored height of 26 less the background margins of
        // 4 gives 22, and Shrink with check margins of 3 leaves the 16 by 16 glyph.
        layout.check = {x, y, x + data.m_checkSize.cx, y + data.m_checkSize.cy - m.m_nCheckBackgroundHeightMargin};
        Shrink(layout.check, m.m_checkMargins);
        CentreDown(layout.check, nHeight);
        x += cb.cxRightWidth + data.m_checkSize.cx;
    }
    for (const auto& part :
         {std::make_pair(&data.m_textSize, &layout.text), std::make_pair(&data.m_separatorSize, &layout.separator)}) {
        if (part.first->cx == 0)
            continue;
        *part.second = {x, y, x + part.first->cx, y + part.first->cy};
        Shrink(*part.second, m.m_textMargins);
        CentreDown(*part.second, nHeight);
        x += part.first->cx;
    }
    const int nCheckBackgroundLeft = item.left + im.cxLeftWidth;
    layout.checkBackground = {
        nCheckBackgroundLeft, y, nCheckBackgroundLeft + cb.cxLeftWidth + cb.cxRightWidth + data.m_checkSize.cx,
        y + cb.cyTopHeight + cb.cyBottomHeight + data.m_checkSize.cy - m.m_nCheckBackgroundHeightMargin};
    Shrink(layout.checkBackground, cb);
    CentreDown(layout.checkBackground, nHeight);
    // The right edge equals x after a measured check, so the text's area begins exactly where the
    // gutter ends.
    layout.gutter = {item.left, item.top,
                     item.left + cb.cxRightWidth + data.m_checkSize.cx + im.cxLeftWidth + cb.cxLeftWidth, item.bottom};
    if (bSeparator) {
        // Replaces the rectangle from the loop: the line runs from the gutter to the item's right
        // margin, whatever width was measured.
        layout.separator = {layout.gutter.right + im.cxLeftWidth, y, item.right - im.cxRightWidth,
                            y + data.m_separatorSize.cy};
        Shrink(layout.separator, im);
        CentreDown(layout.separator, nHeight);
    } else {
        // The selection covers the full height and overlaps the gutter, so it must be drawn after
        // the gutter.
        layout.selection = {item.left + im.cxLeftWidth, item.top, item.right - im.cxRightWidth, item.bottom};
    }
    return layout;
}

void CQZMenu::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    HDC hDC = pDraw->hDC;
    // The painters change the font, colours and background mode of the DC; saving here lets
    // RestoreDC undo all of it at the end.
    const int nSaved = ::SaveDC(hDC);
    const CQZMenuEntry* pItem = FindItem(pDraw->itemData);
    HICON hIcon = pItem != nullptr ? pItem->m_hIcon : nullptr;
    const SIZE icon = IconSizeOf(hIcon);
    const RECT& rc = pDraw->rcItem;
    // The rectangle starts one pixel left of and above the icon. In an item from 0 to 22 a
    // 16-pixel icon gives 11 - 8 - 1 = 2; the later deflation by 1 makes the icon's top 3, with 3
    // pixels left below it.
    const int nTop = rc.top + (rc.bottom - rc.top) / 2 - icon.cy / 2 - 1;
    RECT iconRect = {rc.left, nTop, rc.left + icon.cx + 1, nTop + icon.cy + 1};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    ::GetMenuItemInfoA(m_hMenu, pDraw->itemID, FALSE, &info);
    // Each of the first two returns FALSE before painting anything when it cannot do the entry, so
    // the next one starts on an untouched item.
    if (!DrawSkinned(*pDraw, pItem, info) && !DrawThemed(*pDraw, pItem, info))
        DrawClassic(*pDraw, pItem, (info.fState & MFS_CHECKED) != 0, iconRect);
    if (hIcon != nullptr) {
        ::InflateRect(&iconRect, -1, -1);
        if ((pDraw->itemState & ODS_GRAYED) != 0) {
            ::DrawStateA(hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, iconRect.left, iconRect.top,
                         icon.cx, icon.cy, DST_ICON | DSS_DISABLED);
        } else {
            if ((info.fState & MFS_CHECKED) != 0)
                ::DrawStateA(hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, iconRect.left + 1,
                             iconRect.top + 1, icon.cx, icon.cy, DST_ICON | DSS_UNION);
            ::DrawIconEx(hDC, iconRect.left, iconRect.top, hIcon, icon.cx, icon.cy, 0, nullptr, DI_NORMAL);
        }
    }
    ::RestoreDC(hDC, nSaved);
}

BOOL CQZMenu::DrawThemed(const DRAWITEMSTRUCT& draw, const CQZMenuEntry* pItem, const MENUITEMINFOA& info)
{
    if (!HasValidMetrics() || m_pTheme == nullptr || pItem == nullptr)
        return FALSE;
    const Metrics& m = *m_pMetrics;
    const BOOL bSeparator = (info.fType & MFT_SEPARATOR) != 0;
    const Layout layout = LayOut(draw.rcItem, *pItem, bSeparator);
    const int nState = ItemStateOf(draw.itemState);
    HDC hDC = draw.hDC;
    // A partly transparent item lets what is under it show through, so the popup background must
    // be laid down first.
    if (m_pTheme->IsThemeBackgroundPartiallyTransparent(m.m_hTheme, CQZMenuMetrics::partPopupItem, nState))
        m_pTheme->DrawThemeBackground(m.m_hTheme, nullptr, hDC, CQZMenuMetrics::partPopupBackground, 0, &draw.rcItem,
                                      nullptr);
    m_pTheme->DrawThemeBackground(m.m_hTheme, nullptr, hDC, CQZMenuMetrics::partPopupGutter, 0, &layout.gutter,
                                  nullptr);
    if (bSeparator) {
        m_pTheme->DrawThemeBackground(m.m_hTheme, nullptr, hDC, CQZMenuMetrics::partPopupSeparator, 0,
                                      &layout.separator, nullptr);
        return TRUE;
    }
    m_pTheme->DrawThemeBackground(m.m_hTheme, nullptr, hDC, CQZMenuMetrics::partPopupItem, nState, &layout.selection,
                                  nullptr);
    if ((info.fState & MFS_CHECKED) != 0) {
        m_pTheme->DrawThemeBackground(m.m_hTheme, nullptr, hDC, CQZMenuMetrics::partPopupCheckBackground,
                                      CheckBackgroundStateOf(nState), &layout.checkBackground, nullptr);
        if (pItem->m_hIcon == nullptr)
            m_pTheme->DrawThemeBackground(m.m_hTheme, nullptr, hDC, CQZMenuMetrics::partPopupCheck,
                                          CheckStateOf(nState, (info.fType & MFT_RADIOCHECK) != 0), &layout.check,
                                          nullptr);
    }
    DrawThemedText(hDC, pItem->m_strText, nState, layout.text, draw.rcItem, (draw.itemState & ODS_NOACCEL) != 0);
    return TRUE;
}

void CQZMenu::DrawThemedText(HDC hDC, const CString& strText, int nState, const RECT& textRect, const RECT& itemRect,
                             BOOL bHidePrefix) const
{
    const Metrics& m = *m_pMetrics;
    const DWORD dwPrefix = bHidePrefix ? DT_HIDEPREFIX : 0;
    CString label, accelerator;
    SplitAtTab(strText, label, accelerator);
    if (!accelerator.IsEmpty()) {
        // The accelerator is aligned within the full item rather than the text rectangle, so the
        // accelerators of entries with different labels end at the same right edge.
        RECT acceleratorRect = itemRect;
        acceleratorRect.right -= m.m_textMargins.cxRightWidth;
        const std::wstring wide = Wide(accelerator);
        m_pTheme->DrawThemeText(m.m_hTheme, hDC, CQZMenuMetrics::partPopupItem, nState, wide.c_str(),
                                static_cast<int>(wide.size()), DT_RIGHT | DT_SINGLELINE | DT_VCENTER | dwPrefix, 0,
                                &acceleratorRect);
    }
    // DT_VCENTER is left out, as LayOut has already placed this rectangle vertically.
    const std::wstring wide = Wide(label);
    m_pTheme->DrawThemeText(m.m_hTheme, hDC, CQZMenuMetrics::partPopupItem, nState, wide.c_str(),
                            static_cast<int>(wide.size()), DT_SINGLELINE | dwPrefix, 0, &textRect);
}

// The skin's parts where it has them, its colours and font for the rest.
BOOL CQZMenu::DrawSkinned(const DRAWITEMSTRUCT& draw, const CQZMenuEntry* pItem, const MENUITEMINFOA& info)
{
    const skinkit::CSkinManager& skin = skinkit::CSkinManager::Get();
    COLORREF textColour = 0;
    const int nState = ItemStateOf(draw.itemState);
    // State 2, hot, takes the highlight text colour; 3 and 4, disabled, both take gray, so a
    // disabled entry stays gray when selected.
    const int nColourIndex = nState == 2 ? COLOR_HIGHLIGHTTEXT : (nState >= 3 ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
    // Valid theme metrics are needed even here, because LayOut works from them; a menu whose theme
    // did not open gets the classic look under a skin too.
    if (!skin.HasSkin() || !skin.IsSkinned(m_hOwner) || !skin.GetMenuColor(m_hOwner, nColourIndex, textColour) ||
        !HasValidMetrics() || pItem == nullptr)
        return FALSE;
    const BOOL bSeparator = (info.fType & MFT_SEPARATOR) != 0;
    const Layout layout = LayOut(draw.rcItem, *pItem, bSeparator);
    HDC hDC = draw.hDC;
    COLORREF background = 0;
    if (skin.GetMenuColor(m_hOwner, COLOR_MENU, background))
        FillSolid(hDC, draw.rcItem, background);
    if (bSeparator) {
        skin.DrawMenuPart(m_hOwner, hDC, CQZMenuMetrics::partPopupSeparator, 0, layout.separator);
        return TRUE;
    }
    COLORREF highlight = 0;
    // If the skin draws no item part, a plain highlight bar stands in, but just for the hot states
    // 2 and 4; in 1 and 3 the menu background stays visible.
    if (!skin.DrawMenuPart(m_hOwner, hDC, CQZMenuMetrics::partPopupItem, nState, layout.selection) &&
        (nState == 2 || nState == 4) && skin.GetMenuColor(m_hOwner, COLOR_HIGHLIGHT, highlight))
        FillSolid(hDC, layout.selection, highlight);
    // If the skin draws no mark, the polygon in the text colour takes its place, for radio entries
    // as well.
    if ((info.fState & MFS_CHECKED) != 0 && pItem->m_hIcon == nullptr &&
        !skin.DrawMenuPart(m_hOwner, hDC, CQZMenuMetrics::partPopupCheck,
                           CheckStateOf(nState, (info.fType & MFT_RADIOCHECK) != 0), layout.check))
        DrawCheckMark(hDC, layout.check.left, (layout.check.top + layout.check.bottom) / 2, textColour);
    LOGFONTA logFont = {};
    CFont skinFont;
    if (skin.GetMenuFont(m_hOwner, logFont) && skinFont.CreateFontIndirect(&logFont))
        ::SelectObject(hDC, skinFont.GetSafeHandle());
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, textColour);
    RECT acceleratorRect = draw.rcItem;
    acceleratorRect.right -= m_pMetrics->m_textMargins.cxRightWidth;
    DrawLabelAndAccelerator(hDC, pItem->m_strText, layout.text, acceleratorRect,
                            (draw.itemState & ODS_NOACCEL) != 0 ? DT_HIDEPREFIX : 0);
    // The DC is restored by the caller; the font goes first.
    ::SelectObject(hDC, ::GetStockObject(SYSTEM_FONT));
    return TRUE;
}

void CQZMenu::DrawClassic(const DRAWITEMSTRUCT& draw, const CQZMenuEntry* pItem, BOOL bChecked, const RECT& iconRect)
{
    HDC hDC = draw.hDC;
    const RECT& rc = draw.rcItem;
    const BOOL bGrayed = (draw.itemState & ODS_GRAYED) != 0;
    const COLORREF menuColour = ::GetSysColor(COLOR_MENU);
    ::SelectObject(hDC, s_hFont);
    const CString text = pItem != nullptr ? pItem->m_strText : CString();
    RECT textRect = {iconRect.right + 8, rc.top, rc.right - 8, rc.bottom};
    if ((draw.itemState & ODS_SELECTED) != 0) {
        FillSolid(hDC, rc, ::GetSysColor(COLOR_HIGHLIGHT));
        ::SetBkColor(hDC, ::GetSysColor(COLOR_HIGHLIGHT));
        ::SetTextColor(hDC, bGrayed ? menuColour : ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawLabelAndAccelerator(hDC, text, textRect, textRect, 0);
    } else if (bGrayed) {
        FillSolid(hDC, rc, menuColour);
        ::SetBkMode(hDC, TRANSPARENT);
        // The light copy goes first, one pixel right and down, with the gray text over it for an
        // engraved look. Transparent mode keeps the second text from erasing the first.
        RECT embossRect = textRect;
        ::OffsetRect(&embossRect, 1, 1);
        ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawLabelAndAccelerator(hDC, text, embossRect, embossRect, 0);
        ::SetTextColor(hDC, ::GetSysColor(COLOR_GRAYTEXT));
        DrawLabelAndAccelerator(hDC, text, textRect, textRect, 0);
    } else {
        FillSolid(hDC, rc, menuColour);
        // Gives a checked icon a sunken frame. Each LineTo starts where the last one ended, so the
        // pen can change halfway round without another MoveToEx.
        if (bChecked && pItem != nullptr && pItem->m_hIcon != nullptr) {
            HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
            HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            HGDIOBJ oldPen = ::SelectObject(hDC, shadow);
            ::MoveToEx(hDC, iconRect.left, iconRect.bottom - 1, nullptr);
            ::LineTo(hDC, iconRect.left, iconRect.top);
            ::LineTo(hDC, iconRect.right - 1, iconRect.top);
            ::SelectObject(hDC, light);
            ::LineTo(hDC, iconRect.right - 1, iconRect.bottom - 1);
            ::LineTo(hDC, iconRect.left, iconRect.bottom - 1);
            ::SelectObject(hDC, oldPen);
            ::DeleteObject(shadow);
            ::DeleteObject(light);
        }
        ::SetBkColor(hDC, menuColour);
        ::SetTextColor(hDC, ::GetSysColor(COLOR_MENUTEXT));
        DrawLabelAndAccelerator(hDC, text, textRect, textRect, 0);
    }
    // GetTextColor returns what the branch taken above set last, so the mark matches the text,
    // whether highlighted, gray or normal.
    if (bChecked && pItem != nullptr && pItem->m_hIcon == nullptr)
        DrawCheckMark(hDC, iconRect.left, (iconRect.top + iconRect.bottom) / 2, ::GetTextColor(hDC));
}
