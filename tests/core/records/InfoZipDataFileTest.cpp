// Streams packed by Info-ZIP's zip under the project archive's password (at
// build time, see make-infozip.sh) unzip to the very bytes packed, and those
// read as records and write back unchanged.
#include "core/records/CDetectionList.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "core/records/CQZTTFInfo.h"
#include "tests/core/records/DataFileEntry.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

const std::string kArchive = TestPath(QZ_BUILD_DIR "/tests/core/records/infozip/Streams.cdd");

// A file that cannot be opened gives an empty vector rather than an error, so the caller has to
// check for that.
std::vector<BYTE> Fixture(const char* name)
{
    std::ifstream file(TestPath(QZ_TEST_DATA_DIR "/data/") + name, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Takes an entry through the whole chain: unzip, compare with the packed file, read into the
// record, write back. A failed ASSERT leaves only this helper, so the calling test still goes on
// to its own checks.
template <class T>
void ExpectEntryReadsBack(T& record, const char* name)
{
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadDataFileEntry(kArchive.c_str(), name, bytes)) << name;
    const std::vector<BYTE> packed = Fixture(name);
    // Without this, a missing fixture file would count as a match for an entry that unzips to
    // nothing.
    ASSERT_FALSE(packed.empty()) << name;
    EXPECT_EQ(bytes, packed) << name;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(record, name, bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(CQZRecordStream::Write(record), packed) << name;
}

TEST(InfoZipDataFile, ProjectStream)
{
    CProjectStream stream;
    ExpectEntryReadsBack(stream, "_proj.dat");
    EXPECT_STREQ(stream.m_settings.m_strTitle, "Tour");
}

TEST(InfoZipDataFile, DetectionList)
{
    CDetectionList list;
    ExpectEntryReadsBack(list, "_detect.dat");
    EXPECT_EQ(list.m_items.GetCount(), 2);
}

TEST(InfoZipDataFile, Fonts)
{
    // No record class wraps the fonts: the typed list is itself the record that is read, and it is
    // given the class of its items.
    CQZTypedPtrList<CQZTTFInfo> fonts(RUNTIME_CLASS(CQZTTFInfo));
    ExpectEntryReadsBack(fonts, "_fonts.dat");
    ASSERT_EQ(fonts.GetCount(), 2);
    EXPECT_STREQ(fonts.GetTail()->m_strFaceName, "Sample Sans Bold");
    EXPECT_EQ(fonts.GetTail()->m_fontFile.GetSize(), 700);
}

TEST(InfoZipDataFile, MissingEntryIsReported)
{
    std::vector<BYTE> bytes;
    // The other tests read this same archive, so false is expected here because of the entry and
    // not because of the archive.
    EXPECT_FALSE(ReadDataFileEntry(kArchive.c_str(), "_missing.dat", bytes));
}

}  // namespace
