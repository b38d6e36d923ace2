/*
 * Runs the program from WinMain to its exit code. The application object, constructed before
 * WinMain, registers itself in g_app; RunProgram then settles the name, calls InitInstance and
 * enters the message loop. Run alternates idle work with PumpMessage, which offers a message to
 * the windows before dispatching it, and stops at the quit message, such as the one CWnd posts
 * when the main window is destroyed. Documents open through the first template, and the printer
 * settings are two global memory blocks that the destructor frees.
 */
#include "platform/afxwin/CWinApp.h"

#include "platform/afxwin/AfxRes.h"
#include "platform/afxwin/CPrintDialog.h"
#include "platform/afxwin/CSingleDocTemplate.h"
#include "platform/afxwin/CWnd.h"
#include "platform/afxwin/HandleMap.h"

#include <commdlg.h>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;

CString ExecutableBaseName()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString name(path);
    // For "C:\Apps\demo.exe" this leaves "demo.exe" and the last dot then cuts it to "demo".
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and keeps the whole name.
    name = name.Mid(name.ReverseFind('\\') + 1);
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// CException::ReportError's box: the exception's text, else the string of
// the caller's message id, else a word that there is none.
int ShowReportedError(LPCTSTR text, UINT type, UINT messageId)
{
    CString shown(text);
    if (shown.IsEmpty() && messageId != 0)
        shown = AfxLoadString(messageId);
    if (shown.IsEmpty())
        shown = "No error message is available.";
    return AfxMessageBox(shown, type);
}

}  // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandleA(nullptr);
}

CString AfxLoadString(UINT id)
{
    // LoadString with a zero length hands out a pointer to the resource
    // itself, which is not zero-terminated: the count is what matters.
    const WCHAR* resource = nullptr;
    int length = ::LoadStringW(AfxGetInstanceHandle(), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0)
        return CString();
    // This first call only measures, because a multi-byte code page can need more bytes than there
    // are UTF-16 units. As length counts no terminator, neither does bytes.
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, resource, length, nullptr, 0, nullptr, nullptr);
    CString text;
    ::WideCharToMultiByte(CP_ACP, 0, resource, length, text.GetBufferSetLength(bytes), bytes, nullptr, nullptr);
    return text;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId)
{
    if (g_app != nullptr)
        return g_app->DoMessageBox(text, type, helpId);
    // Serves calls made before the application object exists or after it has gone.
    return ::MessageBoxA(nullptr, text, nullptr, type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId)
{
    // The default help id of -1 is replaced by the text's own id, so each message can have its own
    // help topic.
    return AfxMessageBox(AfxLoadString(textId), type, helpId == UINT(-1) ? textId : helpId);
}

// Our WinMain: every program built on the library starts here.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    return app->RunProgram(instance, commandLine, showCommand);
}

CWinApp::CWinApp(LPCTSTR appName) : m_appName(appName)
{
    g_app = this;
    // This points into m_appName's buffer, so it has to be set again whenever m_appName changes,
    // as RunProgram does.
    m_pszAppName = m_appName;
    AfxSetReportErrorProc(ShowReportedError);
}

CWinApp::~CWinApp()
{
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    // An object that is no longer the registered one must leave the global pointer and the report
    // procedure to its successor.
    if (g_app != this)
        return;
    g_app = nullptr;
    AfxSetReportErrorProc(nullptr);
}

int CWinApp::RunProgram(HINSTANCE instance, LPSTR commandLine, int showCommand)
{
    m_hInstance = instance;
    m_lpCmdLine = commandLine;
    m_nCmdShow = showCommand;
    if (m_appName.IsEmpty())
        m_appName = AfxLoadString(AFX_IDS_APP_TITLE);
    if (m_appName.IsEmpty())
        m_appName = ExecutableBaseName();
    m_pszAppName = m_appName;
    // When InitInstance refuses, the loop is never entered; a main window it had already made is
    // destroyed here, and ExitInstance still supplies the exit code.
    if (!InitInstance()) {
        if (m_pMainWnd != nullptr)
            m_pMainWnd->DestroyWindow();
        return ExitInstance();
    }
    return Run();
}

