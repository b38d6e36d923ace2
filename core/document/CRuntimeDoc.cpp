#include "core/document/CRuntimeDoc.h"

#include "core/app/CRuntimeApp.h"
#include "core/document/CBuiltInVariableSetter.h"
#include "core/document/CProjectDataFile.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CQZRecordStream.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CDirectShowWnd.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CWaitCursor.h"
#include "support/msi/InstallerFolder.h"
#include "ui/messages/EngineMessages.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/image/CShapedWindowRgn.h"

#include <lua.hpp>

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

IMPLEMENT_DYNCREATE(CRuntimeDoc, CDocument)

CRuntimeDoc* g_pRuntimeDoc = nullptr;

namespace {

CString WithoutTrailingBackslashes(CString strPath)
{
    strPath.TrimRight('\\');
    return strPath;
}

// Above this many pages a page change releases every object, not only the
// windowed ones.
const int kSmallProjectPages = 20;

}  // namespace

CRuntimeDoc::CRuntimeDoc() : m_pLuaEngine(std::make_unique<CLUAEngine>())
{
    g_pRuntimeDoc = this;
    m_pLuaEngine->SetDocument(this);
    m_pLuaEngine->EnableLineTrace();
    CQuorvelaBaseObject::SetHost(&m_objectHost);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CRuntimeDoc::~CRuntimeDoc()
{
    // Pages, dialogs and detection items go while the document is still
    // reachable, as their objects may ask it for their pools.
    m_project.m_pages.clear();
    m_project.m_dialogs.DeleteAll();
    m_detection.m_items.DeleteAll();
    if (CQuorvelaBaseObject::GetHost() == &m_objectHost)
        CQuorvelaBaseObject::SetHost(nullptr);
    g_pRuntimeDoc = nullptr;
    m_pLuaEngine->SetDocument(nullptr);
    SetSourceFolder(CString());
    if (m_hInstallerModule != nullptr)
        ::FreeLibrary(m_hInstallerModule);
}

HMODULE CRuntimeDoc::LoadMsiLibrary()
{
    if (m_hInstallerModule == nullptr)
        m_hInstallerModule = ::LoadLibraryA(GetMsiDllPath());
    return m_hInstallerModule;
}

lua_State* CRuntimeDoc::GetLuaState() const
{
    return m_pLuaEngine->GetState();
}

BOOL CRuntimeDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!m_pLuaEngine->IsValid()) {
        AfxMessageBox("Failed to start the script engine.");
        return FALSE;
    }
    m_navigator.ClearHistory();

    char szModule[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    const CString strModule = szModule;
    SetSourceFolder(strModule.Left(strModule.ReverseFind('\\')));

    CRuntimeApp* pApp = GetRuntimeApp();
    if (!OnOpenDocument(pApp != nullptr ? pApp->m_strProjectPath : CString()))
        return FALSE;

    m_pLuaEngine->SetPackagePaths(m_project.m_strProjectFolder);
    m_strPluginsFolder = GetSourceFolder() + "\\" + m_project.m_strProjectFolder + "\\Plugins";
    m_strActionPluginsFolder = m_strPluginsFolder;
    LoadTransitionPlugins();
    ChooseObjectReleaseMode();
    m_pLuaEngine->SetLuaPath(m_project.m_strProjectFolder);
    m_pLuaEngine->SetLuaCPath(m_project.m_strProjectFolder);
    SetStartupGlobals();
    AddScriptsFolderToPath();

    RunEventScript(m_project.m_strStartupScript, "Startup", "");
    LoadActionPlugins();
    RunEventScript(GetProjectInfo().m_globals.m_strScript, "Globals", "");
    if (!IsPreviewMode())
        m_fontManager.InstallFromDataFile(pApp != nullptr ? pApp->m_strProjectPath : CString());
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CRuntimeDoc::OnOpenDocument(LPCTSTR pszPath)
{
    m_strDataFilePath = pszPath;
    std::vector<BYTE> bytes;
    CString strError;
    if (!CProjectDataFile::ExtractProjectStream(m_strDataFilePath, bytes, strError) ||
        !ReadProjectStream(TRUE, bytes.data(), bytes.size(), strError)) {
        AfxMessageBox(strError);
        return FALSE;
    }
    bytes.clear();
    if (!ReadDetectionList(strError)) {
        AfxMessageBox(strError);
        return FALSE;
    }
    RunDetectionScripts();
    return TRUE;
}

BOOL CRuntimeDoc::ReadProjectStream(BOOL bLoading, const void* pData, size_t nSize, CString& strError)
{
    if (!bLoading)
        return TRUE;
    if (!m_project.Read(pData, nSize, strError))
        return FALSE;
    // Mask and icon are found like every other file of the project; a
    // dialog's objects anchor to the dialog, not to the page area.
    for (POSITION pos = m_project.m_dialogs.GetHeadPosition(); pos != nullptr;) {
        CQuorvelaMenuDialog* pDialog = m_project.m_dialogs.GetNext(pos);
        pDialog->m_strCustomMask = ResolveSourcePath(pDialog->m_strCustomMask);
        pDialog->m_strCustomIcon = ResolveSourcePath(pDialog->m_strCustomIcon);
        pDialog->PropagateSize();
    }
    return TRUE;
}

BOOL CRuntimeDoc::ReadDetectionList(CString& strError)
{
    std::vector<BYTE> bytes;
    switch (CProjectDataFile::Extract(m_strDataFilePath, "_detect.dat", bytes)) {
    case CProjectDataFile::noDirectory: return TRUE;
    case CProjectDataFile::noEntry: strError = "Failed to find detect file in archive."; return FALSE;
    case CProjectDataFile::notExtracted:
    case CProjectDataFile::wrongPassword: strError = "Failed to extract detect file to memory."; return FALSE;
    case CProjectDataFile::ok: break;
    }
    return CQZRecordStream::Read(m_detection, "_detect.dat", bytes.data(), bytes.size(), strError);
}

void CRuntimeDoc::RunDetectionScripts()
{
    for (POSITION pos = m_detection.m_items.GetHeadPosition(); pos != nullptr;) {
        const CMissingTechnologyItemRT* pItem = m_detection.m_items.GetNext(pos);
        RunEventScript(pItem->m_strScript, "Detection script: " + pItem->m_strName, "");
    }
}

void CRuntimeDoc::LoadTransitionPlugins()
{
    m_transitions.LoadTransitionPlugins(m_strPluginsFolder);
}

void CRuntimeDoc::LoadActionPlugins()
{
    CQZLUALoadModule& loader = m_pLuaEngine->GetModuleLoader();
    const CStringList& plugins = GetProjectInfo().m_actionPlugins;
    for (POSITION pos = plugins.GetHeadPosition(); pos != nullptr;) {
        const CString strPath = m_strActionPluginsFolder + "\\" + plugins.GetNext(pos);
        const int nResult = loader.LoadModule(strPath);
        if (nResult == CQZLUALoadModule::loaded)
            continue;
        CString strMessage;
        strMessage.Format("Failed to load plugin: %s (#%d)", static_cast<LPCTSTR>(strPath), nResult);
        CWnd* pMain = AfxGetMainWnd();
        ::MessageBoxA(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, strMessage, "Load Error",
                      MB_OK | MB_ICONWARNING);
    }
}

void CRuntimeDoc::RemoveProjectFonts()
{
    m_fontManager.RemoveProjectFonts();
}

void CRuntimeDoc::ChooseObjectReleaseMode()
{
    CQuorvelaProjectInfo& settings = GetProjectInfo();
    if (settings.m_nObjectReleaseMode == 0)
        settings.m_nObjectReleaseMode = GetPageCount() <= kSmallProjectPages ? 1 : 2;
}

void CRuntimeDoc::AddScriptsFolderToPath()
{
    CString strPath;
    if (!GetEnvironmentString("PATH", strPath))
        return;
    CString strScripts = GetSourceFolder() + "\\" + m_project.m_strProjectFolder + "\\Scripts";
    ::SetEnvironmentVariableA("PATH",
                              WithoutTrailingBackslashes(strPath) + ";" + WithoutTrailingBackslashes(strScripts));
}

int CRuntimeDoc::RunEventScript(const CString& strScript, const CString& strLocation, const CString& strPrefix)
{
    if (strScript.IsEmpty())
        return 0;
    // The location is the chunk's first line: a line break inside it (an
    // object's name may hold one) must not end that line.
    CString strOneLine = strLocation;
    strOneLine.Replace('\r', ' ');
    strOneLine.Replace('\n', ' ');
    m_pLuaEngine->SetRunningLocation(strOneLine);
    return m_pLuaEngine->RunString(strPrefix + "--@@" + strOneLine + "\r\n" + strScript);
}

int CRuntimeDoc::RunPageEvent(const CQuorvelaMenuPage& page, LPCTSTR pszEvent, const CString& strPrefix)
{
    return RunEventScript(page.GetEventScript(pszEvent), page.m_strName + " -> " + pszEvent, strPrefix);
}

CString CRuntimeDoc::ThisPrefix(const CQuorvelaMenuPage& page)
{
    return CQZLuaLocals().AddThis(page.m_strName).GetText();
}

CString CRuntimeDoc::AudioPrefix(const CQuorvelaMenuPage& page, WPARAM wParam, LPARAM lParam)
{
    static const LPCSTR kStates[] = {"Finish", "Pause", "Play", "Stop"};
    const LPCSTR pszState = wParam < sizeof(kStates) / sizeof(kStates[0]) ? kStates[wParam] : "";
    CQZLuaLocals locals;
    locals.AddThis(page.m_strName).AddNumber("e_Channel", static_cast<int>(lParam)).AddText("e_State", pszState);
    return locals.GetText();
}

void CRuntimeDoc::SetStartupGlobals()
{
    SetLastErrorGlobals();
    SetBuiltInVariables();
    SetCommandLineArgs();
    lua_State* L = GetLuaState();
    lua_newtable(L);
    lua_setfield(L, LUA_GLOBALSINDEX, "_tblNotificationMessages");
    SetNotificationMessage("MissingAXTitle", m_detection.m_strTitle);
    SetNotificationMessage("MissingAXMessage", m_detection.m_strMessage);
    SetNotificationMessage("MissingAXAbort", m_detection.m_strAbort);
    SetNotificationMessage("MissingAXCancel", m_detection.m_strIgnore);
    SetNotificationMessage("MissingAXHelp", m_detection.m_strHelp);
    SetNotificationMessage("MissingAXHelpURL", m_detection.m_strHelpTarget);
    m_pLuaEngine->SetGlobalBoolean("_ShowIntroVideo", TRUE);
    m_pLuaEngine->SetGlobalBoolean("_AutoTabOrder", TRUE);
    CRuntimeApp* pApp = GetRuntimeApp();
    m_pLuaEngine->SetGlobalBoolean("_SoundInitialized", pApp != nullptr && pApp->m_bSoundInitialized);
}

void CRuntimeDoc::SetLastErrorGlobals()
{
    m_pLuaEngine->SetGlobalNil("_LastErrorCode");
    m_pLuaEngine->SetGlobalString("_LastErrorMessage", "");
}

void CRuntimeDoc::SetBuiltInVariables()
{
    CWaitCursor wait;
    CBuiltInVariableSetter setter(*this);
    setter.SetAll();
}

void CRuntimeDoc::SetCommandLineArgs()
{
    lua_State* L = GetLuaState();
    lua_newtable(L);
    for (int i = 1; i < __argc; ++i) {
        lua_pushstring(L, __argv[i]);
        lua_rawseti(L, -2, i);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, "_CommandLineArgs");
}

void CRuntimeDoc::SetNotificationMessage(LPCTSTR pszKey, LPCTSTR pszText)
{
    lua_State* L = GetLuaState();
    lua_getfield(L, LUA_GLOBALSINDEX, "_tblNotificationMessages");
    if (lua_istable(L, -1)) {
        lua_pushstring(L, pszText);
        lua_setfield(L, -2, pszKey);
    }
    lua_pop(L, 1);
}

CString CRuntimeDoc::GetNotificationMessage(LPCTSTR pszKey) const
{
    lua_State* L = GetLuaState();
    CString strText;
    lua_getfield(L, LUA_GLOBALSINDEX, "_tblNotificationMessages");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, pszKey);
        const int nType = lua_type(L, -1);
        if (nType == LUA_TSTRING || nType == LUA_TNUMBER)
            strText = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return strText;
}

