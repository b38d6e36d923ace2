/*
 * Starts a program under a given user name, domain and password with CreateProcessWithLogonW,
 * looked up in Advapi32.dll at run time. Run converts the texts to wide characters, starts the
 * process, waits for it if asked and closes its handles. When the start fails, the code and its
 * message are stored for GetLastError; a successful run leaves both as they were.
 */
#include "support/process/CQZRunAs.h"

#include "support/process/RunProgram.h"

#include <vector>

namespace {

typedef BOOL(WINAPI* CreateProcessWithLogonProc)(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPCWSTR, LPWSTR, DWORD, LPVOID,
                                                 LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION);

std::vector<wchar_t> Widen(const CString& text)
{
    // The length -1 includes the ending zero in the count, so "abc" takes 4 wide characters. A
    // failed conversion gives a lone zero, which reads as an empty text.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::vector<wchar_t> wide(length > 0 ? length : 1, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    return wide;
}

// A converted text that stays alive for the call; null for an empty text.
struct WideArgument
{
    // With passEmpty an empty text is handed over as an empty string instead of null.
    explicit WideArgument(const CString& text, bool passEmpty = false)
        : m_text(Widen(text)), m_null(text.IsEmpty() && !passEmpty)
    {}
    // Points into m_text, so it holds only as long as this object; it is writable because the call
    // may change the command line in place.
    LPWSTR Get() { return m_null ? nullptr : m_text.data(); }

    std::vector<wchar_t> m_text;
    bool m_null;
};

}  // namespace

CString SystemMessageText(DWORD code)
{
    char* message = nullptr;
    // The system allocates the buffer, which is why it is released with LocalFree. Inserts are
    // ignored because no arguments are supplied for them.
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0x400, reinterpret_cast<LPSTR>(&message), 0, nullptr);
    CString text = length > 0 && message != nullptr ? CString(message) : CString();
    if (message != nullptr)
        ::LocalFree(message);
    // System messages end in a line break; "Access is denied." followed by one comes out without
    // it, and a longer message keeps its first line.
    const int lineEnd = text.Find('\r');
    if (lineEnd >= 0)
        text = text.Left(lineEnd);
    return text.IsEmpty() ? CString("Unknown error.") : text;
}

BOOL CQZRunAs::Run(CQZRunAsParams* params, BOOL wait, DWORD* exitCode)
{
    if (params == nullptr) {
        m_errorCode = 0xFFFFFFFF;
        m_errorText = "A bad pointer has been used.";
        return FALSE;
    }
    HMODULE advapi = ::LoadLibraryA("Advapi32.dll");
    if (advapi == nullptr)
        return FALSE;
    const CreateProcessWithLogonProc createProcess = reinterpret_cast<CreateProcessWithLogonProc>(
        reinterpret_cast<void*>(::GetProcAddress(advapi, "CreateProcessWithLogonW")));
    BOOL started = FALSE;
    if (createProcess != nullptr) {
        WideArgument user(params->userName), domain(params->domain), password(params->password);
        WideArgument application(params->applicationName), folder(params->currentFolder);
        // The usual Windows parsing takes the first word of a command line as the program's name.
        // The leading space makes that word empty, so "/s" arrives as the first real argument and
        // is not swallowed as the name.
        WideArgument commandLine(params->commandLine.IsEmpty() ? CString() : " " + params->commandLine, true);
        started = createProcess(user.Get(), domain.Get(), password.Get(), params->logonFlags, application.Get(),
                                commandLine.Get(), params->creationFlags, params->environment, folder.Get(),
                                &params->startupInfo, &params->processInfo);
        // Both handles are closed before Run returns, so the caller must not use those left in
        // processInfo; the process id there can still be read.
        if (started) {
            ::CloseHandle(params->processInfo.hThread);
            if (wait)
                WaitForProcessPumping(params->processInfo.hProcess, exitCode);
            ::CloseHandle(params->processInfo.hProcess);
        } else {
            // Read before anything else, since later system calls, FreeLibrary among them, may
            // overwrite the thread's last error.
            m_errorCode = ::GetLastError();
            m_errorText = SystemMessageText(m_errorCode);
        }
    }
    ::FreeLibrary(advapi);
    return started;
}

void CQZRunAs::GetLastError(CString* text, DWORD* code)
{
    // Both pointers are needed; with either one null, neither value is written.
    if (text == nullptr || code == nullptr)
        return;
    // Run stores the message along with the code, so it is looked up here only when none is stored
    // yet.
    if (m_errorText.IsEmpty())
        m_errorText = SystemMessageText(m_errorCode);
    *text = m_errorText;
    *code = m_errorCode;
}
