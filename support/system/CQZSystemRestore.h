// System restore points, through srclient.dll when the system has it.
#pragma once

#include "platform/afx/Afx.h"

class CQZSystemRestore
{
public:
    virtual ~CQZSystemRestore() = default;

    // srclient.dll loads and has its restore-point function.
    BOOL IsAvailable();
    // False without system restore; else the system's answer, whose status
    // and sequence number the object then holds.
    BOOL SetRestorePoint(DWORD eventType, DWORD restorePointType, LONGLONG sequenceNumber, LPCTSTR description);
    // The system's result code; 0 also without system restore.
    DWORD RemoveRestorePoint(DWORD sequenceNumber);

    DWORD m_status = 0;
    DWORD m_sequenceNumber = 0;  // the low half of the system's
};
