// The zip engine of Zip.Add: its record per setter, its list text, its
// progress hook and what it refuses to pass on to the kit.
#include "support/zip/CQZLUAZipFiles.h"

#include "tests/support/zip/ZipEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/zip/CQZZipDir.h"

using namespace zipengine_test;

namespace {

// One call of the progress hook, with the text copied so that it can be checked after Run has
// returned.
struct Report
{
    std::string text;
    UINT number;
    int kind;
};

// Records every report; answers 0 from the report numbered stopAt on.
class CRecordingZip : public CQZLUAZipFiles
{
public:
    int OnProgress(const CString& text, UINT number, int kind) override
    {
        // Storing comes before comparing, so the report that is answered with 0 is itself in the
        // list.
        reports.push_back({static_cast<LPCSTR>(text), number, kind});
        return int(reports.size()) >= stopAt ? 0 : 1;
    }
    std::vector<Report> reports;
    int stopAt = INT32_MAX;
};

// Gives a test an empty folder under the working directory and returns its name. Whatever an
// earlier run left there is deleted, so each test needs a name of its own.
std::string Scratch(const std::string& name)
{
    std::filesystem::remove_all(name);
    std::filesystem::create_directories(name);
    return name;
}

}  // namespace

TEST(CQZLUAZipFiles, DefaultsAddFileNamesOnlyAtLevelFive)
{
    CQZLUAZipFiles zip;
    const ZIPCMDSTRUCT& cmd = zip.m_cmd;
    EXPECT_EQ(V(cmd.structSize), int32_t(sizeof(ZIPCMDSTRUCT)));
    EXPECT_EQ(V(cmd.Function), ZIP_ADD);
    EXPECT_EQ(V(cmd.lpszZIPFile), zip.m_szZipFile);
    EXPECT_EQ(V(cmd.compFactor), 5);
    // Both flags are negative: 1 leaves folder names and folder entries out of the archive, in
    // line with m_bStoreFolderNames being false.
    EXPECT_EQ(V(cmd.noDirectoryNamesFlag), 1);
    EXPECT_EQ(V(cmd.noDirectoryEntriesFlag), 1);
    EXPECT_EQ(V(cmd.quietFlag), 0);
    EXPECT_EQ(V(cmd.recurseFlag), 0);
    EXPECT_EQ(V(cmd.encryptFlag), 0);
    // Both user data pointers lead back to the object, whichever of the two kinds of report is
    // being made.
    EXPECT_EQ(V(cmd.lpMajorUserData), &zip);
    EXPECT_EQ(V(cmd.lpMinorUserData), &zip);
    EXPECT_EQ(V(cmd.lpRenameProc), nullptr);
    EXPECT_EQ(zip.m_nCompressionLevel, 5);
    EXPECT_FALSE(zip.m_bStoreFolderNames);
}

