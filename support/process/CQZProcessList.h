// The running processes with their ids and executable paths, from one
// snapshot of the system's process list. The System library lists and ends
// processes with it; the window finder names a window's program with it.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

#include <vector>

class CQZProcessList
{
public:
    struct Process
    {
        DWORD id;
        // The full path of its executable; empty when the process cannot be
        // asked (another account's, or gone since the snapshot).
        CString path;
        // The executable's bare file name, as the snapshot holds it.
        CString fileName;
    };

    enum Result { taken, snapshotFailed, listInvalid };

    // Takes the snapshot anew; snapshotFailed when the system gives none,
    // listInvalid when it holds no first process.
    Result Take();

    const std::vector<Process>& Processes() const { return m_processes; }
    // The process with the id; null when the snapshot does not hold it.
    const Process* Find(DWORD processId) const;

private:
    std::vector<Process> m_processes;
};
