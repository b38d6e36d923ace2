/*
 * Holds the process's skin and uses its colours to draw check boxes, radio buttons and menu pieces
 * for windows registered by handle. Settings text goes from an executable resource into m_theme,
 * or from a zip entry into m_skin. Drawing reads m_skin alone, so a loaded theme takes effect only
 * when LoadSkinFile is then called with an empty settings name. The drawing and menu queries go
 * through IsSkinned and return FALSE to leave the work to the caller.
 */
#include "platform/skinkit/SkinManager.h"

#include "platform/zipkit/ZipKitReader.h"

#include <cctype>
#include <string>
#include <vector>

namespace skinkit {

namespace {

// Ignores case. The casts matter because tolower is undefined for negative char values, which
// bytes above 127 can be.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry's bytes, at most the settings' limit; FALSE for anything else.
bool ReadSettingsEntry(LPCSTR pszPath, const std::string& name, std::string& text)
{
    CZipKitReader reader;
    if (reader.Open(pszPath) != UNZIP_OK)
        return false;
    for (uint64_t i = 0; i < reader.Count(); ++i) {
        // The whole entry name is compared, any folder included. The first match decides: if it is
        // refused, later entries of the same name are not tried.
        if (!SameName(reader.Name(i), name))
            continue;
        if (reader.IsEncrypted(i) || reader.Size(i) > kMaxSettingsBytes)
            return false;
        CZipKitEntryStream stream;
        if (reader.OpenEntry(i, nullptr, stream) != UNZIP_OK)
            return false;
        // One byte more than the limit, so that excess can be seen. An entry of exactly the limit
        // still leaves room for a one-byte read that returns 0; with no room left, a longer entry
        // would look finished.
        std::vector<char> buffer(kMaxSettingsBytes + 1);
        size_t total = 0;
        for (;;) {
            const int64_t read = stream.Read(buffer.data() + total, buffer.size() - total);
            if (read < 0)
                return false;
            if (read == 0)
                break;
            total += static_cast<size_t>(read);
            // The directory may lie about the size: never more than the limit.
            if (total > kMaxSettingsBytes)
                return false;
        }
        text.assign(buffer.data(), total);
        return true;
    }
    return false;
}

HBRUSH Brush(COLORREF color)
{
    return ::CreateSolidBrush(color);
}

void FillWith(HDC hdc, const RECT& rect, COLORREF color)
{
    const HBRUSH hBrush = Brush(color);
    ::FillRect(hdc, &rect, hBrush);
    ::DeleteObject(hBrush);
}

void DrawCheckBox(HDC hdc, const RECT& rect, const GlyphColors& colors, BOOL bChecked)
{
    FillWith(hdc, rect, colors.face);
    const HBRUSH hFrame = Brush(colors.border);
    ::FrameRect(hdc, &rect, hFrame);
    ::DeleteObject(hFrame);
    if (!bChecked)
        return;
    RECT mark = rect;
    // A quarter of the width on each side: a box 13 wide gets an inset of 3 and a mark 7 wide.
    const int nInset = (rect.right - rect.left) / 4;
    ::InflateRect(&mark, -nInset, -nInset);
    FillWith(hdc, mark, colors.mark);
}

void DrawRadioButton(HDC hdc, const RECT& rect, const GlyphColors& colors, BOOL bChecked)
{
    const HBRUSH hFace = Brush(colors.face);
    const HPEN hPen = ::CreatePen(PS_SOLID, 1, colors.border);
    const HGDIOBJ hOldBrush = ::SelectObject(hdc, hFace);
    // The pen stays selected until the end, so the mark is outlined in the border colour as well.
    // Brushes and pen are selected out before deletion, because GDI objects must not be deleted
    // while in use.
    const HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
    ::Ellipse(hdc, rect.left, rect.top, rect.right, rect.bottom);
    ::SelectObject(hdc, hOldBrush);
    ::DeleteObject(hFace);
    if (bChecked) {
        const HBRUSH hMark = Brush(colors.mark);
        ::SelectObject(hdc, hMark);
        const int nInset = (rect.right - rect.left) / 4;
        ::Ellipse(hdc, rect.left + nInset, rect.top + nInset, rect.right - nInset, rect.bottom - nInset);
        ::SelectObject(hdc, hOldBrush);
        ::DeleteObject(hMark);
    }
    ::SelectObject(hdc, hOldPen);
    ::DeleteObject(hPen);
}

}  // namespace

CSkinManager& CSkinManager::Get()
{
    static CSkinManager manager;
    return manager;
}

BOOL CSkinManager::LoadThemeResource(LPCSTR pszName)
{
    // Cleared first, so any failure below leaves no theme, even if one was loaded before.
    m_bTheme = FALSE;
    const HMODULE hModule = ::GetModuleHandleA(nullptr);
    const HRSRC hResource = ::FindResourceA(hModule, pszName, MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (hResource == nullptr)
        return FALSE;
    const HGLOBAL hData = ::LoadResource(hModule, hResource);
    const char* pText = static_cast<const char*>(::LockResource(hData));
    // Resource text has no terminating null, so its length must come from the resource itself. Its
    // memory belongs to the module and is not freed here.
    const DWORD dwSize = ::SizeofResource(hModule, hResource);
    // Starts from the defaults, so keys the text omits do not carry over from an earlier theme.
    SkinSettings settings;
    if (pText == nullptr || !ParseSkinSettings(pText, dwSize, settings))
        return FALSE;
    m_theme = settings;
    m_bTheme = TRUE;
    return TRUE;
}

BOOL CSkinManager::LoadSkinFile(LPCSTR pszPath, LPCSTR pszSettingsName)
{
    // Cleared first: a failed load also takes away the skin that was active.
    m_bSkin = FALSE;
    const std::string name = pszSettingsName != nullptr ? pszSettingsName : "";
    if (name.empty()) {
        // A copy, so loading another theme later does not change the active skin. The path is not
        // looked at here, and without a theme the result is FALSE.
        m_skin = m_theme;
        m_bSkin = m_bTheme;
        return m_bSkin;
    }
    std::string text;
    SkinSettings settings;
    if (pszPath == nullptr || !ReadSettingsEntry(pszPath, name, text) ||
        !ParseSkinSettings(text.data(), text.size(), settings))
        return FALSE;
    m_skin = settings;
    m_bSkin = TRUE;
    return TRUE;
}

void CSkinManager::ApplyWindow(HWND hWnd)
{
    if (hWnd != nullptr)
        m_windows.insert(hWnd);
}

BOOL CSkinManager::IsSkinned(HWND hWnd) const
{
    if (!m_bSkin)
        return FALSE;
    // Climbs through parents, not owners, until there is none. A registered handle whose window
    // has been destroyed stays in the set, and IsWindow passes over it.
    for (HWND hAt = hWnd; hAt != nullptr; hAt = ::GetAncestor(hAt, GA_PARENT)) {
        if (m_windows.count(hAt) != 0 && ::IsWindow(hAt))
            return TRUE;
    }
    return FALSE;
}

void CSkinManager::Reset()
{
    m_bTheme = m_bSkin = FALSE;
    m_theme = m_skin = SkinSettings();
    m_windows.clear();
}

const GlyphColors& CSkinManager::GlyphFor(int nState) const
{
    // Maps the checked states onto the unchecked ones: state 6 gives 5 % 4 = 1, hot, just as state
    // 2 does. States 1 and 5 give 0 and take the default.
    switch ((nState - 1) % 4) {
    case 1: return m_skin.hot;
    case 2: return m_skin.pressed;
    case 3: return m_skin.disabled;
    default: return m_skin.normal;
    }
}

BOOL CSkinManager::DrawButtonPart(HWND hWnd, HDC hdc, int nPart, int nState, const RECT& rect) const
{
    // All conditions are tested before anything is drawn, so FALSE means the DC is untouched.
    if ((nPart != partCheckBox && nPart != partRadioButton) || nState < 1 || nState > 8 || !IsSkinned(hWnd))
        return FALSE;
    const BOOL bChecked = nState > 4;
    if (nPart == partCheckBox)
        DrawCheckBox(hdc, rect, GlyphFor(nState), bChecked);
    else
        DrawRadioButton(hdc, rect, GlyphFor(nState), bChecked);
    return TRUE;
}

BOOL CSkinManager::DrawMenuPart(HWND hWnd, HDC hdc, int nPart, int nState, const RECT& rect) const
{
    if (!IsSkinned(hWnd))
        return FALSE;
    switch (nPart) {
    case partMenuBackground: FillWith(hdc, rect, m_skin.menuBackground); return TRUE;
    case partMenuItem:
        FillWith(hdc, rect,
                 nState == menuHot || nState == menuDisabledHot ? m_skin.menuHighlight : m_skin.menuBackground);
        return TRUE;
    case partMenuSeparator: {
        // The middle row, one pixel high: top 10 and bottom 18 give y = 14.
        const LONG y = (rect.top + rect.bottom) / 2;
        FillWith(hdc, {rect.left, y, rect.right, y + 1}, m_skin.menuGrayText);
        return TRUE;
    }
    // Includes partMenuCheck, which the skin does not draw.
    default: return FALSE;
    }
}

BOOL CSkinManager::GetMenuColor(HWND hWnd, int nIndex, COLORREF& color) const
{
    if (!IsSkinned(hWnd))
        return FALSE;
    switch (nIndex) {
    case COLOR_MENU: color = m_skin.menuBackground; return TRUE;
    case COLOR_MENUTEXT: color = m_skin.menuText; return TRUE;
    case COLOR_HIGHLIGHT: color = m_skin.menuHighlight; return TRUE;
    case COLOR_HIGHLIGHTTEXT: color = m_skin.menuHighlightText; return TRUE;
    case COLOR_GRAYTEXT: color = m_skin.menuGrayText; return TRUE;
    default: return FALSE;
    }
}

BOOL CSkinManager::GetMenuFont(HWND hWnd, LOGFONTA& font) const
{
    if (!IsSkinned(hWnd))
        return FALSE;
    font = LOGFONTA();
    const HDC hScreen = ::GetDC(nullptr);
    // Points to pixels: 9 points at 96 dots per inch are 9 * 96 / 72 = 12. The minus sign asks for
    // character height rather than cell height.
    font.lfHeight = -::MulDiv(m_skin.menuFontPoints, ::GetDeviceCaps(hScreen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hScreen);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Cuts the name to fit the field and always terminates it.
    lstrcpynA(font.lfFaceName, m_skin.menuFontName.c_str(), LF_FACESIZE);
    return TRUE;
}

}  // namespace skinkit
