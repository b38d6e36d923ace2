/*
 * Shows a definition in a child window: draws its objects, runs its event scripts and keeps its
 * timers. LoadDefinition runs "On Preload" and then makes the definition the shown one; after the
 * first paint a posted message runs "On Show", so that script starts with the dialog on the
 * screen. Closing has two stages: CanClose or CloseUnasked runs "On Close" and marks the window as
 * closing, while the objects' controls stay until WM_DESTROY. Scripts and pumped messages can
 * close the dialog in the middle of a method, so the state is tested again after them.
 */
#include "core/dialog/CPageDialogWnd.h"

#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/CLUAEngine.h"
#include "core/view/CRuntimeView.h"
#include "core/view/PageObjectDrawing.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/CDC.h"
#include "platform/afxwin/CPaintDC.h"
#include "support/files/PumpWaitingMessages.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/messages/EngineMessages.h"

#include <lua.hpp>

#include <algorithm>

IMPLEMENT_DYNCREATE(CPageDialogWnd, CWnd)

BEGIN_MESSAGE_MAP(CPageDialogWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_PARENTNOTIFY()
    ON_WM_MOUSEWHEEL()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnToolTipNeedText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnToolTipNeedText)
    ON_MESSAGE(WM_QZ_AUDIOSTATE, OnAudioMessage)
    ON_MESSAGE(WM_QZ_DIALOGSHOWN, OnShowMessage)
    ON_MESSAGE(WM_QZ_SLIDESHOW, OnSlideShowNotify)
    // The ActiveX players' events reach their objects here once those kinds
    // are part of the engine, as on the page view.
    ON_PAGE_OBJECT_MESSAGES(m_objectInput)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPageDialogWnd, CWnd)
    ON_PAGE_PLAYER_EVENTS(CPageDialogWnd)
END_EVENTSINK_MAP()

CPageDialogWnd::CPageDialogWnd(CRuntimeDoc* pDocument) : m_pDocument(pDocument), m_objectInput(*this, *this, m_toolTip)
{}

CPageDialogWnd::~CPageDialogWnd()
{
    // Destroyed here at the latest, while the members that OnDestroy uses still exist.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CPageDialogWnd::CreateIn(CWnd* pParent, const RECT& rect, UINT nId)
{
    // No class cursor: the window sets the cursor on every mouse move.
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    // A null class name means the class could not be registered, and no window is tried.
    // WS_CLIPCHILDREN keeps this window's painting off the controls lying on it.
    return pszClass != nullptr &&
           Create(pszClass, "Flash", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nId);
}

// Definition

CQuorvelaMenuDialog* CPageDialogWnd::GetDefinition() const
{
    // While "On Preload" runs, the definition being loaded comes first, so that its script finds
    // its own objects; painting goes by m_pShownDefinition instead. Null when there is neither.
    return m_pLoadingDefinition != nullptr ? m_pLoadingDefinition : m_pShownDefinition;
}

CString CPageDialogWnd::GetDefinitionName() const
{
    const CQuorvelaMenuDialog* pDefinition = GetDefinition();
    return pDefinition != nullptr ? pDefinition->m_strName : CString();
}

CSize CPageDialogWnd::GetDefinitionSize() const
{
    int nWidth = 0;
    int nHeight = 0;
    const CQuorvelaMenuDialog* pDefinition = GetDefinition();
    if (pDefinition != nullptr)
        pDefinition->GetPageSize(nWidth, nHeight);
    return CSize(nWidth, nHeight);
}

CQuorvelaBaseObject* CPageDialogWnd::FindObject(LPCTSTR pszName, int nType) const
{
    const CQuorvelaMenuDialog* pDefinition = GetDefinition();
    if (pDefinition == nullptr)
        return nullptr;
    for (POSITION pos = pDefinition->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pDefinition->m_objects.GetNext(pos));
        // Type and name must both match, so objects of different types may share a name. Among
        // equal ones the first in the list is found.
        if (pObject->m_nType == nType && pObject->m_strObjectName == pszName)
            return pObject;
    }
    return nullptr;
}

BOOL CPageDialogWnd::HasDocument() const
{
    return m_pDocument != nullptr;
}