int CWinApp::Run()
{
    BOOL idle = TRUE;
    LONG idleCount = 0;
    MSG peeked{};
    for (;;) {
        // Idle work runs only while the queue is empty, and PM_NOREMOVE leaves the message that
        // ends it for PumpMessage to take.
        while (idle && !::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do {
            // PumpMessage waits in GetMessage when the queue is empty, so the loop uses no
            // processor time once idle work is done.
            if (!PumpMessage())
                return ExitInstance();
            // A queue that never empties (page changes asked for faster
            // than they paint) never reaches idle time, and the temporary
            // wrappers of every message would pile up until it did.
            AfxDeleteTempMaps();
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage()
{
    // GetMessage returns 0 for the quit message and -1 on failure; both end the loop.
    if (::GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0) {
        m_quitCode = static_cast<int>(m_msgCur.wParam);
        return FALSE;
    }
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG count)
{
    // One idle round makes two calls: count 0 returns TRUE to ask for another, and count 1 deletes
    // the temporary wrappers and returns FALSE.
    if (count >= 1)
        AfxDeleteTempMaps();
    return count < 1;
}

BOOL CWinApp::IsIdleMessage(const MSG* msg)
{
    // Paints and the caret's blink timer come all the time; they do not
    // start another round of idle work.
    return msg->message != WM_PAINT && msg->message != 0x0118;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        CWnd* window = CWnd::FromHandlePermanent(hwnd);
        if (window != nullptr && window->PreTranslateMessage(msg))
            return TRUE;
        // The walk stops at the first window that is not a child, because GetParent would go on
        // from a popup to its owner, which must not see the dialog's keys.
        if (!(::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

int CWinApp::DoMessageBox(LPCTSTR text, UINT type, UINT)
{
    HWND owner = nullptr;
    // If the main window is showing a dialog, the box must belong to that dialog; otherwise it
    // could appear behind it.
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        owner = ::GetLastActivePopup(m_pMainWnd->m_hWnd);
    return ::MessageBoxA(owner, text, m_pszAppName, type);
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate)
{
    m_templates.emplace_back(docTemplate);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    // Any other shell command counts as handled, with no document opened.
    if (info.m_nShellCommand != CCommandLineInfo::FileNew)
        return TRUE;
    OnFileNew();
    // Success is judged by whether a main window exists afterwards, not by the document returned.
    return m_pMainWnd != nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path)
{
    if (m_templates.empty())
        return nullptr;
    return m_templates.front()->OpenDocumentFile(path);
}

void CWinApp::OnFileNew()
{
    OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    // The buffer must start out empty, since the dialog takes its contents as the initial file
    // name.
    char path[MAX_PATH] = {};
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (::GetOpenFileNameA(&dialog))
        OpenDocumentFile(path);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pd)
{
    // The device-names handle doubles as the mark that the defaults have been fetched, so the
    // printer is queried once and later calls reuse the blocks.
    if (m_hDevNames == nullptr) {
        CPrintDialog defaults(FALSE);
        if (!defaults.GetDefaults())
            return FALSE;
        m_hDevMode = defaults.m_pd.hDevMode;
        m_hDevNames = defaults.m_pd.hDevNames;
        // Clearing the handles in the local dialog completes the transfer: the application alone
        // now holds the blocks.
        defaults.m_pd.hDevMode = nullptr;
        defaults.m_pd.hDevNames = nullptr;
    }
    // The caller borrows these handles and must not free them, because the application keeps using
    // them.
    pd->hDevMode = m_hDevMode;
    pd->hDevNames = m_hDevNames;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* dialog)
{
    dialog->m_pd.hDevMode = m_hDevMode;
    dialog->m_pd.hDevNames = m_hDevNames;
    const INT_PTR result = dialog->DoModal();
    // The system may hand back other blocks, having freed the ones it was
    // lent: the application keeps whatever the record now holds.
    m_hDevMode = dialog->m_pd.hDevMode;
    m_hDevNames = dialog->m_pd.hDevNames;
    return result;
}
