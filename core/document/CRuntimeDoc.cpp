#include "core/document/CRuntimeDoc.h"

#include "core/app/CRuntimeApp.h"
#include "core/document/CBuiltInVariableSetter.h"
#include "core/document/CProjectDataFile.h"
#include "core/document/ObjectLookup.h"
#include "core/frame/CMainFrame.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CQZRecordStream.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "core/view/ViewMessages.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CWaitCursor.h"
#include "support/msi/InstallerFolder.h"

#include <lua.hpp>

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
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
const int kErrorObjectNotFound = 1100;

}  // namespace

CRuntimeDoc::CRuntimeDoc() : m_pLuaEngine(std::make_unique<CLUAEngine>())
{
    g_pRuntimeDoc = this;
    m_pLuaEngine->EnableLineTrace();
    CQuorvelaBaseObject::SetHost(&m_objectHost);
    m_idsFlash.Init(3000, 3199);
    m_idsWeb.Init(3200, 3399);
    m_idsVideo.Init(3400, 3599);
    m_idsInput.Init(3800, 3999);
    m_idsListBox.Init(3600, 3799);
    m_idsComboBox.Init(4000, 4199);
    m_idsProgress.Init(4200, 4399);
    m_idsTree.Init(4400, 4599);
    m_idsRadioButton.Init(4600, 4799);
    m_idsRichText.Init(4800, 4999);
    m_idsCheckBox.Init(5000, 5199);
    m_idsGrid.Init(5200, 5399);
    m_idsPDF.Init(7000, 7199);
    m_idsQuickTime.Init(5600, 5799);
    ::PlaySoundA(nullptr, nullptr, 0);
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
    m_backHistory.RemoveAll();
    m_forwardHistory.RemoveAll();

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
    ReadProjectFonts();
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
    case CProjectDataFile::noDirectory:
        return TRUE;
    case CProjectDataFile::noEntry:
        strError = "Failed to find detect file in archive.";
        return FALSE;
    case CProjectDataFile::notExtracted:
        strError = "Failed to extract detect file to memory.";
        return FALSE;
    case CProjectDataFile::ok:
        break;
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
    // The transition plug-ins of m_strPluginsFolder load here once their
    // manager is part of the engine.
}

void CRuntimeDoc::LoadActionPlugins()
{
    // The action plug-ins listed in the project settings load here, from
    // m_strActionPluginsFolder, once the script engine's module loader is
    // part of the engine.
}

void CRuntimeDoc::ReadProjectFonts()
{
    if (IsPreviewMode())
        return;
    CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp == nullptr || ::GetFileAttributesA(pApp->m_strProjectPath) == INVALID_FILE_ATTRIBUTES)
        return;
    std::vector<BYTE> bytes;
    CString strError;
    if (CProjectDataFile::Extract(pApp->m_strProjectPath, "_fonts.dat", bytes) != CProjectDataFile::ok ||
        !CQZRecordStream::Read(m_projectFonts, "_fonts.dat", bytes.data(), bytes.size(), strError))
        AfxMessageBox("Failed to read font data.");
    // Installing the fonts for this process comes with the font manager.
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
    ::SetEnvironmentVariableA("PATH", WithoutTrailingBackslashes(strPath) + ";" + WithoutTrailingBackslashes(strScripts));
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
    return "local this=\"" + EscapeLuaString(page.m_strName) + "\";";
}

CString CRuntimeDoc::AudioPrefix(const CQuorvelaMenuPage& page, WPARAM wParam, LPARAM lParam)
{
    static const LPCSTR kStates[] = {"Finish", "Pause", "Play", "Stop"};
    const LPCSTR pszState = wParam < sizeof(kStates) / sizeof(kStates[0]) ? kStates[wParam] : "";
    CString strState;
    strState.Format("local e_Channel=%d;local e_State=\"%s\"", static_cast<int>(lParam), pszState);
    return ThisPrefix(page) + strState;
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
    return pDialog != nullptr ? pDialog : m_pCurrentPage;
}

