// Finds a Windows service by its service name or display name, reads its
// state, creates services and sends one control. Made on the stack for one
// call; no control waits for the service to reach a state.
#pragma once

#include "platform/afx/Afx.h"
#include "support/services/ServiceSettings.h"

#include <vector>

class CQZNTServiceManager
{
public:
    enum Result {
        resultDone = 0,
        resultListFailed = 1,    // the services could not be listed
        resultStatusFailed = 2,  // a matching service's status could not be read
        resultNotFound = 3,      // never for delete
        resultRefused = 4        // the control was refused
    };
    enum Action { actionStop = 0, actionPause = 1, actionContinue = 2, actionDelete = 3, actionStart = 4 };

    virtual ~CQZNTServiceManager() = default;

    // Exact names: the state's name, or "NOT_FOUND", in `state` (emptied
    // first). 0, or 1 and 2 as above.
    int Query(const CString& displayName, const CString& serviceName, CString& state);
    // 0 when created, or when a service answering to the names exists
    // already (then nothing changes); 1 and 2 from the query; else
    // CreateServiceResultOf the system's error.
    int Create(const ServiceSettings& settings);
    // The items reach the service as they are, one start argument each.
    int Start(const CString& displayName, const CString& serviceName, const std::vector<CString>& arguments);
    int Stop(const CString& displayName, const CString& serviceName);
    int Pause(const CString& displayName, const CString& serviceName);
    int Continue(const CString& displayName, const CString& serviceName);
    int Delete(const CString& displayName, const CString& serviceName);
    // Names without regard to case; a service already in the state asked
    // for gets no control and gives 0.
    int Control(const CString& displayName, const CString& serviceName, int action,
                const std::vector<CString>& arguments);
};
