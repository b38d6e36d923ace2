/*
 * Links window handles to CWnd objects and routes messages to them. During creation a thread hook
 * calls SubclassWindow, which enters the object in the handle map and swaps the window procedure
 * before the first message. From then on WndProcEntry finds the object, WindowProc tries OnWndMsg
 * and the message maps, and anything unhandled goes to the former procedure. Control notifications
 * are offered to the control before its parent. WM_NCDESTROY undoes the link and calls
 * PostNcDestroy, where a class may delete itself. Hosted ActiveX controls join this path through
 * m_pCtrlSite.
 */
#include "platform/afxwin/CWnd.h"

#include "platform/afxwin/AfxInitCommonControls.h"
#include "platform/afxwin/CMenu.h"
#include "platform/afxwin/COccManager.h"
#include "platform/afxwin/COleControlContainer.h"
#include "platform/afxwin/COleControlSite.h"
#include "platform/afxwin/COleDispatchException.h"
#include "platform/afxwin/CWinApp.h"
#include "platform/afxwin/HandleMap.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd* CWnd::FromHandle(HWND hwnd)
{
    return HandleMap<CWnd, HWND>::FromHandle(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    // Unlike FromHandle, this finds only objects that were attached to the handle, so null means
    // that no CWnd of the program owns the window.
    return HandleMap<CWnd, HWND>::Permanent(hwnd);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace {

// The window that the next CreateWindowEx on this thread makes; the CBT
// hook attaches it before the window sees its first message.
CWnd* g_windowInit = nullptr;
HHOOK g_createHook = nullptr;
// The message being handled, for Default().
MSG g_currentMessage{};

// An exception that left a message handler: reported in the application's
// box and the message answered as failed. A window whose creation threw is
// not made; a paint that threw is not asked for again while the box shows.
LRESULT ReportHandlerException(CException* e, const MSG& msg)
{
    if (msg.message == WM_PAINT)
        ::ValidateRect(msg.hwnd, nullptr);
    e->ReportError(MB_ICONEXCLAMATION);
    // The handler that catches an exception pointer disposes of it, and only after its text has
    // been shown.
    e->Delete();
    return msg.message == WM_CREATE ? -1 : 0;
}

LRESULT CALLBACK CreateHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_windowInit != nullptr) {
        CWnd* window = g_windowInit;
        // Cleared before subclassing, so that further windows created while this one is being set
        // up are not attached to the same object.
        g_windowInit = nullptr;
        window->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(g_createHook, code, wParam, lParam);
}

}  // namespace

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // The set serves as both cache and storage: its nodes do not move on later insertions, so the
    // returned name stays valid until the program exits.
    static std::set<std::string> registered;
    // The longest name on 64-bit Windows is 6 + 8 + 3 * 17 = 65 characters: the prefix, eight hex
    // digits and three colons with sixteen-digit handles.
    char name[96];
    wsprintfA(name, "QzWnd:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor), static_cast<void*>(background),
              static_cast<void*>(icon));
    auto inserted = registered.insert(name);
    if (!inserted.second)
        return inserted.first->c_str();
    WNDCLASSA windowClass{};
    windowClass.style = classStyle;
    // A plain default procedure is enough, because SubclassProcedure replaces it for each window
    // and keeps it as the fallback.
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = inserted.first->c_str();
    if (::RegisterClassA(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        // The name is taken out again, or the next call would find it and return a class that was
        // never registered.
        registered.erase(inserted.first);
        return nullptr;
    }
    return inserted.first->c_str();
}

// The handle map is made before the placeholders, so that it still exists
// when they are destroyed at exit.
CWnd::CWnd(HWND placeholder) : m_hWnd(placeholder)
{
    FromHandlePermanent(nullptr);
}

// These carry the special insert-after values of SetWindowPos in place of real windows. They are
// not in the handle map, so the destructor destroys no window for them.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd()
{
    // Only the object registered for the handle destroys the window. The WM_NCDESTROY this causes
    // reaches CWnd's own PostNcDestroy, since the derived part is already gone, so a class that
    // deletes itself there is not deleted twice.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd != nullptr)
        Detach();
    delete m_pCtrlCont;
}

// ---------------------------------------------------------------- creation

void CWnd::HookWindowCreate(CWnd* window)
{
    // The hook covers this thread alone, and a hook still installed by an enclosing creation is
    // reused.
    if (g_createHook == nullptr)
        g_createHook = ::SetWindowsHookExA(WH_CBT, CreateHookProc, nullptr, ::GetCurrentThreadId());
    g_windowInit = window;
}

BOOL CWnd::UnhookWindowCreate()
{
    // A null pointer means the hook has claimed the object. This holds for nested creation too: a
    // child made in WM_CREATE removes the hook, but the outer window was attached by then and
    // still reports TRUE.
    BOOL attached = g_windowInit == nullptr;
    g_windowInit = nullptr;
    if (g_createHook != nullptr)
        ::UnhookWindowsHookEx(g_createHook);
    g_createHook = nullptr;
    return attached;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param)
{
    // The initialiser follows CREATESTRUCT's field order, in which height precedes width and y
    // precedes x.
    CREATESTRUCTA cs{param, ::GetModuleHandleA(nullptr), menuOrId,   parent,    height, width, y,
                     x,     static_cast<LONG>(style),    windowName, className, exStyle};
    if (!PreCreateWindow(cs)) {
        // A refused creation ends like a failed one, so a self-deleting class is released here as
        // well; after FALSE the caller must not touch such an object.
        PostNcDestroy();
        return FALSE;
    }
    AfxInitCommonControlsFor(cs.lpszClass);
    HookWindowCreate(this);
    // The values come from cs, not from the parameters, so whatever PreCreateWindow changed takes
    // effect.
    HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    BOOL attached = UnhookWindowCreate();
    // A window whose creation failed after it was attached has been through
    // WM_NCDESTROY already, and PostNcDestroy may have deleted this object;
    // one that never came to exist gets its PostNcDestroy here.
    if (hwnd == nullptr && !attached)
        PostNcDestroy();
    return hwnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    // The rectangle's edges become a position and a size: left 10 and right 110 give x 10 and
    // width 100. For a child window the menu argument carries the control id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    // The context becomes lpCreateParams, where CView::OnCreate picks it up.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return cs.lpszClass != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // WM_NCDESTROY is handled inside this call, so an object that deletes itself in PostNcDestroy
    // no longer exists when it returns.
    return ::DestroyWindow(m_hWnd);
}

// ------------------------------------------------- handle map, subclassing

void CWnd::AttachPermanent(HWND hwnd)
{
    m_hWnd = hwnd;
    HandleMap<CWnd, HWND>::AddPermanent(hwnd, this);
}

BOOL CWnd::Attach(HWND hwnd)
{
    // One object holds one handle, and one handle has one permanent object; an attempt to break
    // either rule is refused and changes nothing.
    if (hwnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr)
        return FALSE;
    AttachPermanent(hwnd);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    // The map entry goes only if it names this object, so a wrapper that merely shares the handle
    // cannot unregister the owner. The window itself is left alive.
    if (hwnd != nullptr && FromHandlePermanent(hwnd) == this)
        HandleMap<CWnd, HWND>::RemovePermanent(hwnd);
    m_hWnd = nullptr;
    return hwnd;
}

void CWnd::SubclassProcedure()
{
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WndProcEntry)));
    // Were the entry procedure stored as its own predecessor, DefWindowProc would call back into
    // WndProcEntry without end.
    if (previous != &CWnd::WndProcEntry)
        m_superProc = previous;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    // The object must be in the map before the procedure is swapped, because WndProcEntry looks it
    // up there for the very next message.
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    SubclassProcedure();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    // The former procedure goes back while m_hWnd is still set; Detach clears the handle.
    if (m_superProc != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    m_superProc = nullptr;
    return Detach();
}