CString CRuntimeDoc::GetEventContainerName() const
{
    const CQuorvelaMenuPage* pDialog = GetTopDialogDefinition();
    if (pDialog != nullptr)
        return pDialog->m_strName;
    return m_pCurrentPage != nullptr ? m_pCurrentPage->m_strName : CString();
}

namespace {
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

RECT UnionOf(const RECT& a, const RECT& b)
{
    RECT both;
    ::UnionRect(&both, &a, &b);
    return both;
}

// The object's control window follows its new rectangle.
void MoveControl(CQuorvelaBaseObject& object)
{
    object.MoveControlWindow();
}
}  // namespace

int CRuntimeDoc::SetObjectPos(LPCTSTR pszName, int nType, int x, int y, BOOL bRedraw)
{
    CQuorvelaBaseObject* pObject = FindObject(pszName, nType);
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    const RECT rcOld = pObject->m_rcRect;
    const POINT origin = GetPageOrigin();
    RECT& rect = pObject->m_rcRect;
    rect.left = ClampCoordinate(static_cast<long long>(x) + origin.x);
    rect.top = ClampCoordinate(static_cast<long long>(y) + origin.y);
    rect.right = ClampCoordinate(static_cast<long long>(rcOld.right) + rect.left - rcOld.left);
    rect.bottom = ClampCoordinate(static_cast<long long>(rcOld.bottom) + rect.top - rcOld.top);
    pObject->SaveAnchorReference();
    if (!IsRedrawEnabled())
        return 0;
    if (bRedraw) {
        const RECT rcBoth = UnionOf(rcOld, rect);
        RedrawActiveWindow(&rcBoth, nullptr, kRedrawFlags);
    }
    MoveControl(*pObject);
    return 0;
}

int CRuntimeDoc::SetObjectSize(LPCTSTR pszName, int nType, int nWidth, int nHeight, BOOL bRedraw)
{
    CQuorvelaBaseObject* pObject = FindObject(pszName, nType);
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    RECT& rect = pObject->m_rcRect;
    const RECT rcOld = rect;
    if (static_cast<long long>(rect.right) - rect.left == nWidth && static_cast<long long>(rect.bottom) - rect.top == nHeight)
        return 0;
    rect.right = ClampCoordinate(static_cast<long long>(rect.left) + nWidth);
    rect.bottom = ClampCoordinate(static_cast<long long>(rect.top) + nHeight);
    pObject->SaveAnchorReference();
    if (!IsRedrawEnabled())
        return 0;
    pObject->OnSizeSet();
    MoveControl(*pObject);
    if (bRedraw) {
        const RECT rcBoth = UnionOf(rcOld, rect);
        RedrawActiveWindow(&rcBoth, nullptr, kRedrawFlags);
    }
    return 0;
}

int CRuntimeDoc::SetObjectVisible(LPCTSTR pszName, int nType, BOOL bVisible, BOOL bRedraw)
{
    CQuorvelaBaseObject* pObject = FindObject(pszName, nType);
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    bVisible = bVisible ? TRUE : FALSE;
    if (pObject->m_bVisible == bVisible)
        return 0;
    pObject->m_bVisible = bVisible;
    if (!IsRedrawEnabled())
        return 0;
    CWnd* pControl = pObject->GetControlWnd(TRUE);
    if (pControl != nullptr)
        pControl->ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    if (bRedraw)
        RedrawActiveWindow(&pObject->m_rcRect, nullptr, kRedrawFlags);
    return 0;
}

