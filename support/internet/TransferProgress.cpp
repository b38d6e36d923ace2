/*
 * Keeps a transfer's running figures and formats or parses its sizes. The caller sets total and
 * startTick, then reports each piece to FormatRemainingTime, which changes the shared
 * TransferProgress. The other two functions keep no state.
 */
#include "support/internet/TransferProgress.h"

#include <cmath>

BOOL FormatRemainingTime(TransferProgress& progress, DWORD bytesRead, DWORD now)
{
    progress.done += bytesRead;
    // The first piece becomes the baseline, so a first update shows a rate of 0 instead of
    // spreading it over the ticks since 0.
    if (progress.doneAtLastUpdate == 0)
        progress.doneAtLastUpdate = progress.done;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x400 is
    // 1280.
    const DWORD sinceUpdate = now - progress.lastUpdateTick;
    if (sinceUpdate <= 1000)
        return FALSE;
    progress.rate = static_cast<double>(progress.done - progress.doneAtLastUpdate) / sinceUpdate;
    progress.doneAtLastUpdate = progress.done;
    progress.lastUpdateTick = now;

    progress.timeText.Empty();
    progress.secondsLeft = 0xFFFFFFFF;
    if (progress.total == 0 || progress.done == 0)
        return TRUE;
    if (progress.done >= progress.total) {
        progress.secondsLeft = 0;
        progress.timeText = "00:00";
        return TRUE;
    }
    const double elapsed = static_cast<DWORD>(now - progress.startTick);
    // Assumes the average speed so far: 1024 of 4096 bytes in 2000 ms leaves 6 seconds, shown as
    // "00:06".
    const double left = std::trunc(elapsed / static_cast<double>(progress.done) *
                                   static_cast<double>(progress.total - progress.done) / 1000.0);
    // Converting a double too large for a DWORD is undefined, so it is capped first.
    progress.secondsLeft = left >= 4294967295.0 ? 0xFFFFFFFF : static_cast<DWORD>(left);
    progress.timeText.Format("%02u:%02u", static_cast<unsigned>(progress.secondsLeft / 60),
                             static_cast<unsigned>(progress.secondsLeft % 60));
    return TRUE;
}

CString FormatTransferSize(ULONGLONG done, ULONGLONG total, const CString& strBytes, const CString& strKilobytes,
                           const CString& strMegabytes)
{
    CString text;
    if (total > 1048576)
        text.Format("%0.1f %s/%0.1f %s", done / 1048576.0, static_cast<LPCTSTR>(strMegabytes), total / 1048576.0,
                    static_cast<LPCTSTR>(strMegabytes));
    else if (total > 1024)
        text.Format("%0.1f %s/%0.1f %s", done / 1024.0, static_cast<LPCTSTR>(strKilobytes), total / 1024.0,
                    static_cast<LPCTSTR>(strKilobytes));
    else
        text.Format("%llu %s/%llu %s", done, static_cast<LPCTSTR>(strBytes), total, static_cast<LPCTSTR>(strBytes));
    return text;
}

BOOL ParseContentLength(const CString& strValue, ULONGLONG& length)
{
    CString value = strValue;
    value.Trim(" \t");
    // Nineteen digits always fit in 64 unsigned bits, so the loop cannot overflow.
    if (value.IsEmpty() || value.GetLength() > 19)
        return FALSE;
    ULONGLONG parsed = 0;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char ch = value[i];
        if (ch < '0' || ch > '9')
            return FALSE;
        parsed = parsed * 10 + static_cast<ULONGLONG>(ch - '0');
    }
    // Nineteen digits can still exceed the signed range. length is written only on success.
    if (parsed > 0x7FFFFFFFFFFFFFFFULL)
        return FALSE;
    length = parsed;
    return TRUE;
}
