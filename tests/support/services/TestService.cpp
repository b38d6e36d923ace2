// A service for the tests of the Service library. Its command line names a
// log file (--log PATH) and how long a stop stays pending (--stop-delay
// SECONDS). The log gets "start N" with each start argument on a line of its
// own, then a line per control: "pause", "continue", "stop".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string g_logPath;
DWORD g_stopDelaySeconds = 0;
SERVICE_STATUS_HANDLE g_statusHandle = nullptr;
SERVICE_STATUS g_status = {};
HANDLE g_stopped = nullptr;

void Log(const std::string& line)
{
    FILE* file = std::fopen(g_logPath.c_str(), "ab");
    if (file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
}

void Report(DWORD state, DWORD waitHintMs = 0)
{
    g_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    g_status.dwCurrentState = state;
    g_status.dwControlsAccepted = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING
                                      ? 0
                                      : SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE;
    g_status.dwWaitHint = waitHintMs;
    ::SetServiceStatus(g_statusHandle, &g_status);
}

DWORD WINAPI FinishStop(LPVOID)
{
    ::Sleep(g_stopDelaySeconds * 1000);
    ::SetEvent(g_stopped);
    return 0;
}

DWORD WINAPI Handler(DWORD control, DWORD, LPVOID, LPVOID)
{
    switch (control) {
    case SERVICE_CONTROL_STOP:
        Log("stop");
        Report(SERVICE_STOP_PENDING, g_stopDelaySeconds * 1000 + 1000);
        ::CloseHandle(::CreateThread(nullptr, 0, FinishStop, nullptr, 0, nullptr));
        return NO_ERROR;
    case SERVICE_CONTROL_PAUSE:
        Log("pause");
        Report(SERVICE_PAUSED);
        return NO_ERROR;
    case SERVICE_CONTROL_CONTINUE:
        Log("continue");
        Report(SERVICE_RUNNING);
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE: return NO_ERROR;
    default: return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

void WINAPI ServiceMain(DWORD argc, LPSTR* argv)
{
    g_statusHandle = ::RegisterServiceCtrlHandlerExA(argc > 0 ? argv[0] : "", Handler, nullptr);
    if (g_statusHandle == nullptr)
        return;
    g_stopped = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // argv[0] is the service's name; the start arguments follow.
    Log("start " + std::to_string(argc > 0 ? argc - 1 : 0));
    for (DWORD i = 1; i < argc; ++i)
        Log(argv[i]);
    Report(SERVICE_RUNNING);
    ::WaitForSingleObject(g_stopped, INFINITE);
    Report(SERVICE_STOPPED);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--log") == 0)
            g_logPath = argv[i + 1];
        else if (std::strcmp(argv[i], "--stop-delay") == 0)
            g_stopDelaySeconds = static_cast<DWORD>(std::atoi(argv[i + 1]));
    }
    char name[] = "";
    SERVICE_TABLE_ENTRYA table[] = {{name, ServiceMain}, {nullptr, nullptr}};
    return ::StartServiceCtrlDispatcherA(table) ? 0 : 1;
}
