// Where the control container gets the site of each ActiveX control it
// makes: a site manager decides. This base asks the windows, from the
// container's up through its parents, with the registered message
// "CustomControlSiteMsg"; the first that answers non-zero has put its site
// into the request.
#pragma once

#include "platform/afx/Afx.h"

class COleControlContainer;
class COleControlSite;
class CWnd;

// The lParam of "CustomControlSiteMsg" (wParam 1): the container the
// control is made in, and the site an answering window puts there (one
// reference, the asker's). Any process can send a registered message, so
// a window answers only a request that this process has made and that is
// still alive: each request is listed for its lifetime.
struct CustomSiteRequest
{
    CustomSiteRequest();
    ~CustomSiteRequest();
    CustomSiteRequest(const CustomSiteRequest&) = delete;
    CustomSiteRequest& operator=(const CustomSiteRequest&) = delete;

    // The living request at that address; null for any other value.
    static CustomSiteRequest* FromParam(LPARAM lParam);

    COleControlContainer* pContainer = nullptr;
    COleControlSite* pSite = nullptr;
};

// "CustomControlSiteMsg", registered at static initialisation.
extern const UINT g_nCustomControlSiteMsg;

class CCustomSiteManager
{
public:
    virtual ~CCustomSiteManager() = default;

    // Overridables
    // TRUE with a site (one reference, the caller's) for a control about to
    // be made in the container; FALSE leaves the choice to the container.
    virtual BOOL CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite);
};

// Sends "CustomControlSiteMsg" to the window, then to each of its parents,
// until one answers non-zero (TRUE); FALSE when none does.
BOOL AskWindowsForSite(CWnd* pWnd, WPARAM wParam, LPARAM lParam);