void CWnd::FinishNcDestroy()
{
    CWinApp* app = AfxGetApp();
    bool mainWindow = app != nullptr && app->m_pMainWnd == this;
    if (m_superProc != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    m_superProc = nullptr;
    // From here on the handle has no object, and the destructor finds m_hWnd null and does not
    // destroy the window again.
    Detach();
    if (mainWindow) {
        // Losing the main window ends the program: the pointer is cleared, and the quit message
        // stops the loop in CWinApp::Run.
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // This has to come last, since an override may delete the object.
    PostNcDestroy();
}

// --------------------------------------------------------------- dispatch

LRESULT CALLBACK CWnd::WndProcEntry(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* window = FromHandlePermanent(hwnd);
    if (window == nullptr)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    // Handlers send messages that arrive here again before the first has returned. Saving the
    // outer message and restoring it afterwards lets Default() in the outer handler still see its
    // own message.
    MSG outer = g_currentMessage;
    g_currentMessage = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    try {
        result = window->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // A CException is stopped here because it must not unwind through the system code that
        // called the window procedure.
        result = ReportHandlerException(e, g_currentMessage);
    }
    g_currentMessage = outer;
    // Tests the local parameter, as the object may have deleted itself while handling some other
    // message. It is touched again only for WM_NCDESTROY, and then even if the handler threw.
    if (message == WM_NCDESTROY)
        window->FinishNcDestroy();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control site is told first, but the message is not used up and continues to the message
    // map.
    if (m_pCtrlSite != nullptr)
        OnControlHostMessage(message);
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        // An unclaimed command returns FALSE and goes to the default procedure, without a second
        // try in the message map below.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    case WM_NOTIFY: return OnNotify(wParam, lParam, result);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The separate colour messages reach the control as one WM_CTLCOLOR whose lParam is the
        // kind, counted from the message-box one: WM_CTLCOLORSTATIC, 0x138 - 0x132, gives 6. If
        // the control declines, the parent's own map is tried with the original message.
        if (ReflectToChild(reinterpret_cast<HWND>(lParam), WM_CTLCOLOR, wParam, message - WM_CTLCOLORMSGBOX, result))
            return TRUE;
        break;
    // The control is named in the message's structure: clearing a list of
    // thousands of entries sends one for each, and a search of the
    // children by id asks the window server every time.
    case WM_COMPAREITEM:
        if (lParam != 0 &&
            ReflectToChild(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem, message, wParam, lParam, result))
            return TRUE;
        break;
    case WM_DELETEITEM:
        if (lParam != 0 &&
            ReflectToChild(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem, message, wParam, lParam, result))
            return TRUE;
        break;
    default: break;
    }
    MessageCall call{message, wParam, lParam, 0, nullptr, 0};
    if (!DispatchMessageEntries(call, 0))
        return FALSE;
    *result = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    LRESULT ignored = 0;
    // A control's notification goes to the control's own object first; the parent sees it only
    // when that object does not handle it.
    if (control != nullptr && ReflectToChild(control, WM_COMMAND, wParam, lParam, &ignored))
        return TRUE;
    if (control == nullptr)
        code = CN_COMMAND;  // menus send 0, accelerators 1
    // The virtual call lets a derived class extend the route, as CView does with its document.
    return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    if (ReflectToChild(header->hwndFrom, WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    // The sender's id and the notification code select the map entry, and the header itself
    // travels along as the extra argument.
    MessageCall call{WM_NOTIFY, wParam, lParam, static_cast<UINT>(header->idFrom), header, 0};
    if (!DispatchMessageEntries(call, header->code))
        return FALSE;
    *result = call.result;
    return TRUE;
}

BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only an attached object can have handlers, so a plain control without one falls through to
    // the parent.
    CWnd* control = child ? FromHandlePermanent(child) : nullptr;
    return control != nullptr && control->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    UINT code = 0;
    void* extra = nullptr;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    if (message == WM_NOTIFY) {
        extra = reinterpret_cast<NMHDR*>(lParam);
        code = static_cast<NMHDR*>(extra)->code;
    }
    // The offset keeps a reflected message apart from the same message sent to the control by its
    // own children. For messages other than WM_COMMAND and WM_NOTIFY the code stays 0.
    MessageCall call{WM_REFLECT_BASE + message, wParam, lParam, 0, extra, 0};
    if (!DispatchMessageEntries(call, code))
        return FALSE;
    *result = call.result;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The former procedure may be a special handle rather than a function address, which
    // CallWindowProc resolves; it must not be called directly.
    if (m_superProc != nullptr)
        return ::CallWindowProcA(m_superProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message as it arrived, so changes a handler made to its own parameters have no
    // effect here. It makes sense only while a message is being handled.
    return DefWindowProc(g_currentMessage.message, g_currentMessage.wParam, g_currentMessage.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    if (item->CtlType == ODT_MENU) {
        // For a menu item, hwndItem holds the menu's handle instead of a window.
        CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(item->hwndItem));
        if (menu != nullptr) {
            menu->DrawItem(item);
            return;
        }
    }
    LRESULT ignored = 0;
    if (item->CtlType != ODT_MENU &&
        ReflectToChild(item->hwndItem, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(item), &ignored))
        return;
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT item)
{
    if (item->CtlType == ODT_MENU) {
        // The measure structure carries no menu handle, so the menu is found by the item's id
        // among the permanent ones.
        CMenu* menu = CMenu::FindPermanentHolding(item->itemID);
        if (menu != nullptr) {
            menu->MeasureItem(item);
            return;
        }
    }
    LRESULT ignored = 0;
    // Nor does it name the control's window, which is why the child is looked up by id here, while
    // OnDrawItem can take hwndItem.
    HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID));
    if (item->CtlType != ODT_MENU &&
        ReflectToChild(control, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(item), &ignored))
        return;
    Default();
}

// ---------------------------------------------------------------- wrappers

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    // The children are listed first because a handler may destroy or reorder windows, which would
    // derail a walk from sibling to sibling.
    std::vector<HWND> children;
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        ::SendMessageA(child, message, wParam, lParam);
        // The child may have been destroyed by the message just sent.
        if (deep && ::IsWindow(child))
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep);
    }
}

