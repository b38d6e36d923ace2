// The service control manager behind the Service library.
#include "support/services/CQZNTServiceManager.h"

#include <windows.h>

namespace {

const DWORD kListedTypes = 0x3B;  // drivers of every kind and both program kinds

// Holds copies of both names, because the enumeration's own texts lie in a buffer that the next
// round overwrites.
struct ListedService
{
    CString name;
    CString displayName;
};

// Closes a service control manager or service handle on every way out.
class ServiceHandle
{
public:
    // Takes over the handle, which may be null after a failed open; callers test Get() before
    // using it. Copying is off so that a handle is not closed twice.
    explicit ServiceHandle(SC_HANDLE handle) : m_handle(handle) {}
    ~ServiceHandle()
    {
        if (m_handle != nullptr)
            ::CloseServiceHandle(m_handle);
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    SC_HANDLE Get() const { return m_handle; }

private:
    SC_HANDLE m_handle;
};

// Collects the services of the listed kinds, running or not, in as many rounds as the buffer
// needs. On false the vector may already hold the entries of earlier rounds.
bool ListServices(std::vector<ListedService>& services)
{
    ServiceHandle manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ENUMERATE_SERVICE));
    if (manager.Get() == nullptr)
        return false;
    std::vector<BYTE> buffer(16 * 1024);
    DWORD resume = 0;
    for (;;) {
        DWORD needed = 0;
        DWORD count = 0;
        const BOOL done = ::EnumServicesStatusA(manager.Get(), kListedTypes, SERVICE_STATE_ALL,
                                                reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data()),
                                                static_cast<DWORD>(buffer.size()), &needed, &count, &resume);
        // ERROR_MORE_DATA is no failure: the entries that fitted are valid, and the resume value
        // makes the next call go on behind them.
        if (!done && ::GetLastError() != ERROR_MORE_DATA)
            return false;
        const ENUM_SERVICE_STATUSA* listed = reinterpret_cast<const ENUM_SERVICE_STATUSA*>(buffer.data());
        for (DWORD i = 0; i < count; ++i)
            services.push_back({listed[i].lpServiceName, listed[i].lpDisplayName});
        if (done)
            return true;
        // Not even one entry fitted, so the same buffer would bring no progress; it grows by the
        // bytes still needed. After a round that did deliver entries its size is kept.
        if (count == 0)
            buffer.resize(buffer.size() + needed);
    }
}

// Either name is enough for a match. Query and, through it, Create compare exactly; the control
// actions ignore case.
bool Matches(const ListedService& service, const CString& displayName, const CString& serviceName, bool exact)
{
    if (exact)
        return service.name == serviceName || service.displayName == displayName;
    return service.name.CompareNoCase(serviceName) == 0 || service.displayName.CompareNoCase(displayName) == 0;
}

// Asks for the connect and query rights alone. The service handle, declared last, is closed before
// the manager's.
bool ReadStatus(const CString& name, SERVICE_STATUS& status)
{
    ServiceHandle manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.Get() == nullptr)
        return false;
    ServiceHandle service(::OpenServiceA(manager.Get(), name, SERVICE_QUERY_STATUS));
    return service.Get() != nullptr && ::QueryServiceStatus(service.Get(), &status);
}

// The first listed service that matches and whose status can be read.
int FindService(const CString& displayName, const CString& serviceName, bool exact, CString& found,
                SERVICE_STATUS& status)
{
    std::vector<ListedService> services;
    if (!ListServices(services))
        return CQZNTServiceManager::resultListFailed;
    int result = CQZNTServiceManager::resultNotFound;
    for (const ListedService& service : services) {
        if (!Matches(service, displayName, serviceName, exact))
            continue;
        if (ReadStatus(service.name, status)) {
            found = service.name;
            return CQZNTServiceManager::resultDone;
        }
        // Remembers that a match existed but could not be read, and goes on looking. If a later
        // match is readable, that one is the answer; otherwise the caller gets this result and not
        // "not found".
        result = CQZNTServiceManager::resultStatusFailed;
    }
    return result;
}

// A change still pending counts as reached, so a service that is stopping is not told to stop
// again. Deletion has no such state and is always sent.
bool IsInWantedState(int action, DWORD state)
{
    switch (action) {
    case CQZNTServiceManager::actionStop: return state == SERVICE_STOPPED || state == SERVICE_STOP_PENDING;
    case CQZNTServiceManager::actionPause: return state == SERVICE_PAUSED || state == SERVICE_PAUSE_PENDING;
    case CQZNTServiceManager::actionContinue:
    case CQZNTServiceManager::actionStart: return state == SERVICE_RUNNING || state == SERVICE_START_PENDING;
    default: return false;
    }
}

// The single right the action needs, so that an account without full access to the service can
// still use it. Pause and continue share the default.
DWORD AccessFor(int action)
{
    switch (action) {
    case CQZNTServiceManager::actionStop: return SERVICE_STOP;
    case CQZNTServiceManager::actionDelete: return DELETE;
    case CQZNTServiceManager::actionStart: return SERVICE_START;
    default: return SERVICE_PAUSE_CONTINUE;
    }
}

