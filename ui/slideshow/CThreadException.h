// What the worker-thread operations throw when they fail: the thread that
// failed, a code and the text to show. Thrown as a pointer made with new,
// like every exception of the class library; the catcher calls Delete().
#pragma once

#include "platform/afx/Afx.h"

class CThread;

class CThreadException : public CException
{
    DECLARE_DYNAMIC(CThreadException)

public:
    enum Code {
        errorCreateThread = 1,    // the system could not make the thread
        errorAlreadyStarted = 2,  // "Thread is already started!"
        errorKill = 3,            // the thread could not be ended
        errorCreateEvent = 4,     // the command signal could not be made
        errorQueueCommand = 5     // a command could not be queued
    };

    CThreadException(const CThread* pThread, const CString& strMessage, int nCode);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    const CThread* GetThread() const { return m_pThread; }
    const CString& GetMessage() const { return m_strMessage; }
    int GetCode() const { return m_nCode; }

private:
    const CThread* m_pThread;
    CString m_strMessage;
    int m_nCode;
};
