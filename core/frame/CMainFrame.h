// The engine's main window: sized and styled from the application's copy of
// the project settings, since the document is not read when it is created.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CFrameWndEx.h"

#include <memory>

class CDebugWndDlg;

class CMainFrame : public CFrameWndEx
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    // The debug window, created hidden with the frame.
    void ShowDebugWindow(bool bShow);
    // 0 when the log file opened (or there is no debug window), else the
    // file error.
    int SetDebugLogFile(LPCTSTR pszPath, bool bNewFile);
    void ClearDebugWindow();
    void DebugPrint(LPCTSTR pszText);

    // The number after the last colon of the first argument holding the
    // option ("/x", "/y"); FALSE when no argument holds it with a colon.
    static BOOL GetPositionOption(LPCTSTR pszOption, int& nValue);

    int m_bMovable = 1;
    int m_bAlwaysOnTop = 0;
    int m_nTaskbarMode = 0;

protected:
    int OnCreate(LPCREATESTRUCTA cs);

    DECLARE_MESSAGE_MAP()

private:
    BOOL HasDebugWindow() const;

    std::unique_ptr<CDebugWndDlg> m_pDebugWnd;
};
