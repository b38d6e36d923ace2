/*
 * Runs the modal frame around a definition's client window. OnInitDialog sizes the frame, creates
 * the client window inside it and applies style, title, icon and position; the definition itself
 * is handed over later, by the show message or, failing that, by the first paint. A request to
 * close goes through the client window's CanClose, which may refuse and otherwise runs the close
 * script, while EndForExit and WM_DESTROY take no refusal. Because scripts can change the frame
 * before it exists, the setters store their value first and touch the window only when there is
 * one.
 */
#include "core/dialog/CPageDialog.h"

#include "core/dialog/PageDialogRes.h"
#include "platform/afxwin/AfxWin.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/image/CShapedWindowRgn.h"
#include "ui/messages/EngineMessages.h"

#include <shellapi.h>
#include <windowsx.h>

IMPLEMENT_DYNAMIC(CPageDialog, CDialog)

BEGIN_MESSAGE_MAP(CPageDialog, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_GETMINMAXINFO()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_QZ_BEGINDIALOGDRAG, OnBeginDrag)
    ON_MESSAGE(WM_QZ_SETCLIENTSIZE, OnSetClientSize)
END_MESSAGE_MAP()

namespace {
const UINT kClientWindowId = 8283;
const UINT kIconResource = 128;

// The file is not opened: a path that exists and is no directory passes, even if reading it would
// fail later.
BOOL IsReadableFile(const CString& strPath)
{
    const DWORD nAttributes = ::GetFileAttributesA(strPath);
    return !strPath.IsEmpty() && nAttributes != INVALID_FILE_ATTRIBUTES &&
           (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
}  // namespace

// Copies the settings but creates no window; OnInitDialog applies them. The definition must not be
// null, and as the pointer is kept and not owned, it has to outlive the dialog.
CPageDialog::CPageDialog(CRuntimeDoc* pDocument, CQuorvelaMenuDialog* pDefinition, CWnd* pParent,
                         const POINT* pPosition, BOOL bClientPosition)
    : CDialog(IDD_PAGE_DIALOG, pParent), m_clientSize(pDefinition->m_nWidth, pDefinition->m_nHeight),
      m_pDefinition(pDefinition), m_clientWnd(pDocument), m_strTitle(pDefinition->m_strTitle),
      m_nStyle(pDefinition->GetStyle()),
      m_strIconFile(pDefinition->m_bUseCustomIcon ? pDefinition->m_strCustomIcon : CString()),
      m_bAlwaysOnTop(pDefinition->m_bAlwaysOnTop), m_bResizable(pDefinition->m_bResizable),
      m_nMinWidth(pDefinition->m_nMinWidth), m_nMinHeight(pDefinition->m_nMinHeight),
      m_strMaskFile(pDefinition->m_strCustomMask), m_bFitMask(pDefinition->m_bFitCustomMask),
      m_bHasPosition(pPosition != nullptr), m_bClientPosition(bClientPosition), m_bMovable(pDefinition->m_bMovable)
{
    if (pPosition != nullptr)
        m_position = *pPosition;
}

CPageDialog::~CPageDialog()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    // Both windows go here, while the members are still alive, because their WM_DESTROY handlers
    // use them.
    if (::IsWindow(m_clientWnd.GetSafeHwnd()))
        m_clientWnd.DestroyWindow();
    if (::IsWindow(GetSafeHwnd()))
        DestroyWindow();
}

// Closing

void CPageDialog::CloseWithResult(int nResult)
{
    // CanClose is more than a question: when it allows the close it has already run "On Close", so
    // it is called only where the dialog is about to end.
    if (m_clientWnd.CanClose())
        EndDialog(nResult);
}

void CPageDialog::EndForExit()
{
    m_clientWnd.CloseUnasked();
    EndDialog(IDCANCEL);
}

void CPageDialog::OnCancel()
{
    if (m_clientWnd.CanClose())
        EndDialog(IDCANCEL);
}

void CPageDialog::OnClose()
{
    // If the default handling comes back as a cancel command, OnCancel asks CanClose a second
    // time; that call answers 1 without running the script again.
    if (m_clientWnd.CanClose())
        Default();
}

void CPageDialog::OnDestroy()
{
    // A window that goes cannot refuse: the close check only gets its chance
    // to run "On Close".
    m_clientWnd.CanClose();
    // A window that goes in the middle of a drag must still give back the mouse capture and the
    // cursor.
    EndDrag();
    CDialog::OnDestroy();
}

// Set-up

BOOL CPageDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bDefinitionPending = TRUE;
    // A negative width or height keeps the size of the dialog template.
    if (m_clientSize.cx >= 0 && m_clientSize.cy >= 0)
        SetClientSize(m_clientSize.cx, m_clientSize.cy);
    CRect client;
    GetClientRect(&client);
    // A failure is reported but does not end the dialog, which is why the other methods test the
    // client window's handle before using it.
    if (!m_clientWnd.CreateIn(this, client, kClientWindowId))
        AfxMessageBox("Failed to Create");
    // Without SC_MOVE in its system menu the window cannot be dragged by its caption either.
    if (!m_bMovable) {
        HMENU hMenu = ::GetSystemMenu(m_hWnd, FALSE);
        if (hMenu != nullptr)
            ::DeleteMenu(hMenu, SC_MOVE, MF_BYCOMMAND);
    }
    ApplyStyle(m_nStyle, m_strMaskFile, m_bFitMask);
    // The style change kept the outer size, so the client area has changed by the frame. With a
    // frame 16 pixels wide, a client width of 400 means 416 outside; once the frame is gone the
    // client would be 416 wide, and this call sets it back to 400.
    if (m_clientSize.cx >= 0 && m_clientSize.cy >= 0)
        SetClientSize(m_clientSize.cx, m_clientSize.cy);
    SetWindowText(m_strTitle);
    SetDialogIcon(m_strIconFile);
    if (m_bAlwaysOnTop)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PlaceAtPosition();
    // The keys go to the client window, which gives them to "On Key".
    if (::IsWindow(m_clientWnd.GetSafeHwnd()))
        m_clientWnd.SetFocus();
    // FALSE tells the dialog manager that the focus is set already; TRUE would let it choose a
    // control itself.
    return FALSE;
}

