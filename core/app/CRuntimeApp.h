// The application: hands the script engine the program's script libraries,
// finds the data file, reads the project settings ahead of the document so
// the main window can be sized and styled, builds the document, frame and
// view, and at the end stops what it started and decides the exit code.
#pragma once

#include "platform/afxwin/AfxWin.h"

#include <cstddef>
#include <memory>

class CProjectStream;
struct ScriptLibrary;

class CCustomOccManager;

class CRuntimeApp : public CWinApp
{
public:
    // Without script libraries (tests of the libraries build such an
    // application; they hand the engine their own).
    CRuntimeApp();
    // The program's application; the table lives as long as the program.
    CRuntimeApp(const ScriptLibrary* pScriptLibraries, size_t nScriptLibraries);
    ~CRuntimeApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Every message is first offered to the loaded object plug-ins, which
    // may watch it but never consume it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The first process argument (the program path is index 0) whose lower
    // case contains the option's lower case, unchanged; empty when none.
    static CString GetCommandLineOption(LPCTSTR pszOption);
    // The executable's full path.
    static CString GetModulePath();
    // The settings pre-read; FALSE after its message box.
    BOOL LoadProjectInfo();

    // The exit code of the process when the framework's own is 0;
    // Application.Exit stores its number here.
    static void SetExitCode(int nCode) { s_nExitCode = nCode; }
    static int GetExitCode() { return s_nExitCode; }

    CString m_strDataFilePath;
    CString m_strProjectPath;  // the copy the document opens
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_bTitleBar = 1;
    int m_bBorder = 1;
    int m_bResizable = 0;
    int m_bFullScreen = 0;
    CString m_strTitle;
    int m_bCustomIcon = 0;
    CString m_strIconFile;
    int m_nTaskbarMode = 0;
    int m_bMovable = 1;
    int m_bAlwaysOnTop = 0;
    BYTE m_bSkin = 0;
    CString m_strSkinFile;
    CString m_strSkinName;
    int m_nRunMode = 0;
    int m_bSoundInitialized = 1;
    // The next id of a page object's tooltip tool.
    int m_nNextToolId = 1;

    // The data file's path for an executable: <folder>\Quorvela\<base>.cdd,
    // else <folder>\<base>.cdd; empty when neither exists. strTried names
    // the paths looked at, one a line.
    static CString FindDataFile(const CString& strModulePath, CString& strTried);

private:
    void CopyProjectSettings(const CProjectStream& stream);

    const ScriptLibrary* m_pScriptLibraries = nullptr;
    size_t m_nScriptLibraries = 0;
    BOOL m_bComInitialized = FALSE;
    // The control container's manager while the application exists.
    std::unique_ptr<CCustomOccManager> m_pOccManager;
    BOOL m_bStarted = FALSE;
    static int s_nExitCode;
};

// The application object, once the program has one; null in programs that
// have none (tests of the libraries).
CRuntimeApp* GetRuntimeApp();
