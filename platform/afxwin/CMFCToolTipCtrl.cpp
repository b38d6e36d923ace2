/*
 * Runs a common controls tooltip and takes over its sizing and painting while a description is
 * set. The window is made at once by Create, or by the first AddTool after CreateWithFirstTool has
 * noted parent and style. With a description, WindowProc sizes the tip through LayOut before it
 * shows and paints it through DrawLabelled, which repeats the same layout. Without one, the
 * messages go to the control itself. Hiding the tip clears the description, so it has to be set
 * again before each showing.
 */
#include "platform/afxwin/CMFCToolTipCtrl.h"

#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/CPaintDC.h"

IMPLEMENT_DYNAMIC(CMFCToolTipCtrl, CWnd)

namespace {

const int kMargin = 6;
const int kGap = 6;

// Selects a bold copy of the normal font and returns the font selected before. The caller owns
// bold and must select another font before it is destroyed, as GDI does not delete a font still in
// use by a DC.
CFont* SelectBold(CDC* dc, CFont* normal, CFont& bold)
{
    LOGFONTA font{};
    normal->GetLogFont(&font);
    font.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&font);
    return dc->SelectObject(&bold);
}

}  // namespace

CMFCToolTipCtrl::CMFCToolTipCtrl(const CMFCToolTipInfo* params)
{
    if (params != nullptr)
        m_params = *params;
}

BOOL CMFCToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateFor(parent ? parent->m_hWnd : nullptr, style);
}

BOOL CMFCToolTipCtrl::CreateFor(HWND parent, DWORD style)
{
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr))
        return FALSE;
    ApplyParams();
    return TRUE;
}

void CMFCToolTipCtrl::CreateWithFirstTool(CWnd* parent, DWORD style)
{
    // Only the handle is kept, so the parent can be checked with IsWindow later even if its
    // wrapper is gone.
    m_hPendingParent = parent != nullptr ? parent->m_hWnd : nullptr;
    m_nPendingStyle = style;
}

BOOL CMFCToolTipCtrl::TakesTools() const
{
    return m_hWnd != nullptr || m_hPendingParent != nullptr;
}

// A parent gone meanwhile leaves the tooltip unmade.
BOOL CMFCToolTipCtrl::CreatePending()
{
    const HWND parent = m_hPendingParent;
    // Cleared before the attempt, so creation is tried once only; after a failure TakesTools
    // answers FALSE.
    m_hPendingParent = nullptr;
    if (parent == nullptr || !::IsWindow(parent) || !CreateFor(parent, m_nPendingStyle))
        return FALSE;
    Activate(TRUE);
    return TRUE;
}

void CMFCToolTipCtrl::SetParams(const CMFCToolTipInfo* params)
{
    // Null brings back the default look.
    m_params = params != nullptr ? *params : CMFCToolTipInfo();
    if (m_hWnd != nullptr)
        ApplyParams();
}

void CMFCToolTipCtrl::ApplyParams()
{
    // A width of -1 keeps the tip on one line; any other width makes the control wrap and honour
    // line breaks.
    SetMaxTipWidth(m_params.m_bMultiline ? m_params.m_nMaxDescrWidth : -1);
    if (m_params.m_bVislManagerTheme)
        return;
    if (m_params.m_clrFill != COLORREF(-1))
        SendMessage(TTM_SETTIPBKCOLOR, m_params.m_clrFill);
    if (m_params.m_clrText != COLORREF(-1))
        SendMessage(TTM_SETTIPTEXTCOLOR, m_params.m_clrText);
}

TTTOOLINFOA CMFCToolTipCtrl::ToolInfo(CWnd* window, UINT_PTR id) const
{
    TTTOOLINFOA info{};
    // The size without the structure's last, reserved field, which older versions of the common
    // controls also accept.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = window != nullptr ? window->m_hWnd : nullptr;
    info.uId = id;
    return info;
}

