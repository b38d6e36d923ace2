// Grid text files: the reader's rules on small annotated inputs, the writer,
// and the round trip of a saved grid.
#include "platform/gridkit/GridTextFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Joins a row's texts with '|' and puts each row in brackets, so a 2 x 2 grid reads [a|b][c|d]. A
// grid without rows gives an empty string. A row of one empty cell and a row without columns both
// give [].
std::string Dump(const GridModel& grid)
{
    std::string text;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
        text += '[';
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            text += (c != 0 ? "|" : "") + grid.GetItemText(r, c).Bytes();
        text += ']';
    }
    return text;
}

// The length goes along with the pointer, so NUL bytes inside the text reach the reader. The
// source is built on the caller's string, which outlives the Read call.
BOOL ReadText(GridModel& grid, const std::string& text, char cSeparator = ',', BOOL bAutoSize = TRUE)
{
    GridMemorySource source(text.data(), text.size());
    return GridTextFile::Read(grid, source, cSeparator, bAutoSize);
}

struct ReadCase
{
    const char* name;
    // A std::string rather than a char pointer, because one case holds NUL bytes.
    std::string file;
    char cSeparator;
    const char* grid;
};

// The first line fixes the column count: later lines lose surplus fields and are filled up with
// empty ones, so z under three headings gives [z||]. The last case gives its length, 8, because
// the string constructor would otherwise stop at the first NUL.
const ReadCase kReadCases[] = {
    {"headings then rows", "a,b,c\r\nd,e,f\r\n", ',', "[a|b|c][d|e|f]"},
    {"extra fields are dropped", "h1,h2\r\n1,2,3,4\r\n", ',', "[h1|h2][1|2]"},
    {"a separator before the line feed adds an empty field", "h1,h2,h3\nx,y,\nz\n", ',', "[h1|h2|h3][x|y|][z||]"},
    {"the last line without a line feed has no field after it", "h1,h2,h3\nx,y,", ',', "[h1|h2|h3][x|y|]"},
    {"an empty line is one empty field", "h1,h2\n\nq,r\n", ',', "[h1|h2][|][q|r]"},
    {"an empty heading line is one empty heading", "\n", ',', "[]"},
    {"no line at all leaves an empty grid", "", ',', ""},
    {"fields are taken as they are", " a ;\"b\"\r\n", ';', "[ a |\"b\"]"},
    {"a bare CR stays in the text", "a\rb,c\n", ',', "[a\rb|c]"},
    {"a separator of another byte", std::string("a\0b\nc\0d\n", 8), '\0', "[a|b][c|d]"},
};

class GridTextRead : public testing::TestWithParam<ReadCase>
{};

TEST_P(GridTextRead, GivesTheGrid)
{
    const ReadCase& c = GetParam();
    GridModel grid;
    // Starting from 3 x 3 with a fixed row shows that Read replaces the old size and clears the
    // fixed counts, even when the file has no line.
    grid.SetRowCount(3);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    EXPECT_TRUE(ReadText(grid, c.file, c.cSeparator));
    EXPECT_EQ(Dump(grid), c.grid);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridTextRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             std::string name;
                             // GoogleTest wants letters, digits and underscores in these names,
                             // and they must stay distinct after the replacement. The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(GridTextFile, ALongHeadingStaysOneLine)
{
    const std::string heading(1500, 'h');
    GridModel grid;
    ASSERT_TRUE(ReadText(grid, heading + "\r\nrow\r\n"));
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetItemText(0, 0).Bytes(), heading);
    EXPECT_EQ(grid.GetItemText(1, 0).Bytes(), "row");
}

TEST(GridTextFile, ALineOverTheLimitIsAReadErrorAndKeepsWhatWasRead)
{
    GridModel grid;
    const std::string text = "h1,h2\na,b\n" + std::string(kGridMaxLineLength + 1, 'x') + "\nnever\n";
    // The failed read still leaves the two good lines in the grid, and the line after the long one
    // is not reached.
    EXPECT_FALSE(ReadText(grid, text));
    EXPECT_EQ(Dump(grid), "[h1|h2][a|b]");

    // The same without a line end at all.
    EXPECT_FALSE(ReadText(grid, "h\n" + std::string(kGridMaxLineLength + 1, 'y')));
    EXPECT_EQ(Dump(grid), "[h]");
    // Exactly at the limit is a line.
    EXPECT_TRUE(ReadText(grid, std::string(kGridMaxLineLength, 'z') + "\r\n"));
    // The CR LF came on top of kGridMaxLineLength characters, so the line end does not count
    // towards the limit.
    EXPECT_EQ(grid.GetColumnCount(), 1);
}

TEST(GridTextFile, MoreRowsThanAGridHoldsIsAReadError)
{
    // Each line feed is an empty line and so one row, which makes two rows more than fit; the read
    // fails with the grid filled to kGridMaxRows.
    std::string text(kGridMaxRows + 2, '\n');
    GridModel grid;
    EXPECT_FALSE(ReadText(grid, text, ',', FALSE));
    EXPECT_EQ(grid.GetRowCount(), kGridMaxRows);
}

TEST(GridTextFile, WritesEveryRowAndColumnAndReadsBack)
{
    GridModel grid;
    ASSERT_TRUE(grid.SetRowCount(2));
    ASSERT_TRUE(grid.SetColumnCount(3));
    const char* texts[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i)
        grid.SetItemText(i / 3, i % 3, texts[i]);
    // The fixed row is written like the others, and the file does not record it: the loaded grid
    // has a fixed count of 0.
    grid.SetFixedRowCount(1);
    const std::string saved = GridTextFile::Write(grid, ';');
    EXPECT_EQ(saved, "a;b;c\r\nd;e;f\r\n");

    GridModel loaded;
    ASSERT_TRUE(ReadText(loaded, saved, ';'));
    EXPECT_EQ(Dump(loaded), "[a|b|c][d|e|f]");
    EXPECT_EQ(loaded.GetFixedRowCount(), 0);

    // A text holding the separator comes back as two cells.
    grid.SetItemText(1, 0, "x,y");
    // Row 1 is saved as x,y,e,f. With three headings above it the fourth field, f, is dropped on
    // reading.
    ASSERT_TRUE(ReadText(loaded, GridTextFile::Write(grid, ',')));
    EXPECT_EQ(Dump(loaded), "[a|b|c][x|y|e]");
}

TEST(GridTextFile, AnEmptyGridWritesNothing)
{
    GridModel grid;
    // Rows without columns have no fields, so not even line ends are written.
    grid.SetRowCount(3);
    EXPECT_EQ(GridTextFile::Write(grid, ','), "");
}

TEST(GridTextFile, SizesTheColumnsOrResetsThem)
{
    GridModel grid;
    grid.SetDefaultCellSize(50, 18);
    ASSERT_TRUE(ReadText(grid, "a,bbbbbbbbbb\n", ',', TRUE));
    // Ten characters give 8 * 10 + 8 = 88. The second read, without auto-sizing, must put the
    // width back to the default 50 rather than keep 88.
    EXPECT_EQ(grid.GetColumnWidth(1), 8 * 10 + 8);
    ASSERT_TRUE(ReadText(grid, "a,bbbbbbbbbb\n", ',', FALSE));
    EXPECT_EQ(grid.GetColumnWidth(1), 50);
    EXPECT_EQ(grid.GetRowHeight(0), 18);
}

}  // namespace
