// What a new service asks of the service control manager.
#include "support/services/ServiceSettings.h"

namespace {

const int kMaxNameLength = 256;

// The order carries the meaning: entry i names state i + 1, so index 3 is RUNNING, state 4. Both
// lookups below count on this, and an inserted or moved name would shift the numbers of those
// after it.
const char* const kStateNames[] = {"STOPPED",          "START_PENDING", "STOP_PENDING", "RUNNING",
                                   "CONTINUE_PENDING", "PAUSE_PENDING", "PAUSED"};
const uint32_t kStateCount = sizeof(kStateNames) / sizeof(kStateNames[0]);

const uint32_t kOwnProcess = 0x10;
const uint32_t kShareProcess = 0x20;
const uint32_t kKernelDriver = 0x1;
const uint32_t kFileSystemDriver = 0x2;
const uint32_t kInteractiveProcess = 0x100;

}  // namespace

const char kServiceNotFound[] = "NOT_FOUND";

CString ServiceKeyName(const CString& name)
{
    CString key = name;
    // The service control manager refuses both slashes in a service name. Each is swapped for one
    // character, so the length that the cut works on stays the same.
    key.Replace('\\', '_');
    key.Replace('/', '_');
    return key.Left(kMaxNameLength);
}

CString ServiceDisplayName(const CString& name)
{
    return name.Left(kMaxNameLength);
}

uint32_t ServiceTypeOf(int selector, BOOL interactive)
{
    if (selector == 2)
        return kKernelDriver;
    if (selector == 3)
        return kFileSystemDriver;
    const uint32_t type = selector == 1 ? kShareProcess : kOwnProcess;
    // Drivers have returned by now, so the interactive flag is joined to the process types only:
    // selector 1 with interactive set gives 0x20 | 0x100 = 0x120.
    return interactive ? type | kInteractiveProcess : type;
}

uint32_t ServiceStartTypeOf(int startType)
{
    return startType >= 0 && startType <= 4 ? static_cast<uint32_t>(startType) : 3;
}

uint32_t ServiceErrorControlOf(int errorControl)
{
    return errorControl >= 0 && errorControl <= 3 ? static_cast<uint32_t>(errorControl) : 1;
}

bool IsLocalSystemAccount(const CString& account)
{
    return account.IsEmpty() || account.CompareNoCase("LocalSystem") == 0;
}

std::vector<char> ServiceDependencyList(const std::vector<CString>& names)
{
    std::vector<char> list;
    for (const CString& name : names) {
        if (name.IsEmpty())
            continue;
        list.insert(list.end(), name.GetString(), name.GetString() + name.GetLength());
        list.push_back('\0');
    }
    // The closing NUL is added only to a list with names in it: "a" and "b" give the five bytes a,
    // NUL, b, NUL, NUL, while no names leave the vector empty.
    if (!list.empty())
        list.push_back('\0');
    return list;
}

int CreateServiceResultOf(uint32_t systemError)
{
    switch (systemError) {
    case 5:  // access denied
        return 4;
    case 1059:  // circular dependency
        return 5;
    case 1078:  // duplicate name
        return 6;
    case 6:  // invalid handle
        return 7;
    case 123:  // invalid name
        return 8;
    case 87:  // invalid parameter
        return 9;
    case 1057:  // invalid service account
        return 10;
    case 1073:  // service exists
        return 11;
    default: return 3;
    }
}

CString ServiceStateName(uint32_t state)
{
    // State 0 has to be turned away before the subtraction, which would wrap the unsigned index.
    return state >= 1 && state <= kStateCount ? CString(kStateNames[state - 1]) : CString();
}

int ServiceStateNumber(const CString& name)
{
    if (name == kServiceNotFound)
        return 0;
    for (uint32_t i = 0; i < kStateCount; ++i) {
        if (name == kStateNames[i])
            return static_cast<int>(i + 1);
    }
    return -1;
}
