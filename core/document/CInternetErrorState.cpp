#include "core/document/CInternetErrorState.h"

#include "core/document/CRuntimeDoc.h"

namespace {

CInternetErrorState* DocumentState()
{
    return g_pRuntimeDoc != nullptr ? &g_pRuntimeDoc->GetInternetErrorState() : nullptr;
}

}  // namespace

void ClearHTTPErrorInfo()
{
    SetHTTPErrorInfo(0, 0);
}

void SetHTTPErrorInfo(DWORD dwNumber, DWORD dwStatus)
{
    if (CInternetErrorState* pState = DocumentState())
        pState->SetHTTPErrorInfo(dwNumber, dwStatus);
}

DWORD GetHTTPErrorNumber()
{
    const CInternetErrorState* pState = DocumentState();
    return pState != nullptr ? pState->GetHTTPErrorNumber() : 0;
}

DWORD GetHTTPStatusCode()
{
    const CInternetErrorState* pState = DocumentState();
    return pState != nullptr ? pState->GetHTTPStatusCode() : 0;
}

void ClearFTPErrorNumber()
{
    SetFTPErrorNumber(0);
}

void SetFTPErrorNumber(DWORD dwNumber)
{
    if (CInternetErrorState* pState = DocumentState())
        pState->SetFTPErrorNumber(dwNumber);
}

DWORD GetFTPErrorNumber()
{
    const CInternetErrorState* pState = DocumentState();
    return pState != nullptr ? pState->GetFTPErrorNumber() : 0;
}
