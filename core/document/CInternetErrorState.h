// The last internet error values, kept for HTTP.GetHTTPErrorInfo and FTPWI.GetErrorInfo after a failed call.
#pragma once

#include "platform/afx/Afx.h"

struct lua_State;

class CInternetErrorState
{
public:
    void SetHTTPErrorInfo(DWORD dwNumber, DWORD dwStatus)
    {
        m_dwHTTPError = dwNumber;
        m_dwHTTPStatus = dwStatus;
    }
    DWORD GetHTTPErrorNumber() const { return m_dwHTTPError; }
    DWORD GetHTTPStatusCode() const { return m_dwHTTPStatus; }
    void SetFTPErrorNumber(DWORD dwNumber) { m_dwFTPError = dwNumber; }
    DWORD GetFTPErrorNumber() const { return m_dwFTPError; }

private:
    DWORD m_dwHTTPError = 0;
    DWORD m_dwHTTPStatus = 0;
    DWORD m_dwFTPError = 0;
};

// The values of the document whose scripts run in the state (RuntimeDocOf),
// as the HTTP and FTPWI libraries keep them; without a document the setters
// do nothing and the getters answer 0.
void ClearHTTPErrorInfo(lua_State* L);
void SetHTTPErrorInfo(lua_State* L, DWORD dwNumber, DWORD dwStatus);
DWORD GetHTTPErrorNumber(lua_State* L);
DWORD GetHTTPStatusCode(lua_State* L);
void ClearFTPErrorNumber(lua_State* L);
void SetFTPErrorNumber(lua_State* L, DWORD dwNumber);
DWORD GetFTPErrorNumber(lua_State* L);
