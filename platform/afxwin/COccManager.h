// ActiveX control containment. The application enables it once with its
// site manager; each control created afterwards gets its site from the
// manager's CreateSite.
#pragma once

class COleControlContainer;
class COleControlSite;

class COccManager
{
public:
    virtual ~COccManager() = default;

    // Overridables
    // A new site (one reference, the caller's) for a control about to be
    // made in the container; the default is COleControlSite. Null refuses
    // the control.
    virtual COleControlSite* CreateSite(COleControlContainer* pCtrlCont);
};

// Installs the manager, which the caller keeps alive while controls exist;
// null installs the default one.
void AfxEnableControlContainer(COccManager* pOccManager = nullptr);
// The installed manager; null until containment is enabled.
COccManager* AfxGetOccManager();
