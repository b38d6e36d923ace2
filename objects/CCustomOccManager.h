// The control-container manager the application installs: each control's
// site comes from the site manager when it makes one, else it is the class
// library's default site.
#pragma once

#include "platform/afxwin/COccManager.h"

class CCustomSiteManager;

class CCustomOccManager : public COccManager
{
public:
    // The site manager outlives this.
    explicit CCustomOccManager(CCustomSiteManager* pSiteManager) : m_pSiteManager(pSiteManager) {}

    // Null for a null container.
    COleControlSite* CreateSite(COleControlContainer* pCtrlCont) override;

private:
    CCustomSiteManager* m_pSiteManager;
};
