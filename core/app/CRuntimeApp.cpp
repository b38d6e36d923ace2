/*
 * Takes the program from its start to its exit code. InitInstance locates the data file from the
 * executable's path, copies the window settings out of the project stream into public members, and
 * only then lets the document template build document, frame and view. ExitInstance also follows a
 * start-up that gave up halfway, so flags such as m_bComInitialized and m_bStarted record how far
 * it came. The exit code is static, so it can be set without the application object at hand.
 */
#include "core/app/CRuntimeApp.h"

#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CProjectDataFile.h"
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/records/CProjectStream.h"
#include "core/script/CLUAEngine.h"
#include "core/sound/SoundSystemStart.h"
#include "core/view/CRuntimeView.h"
#include "objects/CCustomOccManager.h"
#include "objects/CQVSCustomSiteManager.h"
#include "platform/afxwin/COccManager.h"
#include "platform/afxwin/CSingleDocTemplate.h"
#include "platform/afxwin/CWaitCursor.h"
#include "platform/skinkit/SkinManager.h"
#include "platform/soundkit/SoundKit.h"
#include "platform/zipkit/ZipKit.h"

#include <objbase.h>

int CRuntimeApp::s_nExitCode = 0;

namespace {

// A plain function, because the settings class reaches the skin manager through a function
// pointer; InitInstance installs it before the first settings are read.
void LoadSkinTheme(LPCSTR pszResourceName)
{
    skinkit::CSkinManager::Get().LoadThemeResource(pszResourceName);
}

const int kStartupFailedExitCode = 1;

// The title, menu and icon of the frame.
const UINT kDocTemplateResource = 128;

BOOL FileExists(const CString& strPath)
{
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

CRuntimeApp* GetRuntimeApp()
{
    // An application object of another class gives null here, so callers must test the result.
    return dynamic_cast<CRuntimeApp*>(AfxGetApp());
}

CRuntimeApp::CRuntimeApp() = default;

CRuntimeApp::CRuntimeApp(const ScriptLibrary* pScriptLibraries, size_t nScriptLibraries)
    : m_pScriptLibraries(pScriptLibraries), m_nScriptLibraries(nScriptLibraries)
{}

CRuntimeApp::~CRuntimeApp()
{
    // The stack goes, the windows it listed are long gone.
    ReleaseDialogWndStack();
    // Members are destroyed after this body, so the manager registered in InitInstance still
    // exists during this call.
    AfxEnableControlContainer();
    ReleaseCustomSiteManager();
}

// Case is lowered only for the comparison: for the option "-log", the argument "-LOG=C:\Out.txt"
// matches and comes back unchanged, so a value written after the option keeps its case.
CString CRuntimeApp::GetCommandLineOption(LPCTSTR pszOption)
{
    CString strOption = pszOption;
    strOption.MakeLower();
    for (int i = 0; i < __argc; ++i) {
        CString strArg = __argv[i];
        strArg.MakeLower();
        if (strArg.Find(strOption) >= 0)
            return __argv[i];
    }
    return CString();
}

CString CRuntimeApp::GetModulePath()
{
    // Zeroed and one byte longer than the call may fill, so a path cut at MAX_PATH still ends in a
    // terminator.
    char szModule[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    return szModule;
}

// For "C:\App\Game.exe" the folder is "C:\App" and the base "Game", so "C:\App\Quorvela\Game.cdd"
// is tried before "C:\App\Game.cdd". A path without a backslash gives an empty result with nothing
// in strTried.
CString CRuntimeApp::FindDataFile(const CString& strModulePath, CString& strTried)
{
    strTried.Empty();
    const int nSlash = strModulePath.ReverseFind('\\');
    if (nSlash < 0)
        return CString();
    CString strFolder = strModulePath.Left(nSlash);
    strFolder.TrimRight('\\');
    CString strBase = strModulePath.Mid(nSlash + 1);
    // Only the last extension goes: "Game.v2.exe" looks for "Game.v2.cdd".
    const int nDot = strBase.ReverseFind('.');
    if (nDot >= 0)
        strBase = strBase.Left(nDot);
    for (const CString& strCandidate :
         {strFolder + "\\Quorvela\\" + strBase + ".cdd", strFolder + "\\" + strBase + ".cdd"}) {
        if (FileExists(strCandidate))
            return strCandidate;
        strTried += strCandidate + "\n";
    }
    return CString();
}

BOOL CRuntimeApp::InitInstance()
{
    // The code is static and would otherwise carry over from an earlier application object in the
    // same process.
    s_nExitCode = 0;
    // Before the document, whose engine registers them.
    CLUAEngine::SetLibraries(m_pScriptLibraries, m_nScriptLibraries);
    // Reading the settings loads their skin theme at once, the pre-read too.
    CQuorvelaProjectInfo::s_pfnLoadSkinTheme = LoadSkinTheme;
    // Every control's site passes the engine's site manager, so that a Web
    // object's browser gets the object's border and scroll bars.
    m_pOccManager = std::make_unique<CCustomOccManager>(GetCustomSiteManager());
    AfxEnableControlContainer(m_pOccManager.get());
    CString strTried;
    m_strDataFilePath = FindDataFile(GetModulePath(), strTried);
    if (m_strDataFilePath.IsEmpty()) {
        AfxMessageBox("Error: Could not find data file.\n\nLooked for:\n" + strTried);
        return FALSE;
    }
    // A failure here or in the zip start-up is reported but does not end the run, unlike a missing
    // data file or unreadable settings.
    if (!UnzipProcessStartup(m_hInstance) || !UnzipThreadStartup())
        AfxMessageBox("ERROR: Failed to initialize unzip library.");
    if (!ZipProcessStartup(m_hInstance) || !ZipThreadStartup())
        AfxMessageBox("ERROR: Failed to initialize zip library.");
    if (!LoadProjectInfo())
        return FALSE;

    m_bSoundInitialized = 1;
    // OLE, not only COM: the players are ActiveX controls hosted in place.
    m_bComInitialized = SUCCEEDED(::OleInitialize(nullptr));
    // Without a sound device the run goes on silently.
    m_bSoundInitialized = StartSoundSystem();

    AddDocTemplate(new CSingleDocTemplate(kDocTemplateResource, RUNTIME_CLASS(CRuntimeDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CRuntimeView)));
    // The process arguments are not parsed into it, so they do not choose what is opened; the
    // defaults ask for a new document.
    CCommandLineInfo cmdInfo;
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->UpdateWindow();
    // Set last, so that each earlier return of FALSE leaves it FALSE and ExitInstance can tell a
    // failed start.
    m_bStarted = TRUE;
    return TRUE;
}

int CRuntimeApp::ExitInstance()
{
    UnzipThreadCleanup();
    UnzipProcessCleanup();
    ZipThreadCleanup();
    ZipProcessCleanup();
    // OleUninitialize must balance a successful OleInitialize only.
    if (m_bComInitialized)
        ::OleUninitialize();
    m_bComInitialized = FALSE;
    SoundKit_Close();
    // The framework's code wins when it is not 0: with 3 from the framework and 5 in s_nExitCode
    // the process ends with 3.
    const int nFrameworkCode = CWinApp::ExitInstance();
    if (nFrameworkCode != 0)
        return nFrameworkCode;
    // A start-up that failed must not look like a run that ended well.
    return s_nExitCode == 0 && !m_bStarted ? kStartupFailedExitCode : s_nExitCode;
}

BOOL CRuntimeApp::LoadProjectInfo()
{
    CWaitCursor wait;
    // No copy is made here: both members name the same file.
    m_strProjectPath = m_strDataFilePath;
    std::vector<BYTE> bytes;
    CProjectStream stream;
    CString strError;
    // Both steps report through strError, and the header is read only when the extraction
    // succeeded, so one box shows the first failure.
    if (!CProjectDataFile::ExtractProjectStream(m_strProjectPath, bytes, strError) ||
        !stream.ReadHeader(bytes.data(), bytes.size(), strError)) {
        AfxMessageBox(strError);
        return FALSE;
    }
    CopyProjectSettings(stream);
    return TRUE;
}

void CRuntimeApp::CopyProjectSettings(const CProjectStream& stream)
{
    const CQuorvelaProjectInfo& settings = stream.m_settings;
    m_nRunMode = stream.GetRunMode();
    m_nPageWidth = settings.GetPageWidth();
    m_nPageHeight = settings.GetPageHeight();
    m_bTitleBar = 1;
    m_bBorder = 1;
    m_bResizable = settings.m_bResizable;
    m_bFullScreen = 0;
    // The switch only takes away from the full window set above. A resizable project with
    // styleFullScreen ends with title bar, border and resizing all 0 and m_bFullScreen 1;
    // styleBorder loses just the title bar, and other styles keep everything.
    switch (settings.m_nWindowStyle) {
    case CQuorvelaProjectInfo::styleBorder: m_bTitleBar = 0; break;
    case CQuorvelaProjectInfo::styleBorderless:
    case CQuorvelaProjectInfo::styleMasked: m_bTitleBar = m_bBorder = m_bResizable = 0; break;
    case CQuorvelaProjectInfo::styleFullScreen:
        m_bTitleBar = m_bBorder = m_bResizable = 0;
        m_bFullScreen = 1;
        break;
    default: break;
    }
    m_strTitle = settings.m_strTitle;
    m_bCustomIcon = settings.m_bCustomIcon;
    m_strIconFile = settings.m_strIconFile;
    m_nTaskbarMode = settings.m_nTaskbarMode;
    m_bMovable = settings.m_bMovable;
    m_bAlwaysOnTop = settings.m_bAlwaysOnTop;
    m_bSkin = settings.m_bSkin;
    m_strSkinFile = settings.m_strSkinFile;
    m_strSkinName = settings.m_strSkinName;
}

BOOL CRuntimeApp::PreTranslateMessage(MSG* pMsg)
{
    // Messages can arrive while no document exists.
    if (g_pRuntimeDoc != nullptr)
        g_pRuntimeDoc->GetPluginManager().TranslateMessage(pMsg);
    return CWinApp::PreTranslateMessage(pMsg);
}