// FALSE covers an event without a script as well as a script that failed, so it is not by itself a
// sign of an error.
BOOL CPageDialogWnd::RunDialogEvent(LPCTSTR pszEvent, const CString& strPrefix)
{
    const CQuorvelaMenuDialog* pDefinition = GetDefinition();
    if (pDefinition == nullptr || !HasDocument() || pDefinition->GetEventScript(pszEvent).IsEmpty())
        return FALSE;
    return m_pDocument->RunPageEvent(*pDefinition, pszEvent, strPrefix) == 0;
}

void CPageDialogWnd::LoadDefinition(CQuorvelaMenuDialog* pDefinition)
{
    EnableWindow(TRUE);
    if (m_pShownDefinition != nullptr)
        CanClose();
    if (pDefinition == nullptr)
        return;
    pDefinition->SetShowing(TRUE);
    // The objects are fitted to the present client area before "On Preload" runs.
    if (::IsWindow(m_hWnd)) {
        CRect client;
        GetClientRect(&client);
        for (POSITION pos = pDefinition->m_objects.GetHeadPosition(); pos != nullptr;)
            static_cast<CQuorvelaBaseObject*>(pDefinition->m_objects.GetNext(pos))
                ->OnParentResize(client.Width(), client.Height());
    }
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    // The box comes back until the data file can be reached or the user gives up.
    while (!HasDocument() || !m_pDocument->GetRunState().IsDataFileAccessible()) {
        if (MessageBox("Please put the CD-ROM back in the drive.", "Insert Media",
                       MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
            // The dialog closes, not only its client window.
            pDefinition->SetShowing(FALSE);
            CWnd* pParent = GetParent();
            // Posted, not sent: the windows close after this call has returned to its callers, not
            // underneath them.
            PostMessage(WM_CLOSE);
            if (pParent != nullptr)
                pParent->PostMessage(WM_CLOSE);
            return;
        }
    }
    // The dialog's plug-ins register their script functions before its
    // scripts run.
    CQuorvelaPluginObject::CallPluginsOnClose(pDefinition->m_objects);
    // During "On Preload" just GetDefinition answers this definition. Painting, timers and sizing
    // look at m_pShownDefinition and leave it alone until the script is done.
    m_pLoadingDefinition = pDefinition;
    if (HasDocument())
        m_pDocument->RunPageEvent(*pDefinition, "On Preload", CRuntimeDoc::ThisPrefix(*pDefinition));
    m_pLoadingDefinition = nullptr;
    // Closed from "On Preload": nothing is shown, "On Show" never runs.
    if (m_bClosing)
        return;
    m_nMouseMoveScript = -1;
    m_pShownDefinition = pDefinition;
    ShowDefinedObjects();
}

void CPageDialogWnd::ShowDefinedObjects()
{
    for (POSITION pos = m_pShownDefinition->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(m_pShownDefinition->m_objects.GetNext(pos))->ResetVisualState();
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // While the first paint is still to come, the message and the tooltips are left to
    // DrawContent.
    if (!m_bFirstPaint) {
        PostMessage(WM_QZ_DIALOGSHOWN);
        BuildToolTips();
    }
    POINT cursor;
    // The pointer may already rest on an object. A move sent with its present position lets the
    // mouse handling react without waiting for a real one.
    if (::GetCursorPos(&cursor)) {
        ScreenToClient(&cursor);
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
    }
    UpdateWindow();
}

// Closing

int CPageDialogWnd::AskQueryAllowDialogClose()
{
    // With nothing shown or no document there is no one to ask. During a close the answer is 1, so
    // a close requested from "On Close" is not asked about again.
    if (m_pShownDefinition == nullptr || !HasDocument() || m_bClosing)
        return 1;
    lua_State* L = m_pDocument->GetLuaState();
    lua_getfield(L, LUA_GLOBALSINDEX, "QueryAllowDialogClose");
    if (lua_isfunction(L, -1)) {
        const CString& strName = m_pShownDefinition->m_strName;
        lua_pushlstring(L, strName.GetString(), static_cast<size_t>(strName.GetLength()));
        // Only a plain false refuses: nil, 0 or an error in the function lets the dialog close.
        // The call leaves one value in either case, the result or the error message, and the pop
        // below takes it off the Lua stack.
        const BOOL bRefused = lua_pcall(L, 1, 1, 0) == 0 && lua_isboolean(L, -1) && !lua_toboolean(L, -1);
        lua_pop(L, 1);
        if (bRefused)
            return 0;
    } else {
        lua_pop(L, 1);
    }
    // A visible status dialog refuses the close too, even if the script function allowed it.
    if (m_pDocument->IsStatusDialogShowing() && m_pDocument->GetStatusWindow().GetShownFlag())
        return 0;
    return 1;
}

int CPageDialogWnd::CanClose()
{
    const int nAnswer = AskQueryAllowDialogClose();
    // m_bClosing is tested after the question because the script function may itself have closed
    // the dialog; "On Close" must not run again then.
    if (GetDefinition() == nullptr || nAnswer == 0 || m_bClosing)
        return nAnswer;
    RunCloseEvent();
    return 1;
}

void CPageDialogWnd::CloseUnasked()
{
    if (!m_bClosing && GetDefinition() != nullptr)
        RunCloseEvent();
}

// The objects keep their windows until this window goes (ReleaseControls
// from WM_DESTROY): a close asked for by a control's own handler must not
// free that control while the handler runs.
void CPageDialogWnd::RunCloseEvent()
{
    // Set before the script runs: if "On Close" asks for a close in turn, CanClose answers at once
    // and does not come back here.
    m_bClosing = TRUE;
    CQuorvelaMenuDialog* pDefinition = GetDefinition();
    RunDialogEvent("On Close", CRuntimeDoc::ThisPrefix(*pDefinition));
    pDefinition->StopSlideShows();
    pDefinition->SetShowing(FALSE);
}

void CPageDialogWnd::ReleaseControls()
{
    CQuorvelaMenuDialog* pDefinition = GetDefinition();
    if (pDefinition == nullptr)
        return;
    // In release mode 1 only the types with the released-as-windowed trait lose their controls
    // here; in other modes all objects do.
    const BOOL bWindowedOnly = HasDocument() && m_pDocument->GetProjectInfo().m_nObjectReleaseMode == 1;
    // Controls that go can cause a paint of this window; the flag keeps DrawContent from drawing
    // objects whose controls are half gone.
    m_bDestroying = TRUE;
    for (POSITION pos = pDefinition->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pDefinition->m_objects.GetNext(pos));
        if (!bWindowedOnly ||
            CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitReleasedAsWindowed))
            pObject->DestroyControl();
    }
    m_bDestroying = FALSE;
}

