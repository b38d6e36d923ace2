// A point in time as a 64-bit count of seconds since 1 January 1970 (UTC);
// the calendar parts are read in local time.
#pragma once

#include "platform/afx/WinTypes.h"

#include <ctime>

#ifdef GetCurrentTime
#undef GetCurrentTime  // <windows.h> maps it to GetTickCount
#endif

class CTime
{
public:
    // Construction
    CTime() = default;
    CTime(LONGLONG time) : m_time(time) {}
    // Local calendar time; parts out of range throw CInvalidArgException.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
#ifdef _WIN32
    explicit CTime(const FILETIME& fileTime);
#endif
    static CTime GetCurrentTime();

    // Attributes: calendar parts in local time, 0 when the time has none.
    LONGLONG GetTime() const
    {
        return m_time;
    }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday

    bool operator==(CTime other) const
    {
        return m_time == other.m_time;
    }
    bool operator!=(CTime other) const
    {
        return m_time != other.m_time;
    }
    bool operator<(CTime other) const
    {
        return m_time < other.m_time;
    }
    bool operator>(CTime other) const
    {
        return m_time > other.m_time;
    }
    bool operator<=(CTime other) const
    {
        return m_time <= other.m_time;
    }
    bool operator>=(CTime other) const
    {
        return m_time >= other.m_time;
    }

private:
    int LocalPart(int std::tm::*part, int offset) const;

    LONGLONG m_time = 0;
};
