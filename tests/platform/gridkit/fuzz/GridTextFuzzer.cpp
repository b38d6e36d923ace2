// Grid text files come from the project folder and from scripts' paths: the
// first byte is the separator, the rest the file. Whatever is read must
// save and read back to the same grid, unless a text holds the separator or
// a line end, or begins with a check mark, which an ordinary cell drops.
#include "platform/gridkit/GridTextFile.h"

#include <cstdint>
#include <string>

namespace {
bool HoldsSpecial(const GridModel& grid, char cSeparator)
{
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            const std::string text = grid.GetItemText(r, c).Bytes();
            if (text.find_first_of(std::string("\r\n") + cSeparator) != std::string::npos)
                return true;
            if (text.compare(0, 3, "[ ]") == 0 || text.compare(0, 3, "[x]") == 0)
                return true;
        }
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char cSeparator = static_cast<char>(data[0]);
    GridModel grid;
    GridMemorySource source(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!GridTextFile::Read(grid, source, cSeparator, (data[0] & 1) != 0))
        return 0;
    if (grid.GetFixedRowCount() != 0 || grid.GetFixedColumnCount() != 0)
        __builtin_trap();
    if (grid.GetColumnCount() == 0 || HoldsSpecial(grid, cSeparator))
        return 0;
    const std::string saved = GridTextFile::Write(grid, cSeparator);
    GridModel again;
    GridMemorySource savedSource(saved.data(), saved.size());
    if (!GridTextFile::Read(again, savedSource, cSeparator, FALSE) || GridTextFile::Write(again, cSeparator) != saved)
        __builtin_trap();
    return 0;
}