// Window life

int CPageDialogWnd::OnCreate(LPCREATESTRUCTA cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    {
        // The inner block gives the device context back as soon as the palette is made.
        CClientDC dc(this);
        m_palette.CreateHalftonePalette(&dc);
    }
    m_objectInput.StartToolTips(HasDocument() ? &m_pDocument->GetProjectInfo() : nullptr);
    // Paired with the Remove in OnDestroy, so the stack holds no window that is gone.
    GetDialogWndStack()->Push(this);
    return 0;
}

void CPageDialogWnd::OnDestroy()
{
    // Killed directly: KillDialogTimer would erase from the list this loop walks through.
    for (UINT nId : m_timers)
        KillTimer(nId);
    m_timers.clear();
    // The input handling lets go of the objects before their controls are destroyed.
    m_objectInput.ForgetAll();
    ReleaseControls();
    CQuorvelaMenuDialog* pDefinition = GetDefinition();
    // Needed for a window that goes without "On Close" having run; after RunCloseEvent it changes
    // nothing.
    if (pDefinition != nullptr)
        pDefinition->SetShowing(FALSE);
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.DestroyWindow();
    GetDialogWndStack()->Remove(this);
    CWnd::OnDestroy();
}

// Timers

UINT CPageDialogWnd::SetDialogTimer(int nInterval, UINT nId)
{
    // Setting a running id again replaces its timer. An id is noted only when SetTimer succeeds,
    // yet it is returned either way, so the result does not show a failure.
    const auto it = std::find(m_timers.begin(), m_timers.end(), nId);
    if (it != m_timers.end()) {
        KillTimer(nId);
        m_timers.erase(it);
    }
    if (SetTimer(nId, static_cast<UINT>(nInterval), nullptr) != 0)
        m_timers.push_back(nId);
    return nId;
}

