/*
 * Copies a system snapshot into m_processes and asks each process separately for its full path,
 * because the snapshot gives only file names. Take empties the list first, so a failure leaves it
 * empty, and pointers from an earlier Find end with each new Take.
 */
#include "support/process/CQZProcessList.h"

#include <tlhelp32.h>

namespace {

CString ReadExecutablePath(DWORD processId)
{
    char path[MAX_PATH] = {};
    if (processId == ::GetCurrentProcessId()) {
        DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        // A length of MAX_PATH means the path was cut off, so it is given as empty and not
        // shortened.
        return length > 0 && length < MAX_PATH ? CString(path) : CString();
    }
    // The limited right is enough for the path query and is granted for more processes than the
    // full query right.
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return CString();
    DWORD length = MAX_PATH;
    const BOOL read = ::QueryFullProcessImageNameA(process, 0, path, &length);
    ::CloseHandle(process);
    return read ? CString(path) : CString();
}

}  // namespace

CQZProcessList::Result CQZProcessList::Take()
{
    m_processes.clear();
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return snapshotFailed;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    if (!::Process32First(snapshot, &entry)) {
        ::CloseHandle(snapshot);
        return listInvalid;
    }
    do {
        Process process = {entry.th32ProcessID, ReadExecutablePath(entry.th32ProcessID), CString(entry.szExeFile)};
        m_processes.push_back(process);
    } while (::Process32Next(snapshot, &entry));
    ::CloseHandle(snapshot);
    return taken;
}

const CQZProcessList::Process* CQZProcessList::Find(DWORD processId) const
{
    for (const Process& process : m_processes) {
        if (process.id == processId)
            return &process;
    }
    return nullptr;
}