BOOL CMFCToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    if (m_hWnd == nullptr && !CreatePending())
        return FALSE;
    TTTOOLINFOA info = ToolInfo(window, id);
    if (rect != nullptr) {
        info.rect = *rect;
    } else {
        info.uFlags = TTF_IDISHWND;
        // With TTF_IDISHWND the tool is a whole window and its id is the window handle, so the id
        // argument is ignored and window must not be null.
        info.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
    }
    info.lpszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CMFCToolTipCtrl::DelAllTools()
{
    if (m_hWnd == nullptr)
        return;
    // Each deletion moves the tools after it down by one; the text buffer
    // is there because enumerating copies a tool's text into it.
    char text[80] = {};
    TTTOOLINFOA info = ToolInfo(nullptr, 0);
    info.lpszText = text;
    // Index 0 is asked for each time: with tools A, B and C, deleting A makes B the new tool 0.
    // Counting the index up would skip B.
    while (SendMessage(TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)) != 0) {
        SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
        // Enumerating overwrites the structure, so it is prepared afresh with the buffer for the
        // next round.
        info = ToolInfo(nullptr, 0);
        info.lpszText = text;
    }
}

void CMFCToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect)
{
    TTTOOLINFOA info = ToolInfo(window, id);
    info.rect = *rect;
    SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CMFCToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id)
{
    TTTOOLINFOA info = ToolInfo(window, id);
    info.lpszText = const_cast<LPSTR>(text);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

CFont* CMFCToolTipCtrl::TipFont() const
{
    CFont* font = GetFont();
    // GetFont gives null while the control uses the system font.
    return font != nullptr ? font : CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

// A label of 80 by 16 and a description of 120 by 32 give label (6, 6, 86, 22) and description (6,
// 28, 126, 60), so the window becomes 132 by 66.
CSize CMFCToolTipCtrl::LayOut(CDC* dc, CRect& label, CRect& description) const
{
    CFont* normal = TipFont();
    CFont bold;
    CFont* old = m_params.m_bBoldLabel ? SelectBold(dc, normal, bold) : dc->SelectObject(normal);
    label.SetRect(kMargin, kMargin, kMargin, kMargin);
    dc->DrawText(GetWindowText(), &label, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The label's bold font must not be used to measure the description.
    dc->SelectObject(normal);
    description.SetRect(kMargin, label.bottom + kGap, kMargin + m_params.m_nMaxDescrWidth, label.bottom + kGap);
    dc->DrawText(m_description, &description, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    dc->SelectObject(old);
    int width = (label.right > description.right ? label.right : description.right) + kMargin;
    return CSize(width, description.bottom + kMargin);
}

void CMFCToolTipCtrl::DrawLabelled(CDC* dc) const
{
    bool own = !m_params.m_bVislManagerTheme;
    // A colour of -1, or the system theme, falls back to the system colour.
    auto color = [own](COLORREF chosen, int system) {
        return own && chosen != COLORREF(-1) ? chosen : ::GetSysColor(system);
    };
    CRect client;
    GetClientRect(&client);
    CRect label;
    CRect description;
    LayOut(dc, label, description);
    dc->FillSolidRect(&client, color(m_params.m_clrFill, COLOR_INFOBK));
    CBrush border(color(m_params.m_clrBorder, COLOR_WINDOWFRAME));
    dc->FrameRect(&client, &border);
    COLORREF text = color(m_params.m_clrText, COLOR_INFOTEXT);
    if (m_params.m_bDrawSeparator) {
        // Halfway into the gap: a label ending at 22 puts the line at 25.
        int y = label.bottom + kGap / 2;
        dc->FillSolidRect(kMargin, y, client.Width() - 2 * kMargin, 1, text);
    }
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    CFont* normal = TipFont();
    CFont bold;
    CFont* old = m_params.m_bBoldLabel ? SelectBold(dc, normal, bold) : dc->SelectObject(normal);
    dc->DrawText(GetWindowText(), &label, DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(normal);
    dc->DrawText(m_description, &description, DT_WORDBREAK | DT_NOPREFIX);
    // Takes bold out of the DC before its destructor runs.
    dc->SelectObject(old);
}

LRESULT CMFCToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool hiding = message == WM_WINDOWPOSCHANGED && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW);
    // Done before the test below, so the hiding message itself already goes to the plain control.
    if (hiding)
        m_description.Empty();
    if (!DrawsDescription())
        return CWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_WINDOWPOSCHANGING: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        // The control has handled the message first, so its own size is replaced here. A change
        // without a new size is left as it is.
        if (!(position->flags & SWP_NOSIZE)) {
            CClientDC dc(this);
            CRect label;
            CRect description;
            CSize size = LayOut(&dc, label, description);
            position->cx = size.cx;
            position->cy = size.cy;
        }
        return result;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        DrawLabelled(&dc);
        return 0;
    }
    // Here the caller supplies the DC in wParam, so there is no paint cycle to begin or end.
    case WM_PRINTCLIENT: DrawLabelled(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
