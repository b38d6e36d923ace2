// What the Windows Installer's answers mean to scripts.
#include "support/msi/MsiResults.h"

namespace {

struct ResultRange
{
    uint32_t first;
    uint32_t last;
    int firstCode;
};

const ResultRange kRanges[] = {
    {0, 0, 0},          {2, 2, 1000},  // file not found
    {5, 5, 1004},                      // access denied
    {6, 6, 4259},                      // invalid handle
    {13, 13, 4257},                    // invalid data
    {14, 14, 4262},                    // out of memory
    {87, 87, 4253},                    // invalid parameter
    {112, 112, 1825},                  // disk full
    {234, 234, 4254},                  // more data
    {1006, 1006, 4256},                // bad file
    {1601, 1601, 4217}, {1602, 1612, 4203}, {1613, 1613, 4218},
    {1614, 1616, 4214}, {1618, 1623, 4219}, {1624, 1624, 4235},
    {1625, 1634, 4225}, {1635, 1651, 4236}, {3010, 3010, 4255},              // reboot required
    {4260, 4260, 4260}, {4261, 4261, 4261}, {0x80004005, 0x80004005, 4258},  // unspecified failure
};

}  // namespace

int MapMsiError(uint32_t result)
{
    for (const ResultRange& range : kRanges) {
        if (result >= range.first && result <= range.last)
            return range.firstCode + static_cast<int>(result - range.first);
    }
    return kMsiErrorUnknown;
}

MsiUsageDate DecodeMsiUsageDate(uint16_t packed)
{
    return {packed & 0x1F, (packed >> 5) & 0x0F, (packed >> 9) + 1980};
}
