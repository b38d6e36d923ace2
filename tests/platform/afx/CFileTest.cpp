/*
 * Drives CFile, CMemFile and CTime through their normal paths and their failures, with real files
 * in the build folder for the disk tests. A disk test takes its path from TempPath, writes and
 * closes the file in an inner scope, looks at it again by path and removes it at the end. Expected
 * failures arrive as exceptions caught by pointer, so each handler has to call Delete, and the
 * ADD_FAILURE after the throwing call marks the case where nothing was thrown.
 */
#include "ArchiveTestSupport.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
CString TempPath(const char* name)
{
    CString path;
    path.Format("%s/afx_%s.tmp", TestPath(QZ_BUILD_DIR).c_str(), name);
    return path;
}

// Open with an exception object reports failure by returning FALSE and filling that object, so
// nothing has to be caught here. The check is an EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value.
int OpenCause(LPCTSTR path, UINT flags)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path, flags, &error));
    return error.m_cause;
}
}  // namespace

TEST(CFile, WriteSeekReadAndStatus)
{
    const CString path = TempPath("file");
    {
        // The inner scope closes the file before GetStatus and remove use its path; Windows does
        // not delete a file that is still open like this.
        CFile file(path, CFile::modeCreate | CFile::modeReadWrite);
        file.Write("hello world", 11);
        EXPECT_EQ(file.GetLength(), 11u);
        // Five back from the end of 11 bytes is position 6, the "w" of "world".
        EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
        char buffer[16] = {};
        EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 5u);
        EXPECT_STREQ(buffer, "world");
        EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
        // Cuts the 11 bytes down to "hello"; the status read after closing must show the same 5.
        file.SetLength(5);
        EXPECT_EQ(file.GetLength(), 5u);
        EXPECT_EQ(file.GetFileName(), "afx_file.tmp");
        try {
            file.Seek(-1, CFile::begin);
            ADD_FAILURE();
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::badSeek);
            e->Delete();
        }
    }
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    EXPECT_GT(status.m_mtime.GetTime(), 0);
    EXPECT_NE(CString(status.m_szFullName).Find("afx_file.tmp"), -1);
    std::remove(path);
}

TEST(CFile, OpenFailuresReportTheirCause)
{
    EXPECT_EQ(OpenCause(TempPath("missing"), CFile::modeRead), CFileException::fileNotFound);
    // modeCreate makes a missing file but no missing folders. Windows tells a missing folder from
    // a missing file, while POSIX systems give one error for both, hence the two expected causes.
    EXPECT_EQ(OpenCause(TestPath(QZ_BUILD_DIR "/no/such/dir/x").c_str(), CFile::modeCreate | CFile::modeWrite),
#ifdef _WIN32
              CFileException::badPath
#else
              CFileException::fileNotFound
#endif
    );
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(TempPath("missing"), status));
    try {
        CFile file(TempPath("missing"), CFile::modeRead);
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_NE(e->m_lOsError, 0);
        e->Delete();
    }
}

TEST(CFile, ArchiveOverADiskFile)
{
    const CString path = TempPath("archive");
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        // A 16-byte buffer is far smaller than the 100-character text, so storing and loading both
        // have to cross buffer boundaries.
        CArchive ar(&file, CArchive::store, 16);
        ar << CString(std::string(100, 'z')) << static_cast<WORD>(0xBEEF);
        // Closing the archive writes out what is still buffered, so it has to come before the file
        // closes.
        ar.Close();
    }
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load, 16);
    CString text;
    WORD w = 0;
    ar >> text >> w;
    EXPECT_EQ(text.GetLength(), 100);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_TRUE(ar.IsBufferEmpty());
    try {
        // Both values are consumed and the buffer is empty, so this read has to go to the file,
        // which is at its end.
        ar >> w;
        ADD_FAILURE();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e->m_strFileName, path);
        e->Delete();
    }
    ar.Close();
    file.Close();
    std::remove(path);
}

TEST(CMemFile, AttachedBufferIsReadInPlace)
{
    BYTE data[] = {'a', 'b', 'c', 'd'};
    CMemFile file(data, sizeof(data));
    EXPECT_EQ(file.GetLength(), 4u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(file.Read(buffer, 3), 1u);
    // A position past the end is accepted; only the read there comes back empty.
    EXPECT_EQ(file.Seek(10, CFile::begin), 10u);
    EXPECT_EQ(file.Read(buffer, 3), 0u);
    try {
        file.Write("x", 1);  // a buffer attached without growth cannot grow
        ADD_FAILURE();
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_EQ(file.Detach(), data);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFile, GrowsAndHandsItsBufferOver)
{
    CMemFile file(4);
    file.Write("abcdef", 6);
    // The length is 6, so writing at 8 leaves bytes 6 and 7 as the gap and makes the length 9.
    file.Seek(8, CFile::begin);
    file.Write("z", 1);  // the gap reads as zeros
    EXPECT_EQ(file.GetLength(), 9u);
    file.SetLength(20);
    EXPECT_EQ(file.GetLength(), 20u);
    char tail[11] = {1};
    file.Seek(9, CFile::begin);
    EXPECT_EQ(file.Read(tail, sizeof(tail)), 11u);
    EXPECT_EQ(std::string(tail, 11), std::string(11, '\0'));
    file.SetLength(9);
    // Detach passes ownership to the caller, who releases the block with free.
    BYTE* data = file.Detach();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 9), std::string("abcdef\0\0z", 9));
    free(data);
    try {
        // This fails only because Detach also put the position back to 0; from the old position a
        // step back would be valid.
        file.Seek(-1, CFile::current);
        ADD_FAILURE();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(CTime, CalendarPartsInLocalTime)
{
    CTime t(2024, 2, 29, 13, 45, 30);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 45);
    EXPECT_EQ(t.GetSecond(), 30);
    // Days count from Sunday as 1, which makes Thursday 5.
    EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday
    EXPECT_LT(CTime(0), t);
    EXPECT_GT(CTime::GetCurrentTime(), t);
    try {
        CTime bad(2024, 13, 1, 0, 0, 0);
        ADD_FAILURE();
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
    // A stored time far outside the calendar has no parts rather than garbage.
    EXPECT_EQ(CTime(0x7FFFFFFFFFFFFFFFLL).GetYear(), 0);
}
