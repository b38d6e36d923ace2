// The test program's application: options from the command line, the
// single-document template, and an exit code of its own.
#pragma once

#include "platform/afxwin/AfxWin.h"

class CTestApp : public CWinApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    // "/failnew": the new document refuses to open.
    bool m_failNewDocument = false;

private:
    int m_exitCode = 0;  // "/exit:N"
};

extern CTestApp theApp;
