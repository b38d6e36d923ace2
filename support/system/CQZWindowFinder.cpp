/*
 * Lists windows in three steps: EnumWindows collects the handles, one process snapshot is taken,
 * and each handle with a title becomes a record naming its program. The two handle functions
 * convert between an HWND and the signed 32-bit number used in the records.
 */
#include "support/system/CQZWindowFinder.h"

#include "support/process/CQZProcessList.h"

#include <windows.h>

#include <cmath>
#include <utility>

namespace {

const int kTitleBuffer = 500;

struct Enumeration
{
    bool visibleOnly;
    std::vector<HWND> windows;
};

// TRUE asks for the next window, so a window left out must return it too; FALSE would end the
// enumeration.
BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter)
{
    Enumeration& enumeration = *reinterpret_cast<Enumeration*>(parameter);
    if (enumeration.visibleOnly &&
        (::GetWindow(window, GW_OWNER) != nullptr || (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) == 0))
        return TRUE;
    enumeration.windows.push_back(window);
    return TRUE;
}

}  // namespace

CString FormatWindowHandle(HWND window)
{
    CString text;
    text.Format("%d", static_cast<int>(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(window))));
    return text;
}

HWND WindowHandleFromNumber(double number)
{
    // Truncation turns -0.9 into 0, and so into a null handle. The range test below is negated so
    // that NaN, which fails both comparisons, is refused as well.
    const double whole = std::trunc(number);
    // Both readings of 32 bits name the same handle: -2147483648 and 2147483648.
    if (!(whole >= -2147483648.0 && whole <= 4294967295.0))
        return nullptr;
    // A negative double has no defined conversion to DWORD, hence the step through LONG: -1 and
    // 4294967295 both give 0xFFFFFFFF.
    const DWORD bits = whole < 0 ? static_cast<DWORD>(static_cast<LONG>(whole)) : static_cast<DWORD>(whole);
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(bits)));
}

std::vector<std::unique_ptr<CWindowInfo>> CQZWindowFinder::EnumerateWindows(bool visibleOnly)
{
    Enumeration enumeration = {visibleOnly, {}};
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&enumeration));
    // One snapshot serves every window: the owners are asked after the
    // enumeration, so a program that ended meanwhile is simply not found.
    CQZProcessList processes;
    processes.Take();
    std::vector<std::unique_ptr<CWindowInfo>> records;
    for (HWND window : enumeration.windows) {
        char title[kTitleBuffer] = {};
        if (::GetWindowTextA(window, title, kTitleBuffer) <= 0)
            continue;
        std::unique_ptr<CWindowInfo> record(new CWindowInfo);
        record->m_title = title;
        record->m_handle = FormatWindowHandle(window);
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        if (const CQZProcessList::Process* process = processes.Find(processId))
            record->m_processPath = process->path.IsEmpty() ? process->fileName : process->path;
        records.push_back(std::move(record));
    }
    return records;
}
