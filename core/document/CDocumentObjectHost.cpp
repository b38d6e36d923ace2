/*
 * Answers the page objects' requests by passing them to the document, the view, the top dialog or
 * a free function of the engine. Document values are read at the time of the call, so an object
 * sees the current setting. View and dialog windows come and go during a run, so their handles are
 * tested before use, and a missing window turns the request into a FALSE, a null or no action.
 */
#include "core/document/CDocumentObjectHost.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "platform/afxwin/AfxWin.h"

CString CDocumentObjectHost::GetEventContainerName() const
{
    return m_document.GetEventContainerName();
}

void CDocumentObjectHost::RunEventScript(const CString& strScript, const CString& strLocation, const CString& strPrefix)
{
    m_document.RunEventScript(strScript, strLocation, strPrefix);
}

void CDocumentObjectHost::GetProjectPageSize(int& nWidth, int& nHeight) const
{
    nWidth = m_document.GetProjectInfo().GetPageWidth();
    nHeight = m_document.GetProjectInfo().GetPageHeight();
}

// On FALSE both sizes are left as the caller set them, so they may be used only after TRUE. The
// handle test also covers a view object whose window is already destroyed.
BOOL CDocumentObjectHost::GetViewClientSize(int& nWidth, int& nHeight) const
{
    if (g_pRuntimeView == nullptr || !::IsWindow(g_pRuntimeView->GetSafeHwnd()))
        return FALSE;
    CRect client;
    g_pRuntimeView->GetClientRect(&client);
    nWidth = client.Width();
    nHeight = client.Height();
    return TRUE;
}

// The size comes from the dialog's definition, not from its window on the screen.
BOOL CDocumentObjectHost::GetOpenDialogSize(int& nWidth, int& nHeight) const
{
    const CQuorvelaMenuDialog* pDialog = GetTopDialogDefinition();
    if (pDialog == nullptr)
        return FALSE;
    nWidth = pDialog->m_nWidth;
    nHeight = pDialog->m_nHeight;
    return TRUE;
}

void CDocumentObjectHost::InvalidateActiveRect(const RECT& rect)
{
    CWnd* pWnd = GetActiveContentWindow();
    if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
        ::InvalidateRect(pWnd->GetSafeHwnd(), &rect, TRUE);
}

// Falls back to the main window when no dialog is open. RDW_UPDATENOW paints before the call
// returns, whereas InvalidateActiveRect only marks an area for the next paint message.
void CDocumentObjectHost::RedrawActiveFrame()
{
    CWnd* pWnd = GetTopDialogWnd();
    if (pWnd == nullptr)
        pWnd = AfxGetMainWnd();
    if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// The leading :: picks the free function; without it the method would call itself without end.
void CDocumentObjectHost::SetObjectCursor(int nCode)
{
    ::SetObjectCursor(nCode);
}

void CDocumentObjectHost::SendMouseMoveToView()
{
    ::SendMouseMoveToView();
}

CString CDocumentObjectHost::GetStandardSound(BOOL bClick) const
{
    const CQuorvelaProjectInfo& settings = m_document.GetProjectInfo();
    return bClick ? settings.m_strClickSound : settings.m_strMouseOverSound;
}

CString CDocumentObjectHost::ResolveSourcePath(const CString& strPath) const
{
    return ::ResolveSourcePath(strPath);
}

// Load answers 0 for success. Object sounds share one channel, so Play acts on what was loaded
// there last.
void CDocumentObjectHost::PlayObjectSound(const CString& strPath)
{
    // A sound that does not load is skipped without a word.
    CQZSoundManager& sound = m_document.GetSoundManager();
    if (sound.Load(CQZSoundManager::kObjectChannel, strPath, FALSE) == 0)
        sound.Play(CQZSoundManager::kObjectChannel);
}

CWnd* CDocumentObjectHost::GetPageView() const
{
    if (g_pRuntimeView == nullptr || !::IsWindow(g_pRuntimeView->GetSafeHwnd()))
        return nullptr;
    return g_pRuntimeView;
}

CString CDocumentObjectHost::GetPluginsFolder() const
{
    return m_document.GetRunState().m_strPluginsFolder;
}

BOOL CDocumentObjectHost::IsRightToLeftReading() const
{
    return m_document.GetProjectInfo().m_bRightToLeft;
}

CUniqueWindowIDMgr* CDocumentObjectHost::GetControlIdPool(int nType) const
{
    return m_document.GetControlIdPools().GetPool(nType);
}

void CDocumentObjectHost::MoveTabFocus(BOOL bForward)
{
    m_document.HandleTabKey(bForward);
}

// The helper is a member of the host, so the pointer is valid only as long as the host lives.
CQZThemeHelperST* CDocumentObjectHost::GetThemeHelper() const
{
    return &m_themeHelper;
}

lua_State* CDocumentObjectHost::GetLuaState() const
{
    return m_document.GetLuaState();
}

CQZDLLPluginManager* CDocumentObjectHost::GetPluginManager() const
{
    return &m_document.GetPluginManager();
}
