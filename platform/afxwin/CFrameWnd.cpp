/*
 * Builds a top-level frame window from one resource id and keeps its first pane view filling the
 * client area. LoadFrame gathers title, menu and accelerators and creates the window; the create
 * context travels through the creation parameters to OnCreate, which makes the view and lays it
 * out. InitialUpdateFrame must follow, because until then m_pViewActive can still be null, and
 * command routing, focus and closing by document all depend on it. The frame deletes itself once
 * its window is gone, so it has to be allocated with new.
 */
#include "platform/afxwin/CFrameWnd.h"

#include "platform/afxwin/CCmdUI.h"
#include "platform/afxwin/CCreateContext.h"
#include "platform/afxwin/CDocument.h"
#include "platform/afxwin/CMenu.h"
#include "platform/afxwin/CView.h"
#include "platform/afxwin/CWinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

namespace {

bool HasResource(UINT id, LPCSTR type)
{
    return ::FindResourceA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id), type) != nullptr;
}

}  // namespace

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // PreCreateWindow loads the icon by this id, so it is stored before the window is created.
    m_nIDResource = resourceId;
    CString title = AfxLoadString(resourceId);
    int lineEnd = title.Find('\n');
    // A string such as "Editor\nDoc" has its line end at 6 and gives the title "Editor"; one
    // without a line end is used whole.
    if (lineEnd >= 0)
        title = title.Left(lineEnd);
    HINSTANCE instance = AfxGetInstanceHandle();
    HMENU menu = HasResource(resourceId, MAKEINTRESOURCEA(4) /* RT_MENU */)
                     ? ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId))
                     : nullptr;
    if (HasResource(resourceId, MAKEINTRESOURCEA(9) /* RT_ACCELERATOR */))
        m_hAccelTable = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));
    // Only locals are used after this call: when OnCreate fails the window is destroyed, and
    // PostNcDestroy deletes the frame with it.
    BOOL created = CreateEx(0, nullptr, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            parent ? parent->m_hWnd : nullptr, menu, context);
    // A window that existed took its menu with it; one that never did left it.
    if (!created && menu != nullptr && ::IsMenu(menu))
        ::DestroyMenu(menu);
    return created;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // A class chosen by a derived frame is kept.
    if (cs.lpszClass != nullptr)
        return TRUE;
    HICON icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDResource));
    // Windows takes a system colour in place of a brush when it is passed as its index plus one.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
    return cs.lpszClass != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA cs)
{
    // Answering -1 to WM_CREATE makes Windows destroy the window, so a frame whose view fails is
    // not created at all.
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (!OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    // No view class is not an error: the frame is created empty, and RecalcLayout finds no pane to
    // move.
    if (context == nullptr || context->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    auto* view = dynamic_cast<CWnd*>(context->m_pNewViewClass->CreateObject());
    if (view == nullptr)
        return nullptr;
    // A view that fails to be created deletes itself (PostNcDestroy).
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    return view;
}

void CFrameWnd::RecalcLayout()
{
    // The pane is looked up by its id, so a child created under another id is not resized here.
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (pane == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    ::MoveWindow(pane, client.left, client.top, client.Width(), client.Height(), TRUE);
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    CWinApp* app = AfxGetApp();
    // A negative command means the default: the application's start-up command for its main
    // window, a normal show for other frames.
    if (showCommand < 0)
        showCommand = app != nullptr && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOWNORMAL;
    ShowWindow(IsIconic() ? SW_RESTORE : showCommand);
    BringWindowToTop();
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    if (m_pViewActive == nullptr)
        m_pViewActive = dynamic_cast<CView*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
    for (int index = 0; doc != nullptr && index < doc->GetViewCount(); ++index) {
        CView* view = doc->GetView(index);
        // A document can have views in several frames; those of the others are left alone.
        if (view->GetParentFrame() == this)
            view->OnInitialUpdate();
    }
    if (makeVisible && m_hWnd != nullptr)
        ActivateFrame();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // FALSE passes the message on to normal dispatch.
    if (m_hAccelTable == nullptr || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, UINT code, void* extra)
{
    // The first target that handles the command ends the search.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(id, code, extra))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, extra);
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc != nullptr) {
        // Closing the document can delete this frame, so no member may be touched afterwards.
        doc->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimized frame has an empty client area, which would shrink the view to nothing.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* previous)
{
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) {
        m_pViewActive->SetFocus();
        return;
    }
    CWnd::OnSetFocus(previous);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu)
{
    if (systemMenu)
        return;
    int count = popup->GetMenuItemCount();
    for (int position = 0; position < count; ++position) {
        UINT id = popup->GetMenuItemID(position);
        // GetMenuItemID gives 0 for a separator and -1 for a submenu.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // separators, and submenus that get their own update
        CCmdUI item;
        item.m_pMenu = popup;
        item.m_nIndex = static_cast<UINT>(position);
        item.m_nID = id;
        item.DoUpdate(this);
    }
}