int CRuntimeDoc::SetObjectEnabled(LPCTSTR pszName, int nType, BOOL bEnabled, BOOL bRedraw)
{
    CQuorvelaBaseObject* pObject = FindObject(pszName, nType);
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    bEnabled = bEnabled ? TRUE : FALSE;
    if (pObject->m_bEnabled == bEnabled)
        return 0;
    pObject->m_nVisualState = CQuorvelaBaseObject::MapVisualState(pObject->m_nVisualState, bEnabled);
    pObject->m_bEnabled = bEnabled;
    if (!IsRedrawEnabled())
        return 0;
    CWnd* pControl = pObject->GetControlWnd(TRUE);
    if (pControl != nullptr)
        pControl->EnableWindow(bEnabled);
    if (bRedraw)
        RedrawActiveWindow(&pObject->m_rcRect, nullptr, kRedrawFlags);
    return 0;
}

int CRuntimeDoc::GetObjectVisible(LPCTSTR pszName, int nType, BOOL& bVisible) const
{
    bVisible = FALSE;
    const CQuorvelaBaseObject* pObject = FindObject(pszName, nType);
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    bVisible = pObject->m_bVisible;
    return 0;
}

int CRuntimeDoc::GetObjectText(LPCTSTR pszName, int nType, CString& strText) const
{
    strText.Empty();
    const CQuorvelaBaseObject* pObject = FindObject(pszName, nType);
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    strText = pObject->GetObjectText();
    return 0;
}

int CRuntimeDoc::GetObjectEnabled(LPCTSTR pszName, int nType, BOOL& bEnabled) const
{
    bEnabled = FALSE;
    const CQuorvelaBaseObject* pObject = FindObject(pszName, nType);
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    bEnabled = pObject->m_bEnabled;
    return 0;
}

namespace {
const int kNoTabIndex = -1;

// An object the Tab key can move the focus to: its control, or null.
CWnd* TabStopControl(const CQuorvelaBaseObject& object)
{
    if (object.m_nTabIndex == kNoTabIndex || !object.m_bVisible || !object.m_bEnabled ||
        !CQuorvelaBaseObject::HasTrait(object.m_nType, CQuorvelaBaseObject::traitFocusable))
        return nullptr;
    return object.GetControlWnd(TRUE);
}
}  // namespace

CUniqueWindowIDMgr* CRuntimeDoc::GetControlIdPool(int nType)
{
    typedef CQuorvelaBaseObject B;
    switch (nType) {
    case B::typeFlash: return &m_idsFlash;
    case B::typeWeb: return &m_idsWeb;
    case B::typeVideo: return &m_idsVideo;
    case B::typeInput: return &m_idsInput;
    case B::typeListBox: return &m_idsListBox;
    case B::typeComboBox: return &m_idsComboBox;
    case B::typeProgress: return &m_idsProgress;
    case B::typeTree: return &m_idsTree;
    case B::typeRadioButton: return &m_idsRadioButton;
    case B::typeRichText: return &m_idsRichText;
    case B::typeCheckBox: return &m_idsCheckBox;
    case B::typeGrid: return &m_idsGrid;
    case B::typePDF: return &m_idsPDF;
    default: return nullptr;
    }
}