// True means that the system accepted the request; nothing here waits until the service has
// reached the new state. ControlService has to be given a status to fill, which is not used.
bool SendControl(SC_HANDLE service, int action, const std::vector<CString>& arguments)
{
    SERVICE_STATUS status;
    switch (action) {
    case CQZNTServiceManager::actionStop: return ::ControlService(service, SERVICE_CONTROL_STOP, &status);
    case CQZNTServiceManager::actionPause: return ::ControlService(service, SERVICE_CONTROL_PAUSE, &status);
    case CQZNTServiceManager::actionContinue: return ::ControlService(service, SERVICE_CONTROL_CONTINUE, &status);
    case CQZNTServiceManager::actionDelete: return ::DeleteService(service);
    default: {
        // The pointers refer to the texts in the arguments, which the caller keeps alive during
        // the call.
        std::vector<LPCSTR> pointers;
        for (const CString& argument : arguments)
            pointers.push_back(argument.GetString());
        return ::StartServiceA(service, static_cast<DWORD>(pointers.size()),
                               pointers.empty() ? nullptr : pointers.data());
    }
    }
}

}  // namespace

// A service that is not there is an answer, not a failure: the result is resultDone and the state
// reads kServiceNotFound. When the list or the status cannot be read, the state stays empty and
// the result tells why.
int CQZNTServiceManager::Query(const CString& displayName, const CString& serviceName, CString& state)
{
    state.Empty();
    CString found;
    SERVICE_STATUS status = {};
    const int result = FindService(displayName, serviceName, true, found, status);
    if (result == resultNotFound) {
        state = kServiceNotFound;
        return resultDone;
    }
    if (result == resultDone)
        state = ServiceStateName(status.dwCurrentState);
    return result;
}

int CQZNTServiceManager::Create(const ServiceSettings& settings)
{
    CString state;
    const int query = Query(settings.displayName, settings.serviceName, state);
    if (query != resultDone)
        return query;
    // A service with either name exists already: that counts as done, and its settings are left as
    // they are.
    if (state != kServiceNotFound)
        return resultDone;

    ServiceHandle manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (manager.Get() == nullptr)
        return CreateServiceResultOf(::GetLastError());
    const CString name = ServiceKeyName(settings.serviceName);
    const CString display = ServiceDisplayName(settings.displayName);
    const std::vector<char> dependencies = ServiceDependencyList(settings.dependencies);
    const bool hasGroup = !settings.loadOrderGroup.IsEmpty();
    // CreateServiceA writes the assigned tag through the pointer, so it gets a local copy instead
    // of the constant settings. A tag has meaning only inside a load order group and goes along
    // only with one.
    DWORD tag = settings.tag;
    // A null account name stands for LocalSystem, which takes no password; one given in the
    // settings is then left out.
    const bool localSystem = IsLocalSystemAccount(settings.account);
    const bool hasPassword = !localSystem && !settings.password.IsEmpty();
    ServiceHandle created(::CreateServiceA(
        manager.Get(), name, display, SERVICE_ALL_ACCESS, ServiceTypeOf(settings.typeSelector, settings.interactive),
        ServiceStartTypeOf(settings.startType), ServiceErrorControlOf(settings.errorControl), settings.program,
        hasGroup ? settings.loadOrderGroup.GetString() : nullptr, hasGroup ? &tag : nullptr,
        dependencies.empty() ? nullptr : dependencies.data(), localSystem ? nullptr : settings.account.GetString(),
        hasPassword ? settings.password.GetString() : nullptr));
    // The error code is fetched before the handles close on return, as closing them could change
    // it.
    if (created.Get() == nullptr)
        return CreateServiceResultOf(::GetLastError());
    return resultDone;
}

// The only action that passes arguments on. A service already running or starting gives resultDone
// without receiving them.
int CQZNTServiceManager::Start(const CString& displayName, const CString& serviceName,
                               const std::vector<CString>& arguments)
{
    return Control(displayName, serviceName, actionStart, arguments);
}

// Gives resultRefused while other running services depend on this one, as the system then rejects
// the stop.
int CQZNTServiceManager::Stop(const CString& displayName, const CString& serviceName)
{
    return Control(displayName, serviceName, actionStop, {});
}

// A stopped service cannot be paused: the system rejects the control and the result is
// resultRefused.
int CQZNTServiceManager::Pause(const CString& displayName, const CString& serviceName)
{
    return Control(displayName, serviceName, actionPause, {});
}

int CQZNTServiceManager::Continue(const CString& displayName, const CString& serviceName)
{
    return Control(displayName, serviceName, actionContinue, {});
}

// The system marks the service for deletion; one still running vanishes only after it has stopped
// and the open handles to it are closed.
int CQZNTServiceManager::Delete(const CString& displayName, const CString& serviceName)
{
    return Control(displayName, serviceName, actionDelete, {});
}

// The common path of the five actions: find the service, skip the request if its state already
// fits, then open it with the one right needed and send it. A failure to open or send becomes
// resultRefused, without the system's error code.
int CQZNTServiceManager::Control(const CString& displayName, const CString& serviceName, int action,
                                 const std::vector<CString>& arguments)
{
    CString found;
    SERVICE_STATUS status = {};
    const int result = FindService(displayName, serviceName, false, found, status);
    // Deleting a service that does not exist has nothing left to do, so it succeeds; the other
    // actions report it as not found.
    if (result == resultNotFound && action == actionDelete)
        return resultDone;
    if (result != resultDone)
        return result;
    if (IsInWantedState(action, status.dwCurrentState))
        return resultDone;

    ServiceHandle manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.Get() == nullptr)
        return resultRefused;
    // Opens by the service name that the search found, as OpenServiceA does not take display
    // names.
    ServiceHandle service(::OpenServiceA(manager.Get(), found, AccessFor(action)));
    if (service.Get() == nullptr || !SendControl(service.Get(), action, arguments))
        return resultRefused;
    return resultDone;
}
