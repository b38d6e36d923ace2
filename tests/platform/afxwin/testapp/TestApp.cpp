/*
 * Starts a single-document application whose exit code and new-document failure are set from the
 * command line.
 */
#include "tests/platform/afxwin/testapp/TestApp.h"

#include "tests/platform/afxwin/testapp/TestDoc.h"
#include "tests/platform/afxwin/testapp/TestFrame.h"
#include "tests/platform/afxwin/testapp/TestLog.h"
#include "tests/platform/afxwin/testapp/TestView.h"
#include "tests/platform/afxwin/testapp/resource.h"

#include <cstdlib>
#include <cstring>

CTestApp theApp;

BOOL CTestApp::InitInstance()
{
    const char* exitOption = std::strstr(m_lpCmdLine, "/exit:");
    // Skips the six characters of "/exit:", so "/exit:7" gives 7.
    if (exitOption != nullptr)
        m_exitCode = std::atoi(exitOption + 6);
    // Must be set before ProcessShellCommand, which creates the first document.
    m_failNewDocument = std::strstr(m_lpCmdLine, "/failnew") != nullptr;
    TestLog("initinstance");
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                          RUNTIME_CLASS(CTestView)));
    // The command line is not parsed into info, so its default, a new file, applies.
    CCommandLineInfo info;
    if (!ProcessShellCommand(info))
        return FALSE;
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CTestApp::ExitInstance()
{
    int frameworkCode = CWinApp::ExitInstance();
    TestLog("exitinstance %d", frameworkCode);
    // A nonzero framework code wins over the requested one.
    return frameworkCode != 0 ? frameworkCode : m_exitCode;
}
