/*
 * Puts m_pSiteManager ahead of COccManager when a site is made; TRUE without a site still falls
 * back.
 */
#include "objects/CCustomOccManager.h"

#include "objects/CCustomSiteManager.h"

COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* pCtrlCont)
{
    if (pCtrlCont == nullptr)
        return nullptr;
    COleControlSite* pSite = nullptr;
    if (m_pSiteManager != nullptr && m_pSiteManager->CreateSite(pCtrlCont, pSite) && pSite != nullptr)
        return pSite;
    return COccManager::CreateSite(pCtrlCont);
}
