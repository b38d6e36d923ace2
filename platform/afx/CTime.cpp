/*
 * Converts between a count of seconds and local calendar parts through the C library. The calendar
 * constructor checks its parts before converting them, and the getters go through LocalPart, which
 * repeats the conversion on each call.
 */
#include "platform/afx/CTime.h"

#include "platform/afx/CInvalidArgException.h"

#include <ctime>

namespace {
// The local calendar parts of a time; false when the C library has none.
bool ToLocal(LONGLONG time, std::tm& parts)
{
#ifdef _WIN32
    __time64_t t = time;
    return _localtime64_s(&parts, &t) == 0;
#else
    // Where time_t is narrower than 64 bits, a time that would be cut off is reported as having no
    // calendar parts.
    if (time != static_cast<time_t>(time))
        return false;
    time_t t = static_cast<time_t>(time);
    return localtime_r(&t, &parts) != nullptr;
#endif
}

LONGLONG FromLocal(std::tm& parts)
{
#ifdef _WIN32
    return _mktime64(&parts);
#else
    return std::mktime(&parts);
#endif
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}
}  // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // Day 31 passes for every month; mktime carries the excess over, so 31 February 2023 becomes 3
    // March.
    if (!InRange(nYear, 1900, 3000) || !InRange(nMonth, 1, 12) || !InRange(nDay, 1, 31) || !InRange(nHour, 0, 23) ||
        !InRange(nMin, 0, 59) || !InRange(nSec, 0, 59))
        AfxThrowInvalidArgException();
    std::tm parts = {};
    parts.tm_year = nYear - 1900;
    parts.tm_mon = nMonth - 1;
    parts.tm_mday = nDay;
    parts.tm_hour = nHour;
    parts.tm_min = nMin;
    parts.tm_sec = nSec;
    // A negative value lets the C library work out whether daylight saving applies.
    parts.tm_isdst = nDST;
    m_time = FromLocal(parts);
    if (m_time == -1)
        AfxThrowInvalidArgException();
}

#ifdef _WIN32
CTime::CTime(const FILETIME& fileTime)
{
    // 100-nanosecond ticks since 1601 to seconds since 1970.
    const ULONGLONG kTicksPerSecond = 10000000ULL;
    const ULONGLONG kEpochTicks = 116444736000000000ULL;
    ULONGLONG ticks = (static_cast<ULONGLONG>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    // Each branch subtracts the smaller count from the larger, because an unsigned difference
    // would wrap for dates before 1970.
    m_time = ticks >= kEpochTicks ? static_cast<LONGLONG>((ticks - kEpochTicks) / kTicksPerSecond)
                                  : -static_cast<LONGLONG>((kEpochTicks - ticks) / kTicksPerSecond);
}
#endif

CTime CTime::GetCurrentTime()
{
    return CTime(static_cast<LONGLONG>(std::time(nullptr)));
}

int CTime::LocalPart(int std::tm::*part, int offset) const
{
    std::tm parts = {};
    // The offset turns the C library's base into the calendar's: tm_year 123 plus 1900 is 2023.
    return ToLocal(m_time, parts) ? parts.*part + offset : 0;
}

int CTime::GetYear() const
{
    return LocalPart(&std::tm::tm_year, 1900);
}
int CTime::GetMonth() const
{
    return LocalPart(&std::tm::tm_mon, 1);
}
int CTime::GetDay() const
{
    return LocalPart(&std::tm::tm_mday, 0);
}
int CTime::GetHour() const
{
    return LocalPart(&std::tm::tm_hour, 0);
}
int CTime::GetMinute() const
{
    return LocalPart(&std::tm::tm_min, 0);
}
int CTime::GetSecond() const
{
    return LocalPart(&std::tm::tm_sec, 0);
}
int CTime::GetDayOfWeek() const
{
    return LocalPart(&std::tm::tm_wday, 1);
}
