/*
 * Gives the browser of one pending Web object its own site. SetPendingWebObject has to be called
 * just before that browser is created, since the next CreateSite call uses the object up.
 */
#include "objects/CQVSCustomSiteManager.h"

#include "objects/CQVSWebCustomControlSite.h"
#include "objects/CQuorvelaWebObject.h"

namespace {
CQVSCustomSiteManager* g_pSiteManager = nullptr;
}  // namespace

BOOL CQVSCustomSiteManager::CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite)
{
    pSite = nullptr;
    CQuorvelaBaseObject* pObject = m_pPendingObject;
    // Cleared before the checks, so that a refused request cannot leave the object waiting for a
    // later control.
    m_pPendingObject = nullptr;
    if (pObject == nullptr || pCtrlCont == nullptr || pObject->m_nType != CQuorvelaBaseObject::typeWeb)
        return FALSE;
    // The type check above is what makes this static_cast valid.
    const auto* pWeb = static_cast<const CQuorvelaWebObject*>(pObject);
    pSite = new CQVSWebCustomControlSite(pCtrlCont, pWeb->m_bShowBorder, pWeb->m_bShowScrollbars);
    return TRUE;
}

CQVSCustomSiteManager* GetCustomSiteManager()
{
    if (g_pSiteManager == nullptr)
        g_pSiteManager = new CQVSCustomSiteManager;
    return g_pSiteManager;
}

void ReleaseCustomSiteManager()
{
    delete g_pSiteManager;
    // Without the null, the next GetCustomSiteManager would return the deleted manager.
    g_pSiteManager = nullptr;
}

void SetPendingWebObject(CQuorvelaBaseObject* pObject)
{
    GetCustomSiteManager()->SetPendingObject(pObject);
}