CQuorvelaBaseObject* CRuntimeDoc::FindObject(LPCTSTR pszName, int nType) const
{
    return FindObjectByName(GetScriptContainer(), pszName, nType);
}

CQuorvelaMenuPage* CRuntimeDoc::GetScriptContainer() const
{
    const CString strContainer = ScriptGetRunningContainer(GetLuaState());
    CQuorvelaMenuPage* pDialog =
        strContainer.IsEmpty() ? GetTopDialogDefinition() : FindOpenDialogDefinition(strContainer);
    return pDialog != nullptr ? pDialog : GetCurrentPage();
}

CString CRuntimeDoc::GetEventContainerName() const
{
    const CQuorvelaMenuPage* pDialog = GetTopDialogDefinition();
    if (pDialog != nullptr)
        return pDialog->m_strName;
    const CQuorvelaMenuPage* pPage = GetCurrentPage();
    return pPage != nullptr ? pPage->m_strName : CString();
}

void CRuntimeDoc::HandleTabKey(BOOL bForward)
{
    // The top dialog's objects while a dialog is open.
    const CQuorvelaMenuPage* pContainer = GetActiveContainer();
    if (pContainer != nullptr && m_pLuaEngine->GetGlobalBoolean("_AutoTabOrder"))
        MoveFocusInTabOrder(*pContainer, bForward);
}

