/*
 * Sets and removes restore points through functions looked up at run time, so the program also
 * starts where srclient.dll is missing. Each call loads the library for itself and frees it on
 * return. SetRestorePoint leaves the system's status and sequence number in the object.
 */
#include "support/system/CQZSystemRestore.h"

#include <windows.h>

#include <srrestoreptapi.h>

#include <cstring>

namespace {

// Two DWORDs, a LONGLONG and 64 characters: 4 + 4 + 8 + 64 = 80, without padding.
static_assert(sizeof(RESTOREPOINTINFOA) == 80, "the system's restore-point request");

// The entry point by its ANSI name first, then by its plain name; the
// library stays loaded until the object goes.
class RestoreLibrary
{
public:
    RestoreLibrary() : m_library(::LoadLibraryA("srclient.dll")) {}
    ~RestoreLibrary()
    {
        if (m_library != nullptr)
            ::FreeLibrary(m_library);
    }
    RestoreLibrary(const RestoreLibrary&) = delete;
    RestoreLibrary& operator=(const RestoreLibrary&) = delete;

    // The pointer is good only while this object lives, so callers that use it keep the library in
    // a local variable.
    FARPROC Find(const char* ansiName, const char* plainName) const
    {
        if (m_library == nullptr)
            return nullptr;
        FARPROC function = ::GetProcAddress(m_library, ansiName);
        return function != nullptr ? function : ::GetProcAddress(m_library, plainName);
    }

private:
    HMODULE m_library;
};

template <class Function>
Function Cast(FARPROC function)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(function));
}

}  // namespace

BOOL CQZSystemRestore::IsAvailable()
{
    return RestoreLibrary().Find("SRSetRestorePointA", "SRSetRestorePoint") != nullptr;
}

BOOL CQZSystemRestore::SetRestorePoint(DWORD eventType, DWORD restorePointType, LONGLONG sequenceNumber,
                                       LPCTSTR description)
{
    using SetFunction = BOOL(WINAPI*)(PRESTOREPOINTINFOA, PSTATEMGRSTATUS);
    RestoreLibrary library;
    SetFunction set = Cast<SetFunction>(library.Find("SRSetRestorePointA", "SRSetRestorePoint"));
    // Returning here leaves m_status and m_sequenceNumber as they were before the call.
    if (set == nullptr)
        return FALSE;
    RESTOREPOINTINFOA request = {};
    request.dwEventType = eventType;
    request.dwRestorePtType = restorePointType;
    request.llSequenceNumber = sequenceNumber;
    // Of 64 characters at most 62 are copied; the zeroed rest ends a text that strncpy cuts
    // without a terminator.
    const size_t kept = sizeof(request.szDescription) - 2;
    std::strncpy(request.szDescription, description != nullptr ? description : "", kept);
    STATEMGRSTATUS status = {};
    const BOOL result = set(&request, &status);
    m_status = status.nStatus;
    m_sequenceNumber = static_cast<DWORD>(status.llSequenceNumber);
    return result;
}

DWORD CQZSystemRestore::RemoveRestorePoint(DWORD sequenceNumber)
{
    using RemoveFunction = DWORD(WINAPI*)(DWORD);
    RestoreLibrary library;
    RemoveFunction remove = Cast<RemoveFunction>(library.Find("SRRemoveRestorePointA", "SRRemoveRestorePoint"));
    // 0 is also the system's success code; IsAvailable tells the two cases apart.
    return remove != nullptr ? remove(sequenceNumber) : 0;
}