int CPageDialogWnd::KillDialogTimer(UINT nId)
{
    const auto it = std::find(m_timers.begin(), m_timers.end(), nId);
    // An id that is not running counts as killed.
    if (it == m_timers.end())
        return 1;
    m_timers.erase(it);
    return KillTimer(nId);
}

void CPageDialogWnd::OnTimer(UINT_PTR nIDEvent)
{
    const UINT nId = static_cast<UINT>(nIDEvent);
    // Killing a timer does not take its waiting WM_TIMER out of the queue; the list keeps such a
    // late message, or a timer set by other code, from running the script.
    if (m_pShownDefinition != nullptr && std::find(m_timers.begin(), m_timers.end(), nId) != m_timers.end()) {
        const CQZLuaLocals locals = CQZLuaLocals().AddThis(m_pShownDefinition->m_strName).AddNumber("e_ID", nId);
        RunDialogEvent("On Timer", locals.GetText());
    }
    CWnd::OnTimer(nIDEvent);
}

// Drawing

CRect CPageDialogWnd::GetVisibleDialogRect() const
{
    CRect client;
    GetClientRect(&client);
    // The part that is both inside the window and painted already: a client area of 500 x 300,
    // last painted at 400 x 350, gives 400 x 300.
    return CRect(0, 0, std::min(static_cast<int>(client.Width()), m_nLastClientWidth),
                 std::min(static_cast<int>(client.Height()), m_nLastClientHeight));
}

BOOL CPageDialogWnd::OnEraseBkgnd(CDC*)
{
    // The paint covers every pixel; erasing first would only flicker.
    return TRUE;
}

void CPageDialogWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawContent(&dc);
}

void CPageDialogWnd::DrawContent(CDC* pDC)
{
    if (m_pShownDefinition == nullptr || !HasDocument())
        return;
    pDC->SetBkColor(m_pDocument->GetProjectInfo().m_crBackground);
    CDIBSMemDC surface(pDC, nullptr, &m_palette, TRUE, TRUE, FALSE, FALSE);
    CRect client;
    GetClientRect(&client);
    // A new size drops the definition's background before it is painted again, and is noted for
    // GetVisibleDialogRect.
    if (client.Width() != m_nLastClientWidth || client.Height() != m_nLastClientHeight) {
        m_nLastClientWidth = client.Width();
        m_nLastClientHeight = client.Height();
        m_pShownDefinition->FreeBackground();
    }
    m_pShownDefinition->PaintBackground(this, &surface, client, 2, 0, 0);
    CRect clip;
    pDC->GetClipBox(&clip);
    // With redraw switched off the background is still painted, only the objects are left out.
    if (m_pShownDefinition->GetRedraw() && !m_bDestroying) {
        DrawDrawnObjects(*m_pShownDefinition, this, &surface, clip, &m_toolTip);
        DrawWindowedObjects(*m_pShownDefinition, this, &surface, clip, &m_toolTip);
    }
    if (!m_bFirstPaint)
        return;
    // The flag makes this a one-time step. "On Show" is reached through a posted message, since a
    // script must not run in the middle of WM_PAINT.
    m_bFirstPaint = FALSE;
    BuildToolTips();
    PostMessage(WM_QZ_DIALOGSHOWN);
}