BOOL CRuntimeDoc::GetVideoFrameSize(LPCTSTR pszPath, int& nWidth, int& nHeight, BOOL bControlBar) const
{
    const int kProbeId = 9999;
    const int kControlBarHeight = 25;
    nWidth = 100;
    nHeight = 50;
    CWnd* pMain = AfxGetMainWnd();
    CDirectShowPlayerWnd player;
    player.m_bShowButtons = bControlBar;
    player.m_bShowSlider = FALSE;
    if (pMain == nullptr || !player.CreatePlayer(WS_CHILD, CRect(0, 0, 100, 100), pMain, kProbeId))
        return TRUE;
    long width = 100;
    long height = 100;
    player.LoadMovie(pszPath);
    if (CDirectShowWnd* pVideo = player.GetVideoWnd())
        pVideo->GetVideoSize(width, height);
    player.DestroyWindow();
    // A damaged movie may claim any size; the answer stays an int.
    const long long barHeight = bControlBar ? kControlBarHeight : 0;
    nWidth = static_cast<int>(width < 0 ? 0 : (width > INT_MAX ? INT_MAX : width));
    const long long total = (height < 0 ? 0 : static_cast<long long>(height)) + barHeight;
    nHeight = static_cast<int>(total > INT_MAX ? INT_MAX : total);
    return TRUE;
}

