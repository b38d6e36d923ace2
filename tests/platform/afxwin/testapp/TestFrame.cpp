/*
 * Turns private messages and menu commands into window, menu, dialog and exception events and logs
 * what came of them. Key messages pass PreTranslateMessage before dispatch; the message map then
 * leads commands and messages to the handlers. The one piece of state is m_notes, which the
 * modeless dialog shares through its address.
 */
#include "tests/platform/afxwin/testapp/TestFrame.h"

#include "tests/platform/afxwin/testapp/FailingWindows.h"
#include "tests/platform/afxwin/testapp/NotesDialog.h"
#include "tests/platform/afxwin/testapp/TestLog.h"
#include "tests/platform/afxwin/testapp/resource.h"

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWndEx)
    ON_MESSAGE(WM_TEST_PING, OnPing)
    ON_MESSAGE(WM_TEST_FAIL, OnFail)
    ON_WM_INITMENUPOPUP()
    ON_COMMAND(ID_DIALOG_NOTES, OnNotes)
    ON_COMMAND(ID_ASK, OnAsk)
END_MESSAGE_MAP()

BOOL CTestFrame::PreTranslateMessage(MSG* msg)
{
    CView* view = GetActiveView();
    bool ours = msg->hwnd == m_hWnd || (view != nullptr && msg->hwnd == view->m_hWnd);
    if (msg->message == WM_KEYDOWN && ours) {
        TestLog("pretranslate %u", static_cast<unsigned>(msg->wParam));
        // TRUE ends the message here: it is not dispatched, so the view never logs a "keydown" for
        // F2.
        if (msg->wParam == VK_F2)
            return TRUE;
    }
    return CFrameWndEx::PreTranslateMessage(msg);
}

void CTestFrame::PostNcDestroy()
{
    TestLog("frame destroyed");
    CFrameWndEx::PostNcDestroy();
}

LRESULT CTestFrame::OnPing(WPARAM wParam, LPARAM lParam)
{
    TestLog("ping %d %d", static_cast<int>(wParam), static_cast<int>(lParam));
    return static_cast<LRESULT>(wParam) + lParam;
}

LRESULT CTestFrame::OnFail(WPARAM wParam, LPARAM)
{
    // MFC exceptions travel as heap pointers, and the code that catches one disposes of it.
    if (wParam == 0)
        throw new CArchiveException(CArchiveException::endOfFile);
    if (wParam == 1)
        throw new CException;
    if (wParam == 3) {
        CWnd* window = new CFailingPaintWnd;
        window->Create(nullptr, "Failing paint", WS_VISIBLE, CRect(0, 0, 40, 20), GetActiveView(), IDC_FAILING_PAINT);
        return 0;
    }
    if (wParam == 4) {
        // A window whose creation fails has deleted itself.
        CWnd* window = new CFailingCreateWnd;
        BOOL made = window->Create(nullptr, "Failing create", WS_VISIBLE, CRect(0, 0, 40, 20), GetActiveView(),
                                   IDC_FAILING_CREATE);
        TestLog("create %d", made);
        return 0;
    }
    // Reached by 2 and every value not handled above. FALSE turns off self-deletion, because this
    // exception lives on the stack.
    CException unknown(FALSE);
    TestLog("report %d", unknown.ReportError(MB_OKCANCEL, IDS_NOTHING_KNOWN));
    return 0;
}

void CTestFrame::OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu)
{
    // The base class runs the command update handlers, so it must come first for the log to show
    // the updated states.
    CFrameWndEx::OnInitMenuPopup(popup, index, systemMenu);
    for (int position = 0; position < popup->GetMenuItemCount(); ++position) {
        UINT state = popup->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
        TestLog("menu %u %s %s", popup->GetMenuItemID(position), (state & MF_GRAYED) ? "disabled" : "enabled",
                (state & MF_CHECKED) ? "checked" : "unchecked");
    }
}

void CTestFrame::OnNotes()
{
    // The command is a toggle: while m_notes is set, it destroys the dialog and makes no second
    // one.
    if (m_notes != nullptr) {
        m_notes->DestroyWindow();
        return;
    }
    m_notes = new CNotesDialog(&m_notes);
    if (!m_notes->Create(IDD_NOTES, this)) {
        TestLog("notes failed");
        return;
    }
    TestLog("notes created");
}

void CTestFrame::OnAsk()
{
    int answer = AfxMessageBox("Save the changes?", MB_YESNOCANCEL | MB_ICONQUESTION);
    TestLog("ask %d", answer);
}
