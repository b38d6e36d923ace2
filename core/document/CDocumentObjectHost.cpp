#include "core/document/CDocumentObjectHost.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "platform/afxwin/AfxWin.h"

CString CDocumentObjectHost::GetEventContainerName() const
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->GetEventContainerName() : CString();
}

void CDocumentObjectHost::RunEventScript(const CString& strScript, const CString& strLocation, const CString& strPrefix)
{
    if (g_pRuntimeDoc != nullptr)
        g_pRuntimeDoc->RunEventScript(strScript, strLocation, strPrefix);
}

void CDocumentObjectHost::GetProjectPageSize(int& nWidth, int& nHeight) const
{
    if (g_pRuntimeDoc == nullptr)
        return;
    nWidth = g_pRuntimeDoc->GetProjectInfo().GetPageWidth();
    nHeight = g_pRuntimeDoc->GetProjectInfo().GetPageHeight();
}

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

void CDocumentObjectHost::RedrawActiveFrame()
{
    CWnd* pWnd = GetTopDialogWnd();
    if (pWnd == nullptr)
        pWnd = AfxGetMainWnd();
    if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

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
    if (g_pRuntimeDoc == nullptr)
        return CString();
    const CQuorvelaProjectInfo& settings = g_pRuntimeDoc->GetProjectInfo();
    return bClick ? settings.m_strClickSound : settings.m_strMouseOverSound;
}

CString CDocumentObjectHost::ResolveSourcePath(const CString& strPath) const
{
    return ::ResolveSourcePath(strPath);
}

void CDocumentObjectHost::PlayObjectSound(const CString& strPath)
{
    if (g_pRuntimeDoc == nullptr)
        return;
    // A sound that does not load is skipped without a word.
    CQZSoundManager& sound = g_pRuntimeDoc->GetSoundManager();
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
    return g_pRuntimeDoc == nullptr ? CString() : g_pRuntimeDoc->m_strPluginsFolder;
}

BOOL CDocumentObjectHost::IsRightToLeftReading() const
{
    return g_pRuntimeDoc != nullptr && g_pRuntimeDoc->GetProjectInfo().m_bRightToLeft;
}

CUniqueWindowIDMgr* CDocumentObjectHost::GetControlIdPool(int nType) const
{
    return g_pRuntimeDoc == nullptr ? nullptr : g_pRuntimeDoc->GetControlIdPool(nType);
}

int CDocumentObjectHost::AllocateActiveXId(CObject* pObject)
{
    return g_pRuntimeDoc == nullptr ? -1 : g_pRuntimeDoc->GetControlIdPools().GetQuickTimePool().AllocateID(pObject);
}

void CDocumentObjectHost::ReleaseActiveXId(int nId)
{
    if (g_pRuntimeDoc != nullptr)
        g_pRuntimeDoc->GetControlIdPools().GetQuickTimePool().Release(nId);
}

void CDocumentObjectHost::MoveTabFocus(BOOL bForward)
{
    if (g_pRuntimeDoc != nullptr)
        g_pRuntimeDoc->HandleTabKey(bForward);
}

CQZThemeHelperST* CDocumentObjectHost::GetThemeHelper() const
{
    return g_pRuntimeDoc == nullptr ? nullptr : &g_pRuntimeDoc->m_themeHelper;
}

lua_State* CDocumentObjectHost::GetLuaState() const
{
    return g_pRuntimeDoc == nullptr ? nullptr : g_pRuntimeDoc->GetLuaState();
}

CQZDLLPluginManager* CDocumentObjectHost::GetPluginManager() const
{
    return g_pRuntimeDoc == nullptr ? nullptr : &g_pRuntimeDoc->GetPluginManager();
}
