/*
 * Keeps the one manager pointer that AfxEnableControlContainer sets and AfxGetOccManager reads,
 * with a static default manager standing in when null is passed.
 */
#include "platform/afxwin/COccManager.h"

#include "platform/afxwin/COleControlSite.h"

namespace {
COccManager g_defaultManager;
COccManager* g_pOccManager = nullptr;
}  // namespace

COleControlSite* COccManager::CreateSite(COleControlContainer* pCtrlCont)
{
    return new COleControlSite(pCtrlCont);
}

void AfxEnableControlContainer(COccManager* pOccManager)
{
    g_pOccManager = pOccManager != nullptr ? pOccManager : &g_defaultManager;
}

COccManager* AfxGetOccManager()
{
    return g_pOccManager;
}
