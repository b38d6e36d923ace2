/*
 * Starts the document of a run, runs its event scripts and answers lookups for pages, dialogs and
 * objects. OnNewDocument drives the start: it opens the data file, which fills the project and
 * detection lists and runs the detection scripts, then sets the script paths and built-in
 * variables and runs "Startup" and "Globals". Event scripts pass through RunEventScript, which
 * names the script for the engine before running it. The page navigator calls back through
 * OnPageClosing, OnPageLeft and OnPagePreload. Methods that talk to Lua directly leave its stack
 * as they found it.
 */
#include "core/document/CRuntimeDoc.h"

#include "core/app/CRuntimeApp.h"
#include "core/document/CBuiltInVariableSetter.h"
#include "core/document/CProjectDataFile.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CQZRecordStream.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/AfxWin.h"
#include "support/strings/CQZLuaLocals.h"

#include <lua.hpp>

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <vector>

IMPLEMENT_DYNCREATE(CRuntimeDoc, CDocument)

CRuntimeDoc* g_pRuntimeDoc = nullptr;

namespace {

// Takes its argument by value, so the caller's string keeps its backslashes. Only those at the
// very end go: "A\;B\\" becomes "A\;B".
CString WithoutTrailingBackslashes(CString strPath)
{
    strPath.TrimRight('\\');
    return strPath;
}

// Above this many pages a page change releases every object, not only the
// windowed ones.
const int kSmallProjectPages = 20;

}  // namespace

// The engine already exists here, as the initializer list builds it; the body links it and the
// page objects to this document before any project is read.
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
    // The host is taken back only while it is still this document's, so one installed by someone
    // else in the meantime stays in place.
    if (CQuorvelaBaseObject::GetHost() == &m_objectHost)
        CQuorvelaBaseObject::SetHost(nullptr);
    g_pRuntimeDoc = nullptr;
    // The engine is a member and so outlives this body; its pointer back to the document is
    // cleared before the members go.
    m_pLuaEngine->SetDocument(nullptr);
    SetSourceFolder(CString());
}

lua_State* CRuntimeDoc::GetLuaState() const
{
    return m_pLuaEngine->GetState();
}