void CRuntimeDoc::HandleTabKey(BOOL bForward)
{
    // The top dialog's objects while a dialog is open.
    CQuorvelaMenuPage* pContainer = GetActiveContainer();
    if (pContainer == nullptr || !m_pLuaEngine->GetGlobalBoolean("_AutoTabOrder"))
        return;
    std::vector<int> indices;
    int nMax = kNoTabIndex;
    const CQuorvelaBaseObject* pOwner = nullptr;
    const HWND hFocus = ::GetFocus();
    for (POSITION pos = pContainer->m_objects.GetHeadPosition(); pos != nullptr;) {
        const auto* pObject = static_cast<const CQuorvelaBaseObject*>(pContainer->m_objects.GetNext(pos));
        nMax = std::max(nMax, pObject->m_nTabIndex);
        if (pObject->m_nTabIndex != kNoTabIndex)
            indices.push_back(pObject->m_nTabIndex);
        const CWnd* pControl = TabStopControl(*pObject);
        // A combo box's edit field is a window of its control.
        if (pControl != nullptr && hFocus != nullptr &&
            (pControl->GetSafeHwnd() == hFocus || ::IsChild(pControl->GetSafeHwnd(), hFocus)))
            pOwner = pObject;
    }
    if (nMax < 0 || indices.empty())
        return;
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

    // The start: the index after (or before) the owner's, round the ends.
    const size_t nCount = indices.size();
    size_t nStart = 0;
    if (pOwner != nullptr) {
        const size_t nAfter = static_cast<size_t>(std::upper_bound(indices.begin(), indices.end(), pOwner->m_nTabIndex) - indices.begin());
        const size_t nBefore = static_cast<size_t>(std::lower_bound(indices.begin(), indices.end(), pOwner->m_nTabIndex) - indices.begin());
        if (bForward)
            nStart = nAfter < nCount ? nAfter : 0;
        else
            nStart = nBefore > 0 ? nBefore - 1 : nCount - 1;
    }
    size_t i = nStart;
    do {
        CQuorvelaBaseObject* pObject = pContainer->FindObjectByTabIndex(indices[i]);
        CWnd* pControl = pObject != nullptr ? TabStopControl(*pObject) : nullptr;
        if (pControl != nullptr) {
            pControl->SetFocus();
            return;
        }
        if (bForward) {
            // Past the last index the walk goes on at the first, unless it began there.
            if (++i == nCount) {
                if (nStart == 0)
                    return;
                i = 0;
            }
        } else {
            i = i == 0 ? nCount - 1 : i - 1;
        }
    } while (i != nStart);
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

// The status window sees its own keys first, so it notices Escape while a
// script runs; a quit message goes back on the queue, so the end of the run
// is not lost.
void CRuntimeDoc::PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (PreTranslateStatusDialogMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Page changes

BOOL CRuntimeDoc::IsPage(const CQuorvelaMenuPage* pPage) const
{
    for (const auto& pEntry : m_project.m_pages) {
        if (pEntry.get() == pPage)
            return TRUE;
    }
    return FALSE;
}

void CRuntimeDoc::JumpToPage(int nIndex, BOOL bForce)
{
    // A failed lookup (-1) or a stale request must not leave the run
    // without a page: nothing changes.
    CQuorvelaMenuPage* pNewPage = GetPage(nIndex);
    if (pNewPage == nullptr)
        return;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->SetWindowText(GetProjectInfo().m_strTitle);
    // The project's menu bar is applied again here once menus are part of
    // the engine.
    if (!bForce && m_pCurrentPage != nullptr && nIndex == m_nCurrentPage)
        return;

    m_bCloseTimer = 0;
    if (pMainWnd != nullptr)
        pMainWnd->EnableWindow(TRUE);
    if (m_pCurrentPage != nullptr)
        LeaveCurrentPage();
    if (g_pRuntimeView != nullptr && ::IsWindow(g_pRuntimeView->m_hWnd)) {
        CRect client;
        g_pRuntimeView->GetClientRect(&client);
        ResizeObjects(*pNewPage, client.Width(), client.Height());
    }
    // A transition plays from the old page into the new here once transition
    // plug-ins are part of the engine.
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    if (!WaitForDataFile()) {
        // The run closes; the page that was left has closed already.
        m_pCurrentPage = nullptr;
    } else if (!ShowPage(pNewPage, nIndex)) {
        return;
    }
    if (g_pRuntimeView == nullptr || !::IsWindow(g_pRuntimeView->m_hWnd))
        return;
    if (!g_pRuntimeView->IsFirstPaintPending())
        RefreshPageToolTips();
    SendMouseMoveToView();
    g_pRuntimeView->UpdateWindow();
}

BOOL CRuntimeDoc::ShowPage(CQuorvelaMenuPage* pPage, int nIndex)
{
    m_pCurrentPage = pPage;
    m_nCurrentPage = nIndex;
    SetPageGlobals(nIndex);
    RunPageEvent(*pPage, "On Preload", ThisPrefix(*pPage));
    // A jump from "On Preload" has shown its own page meanwhile.
    if (m_pCurrentPage != pPage)
        return FALSE;
    for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos))->ResetVisualState();
    if (g_pRuntimeView == nullptr)
        return TRUE;
    // The first paint asks for "On Show" itself, also when it happens now.
    const BOOL bFirstPaint = g_pRuntimeView->IsFirstPaintPending();
    if (bFirstPaint)
        pPage->ApplyPageOffset(g_pRuntimeView->GetPageLeft(), g_pRuntimeView->GetPageTop());
    g_pRuntimeView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (!bFirstPaint)
        g_pRuntimeView->PostMessage(WM_QZ_PAGESHOWN, reinterpret_cast<WPARAM>(pPage));
    return TRUE;
}

