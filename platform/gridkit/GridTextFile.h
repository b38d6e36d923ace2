// Grid text files: one line per row, the cells of a row joined by a
// one-character separator, no quoting. The first line holds the headings.
// Lines end in CR LF on disk; the reader also takes a bare LF. A line longer
// than kGridMaxLineLength is a read error, so a damaged file cannot make the
// reader hold it whole.
#pragma once

#include "platform/gridkit/GridModel.h"

#include <cstdio>
#include <string>

const size_t kGridMaxLineLength = 1 << 20;

// Where the reader takes its bytes from.
class GridByteSource
{
public:
    virtual ~GridByteSource() = default;
    // Up to nSize bytes into pBuffer; 0 at the end.
    virtual size_t Read(char* pBuffer, size_t nSize) = 0;
};

class GridMemorySource : public GridByteSource
{
public:
    GridMemorySource(const char* pData, size_t nSize) : m_pData(pData), m_nLeft(nSize) {}
    size_t Read(char* pBuffer, size_t nSize) override;

private:
    const char* m_pData;
    size_t m_nLeft;
};

class GridFileSource : public GridByteSource
{
public:
    explicit GridFileSource(FILE* pFile) : m_pFile(pFile) {}
    size_t Read(char* pBuffer, size_t nSize) override { return std::fread(pBuffer, 1, nSize, m_pFile); }

private:
    FILE* m_pFile;
};

class GridTextFile
{
public:
    // Empties the grid, then reads the headings into new columns (row 0,
    // left-aligned) and every later line into a new row; fields past the
    // last column are dropped. A line's last field is empty when a separator
    // stands right before its line end; the file's last line without a line
    // end has no field after a final separator. Then the columns are sized
    // to their texts, or every size is reset. FALSE on a read error (a line
    // too long, more rows or cells than a grid holds); what was read stays.
    static BOOL Read(GridModel& grid, GridByteSource& source, char cSeparator, BOOL bAutoSize);
    // Every row from row 0, every column from column 0, texts as they are.
    static std::string Write(const GridModel& grid, char cSeparator);
};