TEST(CQZLUAZipFiles, SettersFillTheRecord)
{
    CQZLUAZipFiles zip;
    const struct
    {
        // Levels are clamped to 0 through 9, in the member and in the record alike: -3 becomes 0,
        // while 12 and 42 become 9.
        int given, held;
    } levels[] = {{-3, 0}, {0, 0}, {1, 1}, {9, 9}, {12, 9}, {42, 9}};
    for (const auto& level : levels) {
        zip.SetCompressionLevel(level.given);
        EXPECT_EQ(zip.m_nCompressionLevel, level.held) << level.given;
        EXPECT_EQ(V(zip.m_cmd.compFactor), level.held) << level.given;
    }

    zip.SetStoreFolderNames(TRUE);
    EXPECT_EQ(V(zip.m_cmd.noDirectoryNamesFlag), 0);
    EXPECT_EQ(V(zip.m_cmd.noDirectoryEntriesFlag), 0);
    EXPECT_EQ(V(zip.m_cmd.wZipSubOptions), 1);
    zip.SetStoreFolderNames(FALSE);
    EXPECT_EQ(V(zip.m_cmd.noDirectoryNamesFlag), 1);
    EXPECT_EQ(V(zip.m_cmd.noDirectoryEntriesFlag), 1);
    EXPECT_EQ(V(zip.m_cmd.wZipSubOptions), 1) << "false leaves the option bit";

    zip.SetPassword(TRUE, "pw");
    EXPECT_EQ(V(zip.m_cmd.encryptFlag), 1);
    EXPECT_EQ(V(zip.m_cmd.lpszEncryptCode), zip.m_szPassword);
    EXPECT_STREQ(zip.m_szPassword, "pw");
    // The text given along with FALSE must not count: the record ends up with no password pointer
    // even though "pw" is passed again.
    zip.SetPassword(FALSE, "pw");
    EXPECT_EQ(V(zip.m_cmd.encryptFlag), 0);
    EXPECT_EQ(V(zip.m_cmd.lpszEncryptCode), nullptr);

    zip.SetRecurse(TRUE);
    EXPECT_EQ(V(zip.m_cmd.recurseFlag), 1);
    zip.SetZipFile("some.zip");
    EXPECT_STREQ(zip.m_szZipFile, "some.zip");

    AddList(zip, {"a", "b"});
    // A second call appends to the list, so 2 items and 1 more make 3; only ClearFileList empties
    // it.
    AddList(zip, {"c"});
    EXPECT_EQ(zip.m_files.GetCount(), 3);
    zip.ClearFileList();
    EXPECT_TRUE(zip.m_files.IsEmpty());
}

// Each item quoted, single blanks between, none at either end; nothing of
// the list exists, so the kit finds nothing and writes nothing.
TEST(CQZLUAZipFiles, ListTextQuotesEveryItem)
{
    const std::string folder = Scratch("zip-engine-list");
    CQZLUAZipFiles zip;
    zip.SetZipFile((folder + "/a.zip").c_str());
    AddList(zip, {"a", "b", "c"});
    EXPECT_EQ(zip.Run(), ZIP_ERR_NOT_FOUND);
    // The list text is read through the record after Run has returned, so the engine must keep it
    // alive beyond the call.
    EXPECT_STREQ(V(zip.m_cmd.lpszItemList), "\"a\" \"b\" \"c\"");
    EXPECT_FALSE(std::filesystem::exists(folder + "/a.zip"));

    zip.ClearFileList();
    // An empty list has its own code, apart from the one for items that match no file. The text
    // becomes an empty string, not null, and nothing of the earlier list remains in it.
    EXPECT_EQ(zip.Run(), ZIP_ERR_NOTHING);
    EXPECT_STREQ(V(zip.m_cmd.lpszItemList), "");
}

// A quote would let one item name others; a buffer too small would cut a
// path or password: the kit is never called with any of them.
TEST(CQZLUAZipFiles, RefusesWhatItCannotPassOnWhole)
{
    const std::string folder = Scratch("zip-engine-refused");
    const std::string archive = folder + "/a.zip";
    // The file really exists, so a run that was not refused would have something to add and would
    // create the archive.
    std::ofstream(folder + "/f.txt") << "f";
    const std::string file = folder + "/f.txt";
    const struct
    {
        // Quoting the first item as it stands would give "x" followed by the quoted path of f.txt,
        // and that existing file would be added although no item names it alone. Each of the other
        // rows makes just one value too long and keeps the rest valid, so the refusal can be put
        // down to that value.
        const char* what;
        std::string item;
        std::string path;
        std::string password;
    } cases[] = {
        {"a quote in an item", "x\" \"" + file, archive, ""},
        {"a path of 260", file, archive + std::string(260, 'p'), ""},
        {"a password of 100", file, archive, std::string(100, 'w')},
        {"a password of 66", file, archive, std::string(66, 'w')},
    };
    for (const auto& c : cases) {
        CRecordingZip zip;
        zip.SetZipFile(c.path.c_str());
        if (!c.password.empty())
            zip.SetPassword(TRUE, c.password.c_str());
        AddList(zip, {c.item});
        EXPECT_EQ(zip.Run(), ZIP_ERR_PARAMETERS) << c.what;
        // No report may arrive, since the refusal has to come before the kit starts work.
        EXPECT_TRUE(zip.reports.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(archive)) << c.what;
    }
}