LRESULT CPageDialogWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_PRINTCLIENT asks for the content in a device context of the sender's, as a control does
    // to get the background beneath it. The background and the visible objects with the
    // drawn-first trait go there; no first-paint step is triggered.
    if (message != WM_PRINTCLIENT || m_pShownDefinition == nullptr)
        return CWnd::WindowProc(message, wParam, lParam);
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CRect clip;
    if (pDC->GetClipBox(&clip) != NULLREGION && !clip.IsRectEmpty()) {
        CRect client;
        GetClientRect(&client);
        m_pShownDefinition->PaintBackground(this, pDC, client, 2, 0, 0);
        for (POSITION pos = m_pShownDefinition->m_objects.GetHeadPosition(); pos != nullptr;) {
            auto* pObject = static_cast<CQuorvelaBaseObject*>(m_pShownDefinition->m_objects.GetNext(pos));
            const CRect rect(pObject->m_rcRect);
            if (CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitDrawnFirst) &&
                pDC->RectVisible(&rect))
                pObject->Draw(this, pDC, &m_toolTip, 0);
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CPageDialogWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pShownDefinition == nullptr)
        return;
    for (POSITION pos = m_pShownDefinition->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(m_pShownDefinition->m_objects.GetNext(pos))->OnParentResize(cx, cy);
    // Objects and definition have their new size before "On Size" runs, so the script reads
    // current values.
    m_pShownDefinition->SetSize(cx, cy);
    CWnd* pParent = GetParent();
    if (pParent == nullptr || m_pShownDefinition->GetEventScript("On Size").IsEmpty() || !HasDocument())
        return;
    CRect window;
    pParent->GetWindowRect(&window);
    // The dialog's size is its client size, as the definition keeps it.
    CQZLuaLocals locals;
    // The window size is the frame's outer size: a dialog with a client area of 400 x 400 may
    // report a window of 416 x 439.
    locals.AddNumber("e_WindowWidth", window.Width()).AddNumber("e_WindowHeight", window.Height());
    locals.AddNumber("e_DialogWidth", cx).AddNumber("e_DialogHeight", cy).AddNumber("e_Type", nType);
    RunDialogEvent("On Size", locals.AddThis(m_pShownDefinition->m_strName).GetText());
}

// Tooltips

void CPageDialogWnd::BuildToolTips()
{
    if (m_pShownDefinition == nullptr || !m_toolTip.TakesTools())
        return;
    // The tools of controls shown before, too.
    m_toolTip.DelAllTools();
    // The dialog's tools are numbered from 2 on.
    AddObjectToolTips(*m_pShownDefinition, this, m_toolTip, 2);
    m_toolTip.Activate(TRUE);
}

BOOL CPageDialogWnd::OnToolTipNeedText(UINT, NMHDR* pHeader, LRESULT* pResult)
{
    // FALSE leaves the notification unhandled, so that it can be passed on.
    if (m_pShownDefinition == nullptr || !HasDocument())
        return FALSE;
    *pResult = 1;
    m_objectInput.HandOutToolTipText(pHeader, m_pDocument->GetProjectInfo());
    return TRUE;
}

// Private messages

LRESULT CPageDialogWnd::OnShowMessage(WPARAM, LPARAM)
{
    // Waiting messages such as paints are handled before the script starts, but no clicks or keys.
    if (HasDocument())
        PumpMessagesExceptInput();
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_INTERNALPAINT | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    // The pumping and the redraw may have ended the run or closed the dialog, so this is tested
    // after them.
    if (!HasDocument() || m_pDocument->GetRunState().m_bExitRequested || m_pShownDefinition == nullptr || m_bClosing)
        return 0;
    RunDialogEvent("On Show", CRuntimeDoc::ThisPrefix(*m_pShownDefinition));
    return 0;
}

LRESULT CPageDialogWnd::OnSlideShowNotify(WPARAM wParam, LPARAM lParam)
{
    // The value is looked up in the project instead of being used as an object, so a notification
    // without a matching show is dropped.
    CQuorvelaSlideShowObject* pShow =
        HasDocument() ? m_pDocument->GetProject().FindSlideShow(reinterpret_cast<const void*>(lParam)) : nullptr;
    if (pShow != nullptr)
        pShow->OnSlideShowNotify(static_cast<int>(wParam));
    return 0;
}

LRESULT CPageDialogWnd::OnAudioMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_pShownDefinition == nullptr || !HasDocument())
        return 1;
    PumpMessagesExceptInput();
    // The pumped messages may have changed what is shown, so the pointer tested above is tested
    // again before it is used.
    if (m_pShownDefinition == nullptr)
        return 0;
    RunDialogEvent("On Audio", CRuntimeDoc::AudioPrefix(*m_pShownDefinition, wParam, lParam));
    return 0;
}

// ------------------------------------------------------------ player events

IMPLEMENT_PAGE_PLAYER_EVENTS(CPageDialogWnd)
