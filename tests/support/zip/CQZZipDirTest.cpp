/*
 * Lists archives through ReadDirectory, where zero means success, and checks what GetEntries and
 * FindEntry then report. Both answer from the object's latest listing, so a listing comes before
 * each lookup. Two tests list twice with one object, to show that old entries do not survive.
 */
#include "support/zip/CQZZipDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kPlain = "fixtures/plain.zip";

std::vector<std::string> Names(const CQZZipDir& dir)
{
    std::vector<std::string> names;
    const CObList& entries = dir.GetEntries();
    // GetNext returns the current entry and moves pos on; pos turns null after the last, so an
    // empty list gives no names.
    for (POSITION pos = entries.GetHeadPosition(); pos;)
        names.push_back(static_cast<CQZZipEntryInfo*>(entries.GetNext(pos))->m_info.szName);
    return names;
}

}  // namespace

TEST(CQZZipDir, QuotedAndBareSpecsListTheSameEntry)
{
    for (const char* spec : {"readme.txt", "\"readme.txt\"", "\"\"readme.txt\"\""}) {
        CQZZipDir dir;
        ASSERT_EQ(dir.ReadDirectory(kPlain, spec, FALSE), 0) << spec;
        EXPECT_EQ(Names(dir), std::vector<std::string>{"readme.txt"}) << spec;
        CQZZipEntryInfo* entry = dir.FindEntry("readme.txt");
        ASSERT_NE(entry, nullptr);
        // The record is packed and EXPECT_EQ binds references, so the size is copied out first.
        EXPECT_EQ(uint32_t(entry->m_info.dwSize), 13u);
    }
}

TEST(CQZZipDir, LookupIgnoresCaseAndTakesTheFirstOfTwins)
{
    CQZZipDir dir;
    ASSERT_EQ(dir.ReadDirectory(kPlain, "*.*", TRUE), 0);
    ASSERT_NE(dir.FindEntry("README.TXT"), nullptr);
    EXPECT_STREQ(dir.FindEntry("README.TXT")->m_info.szName, "readme.txt");
    EXPECT_STREQ(dir.FindEntry("CASE.txt")->m_info.szName, "Case.txt");  // listed before case.txt
    EXPECT_STREQ(dir.FindEntry("DOCS/GUIDE.TXT")->m_info.szName, "docs/guide.txt");
    EXPECT_EQ(dir.FindEntry("guide.txt"), nullptr);  // the folder part counts
    // A backslash does not match the stored forward slash.
    EXPECT_EQ(dir.FindEntry("docs\\guide.txt"), nullptr);
}

TEST(CQZZipDir, NoMatchLeavesAnEmptyList)
{
    CQZZipDir dir;
    ASSERT_EQ(dir.ReadDirectory(kPlain, "*.*", TRUE), 0);
    ASSERT_FALSE(dir.GetEntries().IsEmpty());
    // Matching nothing still counts as success.
    EXPECT_EQ(dir.ReadDirectory(kPlain, "_proj.dat", FALSE), 0);
    EXPECT_TRUE(dir.GetEntries().IsEmpty());
    EXPECT_EQ(dir.FindEntry("_proj.dat"), nullptr);
}

TEST(CQZZipDir, FailedListingLeavesAnEmptyList)
{
    {
        // The temporary stream closes at the semicolon, so the text is on disk before
        // ReadDirectory opens it.
        std::ofstream("not-a-zip.zip") << "plain text, no archive here";
    }
    CQZZipDir dir;
    ASSERT_EQ(dir.ReadDirectory(kPlain, "*.*", FALSE), 0);
    EXPECT_NE(dir.ReadDirectory("not-a-zip.zip", "*.*", FALSE), 0);
    EXPECT_TRUE(dir.GetEntries().IsEmpty());
    EXPECT_EQ(dir.ReadDirectory("absent.zip", "*.*", FALSE), UNZIP_ERR_NOT_FOUND);
    EXPECT_TRUE(dir.GetEntries().IsEmpty());
}