TEST(CQZLUAZipFiles, ReportsBothKindsAndStopsWhenTheHookSaysSo)
{
    const std::string folder = Scratch("zip-engine-run");
    const std::string archive = folder + "/a.zip";
    std::ofstream(folder + "/one.txt") << std::string(200000, '1');
    std::ofstream(folder + "/two.txt") << "two";
    const std::initializer_list<std::string> files = {folder + "/one.txt", folder + "/two.txt"};

    CRecordingZip zip;
    zip.SetZipFile(archive.c_str());
    AddList(zip, files);
    ASSERT_EQ(zip.Run(), 0);
    // The flags gather over all reports, because one report has a single kind and the order of the
    // kinds is left open here.
    bool major = false, minor = false;
    for (const Report& report : zip.reports) {
        EXPECT_LE(report.number, 100u);
        major |= report.kind == 0;
        minor |= report.kind == 1;
    }
    EXPECT_TRUE(major && minor);
    // The item was given with its folder, but the first report carries the bare file name.
    EXPECT_EQ(zip.reports.front().text, "one.txt");
    CQZZipDir dir;
    // The archive is read back through the directory reader, so the check does not rest on what
    // the engine reported about itself.
    ASSERT_EQ(dir.ReadDirectory(archive.c_str(), "two.txt", FALSE), 0);
    EXPECT_NE(dir.FindEntry("two.txt"), nullptr);

    // Stopped at the first report: the archive stays byte for byte.
    const std::string before = ReadBytes(archive);
    // With changed content a completed run would alter the archive, so equal bytes below mean that
    // the stopped run really left it alone.
    std::ofstream(folder + "/two.txt") << "changed";
    // Stopping at 1 refuses the first report. Stopping at 3 lets two reports pass first, so the
    // run is under way when it ends, and the old archive must survive that as well.
    for (int stopAt : {1, 3}) {
        CRecordingZip stopped;
        stopped.stopAt = stopAt;
        stopped.SetZipFile(archive.c_str());
        AddList(stopped, files);
        EXPECT_EQ(stopped.Run(), ZIP_ERR_INTERRUPTED) << stopAt;
        EXPECT_EQ(ReadBytes(archive), before) << stopAt;
    }
}

// A Run started from inside the hook of another gets the kit's busy code;
// the running one goes on.
TEST(CQZLUAZipFiles, NestedRunIsBusy)
{
    class CNesting : public CQZLUAZipFiles
    {
    public:
        int OnProgress(const CString&, UINT, int) override
        {
            // Only the first report starts the inner run; afterwards nested holds its result and
            // no longer equals -1.
            if (nested == -1) {
                CQZLUAZipFiles inner;
                inner.SetZipFile(other.c_str());
                // The source file exists, so the inner run would have work to do, and its failure
                // comes from the nesting and not from its list.
                AddList(inner, {source});
                nested = inner.Run();
            }
            return 1;
        }
        std::string other, source;
        int nested = -1;
    };
    const std::string folder = Scratch("zip-engine-busy");
    std::ofstream(folder + "/f.txt") << "f";
    CNesting zip;
    // The hook reads both paths during Run, so they must be set before it starts.
    zip.other = folder + "/other.zip";
    zip.source = folder + "/f.txt";
    zip.SetZipFile((folder + "/a.zip").c_str());
    AddList(zip, {zip.source});
    EXPECT_EQ(zip.Run(), 0);
    EXPECT_EQ(zip.nested, ZIP_ERR_BUSY);
    EXPECT_FALSE(std::filesystem::exists(zip.other));
}
