// A system restore for the tests, put beside the program that asks in place
// of the system's srclient.dll. Setting a point answers the status that its
// description names ("status 112"; 0 without one) and, as the new point's
// number, one above the sequence number asked; removing a point answers
// the number it is given as its status.
#include <windows.h>

#include <srrestoreptapi.h>

#include <cstdlib>
#include <cstring>

extern "C" __declspec(dllexport) BOOL WINAPI SRSetRestorePointA(PRESTOREPOINTINFOA request, PSTATEMGRSTATUS status)
{
    const char* named = std::strstr(request->szDescription, "status ");
    status->nStatus = named != nullptr ? std::strtoul(named + 7, nullptr, 10) : 0;
    status->llSequenceNumber = request->llSequenceNumber + 1;
    return status->nStatus == 0;
}

extern "C" __declspec(dllexport) DWORD WINAPI SRRemoveRestorePoint(DWORD number)
{
    return number;
}
