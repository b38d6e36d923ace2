#include "platform/afxwin/CMFCToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CMFCToolTipCtrl, CWnd)

CMFCToolTipCtrl::CMFCToolTipCtrl(const CMFCToolTipInfo* params)
{
    if (params != nullptr)
        m_params = *params;
}

BOOL CMFCToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr))
        return FALSE;
    ApplyParams();
    return TRUE;
}

void CMFCToolTipCtrl::SetParams(const CMFCToolTipInfo* params)
{
    m_params = params != nullptr ? *params : CMFCToolTipInfo();
    if (m_hWnd != nullptr)
        ApplyParams();
}

void CMFCToolTipCtrl::ApplyParams()
{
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
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = window->m_hWnd;
    info.uId = id;
    return info;
}

BOOL CMFCToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    TTTOOLINFOA info = ToolInfo(window, id);
    if (rect != nullptr) {
        info.rect = *rect;
    } else {
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
    }
    info.lpszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CMFCToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    // A tool of the whole window is known by the window's handle.
    TTTOOLINFOA info = ToolInfo(window, id != 0 ? id : reinterpret_cast<UINT_PTR>(window->m_hWnd));
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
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
