#include "objects/CCustomSiteManager.h"

#include "platform/afxwin/COleControlContainer.h"
#include "platform/afxwin/CWnd.h"

const UINT g_nCustomControlSiteMsg = ::RegisterWindowMessageA("CustomControlSiteMsg");

BOOL CCustomSiteManager::CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite)
{
    pSite = nullptr;
    if (pCtrlCont == nullptr)
        return FALSE;
    CustomSiteRequest request;
    request.pContainer = pCtrlCont;
    if (!AskWindowsForSite(pCtrlCont->m_pWnd, 1, reinterpret_cast<LPARAM>(&request)))
        return FALSE;
    pSite = request.pSite;
    return TRUE;
}

BOOL AskWindowsForSite(CWnd* pWnd, WPARAM wParam, LPARAM lParam)
{
    for (HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (::SendMessageA(hWnd, g_nCustomControlSiteMsg, wParam, lParam) != 0)
            return TRUE;
    }
    return FALSE;
}