void CWnd::GetWindowText(CString& text) const
{
    int length = GetWindowTextLength();
    ::GetWindowTextA(m_hWnd, text.GetBufferSetLength(length), length + 1);
    // The reported length can exceed the text actually copied, so the string is cut back to its
    // terminator.
    text.ReleaseBuffer();
}

CString CWnd::GetWindowText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

void CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control gives an empty text instead of the caller's old one.
    text.Empty();
    if (HWND control = ::GetDlgItem(m_hWnd, id))
        FromHandle(control)->GetWindowText(text);
}

// Mapping both corners in one call with a count of 2 lets the system keep left and right in order
// when the window is mirrored.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    // A null window means the same as wndTop, whose handle is 0 too, unless the flags contain
    // SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

namespace {

// The top-left corner that puts a window of this size in the middle of the area.
CPoint CentredCorner(const CRect& area, const CRect& window)
{
    // An area from 0 to 800 and a window 200 wide give 300. A window larger than the area gets a
    // corner outside it.
    return CPoint(area.left + (area.Width() - window.Width()) / 2, area.top + (area.Height() - window.Height()) / 2);
}

// One side of a window kept within the work area's; a window larger than
// the area keeps its left or top edge, where its caption is, on screen.
int KeptWithin(int start, int length, int areaStart, int areaEnd)
{
    // With an area from 0 to 1000, a start of 900 and a length of 300 become 700. A length of 1200
    // gives -200, which the outer max raises to 0.
    return std::max(areaStart, std::min(start, areaEnd - length));
}

}  // namespace

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    CRect window;
    GetWindowRect(&window);
    if (GetStyle() & WS_CHILD) {
        // A child is positioned in its parent's client coordinates, so the client rectangle serves
        // as the area; the window's screen rectangle contributes only its size.
        CRect parentClient;
        ::GetClientRect(::GetParent(m_hWnd), &parentClient);
        const CPoint corner = CentredCorner(parentClient, window);
        SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor = {};
    // GetMonitorInfo fails unless the size is filled in.
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoA(::MonitorFromWindow(owner != nullptr ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const CRect work(monitor.rcWork);
    // A minimised owner stands nowhere the user looks: the work area serves.
    CRect area = work;
    if (owner != nullptr && !::IsIconic(owner))
        ::GetWindowRect(owner, &area);
    const CPoint corner = CentredCorner(area, window);
    // An owner near the screen's edge would push the window partly off it, so each side is brought
    // back into the work area.
    SetWindowPos(nullptr, KeptWithin(corner.x, window.Width(), work.left, work.right),
                 KeptWithin(corner.y, window.Height(), work.top, work.bottom), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ModifyLong(int index, DWORD remove, DWORD add, UINT flags)
{
    auto style = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, index));
    // Removal comes before addition, so a bit named in both ends up set: style 6 with 2 removed
    // and 8 added gives 12.
    DWORD changed = (style & ~remove) | add;
    // FALSE means that nothing needed changing, and the window is then not repositioned either.
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, index, static_cast<LONG_PTR>(changed));
    // The system caches frame data, so a style that alters the frame shows only when the caller
    // passes SWP_FRAMECHANGED; the other flags leave size, place and order alone.
    if (flags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

// ---------------------------------------------------------- ActiveX controls

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    COccManager* pManager = AfxGetOccManager();
    if (pManager == nullptr || parent == nullptr || m_hWnd != nullptr)
        return FALSE;
    // The container is made with the first control, shared by later ones in the same parent, and
    // deleted by the parent's destructor.
    if (parent->m_pCtrlCont == nullptr)
        parent->m_pCtrlCont = new COleControlContainer(parent);
    // The window shows only once the control is in it: a visible window
    // that went again would leave its parent to repaint, and a parent that
    // tries again at each paint would then paint for ever.
    if (!CreateEx(0, AfxRegisterWndClass(0), windowName, (style & ~WS_VISIBLE) | WS_CHILD | WS_CLIPCHILDREN, rect,
                  parent, id))
        return FALSE;
    COleControlSite* pSite = pManager->CreateSite(parent->m_pCtrlCont);
    if (pSite == nullptr || FAILED(pSite->CreateControl(this, clsid))) {
        if (pSite != nullptr)
            pSite->Release();
        // m_pCtrlSite is still null here, so the WM_DESTROY this sends does not reach the site
        // just released.
        DestroyWindow();
        return FALSE;
    }
    m_pCtrlSite = pSite;
    // SW_SHOWNA shows the window without activating it, so the focus stays where it was.
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

void CWnd::OnControlHostMessage(UINT message)
{
    switch (message) {
    case WM_SIZE: m_pCtrlSite->SetObjectRects(); break;
    // The host window has no use for the keyboard itself and passes the focus to its first child,
    // the control's window.
    case WM_SETFOCUS: ::SetFocus(::GetWindow(m_hWnd, GW_CHILD)); break;
    case WM_DESTROY: {
        COleControlSite* pSite = m_pCtrlSite;
        // The member is cleared before closing, so messages that arrive during Close no longer
        // reach the site; the local pointer keeps it for the final Release.
        m_pCtrlSite = nullptr;
        pSite->Close();
        pSite->Release();
        break;
    }
    default: break;
    }
}

IUnknown* CWnd::GetControlUnknown() const
{
    return m_pCtrlSite != nullptr ? m_pCtrlSite->GetControlUnknown() : nullptr;
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, LPCSTR pszParamInfo, ...)
{
    if (m_pCtrlSite == nullptr)
        AfxThrowOleDispatchException(E_UNEXPECTED);
    va_list args;
    va_start(args, pszParamInfo);
    try {
        m_pCtrlSite->InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pszParamInfo, args);
    } catch (CException*) {
        // The argument list has to be closed in the function that opened it, so the exception is
        // caught just for that and thrown on.
        va_end(args);
        throw;
    }
    va_end(args);
}

const EventSinkMap* CWnd::GetThisEventSinkMap()
{
    // The entry with a null adapter ends the table, and the null base ends the chain, so the
    // search in OnEvent stops at CWnd.
    static const EventSinkEntry entries[] = {{0, 0, 0, nullptr}};
    static const EventSinkMap map = {nullptr, entries};
    return &map;
}

const EventSinkMap* CWnd::GetEventSinkMap() const
{
    return GetThisEventSinkMap();
}

BOOL CWnd::OnEvent(UINT id, DISPID dispid, DISPPARAMS* params)
{
    // The most derived class's map is searched first, then its bases, so a derived handler takes
    // precedence.
    for (const EventSinkMap* map = GetEventSinkMap(); map != nullptr; map = map->base ? map->base() : nullptr) {
        for (const EventSinkEntry* entry = map->entries; entry->adapter != nullptr; ++entry) {
            // An entry covers a range of control ids, and an adapter that returns FALSE lets the
            // search go on to later entries and base maps.
            if (entry->dispid == dispid && id >= entry->firstId && id <= entry->lastId &&
                entry->adapter(this, id, params))
                return TRUE;
        }
    }
    return FALSE;
}