int CRuntimeDoc::FindPageByName(LPCTSTR pszName) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_project.m_pages[static_cast<size_t>(i)]->m_strName.CompareNoCase(pszName) == 0)
            return i;
    }
    return -1;
}

CQuorvelaMenuDialog* CRuntimeDoc::FindDialogByName(LPCTSTR pszName) const
{
    for (POSITION pos = m_project.m_dialogs.GetHeadPosition(); pos != nullptr;) {
        CQuorvelaMenuDialog* pDialog = m_project.m_dialogs.GetNext(pos);
        if (pDialog->m_strName == pszName)
            return pDialog;
    }
    return nullptr;
}

CQuorvelaMenuPage* CRuntimeDoc::GetPage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPageCount())
        return nullptr;
    return m_project.m_pages[static_cast<size_t>(nIndex)].get();
}

void CRuntimeDoc::ApplyWindowMask(CDC*)
{
    const CQuorvelaProjectInfo& settings = GetProjectInfo();
    CWnd* pMain = AfxGetMainWnd();
    if (settings.m_nWindowStyle != CQuorvelaProjectInfo::styleMasked || pMain == nullptr ||
        !::IsWindow(pMain->GetSafeHwnd()))
        return;
    const CSize page(settings.GetPageWidth(), settings.GetPageHeight());
    CShapedWindowRgn::ShapeWindow(pMain->GetSafeHwnd(), GetSourceFolder() + "\\" + settings.m_strMaskFile,
                                  settings.m_bStretchMask ? &page : nullptr, RGB(0, 0, 0));
}