void CRuntimeDoc::LeaveCurrentPage()
{
    CQuorvelaMenuPage* pOldPage = m_pCurrentPage;
    RunPageEvent(*pOldPage, "On Close", ThisPrefix(*pOldPage));
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->SetFocus();
    // Nothing of the old page stays pressed or holds the mouse.
    if (g_pRuntimeView != nullptr)
        g_pRuntimeView->ForgetPageObjects();
    m_bDestroyingObjects = 1;
    ReleasePageObjects(*pOldPage);
    if (pMainWnd != nullptr)
        pMainWnd->Invalidate(TRUE);
    m_bDestroyingObjects = 0;
    for (CUniqueWindowIDMgr* pPool : {&m_idsFlash, &m_idsWeb, &m_idsVideo, &m_idsInput, &m_idsListBox, &m_idsComboBox,
                                      &m_idsProgress, &m_idsTree, &m_idsRadioButton, &m_idsRichText})
        pPool->ResetAll();
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->KillPageTimers();
}

void CRuntimeDoc::ReleasePageObjects(CQuorvelaMenuPage& page)
{
    const BOOL bWindowedOnly = GetProjectInfo().m_nObjectReleaseMode == 1;
    for (POSITION pos = page.m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(page.m_objects.GetNext(pos));
        if (!bWindowedOnly ||
            CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitReleasedAsWindowed))
            pObject->DestroyControl();
    }
}

void CRuntimeDoc::DestroyPageControls()
{
    if (m_pCurrentPage == nullptr)
        return;
    for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(m_pCurrentPage->m_objects.GetNext(pos))->DestroyControl();
}

void CRuntimeDoc::ResizeObjects(CQuorvelaMenuPage& page, int nWidth, int nHeight)
{
    if (GetProjectInfo().m_nWindowStyle == CQuorvelaProjectInfo::styleFullScreen)
        return;
    for (POSITION pos = page.m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(page.m_objects.GetNext(pos))->OnParentResize(nWidth, nHeight);
}

void CRuntimeDoc::ResizePageObjects(int nWidth, int nHeight)
{
    if (m_pCurrentPage != nullptr)
        ResizeObjects(*m_pCurrentPage, nWidth, nHeight);
}

void CRuntimeDoc::OffsetAllObjectRects()
{
    const POINT origin = GetPageOrigin();
    for (const auto& pPage : m_project.m_pages) {
        for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;)
            static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos))->PlaceAtDesignOffset(origin.x, origin.y);
    }
}

BOOL CRuntimeDoc::WaitForDataFile()
{
    while (!IsDataFileAccessible()) {
        CWnd* pMainWnd = AfxGetMainWnd();
        const int nAnswer = ::MessageBoxA(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr,
                                          "Please put the CD-ROM back in the drive.", "Insert Media",
                                          MB_RETRYCANCEL | MB_ICONEXCLAMATION);
        if (nAnswer != IDRETRY) {
            if (pMainWnd != nullptr)
                pMainWnd->PostMessage(WM_CLOSE);
            return FALSE;
        }
    }
    return TRUE;
}

