/*
 * Turns a UTC file time into a CTime by way of local calendar fields, which _mktime64 reads back
 * as local time.
 */
#include "support/files/FileTime.h"

#include <ctime>
#include <windows.h>

namespace {

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

}  // namespace

CTime TimeFromFileTime(const FILETIME& fileTime)
{
    const CTime now = CTime::GetCurrentTime();
    FILETIME local;
    SYSTEMTIME fields;
    if (!::FileTimeToLocalFileTime(&fileTime, &local) || !::FileTimeToSystemTime(&local, &fields))
        return now;
    std::tm parts = {};
    // A tm counts years from 1900, so 2024 becomes 124. A zero file time (1601) is held to 1900,
    // which _mktime64 refuses, so the answer is now.
    parts.tm_year = Clamp(fields.wYear, 1900, 2037) - 1900;
    parts.tm_mon = Clamp(fields.wMonth, 1, 12) - 1;
    parts.tm_mday = fields.wDay == 0 || fields.wDay > 31 ? 1 : fields.wDay;
    parts.tm_hour = fields.wHour;
    parts.tm_min = fields.wMinute;
    parts.tm_sec = fields.wSecond;
    // Leaves it to the C runtime whether daylight saving applied on that date.
    parts.tm_isdst = -1;
    const __time64_t made = _mktime64(&parts);
    return made == -1 ? now : CTime(made);
}