void CPageDialog::PlaceAtPosition()
{
    if (!m_bHasPosition)
        return;
    POINT corner = m_position;
    // With the parent's client origin at (300, 200) on the screen, the position (10, 20) becomes
    // (310, 220). If the parent has no window, the values are taken as screen coordinates.
    if (m_bClientPosition && m_pParentWnd != nullptr && ::IsWindow(m_pParentWnd->GetSafeHwnd()))
        ::ClientToScreen(m_pParentWnd->GetSafeHwnd(), &corner);
    PlaceAt(corner);
}

void CPageDialog::HandOverDefinition()
{
    // Cleared before the call, since loading runs scripts and may show a message box: a paint
    // arriving meanwhile would otherwise load the definition a second time.
    m_bDefinitionPending = FALSE;
    m_clientWnd.LoadDefinition(m_pDefinition);
}

void CPageDialog::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // A status of 0 means a call to ShowWindow; showing along with a parent that is restored does
    // not load the definition again.
    if (bShow && nStatus == 0 && ::IsWindow(m_clientWnd.GetSafeHwnd()))
        HandOverDefinition();
    if (!m_clientWnd.IsClosing())
        Default();
}

void CPageDialog::OnPaint()
{
    if (m_bDefinitionPending && ::IsWindow(m_clientWnd.GetSafeHwnd()))
        HandOverDefinition();
    // The default handling validates the window; without it WM_PAINT would keep coming.
    Default();
}

// Shell settings

void CPageDialog::SetResizable(BOOL bResizable)
{
    // Only stored: the sizing frame follows at the next ApplyStyle, the minimum size at the next
    // WM_GETMINMAXINFO.
    m_bResizable = bResizable;
}

void CPageDialog::SetMinSize(int nWidth, int nHeight)
{
    m_nMinWidth = nWidth;
    m_nMinHeight = nHeight;
    // Zero in both makes OnGetMinMaxInfo work out the tracking size afresh.
    m_nMinTrackWidth = m_nMinTrackHeight = 0;
}

