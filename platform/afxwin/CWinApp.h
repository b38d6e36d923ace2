// The application: one static object per program. WinMain (in this
// library) runs InitInstance, then the message loop of Run, and ends the
// process with what ExitInstance returns.
#pragma once

#include "platform/afxwin/CCmdTarget.h"
#include "platform/afxwin/CCommandLineInfo.h"

#include <commdlg.h>

#include <memory>
#include <vector>

class CDocument;
class CPrintDialog;
class CSingleDocTemplate;
class CWnd;

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)

public:
    // The name is the message-box caption; without one, the string
    // resource AFX_IDS_APP_TITLE, else the executable's base name. The
    // application's box shows what CException::ReportError reports.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    // Overridables
    virtual BOOL InitInstance() { return TRUE; }
    // The process exit code: the code of the quit message that ended the
    // loop, 0 when there was none.
    virtual int ExitInstance() { return m_quitCode; }
    virtual int Run();
    // Takes one message and dispatches it; FALSE at the quit message.
    virtual BOOL PumpMessage();
    // Idle work with a count that starts at 0 after each message; TRUE
    // while there is more to do.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL IsIdleMessage(const MSG* msg);
    // Offers the message to the windows it is aimed at, from the window up
    // to its top-level window; TRUE when one of them consumed it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual int DoMessageBox(LPCTSTR text, UINT type, UINT helpId);

    // Documents
    void AddDocTemplate(CSingleDocTemplate* docTemplate);  // takes ownership
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    virtual CDocument* OpenDocumentFile(LPCTSTR path);

    // Resources
    HICON LoadIcon(UINT id) const { return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(id)); }
    HICON LoadStandardIcon(LPCTSTR name) const { return ::LoadIconA(nullptr, name); }
    HCURSOR LoadCursor(UINT id) const { return ::LoadCursorA(m_hInstance, MAKEINTRESOURCEA(id)); }
    HCURSOR LoadStandardCursor(LPCTSTR name) const { return ::LoadCursorA(nullptr, name); }

    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // Printer settings: the application keeps one device mode and device
    // name, taken from the default printer on first use, and lends them to
    // each print dialog, so that a change made for one job stays for the
    // next. FALSE when no printer is known.
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pd);
    // The dialog with the application's settings; the settings chosen in it
    // become the application's.
    INT_PTR DoPrintDialog(CPrintDialog* dialog);

    // Called by WinMain.
    int RunProgram(HINSTANCE instance, LPSTR commandLine, int showCommand);

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    MSG m_msgCur{};
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    UINT m_nNumPreviewPages = 0;
    CString m_strPageDesc;

protected:
    void OnFileNew();
    void OnFileOpen();

    DECLARE_MESSAGE_MAP()

private:
    CString m_appName;
    int m_quitCode = 0;
    std::vector<std::unique_ptr<CSingleDocTemplate>> m_templates;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// A string of the string table; empty when there is none.
CString AfxLoadString(UINT id);
// A message box with the application's name as caption, owned by the main
// window (or the dialog it shows); returns the button pressed.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = UINT(-1));
