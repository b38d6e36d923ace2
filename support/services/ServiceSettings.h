// What a new service asks of the service control manager, and the names of
// the service states, apart from the manager itself.
#pragma once

#include "platform/afx/Afx.h"

#include <cstdint>
#include <vector>

struct ServiceSettings
{
    CString program;  // the command line the service runs, arguments included
    CString serviceName;
    CString displayName;
    int typeSelector = 0;
    BOOL interactive = FALSE;
    int startType = 3;
    int errorControl = 1;
    CString loadOrderGroup;
    uint32_t tag = 0;  // only the initial value; the one given back is not kept
    std::vector<CString> dependencies;
    CString account;
    CString password;
};

// The service name as created: "\" and "/" become "_", cut to 256
// characters. Display names are only cut.
CString ServiceKeyName(const CString& name);
CString ServiceDisplayName(const CString& name);

// Selector 1 shares a process, 2 is a kernel driver, 3 a file-system driver,
// anything else a program of its own; the two program kinds may interact
// with the desktop.
uint32_t ServiceTypeOf(int selector, BOOL interactive);
// Start types 0-4 and error controls 0-3 pass; others give on demand (3)
// and normal (1).
uint32_t ServiceStartTypeOf(int startType);
uint32_t ServiceErrorControlOf(int errorControl);
// An empty account and "LocalSystem" in any case run the service as the
// local system account, which takes no password.
bool IsLocalSystemAccount(const CString& account);
// The dependency list: each name followed by a NUL, and one NUL more. Empty
// names are left out, as one would end the list; no names give no list.
std::vector<char> ServiceDependencyList(const std::vector<CString>& names);

// CQZNTServiceManager::Create's result for a failed creation: 4 access
// denied, 5 circular dependency, 6 duplicate name, 7 invalid handle,
// 8 invalid name, 9 invalid parameter, 10 invalid account, 11 exists,
// 3 anything else.
int CreateServiceResultOf(uint32_t systemError);

// "STOPPED" for 1 ... "PAUSED" for 7; empty for other states.
CString ServiceStateName(uint32_t state);
// The number of a state name: 1-7, 0 for "NOT_FOUND", -1 for anything else.
int ServiceStateNumber(const CString& name);
extern const char kServiceNotFound[];