void CPageDialog::SetTitle(const CString& strTitle)
{
    m_strTitle = strTitle;
    if (::IsWindow(m_hWnd))
        SetWindowText(strTitle);
}

void CPageDialog::SetDialogIcon(const CString& strFile)
{
    m_strIconFile = strFile;
    if (!::IsWindow(m_hWnd))
        return;
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    // ExtractIcon answers 1 for a file that holds no icons.
    HICON hIcon = IsReadableFile(strFile) ? ::ExtractIconA(AfxGetInstanceHandle(), strFile, 0) : nullptr;
    // Only an extracted icon, which this class must destroy, goes into m_hIcon. The shared icon
    // stays out of it, so neither the next call nor the destructor destroys that one.
    if (reinterpret_cast<UINT_PTR>(hIcon) > 1)
        m_hIcon = hIcon;
    // A file that gives no icon shows the program's own, which is shared.
    HICON hShown = m_hIcon != nullptr ? m_hIcon : ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kIconResource));
    ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hShown));
}

void CPageDialog::SetClientSize(int nWidth, int nHeight)
{
    m_clientSize = CSize(nWidth, nHeight);
    if (!::IsWindow(m_hWnd))
        return;
    int nOuterWidth = nWidth;
    int nOuterHeight = nHeight;
    if (nWidth != 0 && nHeight != 0) {
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        // The frame is the outer size less the client size: a window of 416 x 439 with a client
        // area of 400 x 400 has 16 x 39, so 640 x 480 asks for 656 x 519.
        nOuterWidth += window.Width() - client.Width();
        nOuterHeight += window.Height() - client.Height();
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, nOuterWidth, nOuterHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CPageDialog::OnSetClientSize(WPARAM wParam, LPARAM lParam)
{
    SetClientSize(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

void CPageDialog::ApplyStyle(int nStyle, const CString& strMask, BOOL bFitMask)
{
    m_nStyle = nStyle;
    m_strMaskFile = strMask;
    m_bFitMask = bFitMask;
    if (!::IsWindow(m_hWnd))
        return;
    // A mask fits the client area as the dialog has it, perhaps resized by
    // the user; taking a frame away below would grow it by the frame.
    CRect client;
    GetClientRect(&client);
    const DWORD nSizing = m_bResizable ? WS_THICKFRAME : 0;
    // Every frame bit is cleared before the wanted ones are set. WS_CAPTION contains WS_BORDER, so
    // the thin border has to be set again after the caption is cleared.
    const DWORD nFrames = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_THICKFRAME | WS_BORDER;
    switch (nStyle) {
    case CQuorvelaMenuDialog::styleFramed:
        ModifyStyleEx(0, WS_EX_DLGMODALFRAME);
        ModifyStyle(nFrames, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | nSizing);
        break;
    case CQuorvelaMenuDialog::styleThinBorder:
        ModifyStyleEx(0, WS_EX_DLGMODALFRAME);
        ModifyStyle(nFrames, WS_BORDER | nSizing);
        break;
    default:
        // No caption and no border at all, not even the sizing frame.
        ModifyStyleEx(WS_EX_DLGMODALFRAME, 0);
        ModifyStyle(nFrames, 0);
        break;
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The mask comes after the frame change because a window region counts from the window's
    // top-left corner, frame included. Leaving the masked style takes an earlier region off.
    if (nStyle == CQuorvelaMenuDialog::styleMasked)
        ApplyMask(client.Size());
    else
        RemoveMask();
}

void CPageDialog::ApplyMask(CSize size)
{
    if (m_nStyle != CQuorvelaMenuDialog::styleMasked || m_strMaskFile.IsEmpty()) {
        RemoveMask();
        return;
    }
    // A mask that is no image, or gives no region, leaves the window
    // rectangular.
    if (CShapedWindowRgn::ShapeWindow(m_hWnd, m_strMaskFile, m_bFitMask ? &size : nullptr, RGB(0, 0, 0))) {
        m_bRegionApplied = TRUE;
        return;
    }
    RemoveMask();
}

void CPageDialog::RemoveMask()
{
    // Without a region of its own there is nothing to undo, and SetWindowRgn would only redraw the
    // window.
    if (!::IsWindow(m_hWnd) || !m_bRegionApplied)
        return;
    SetWindowRgn(nullptr, TRUE);
    m_bRegionApplied = FALSE;
}

void CPageDialog::Repaint()
{
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Window messages

BOOL CPageDialog::PreTranslateMessage(MSG* pMsg)
{
    // Tab and Enter reach the client window: the dialog manager neither
    // moves the focus nor presses a default button with them.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CPageDialog::OnSize(UINT, int, int)
{
    Default();
    // The first size messages arrive before the client window exists. Later ones move it, and its
    // own OnSize then lays out the objects.
    if (!::IsWindow(m_hWnd) || !::IsWindow(m_clientWnd.GetSafeHwnd()))
        return;
    CRect client;
    GetClientRect(&client);
    m_clientWnd.MoveWindow(&client, TRUE);
}

BOOL CPageDialog::OnEraseBkgnd(CDC*)
{
    // The client window covers every pixel.
    return TRUE;
}

void CPageDialog::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    if (!m_bResizable) {
        Default();
        return;
    }
    // Worked out once and kept until SetMinSize clears it. The minimum is held to the definition's
    // size: 500 for a definition 400 wide becomes 400, and a 16 pixel frame makes the tracking
    // width 416.
    if (m_nMinTrackWidth == 0 && m_nMinTrackHeight == 0 && m_pDefinition != nullptr && ::IsWindow(m_hWnd)) {
        if (m_nMinWidth > m_pDefinition->m_nWidth)
            m_nMinWidth = m_pDefinition->m_nWidth;
        if (m_nMinHeight > m_pDefinition->m_nHeight)
            m_nMinHeight = m_pDefinition->m_nHeight;
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        m_nMinTrackWidth = m_nMinWidth + window.Width() - client.Width();
        m_nMinTrackHeight = m_nMinHeight + window.Height() - client.Height();
    }
    pInfo->ptMinTrackSize.x = m_nMinTrackWidth;
    pInfo->ptMinTrackSize.y = m_nMinTrackHeight;
}

// Dragging a borderless dialog by its background. The shell moves the
// window itself under its own capture, so the grabbed point stays under
// the pointer; the system's move loop is not started as well, which would
// move the window a second time.
LRESULT CPageDialog::OnBeginDrag(WPARAM, LPARAM lParam)
{
    if (m_nStyle == CQuorvelaMenuDialog::styleFramed || !m_bMovable)
        return 0;
    m_bDragging = TRUE;
    m_ptDragStart = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    m_hCursorBeforeDrag = ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    // The client window covers the whole client area, so without the capture the moves and the
    // button release would go there.
    SetCapture();
    return 0;
}

void CPageDialog::OnMouseMove(UINT, CPoint point)
{
    // Both points are client coordinates. Grabbed at (50, 30) with the pointer now at (58, 30),
    // the window moves 8 to the right and the pointer is over (50, 30) again, so the start point
    // needs no update.
    if (m_bDragging) {
        CRect window;
        GetWindowRect(&window);
        ::SetWindowPos(m_hWnd, nullptr, window.left + point.x - m_ptDragStart.x, window.top + point.y - m_ptDragStart.y,
                       0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow();
    }
    Default();
}

void CPageDialog::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bDragging) {
        Default();
        return;
    }
    // The drag ends before the script runs, which must not find the mouse still captured.
    EndDrag();
    Default();
    // The capture kept the button release from the client window, so its event is run from here.
    // The client window starts at the frame's client origin, so the point holds for both.
    if (!::IsWindow(m_clientWnd.GetSafeHwnd()) || m_clientWnd.GetDefinition() == nullptr)
        return;
    CQZLuaLocals locals;
    locals.AddNumber("e_Type", 1).AddPoint(point.x, point.y).AddThis(m_clientWnd.GetDefinitionName());
    m_clientWnd.RunDialogEvent("On Mouse Button", locals.GetText());
}

void CPageDialog::EndDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    // Another window may have taken the capture since; that one is left alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::SetCursor(m_hCursorBeforeDrag != nullptr ? m_hCursorBeforeDrag : ::LoadCursorA(nullptr, IDC_ARROW));
    m_hCursorBeforeDrag = nullptr;
}
