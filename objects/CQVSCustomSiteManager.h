// The engine's site manager, one per process: the Web object whose browser
// is about to be made is handed to it, and that browser, and only it, gets
// a CQVSWebCustomControlSite with the object's border and scroll-bar
// settings. Every other control gets the container's choice.
#pragma once

#include "objects/CCustomSiteManager.h"

class CQuorvelaBaseObject;

class CQVSCustomSiteManager : public CCustomSiteManager
{
public:
    // TRUE with the Web site when a Web object is pending and the container
    // exists; the pending object is forgotten in every case.
    BOOL CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite) override;

    void SetPendingObject(CQuorvelaBaseObject* pObject) { m_pPendingObject = pObject; }
    CQuorvelaBaseObject* GetPendingObject() const { return m_pPendingObject; }

private:
    CQuorvelaBaseObject* m_pPendingObject = nullptr;
};

// The process's site manager, made on first use.
CQVSCustomSiteManager* GetCustomSiteManager();
// Deletes it; the next use makes another.
void ReleaseCustomSiteManager();
// The object whose browser is made next; null forgets it.
void SetPendingWebObject(CQuorvelaBaseObject* pObject);