// The order matters: the project folder name comes out of the data file, so the plug-in, package
// and Scripts paths can be built only after OnOpenDocument has succeeded. The results of the
// "Startup" and "Globals" scripts are not looked at, so an error in them does not stop the start.
BOOL CRuntimeDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!m_pLuaEngine->IsValid()) {
        AfxMessageBox("Failed to start the script engine.");
        return FALSE;
    }
    m_navigator.ClearHistory();

    // One byte longer than the size passed on and zeroed, so the text is terminated even when the
    // path fills all MAX_PATH characters.
    char szModule[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    const CString strModule = szModule;
    // Cuts the file name and the backslash before it: "C:\Demo\run.exe" gives "C:\Demo". This has
    // to be set before the plug-ins and Scripts paths, which begin with GetSourceFolder.
    SetSourceFolder(strModule.Left(strModule.ReverseFind('\\')));

    CRuntimeApp* pApp = GetRuntimeApp();
    if (!OnOpenDocument(pApp != nullptr ? pApp->m_strProjectPath : CString()))
        return FALSE;

    m_pLuaEngine->SetPackagePaths(m_project.m_strProjectFolder);
    m_runState.m_strPluginsFolder = GetSourceFolder() + "\\" + m_project.m_strProjectFolder + "\\Plugins";
    m_transitions.LoadTransitionPlugins(m_runState.m_strPluginsFolder);
    // Needs the page count, so it cannot run before the project has been read.
    ChooseObjectReleaseMode();
    m_pLuaEngine->SetLuaPath(m_project.m_strProjectFolder);
    m_pLuaEngine->SetLuaCPath(m_project.m_strProjectFolder);
    SetStartupGlobals();
    AddScriptsFolderToPath();

    RunEventScript(m_project.m_strStartupScript, "Startup", "");
    // Loaded between the two scripts: "Startup" runs before the action plug-ins are there,
    // "Globals" after.
    m_pLuaEngine->LoadActionPlugins(m_runState.m_strPluginsFolder, GetProjectInfo().m_actionPlugins);
    RunEventScript(GetProjectInfo().m_globals.m_strScript, "Globals", "");
    if (!IsPreviewMode())
        m_fontManager.InstallFromDataFile(pApp != nullptr ? pApp->m_strProjectPath : CString());
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

// The first step that fails supplies the text for the message box, and the detection scripts then
// do not run. A failed extraction skips ReadProjectStream, as the condition stops at its first
// true part.
BOOL CRuntimeDoc::OnOpenDocument(LPCTSTR pszPath)
{
    // Stored first, because ReadDetectionList takes the path from the run state and not from a
    // parameter.
    m_runState.m_strDataFilePath = pszPath;
    std::vector<BYTE> bytes;
    CString strError;
    if (!CProjectDataFile::ExtractProjectStream(m_runState.m_strDataFilePath, bytes, strError) ||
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

// A data file without a directory counts as a run without a detection list and succeeds. Where
// there is a directory, a missing or unreadable entry is an error with its own text.
BOOL CRuntimeDoc::ReadDetectionList(CString& strError)
{
    std::vector<BYTE> bytes;
    switch (CProjectDataFile::Extract(m_runState.m_strDataFilePath, "_detect.dat", bytes)) {
    case CProjectDataFile::noDirectory: return TRUE;
    case CProjectDataFile::noEntry: strError = "Failed to find detect file in archive."; return FALSE;
    case CProjectDataFile::notExtracted:
    case CProjectDataFile::wrongPassword: strError = "Failed to extract detect file to memory."; return FALSE;
    case CProjectDataFile::ok: break;
    }
    return CQZRecordStream::Read(m_detection, "_detect.dat", bytes.data(), bytes.size(), strError);
}

// Runs the scripts in list order and ignores their results, so one that fails does not keep the
// next from running.
void CRuntimeDoc::RunDetectionScripts()
{
    for (POSITION pos = m_detection.m_items.GetHeadPosition(); pos != nullptr;) {
        const CMissingTechnologyItemRT* pItem = m_detection.m_items.GetNext(pos);
        RunEventScript(pItem->m_strScript, "Detection script: " + pItem->m_strName, "");
    }
}

void CRuntimeDoc::RemoveProjectFonts()
{
    m_fontManager.RemoveProjectFonts();
}

// Mode 0 in the settings leaves the choice to the page count: 20 pages give mode 1, 21 give mode
// 2. A mode other than 0 set in the project is kept.
void CRuntimeDoc::ChooseObjectReleaseMode()
{
    CQuorvelaProjectInfo& settings = GetProjectInfo();
    if (settings.m_nObjectReleaseMode == 0)
        settings.m_nObjectReleaseMode = GetPageCount() <= kSmallProjectPages ? 1 : 2;
}

// Changes PATH for this process and the processes it starts, not for the system. When PATH cannot
// be read it is left alone, rather than replaced by the Scripts folder on its own.
void CRuntimeDoc::AddScriptsFolderToPath()
{
    CString strPath;
    if (!GetEnvironmentString("PATH", strPath))
        return;
    CString strScripts = GetSourceFolder() + "\\" + m_project.m_strProjectFolder + "\\Scripts";
    ::SetEnvironmentVariableA("PATH",
                              WithoutTrailingBackslashes(strPath) + ";" + WithoutTrailingBackslashes(strScripts));
}

// Builds the chunk as prefix, marker with location, line break, script. With no prefix, location
// "Startup" and script "x = 1" it is "--@@Startup" followed by "x = 1" on the next line; Lua reads
// the marker as a comment. An empty script returns 0 and leaves the engine's running location as
// it was.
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

void CRuntimeDoc::OnPageClosing(const CQuorvelaMenuPage& page)
{
    RunPageEvent(page, "On Close", ThisPrefix(page));
}

// Gives the page's control ids back to their pool, so that later pages can use them again.
void CRuntimeDoc::OnPageLeft()
{
    m_controlIds.FreePageIds();
}

void CRuntimeDoc::OnPagePreload(const CQuorvelaMenuPage& page, int nIndex)
{
    // The neighbours in the page list, not in the history.
    const CQuorvelaMenuPage* pPrevious = GetPage(nIndex - 1);
    const CQuorvelaMenuPage* pNext = GetPage(nIndex + 1);
    // The three globals are set before the event runs, so "On Preload" can read them. Where there
    // is no neighbour the global becomes an empty string and does not keep the name from an
    // earlier page change.
    m_pLuaEngine->SetGlobalString("_PagePrevious", pPrevious != nullptr ? pPrevious->m_strName : CString());
    m_pLuaEngine->SetGlobalString("_PageNext", pNext != nullptr ? pNext->m_strName : CString());
    m_pLuaEngine->SetGlobalString("_PageCurrent", page.m_strName);
    RunPageEvent(page, "On Preload", ThisPrefix(page));
}

// Event "On Preload" of a page named "Home" runs under the location "Home -> On Preload".
int CRuntimeDoc::RunPageEvent(const CQuorvelaMenuPage& page, LPCTSTR pszEvent, const CString& strPrefix)
{
    return RunEventScript(page.GetEventScript(pszEvent), page.m_strName + " -> " + pszEvent, strPrefix);
}

CString CRuntimeDoc::ThisPrefix(const CQuorvelaMenuPage& page)
{
    return CQZLuaLocals().AddThis(page.m_strName).GetText();
}

// The state code is an index into kStates: code 2 on channel 3 declares e_Channel as 3 and e_State
// as "Play". A code of 4 or more gives an empty e_State instead of reading past the table.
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
    CBuiltInVariableSetter(*this).SetStartupGlobals();
}

// Does nothing when the script has replaced the table by another kind of value. lua_setfield takes
// the text off the stack, so the one pop at the end removes what lua_getfield pushed, table or
// not.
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

// Yields an empty string when the table or the key is missing, or when the value is neither text
// nor number.
CString CRuntimeDoc::GetNotificationMessage(LPCTSTR pszKey) const
{
    lua_State* L = GetLuaState();
    CString strText;
    lua_getfield(L, LUA_GLOBALSINDEX, "_tblNotificationMessages");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, pszKey);
        const int nType = lua_type(L, -1);
        // The text is copied into strText before the pop, as Lua may free the string once it has
        // left the stack.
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

// A script that names its container gets the open dialog of that name, even one below the top. If
// no open dialog has the name, as when a page's script runs under a dialog, the current page is
// used. Without a name the top dialog comes first.
CQuorvelaMenuPage* CRuntimeDoc::GetScriptContainer() const
{
    const CString strContainer = ScriptGetRunningContainer(GetLuaState());
    CQuorvelaMenuPage* pDialog =
        strContainer.IsEmpty() ? GetTopDialogDefinition() : FindOpenDialogDefinition(strContainer);
    return pDialog != nullptr ? pDialog : GetCurrentPage();
}

// Goes by the top dialog alone and does not ask which container's script is running, unlike
// GetScriptContainer.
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
    const CQuorvelaMenuPage* pContainer = GetActiveContainer(this);
    if (pContainer != nullptr && m_pLuaEngine->GetGlobalBoolean("_AutoTabOrder"))
        MoveFocusInTabOrder(*pContainer, bForward);
}

// Ignores case, so "home" finds a page named "Home"; the first match in project order wins.
int CRuntimeDoc::FindPageByName(LPCTSTR pszName) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_project.m_pages[static_cast<size_t>(i)]->m_strName.CompareNoCase(pszName) == 0)
            return i;
    }
    return -1;
}

// Compares the name exactly, case included, unlike FindPageByName.
CQuorvelaMenuDialog* CRuntimeDoc::FindDialogByName(LPCTSTR pszName) const
{
    for (POSITION pos = m_project.m_dialogs.GetHeadPosition(); pos != nullptr;) {
        CQuorvelaMenuDialog* pDialog = m_project.m_dialogs.GetNext(pos);
        if (pDialog->m_strName == pszName)
            return pDialog;
    }
    return nullptr;
}

// Only a script function that returns false holds the project open. No such function, an error in
// it, or a result that is not a boolean (nil when it returns nothing) all allow the close.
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
    // One pop suits both outcomes: lua_pcall leaves one result on success and one error value on
    // failure.
    lua_pop(L, 1);
    return bAllow;
}

// Places each object from its design rectangle, not from where it stands now, so a second call
// does not add the origin twice. Objects of dialogs are not touched.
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
