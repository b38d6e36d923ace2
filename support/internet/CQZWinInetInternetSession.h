// The session of one internet operation: it turns WinINet's progress notices
// into the texts its owner's OnStatus shows, and carries a cancel flag of its
// own that a status answer of 0 sets.
#pragma once

#include "platform/afx/CInternetSession.h"

class CQZWinInetFunctions;

class CQZWinInetInternetSession : public CInternetSession
{
public:
    using CInternetSession::CInternetSession;

    void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                          DWORD dwStatusInformationLength) override;

    // The text shown for a notice under a context, null for none: handle
    // notices only for FTP contexts (4 and 5).
    static LPCTSTR StatusText(DWORD dwInternetStatus, DWORD_PTR dwContext);

    CQZWinInetFunctions* m_pOwner = nullptr;
    int m_bCancel = 0;
};
