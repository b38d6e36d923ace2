// What the Windows Installer's answers mean to scripts.
#pragma once

#include <cstdint>

// The script code of an installer or system result: 0 only for success;
// the installer's errors by the table of the MSI library; every result the
// table does not know, and a reboot the user declined (1617), 4263.
int MapMsiError(uint32_t result);
const int kMsiErrorUnknown = 4263;

// A feature's last-use date, packed as a file date: day in bits 0-4, month
// in bits 5-8, years since 1980 in bits 9-15.
struct MsiUsageDate
{
    int day;
    int month;
    int year;
};
MsiUsageDate DecodeMsiUsageDate(uint16_t packed);
