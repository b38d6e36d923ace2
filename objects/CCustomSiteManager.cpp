/*
 * Obtains a control site by sending a request up the window chain. CCustomSiteManager::CreateSite
 * builds the request on its stack, AskWindowsForSite carries its address, and an answering window
 * can turn that address back into a pointer with FromParam. The mutex-guarded list behind Requests
 * links these steps.
 */
#include "objects/CCustomSiteManager.h"

#include "platform/afxwin/COleControlContainer.h"
#include "platform/afxwin/CWnd.h"

#include <algorithm>
#include <mutex>
#include <vector>

const UINT g_nCustomControlSiteMsg = ::RegisterWindowMessageA("CustomControlSiteMsg");

namespace {

// The requests alive; few at a time, since each lives for one question.
struct LiveRequests
{
    std::mutex lock;
    std::vector<CustomSiteRequest*> list;
};

LiveRequests& Requests()
{
    // Built on first use, so it is ready whatever the order of static initialisation.
    static LiveRequests requests;
    return requests;
}

}  // namespace

CustomSiteRequest::CustomSiteRequest()
{
    LiveRequests& requests = Requests();
    std::lock_guard<std::mutex> guard(requests.lock);
    requests.list.push_back(this);
}

CustomSiteRequest::~CustomSiteRequest()
{
    LiveRequests& requests = Requests();
    std::lock_guard<std::mutex> guard(requests.lock);
    requests.list.erase(std::remove(requests.list.begin(), requests.list.end(), this), requests.list.end());
}

CustomSiteRequest* CustomSiteRequest::FromParam(LPARAM lParam)
{
    LiveRequests& requests = Requests();
    std::lock_guard<std::mutex> guard(requests.lock);
    // Compares addresses only; an unknown lParam is never dereferenced.
    const auto found = std::find_if(requests.list.begin(), requests.list.end(), [lParam](CustomSiteRequest* pRequest) {
        return reinterpret_cast<LPARAM>(pRequest) == lParam;
    });
    return found != requests.list.end() ? *found : nullptr;
}

BOOL CCustomSiteManager::CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite)
{
    pSite = nullptr;
    if (pCtrlCont == nullptr)
        return FALSE;
    CustomSiteRequest request;
    request.pContainer = pCtrlCont;
    if (!AskWindowsForSite(pCtrlCont->m_pWnd, 1, reinterpret_cast<LPARAM>(&request)))
        return FALSE;
    // May be null even after a non-zero answer, so callers test it as well.
    pSite = request.pSite;
    return TRUE;
}

BOOL AskWindowsForSite(CWnd* pWnd, WPARAM wParam, LPARAM lParam)
{
    // For a popup window GetParent gives the owner, so the walk can continue there.
    for (HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (::SendMessageA(hWnd, g_nCustomControlSiteMsg, wParam, lParam) != 0)
            return TRUE;
    }
    return FALSE;
}
