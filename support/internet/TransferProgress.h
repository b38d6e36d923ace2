// The progress figures of one transfer: bytes, rate, time left and the
// texts the progress displays show.
#pragma once

#include "platform/afx/Afx.h"

struct TransferProgress
{
    ULONGLONG total = 0;  // expected bytes, 0 when unknown
    ULONGLONG done = 0;
    ULONGLONG doneAtLastUpdate = 0;
    DWORD lastUpdateTick = 0;
    DWORD startTick = 0;
    double rate = 0.0;  // bytes per millisecond
    DWORD secondsLeft = 0;
    CString timeText = "00:00";
};

// Counts the bytes just read at tick now and, when more than a second has
// passed since the last update, works out the rate and the time left ("mm:ss",
// more digits past 99 minutes). Without a total or before any byte the time
// is unknown: an empty text and all ones. Past the total, "00:00". TRUE when
// an update is due.
BOOL FormatRemainingTime(TransferProgress& progress, DWORD bytesRead, DWORD now);

// "done unit/total unit": whole bytes up to 1024, tenths of kilobytes up to
// 1048576, tenths of megabytes above; the unit follows the total.
CString FormatTransferSize(ULONGLONG done, ULONGLONG total, const CString& strBytes, const CString& strKilobytes,
                           const CString& strMegabytes);

// A Content-Length value: decimal digits, blanks around them allowed, at most
// 2^63 - 1. FALSE for anything else.
BOOL ParseContentLength(const CString& strValue, ULONGLONG& length);
