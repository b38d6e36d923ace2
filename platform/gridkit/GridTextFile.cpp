/*
 * Loads separated text into a grid and writes a grid back out. Read pulls lines from a LineReader,
 * which refills its buffer from the byte source in chunks, splits each line into fields and hands
 * the first line to ReadHeadings and later ones to ReadRow. Filling the grid can run code that
 * changes or abandons it, so the loops ask IsAbandoned before going on. Column sizes are settled
 * once, after the last line.
 */
#include "platform/gridkit/GridTextFile.h"

#include <cstring>
#include <vector>

namespace {
const size_t kChunk = 64 * 1024;

// Splits a source into lines without their line ends.
class LineReader
{
public:
    explicit LineReader(GridByteSource& source) : m_source(source) {}

    enum Result { lineRead, endOfFile, lineTooLong };
    // A line may span several chunks; its pieces are gathered in line until a line feed or the end
    // of the source turns up.
    Result Next(std::string& line, bool& bHadLineEnd)
    {
        line.clear();
        for (;;) {
            if (m_nPos == m_buffer.size() && !Fill())
                return Finish(line, bHadLineEnd);
            const char* pStart = m_buffer.data() + m_nPos;
            const size_t nAvailable = m_buffer.size() - m_nPos;
            const char* pEnd = static_cast<const char*>(std::memchr(pStart, '\n', nAvailable));
            const size_t nTake = pEnd != nullptr ? static_cast<size_t>(pEnd - pStart) : nAvailable;
            // The extra byte leaves room for a CR that Trim removes before applying the exact
            // limit: 1048576 characters plus CR LF are still accepted.
            if (line.size() + nTake > kGridMaxLineLength + 1)
                return lineTooLong;
            line.append(pStart, nTake);
            m_nPos += nTake;
            if (pEnd != nullptr) {
                ++m_nPos;
                bHadLineEnd = true;
                return Trim(line);
            }
        }
    }

private:
    bool Fill()
    {
        m_buffer.resize(kChunk);
        // Shrinks the buffer to what was really read, so an empty buffer means the source has
        // ended.
        m_buffer.resize(m_source.Read(&m_buffer[0], kChunk));
        m_nPos = 0;
        return !m_buffer.empty();
    }
    Result Finish(const std::string& line, bool& bHadLineEnd)
    {
        bHadLineEnd = false;
        // Text that ends in a line feed leaves nothing over, so it yields no extra empty row.
        if (line.empty())
            return endOfFile;
        return line.size() > kGridMaxLineLength ? lineTooLong : lineRead;
    }
    // CR LF counts as one line end.
    Result Trim(std::string& line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line.size() > kGridMaxLineLength ? lineTooLong : lineRead;
    }

    GridByteSource& m_source;
    std::string m_buffer;
    size_t m_nPos = 0;
};

// With ';' as separator, "a;b;" gives three fields if a line end followed and two if not. An empty
// line gives one empty field, so ReadRow can rely on fields[0].
std::vector<CString> SplitFields(const std::string& line, char cSeparator, bool bHadLineEnd)
{
    std::vector<CString> fields;
    size_t nStart = 0;
    for (;;) {
        const size_t nAt = line.find(cSeparator, nStart);
        if (nAt == std::string::npos) {
            if (nStart < line.size() || bHadLineEnd || fields.empty())
                fields.emplace_back(line.substr(nStart));
            return fields;
        }
        fields.emplace_back(line.substr(nStart, nAt - nStart));
        nStart = nAt + 1;
    }
}

// The headings: each a new column. FALSE when the grid refuses one.
BOOL ReadHeadings(GridModel& grid, const std::vector<CString>& fields)
{
    for (const CString& strField : fields) {
        // Abandonment is no read error, hence TRUE; Read notices the state itself and stops.
        if (grid.IsAbandoned())
            return TRUE;
        if (grid.InsertColumn(strField, kGridFormatLeft) < 0)
            return FALSE;
    }
    return TRUE;
}

// One data line: a new row. Each text may run code that changes the grid,
// so the row and the column count are checked before every cell.
BOOL ReadRow(GridModel& grid, const std::vector<CString>& fields)
{
    const int nRow = grid.InsertRow(fields[0]);
    if (nRow < 0)
        return FALSE;
    // Starts at 1 because InsertRow has already taken the first field.
    for (size_t i = 1; i < fields.size() && !grid.IsAbandoned(); ++i) {
        const int nColumn = static_cast<int>(i);
        if (nRow >= grid.GetRowCount() || nColumn >= grid.GetColumnCount())
            break;
        grid.SetItemText(nRow, nColumn, fields[i]);
    }
    return TRUE;
}
}  // namespace

// Copies from the caller's memory, which must outlive the source, and returns 0 once it is used
// up.
size_t GridMemorySource::Read(char* pBuffer, size_t nSize)
{
    const size_t nTake = nSize < m_nLeft ? nSize : m_nLeft;
    std::memcpy(pBuffer, m_pData, nTake);
    m_pData += nTake;
    m_nLeft -= nTake;
    return nTake;
}

BOOL GridTextFile::Read(GridModel& grid, GridByteSource& source, char cSeparator, BOOL bAutoSize)
{
    GridModel::BusyScope busy(grid);
    grid.DeleteAllItems();
    LineReader reader(source);
    std::string line;
    bool bHadLineEnd = false;
    BOOL bOk = TRUE;
    // An empty source ends the loop at once: the grid stays emptied and the result is TRUE.
    for (bool bFirst = true; bOk && !grid.IsAbandoned(); bFirst = false) {
        const LineReader::Result result = reader.Next(line, bHadLineEnd);
        if (result == LineReader::endOfFile)
            break;
        if (result == LineReader::lineTooLong) {
            bOk = FALSE;
            break;
        }
        const std::vector<CString> fields = SplitFields(line, cSeparator, bHadLineEnd);
        bOk = bFirst ? ReadHeadings(grid, fields) : ReadRow(grid, fields);
    }
    if (grid.IsAbandoned())
        return bOk;
    // Also reached after a read error, because the rows read so far are kept and need sizes.
    if (bAutoSize)
        grid.AutoSizeColumns(gasAllRows);
    else
        grid.ResetCellSizes();
    return bOk;
}

std::string GridTextFile::Write(const GridModel& grid, char cSeparator)
{
    std::string text;
    // Without columns each row would otherwise come out as a bare line end.
    if (grid.GetColumnCount() == 0)
        return text;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            if (c != 0)
                text += cSeparator;
            text += grid.GetItemText(r, c).Bytes();
        }
        // The last row gets a line end too, so that an empty last cell is still a field when Read
        // takes the text back.
        text += "\r\n";
    }
    return text;
}