void CRuntimeDoc::SetPageGlobals(int nIndex)
{
    const CQuorvelaMenuPage* pPrevious = GetPage(nIndex - 1);
    const CQuorvelaMenuPage* pNext = GetPage(nIndex + 1);
    const CQuorvelaMenuPage* pCurrent = GetPage(nIndex);
    m_pLuaEngine->SetGlobalString("_PagePrevious", pPrevious != nullptr ? pPrevious->m_strName : CString());
    m_pLuaEngine->SetGlobalString("_PageNext", pNext != nullptr ? pNext->m_strName : CString());
    m_pLuaEngine->SetGlobalString("_PageCurrent", pCurrent != nullptr ? pCurrent->m_strName : CString());
}

int CRuntimeDoc::FindStartPage() const
{
    if (GetPageCount() == 0)
        return 0;
    const int nIndex = FindPageByName(GetPage(0)->m_strName);
    return nIndex < 0 ? 0 : nIndex;
}

void CRuntimeDoc::RefreshPageToolTips()
{
    if (m_pCurrentPage == nullptr || g_pRuntimeView == nullptr)
        return;
    CMFCToolTipCtrl& toolTip = g_pRuntimeView->GetToolTip();
    if (!::IsWindow(toolTip.m_hWnd))
        return;
    CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp == nullptr)
        return;
    if (toolTip.GetToolCount() > 0) {
        for (int nId = 1; nId <= pApp->m_nNextToolId; ++nId)
            toolTip.DelTool(g_pRuntimeView, static_cast<UINT_PTR>(nId));
    }
    pApp->m_nNextToolId = 1;
    for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(m_pCurrentPage->m_objects.GetNext(pos));
        pObject->m_nTooltipId = -1;
        // Plug-in objects without a plug-in or a tooltip are passed over here
        // once plug-in objects are part of the engine.
        const int nId = pApp->m_nNextToolId++;
        CWnd* pControl = pObject->GetControlWnd(TRUE);
        if (pControl != nullptr)
            toolTip.AddTool(pControl, LPSTR_TEXTCALLBACKA);
        else
            toolTip.AddTool(g_pRuntimeView, LPSTR_TEXTCALLBACKA, &pObject->m_rcRect, static_cast<UINT_PTR>(nId));
        pObject->m_nTooltipId = nId;
    }
    toolTip.Activate(TRUE);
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
    case WM_LBUTTONUP:
        return;
    default:
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

BOOL IsDataFileAccessible()
{
    if (g_pRuntimeDoc == nullptr)
        return FALSE;
    const DWORD nAttributes = ::GetFileAttributesA(g_pRuntimeDoc->m_strDataFilePath);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The internet error values and the certificate setting of the HTTP and
// FTPWI libraries.
void ClearHTTPErrorInfo()
{
    SetHTTPErrorInfo(0, 0);
}

void SetHTTPErrorInfo(DWORD dwNumber, DWORD dwStatus)
{
    if (g_pRuntimeDoc == nullptr)
        return;
    g_pRuntimeDoc->m_dwLastInternetError = dwNumber;
    g_pRuntimeDoc->m_dwLastHTTPStatus = dwStatus;
}

DWORD GetHTTPErrorNumber()
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->m_dwLastInternetError : 0;
}

DWORD GetHTTPStatusCode()
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->m_dwLastHTTPStatus : 0;
}

void ClearFTPErrorNumber()
{
    SetFTPErrorNumber(0);
}

void SetFTPErrorNumber(DWORD dwNumber)
{
    if (g_pRuntimeDoc != nullptr)
        g_pRuntimeDoc->m_dwLastFTPError = dwNumber;
}

DWORD GetFTPErrorNumber()
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->m_dwLastFTPError : 0;
}

BOOL GetIgnoreInvalidCertificate()
{
    return g_pRuntimeDoc != nullptr && g_pRuntimeDoc->GetScriptEngine().GetGlobalBoolean("_IgnoreInvalidCertificate");
}