BOOL CRuntimeDoc::CallQueryAllowProjectClose()
{
    lua_State* L = GetLuaState();
    lua_getfield(L, LUA_GLOBALSINDEX, "QueryAllowProjectClose");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return TRUE;
    }
    BOOL bAllow = TRUE;
    if (lua_pcall(L, 0, 1, 0) == 0 && lua_isboolean(L, -1))
        bAllow = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return bAllow;
}

CQuorvelaSlideShowObject* CRuntimeDoc::FindSlideShow(const void* pObject) const
{
    if (pObject == nullptr)
        return nullptr;
    for (const auto& pPage : m_project.m_pages) {
        if (CQuorvelaSlideShowObject* pShow = pPage->FindSlideShow(pObject))
            return pShow;
    }
    for (POSITION pos = m_project.m_dialogs.GetHeadPosition(); pos != nullptr;) {
        if (CQuorvelaSlideShowObject* pShow = m_project.m_dialogs.GetNext(pos)->FindSlideShow(pObject))
            return pShow;
    }
    return nullptr;
}

void CRuntimeDoc::OnSlideShowNotify(WPARAM nCode, LPARAM nObject)
{
    if (CQuorvelaSlideShowObject* pShow = FindSlideShow(reinterpret_cast<const void*>(nObject)))
        pShow->OnSlideShowNotify(static_cast<int>(nCode));
}

BOOL CRuntimeDoc::IsPage(const CQuorvelaMenuPage* pPage) const
{
    for (const auto& pEntry : m_project.m_pages) {
        if (pEntry.get() == pPage)
            return TRUE;
    }
    return FALSE;
}

void CRuntimeDoc::OffsetAllObjectRects()
{
    const POINT origin = GetPageOrigin();
    for (const auto& pPage : m_project.m_pages) {
        for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;)
            static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos))->PlaceAtDesignOffset(origin.x, origin.y);
    }
}

int CRuntimeDoc::FindStartPage() const
{
    if (GetPageCount() == 0)
        return 0;
    const int nIndex = FindPageByName(GetPage(0)->m_strName);
    return nIndex < 0 ? 0 : nIndex;
}

void CRuntimeDoc::PumpMessagesExceptInput()
{
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return;
    switch (msg.message) {
    case WM_QUIT:
        // Taken off the queue, the end of the run must not be lost.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
    case WM_KEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return;
    default: ::TranslateMessage(&msg); ::DispatchMessageA(&msg);
    }
}

BOOL IsDataFileAccessible()
{
    if (g_pRuntimeDoc == nullptr)
        return FALSE;
    const DWORD nAttributes = ::GetFileAttributesA(g_pRuntimeDoc->m_strDataFilePath);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

BOOL GetIgnoreInvalidCertificate()
{
    return g_pRuntimeDoc != nullptr && g_pRuntimeDoc->GetScriptEngine().GetGlobalBoolean("_IgnoreInvalidCertificate");
}
