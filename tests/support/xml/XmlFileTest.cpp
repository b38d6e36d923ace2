// Loading and saving files in every encoding, and real documents.
#include "support/xml/CXmlDocument.h"
#include "support/xml/CXmlFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// These tests drive CXmlDocument's LoadFile and SaveFile with files written byte by byte, then
// compare the text in memory, the status text and the bytes on disk. The fixture gives a test its
// own temporary folder, where Write creates the input and Read fetches the result. One table holds
// the encodings; the later tests cover what a second load, a failed load or a failed save does to
// a document, and then run over the fontconfig files installed on the system. GetError is compared
// after successes too, since loading and saving leave a size report there and not just failures.
class XmlFile : public testing::Test
{
protected:
    // The folder is named after the running test, so tests do not see one another's files. It is
    // removed before it is created because an interrupted run may have left files behind.
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / (std::string("qz_xml_") + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    // The overload taking an error code does not throw, so a folder that cannot be removed does
    // not turn a passed test into a failed one.
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string Path(const char* name) const { return (m_folder / name).string(); }

    // Binary mode keeps line ends as given on Windows. The stream is a temporary that closes at
    // the end of its statement, so the bytes are on disk before the path is returned. An existing
    // file of that name is overwritten.
    std::string Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file, so callers
    // assert that the save succeeded before comparing.
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path m_folder;
};

// Builds a UTF-16LE file image: the mark FF FE, then two bytes per unit with the low one first,
// whatever the byte order of the machine. For example U+00E9 becomes E9 00. Units are not checked,
// so a lone surrogate passes through, which one of the load cases needs.
std::string Utf16(const std::u16string& text)
{
    std::string bytes("\xFF\xFE");
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The expected texts below are written in a Western code page.
bool WesternCodePage()
{
    // In a Western code page this letter is the single byte E9. Where the code page is UTF-8 it
    // would be C3 A9, the comparison fails and the tests depending on it skip.
    char16_t e = u'\u00E9';
    return CodePage::FromUtf16(&e, 1) == "\xE9";
}

// One round trip: file is written to disk and loaded, text and status are what the document then
// reports, and saved and savedStatus are what writing it back gives.
struct LoadCase
{
    const char* label;
    std::string file;
    // Tells whether there is a document at all, not what LoadFile returns: the row with mismatched
    // tags has true here although its load reports failure.
    bool result;
    std::string text;
    std::string status;
    std::string saved;  // the bytes SaveFile writes back
    std::string savedStatus;
};

const std::string kLatin1Declaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
const std::string kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The reported counts are those of the file, without the mark: the declared UTF-8 row says 47
// bytes while its text in memory has 46, because C3 A9 became E9. A declaration of utf-8x is still
// converted as UTF-8, but UTF8 and x-unknown leave the bytes alone.
std::vector<LoadCase> LoadCases()
{
    return {
        {"mark only", "\xFF\xFE", false, "", "UTF-16LE BOM + 0 wide chars to 0 bytes, Empty document", "\xFF\xFE",
         "0 bytes to UTF-16LE BOM + 0 wide chars"},
        {"UTF-16LE", Utf16(u"<a>\u00E9</a>"), true, "<a>\xE9</a>", "UTF-16LE BOM + 8 wide chars to 8 bytes",
         Utf16(u"<a>\u00E9</a>"), "8 bytes to UTF-16LE BOM + 8 wide chars"},
        {"UTF-16LE declaring Latin-1", Utf16(u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a/>"), true,
         kLatin1Declaration + "<a/>", "UTF-16LE BOM + 47 wide chars to 47 bytes",
         Utf16(u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a/>"), "47 bytes to UTF-16LE BOM + 47 wide chars"},
        {"UTF-16LE beyond the code page", Utf16(u"<a>\u4E2D\U0001F600\xDC00</a>"), true, "<a>?\?\?</a>",
         "UTF-16LE BOM + 11 wide chars to 10 bytes", Utf16(u"<a>?\?\?</a>"),
         "10 bytes to UTF-16LE BOM + 10 wide chars"},
        {"UTF-16LE odd byte", Utf16(u"<a/>") + "x", true, "<a/>", "UTF-16LE BOM + 4 wide chars to 4 bytes",
         Utf16(u"<a/>"), "4 bytes to UTF-16LE BOM + 4 wide chars"},
        {"UTF-8 without declaration", "<a>\xC3\xA9</a>", true, "<a>\xE9</a>", "9 bytes", "<a>\xC3\xA9</a>", "9 bytes"},
        {"not UTF-8", "<a>\xE9</a>", true, "<a>?</a>", "8 bytes", "<a>?</a>", "8 bytes"},
        {"beyond the code page", "<a>\xE4\xB8\xAD\xF0\x9F\x98\x80\xC0\xAF</a>", true, "<a>?\?\?\?</a>", "16 bytes",
         "<a>?\?\?\?</a>", "11 bytes"},
        {"UTF-8 mark", "\xEF\xBB\xBF<a>\xC3\xA9</a>", true, "<a>\xE9</a>", "UTF-8 BOM + 9 bytes",
         "\xEF\xBB\xBF<a>\xC3\xA9</a>", "UTF-8 BOM + 9 bytes"},
        {"declared UTF-8", kUtf8Declaration + "<a>\xC3\xA9</a>", true, kUtf8Declaration + "<a>\xE9</a>", "47 bytes",
         kUtf8Declaration + "<a>\xC3\xA9</a>", "47 bytes"},
        {"declared utf-8x", "<?xml encoding='utf-8x'?><a>\xC3\xA9</a>", true, "<?xml encoding='utf-8x'?><a>\xE9</a>",
         "34 bytes", "<?xml encoding='utf-8x'?><a>\xC3\xA9</a>", "34 bytes"},
        {"declared Latin-1", kLatin1Declaration + "<a>\xE9\xC3\xA9</a>", true,
         kLatin1Declaration + "<a>\xE9\xC3\xA9</a>", "53 bytes", kLatin1Declaration + "<a>\xE9\xC3\xA9</a>",
         "53 bytes"},
        {"declared UTF8", "<?xml encoding=\"UTF8\"?><a>\xC3\xA9</a>", true, "<?xml encoding=\"UTF8\"?><a>\xC3\xA9</a>",
         "32 bytes", "<?xml encoding=\"UTF8\"?><a>\xC3\xA9</a>", "32 bytes"},
        {"declared unknown", "<?xml encoding=\"x-unknown\"?><a>\xC3</a>", true,
         "<?xml encoding=\"x-unknown\"?><a>\xC3</a>", "36 bytes", "<?xml encoding=\"x-unknown\"?><a>\xC3</a>",
         "36 bytes"},
        {"empty", "", false, "", "0 bytes, Empty document", "", "0 bytes"},
        {"not well formed", "<a><b></a>", true, "<a><b></a>",
         "10 bytes, End tag 'a' at offset 7 does not match start tag 'b' at offset 3", "<a><b></a>", "10 bytes"},
    };
}

// The document is saved even after a load that returned false, because an empty or badly nested
// text must still be written back in the encoding it came in.
TEST_F(XmlFile, EveryEncodingLoadsAndSavesBack)
{
    if (!WesternCodePage())
        GTEST_SKIP() << "the system code page is not a Western one";
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.label);
        CXmlDocument document;
        std::string path = Write("in.xml", c.file);
        bool wellFormed = document.LoadFile(path.c_str());
        // A parse problem is appended to the size report after a comma and a space, as in "10
        // bytes, End tag 'a' ...". So a comma in the expected status means LoadFile must return
        // false, even though the text is kept.
        EXPECT_EQ(c.result && c.status.find(", ") == std::string::npos, wellFormed);
        EXPECT_EQ(c.text, document.GetDocument().GetString());
        EXPECT_EQ(c.status, document.GetError().GetString());
        // This has to stop the test on failure: out.xml is reused by all rows, and the next line
        // could otherwise read the previous row's output.
        ASSERT_TRUE(document.SaveFile(Path("out.xml").c_str()));
        EXPECT_EQ(c.saved, Read(Path("out.xml")));
        EXPECT_EQ(c.savedStatus, document.GetError().GetString());
    }
}

// One document loads a UTF-16 file, a marked UTF-8 file and a plain one in turn. A wide flag left
// from the first would save the second as UTF-16, and a mark flag left from the second would put
// EF BB BF before the third.
TEST_F(XmlFile, FlagsFollowTheLastFileLoaded)
{
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFile(Write("wide.xml", Utf16(u"<a/>")).c_str()));
    ASSERT_TRUE(document.LoadFile(Write("mark.xml", "\xEF\xBB\xBF<b/>").c_str()));
    ASSERT_TRUE(document.SaveFile(Path("out.xml").c_str()));
    EXPECT_EQ("\xEF\xBB\xBF<b/>", Read(Path("out.xml")));
    ASSERT_TRUE(document.LoadFile(Write("plain.xml", "<c/>").c_str()));
    ASSERT_TRUE(document.SaveFile(Path("out.xml").c_str()));
    EXPECT_EQ("<c/>", Read(Path("out.xml")));
}

// With no file loaded, the encoding declaration alone decides the saved bytes. The text in memory
// is in the code page, so E9 becomes C3 A9 under a UTF-8 declaration and stays E9 under Latin-1,
// where 43 bytes of declaration and 8 of element make 51.
TEST_F(XmlFile, TextSetInMemorySavesByItsDeclaration)
{
    if (!WesternCodePage())
        GTEST_SKIP() << "the system code page is not a Western one";
    CXmlDocument document;
    ASSERT_TRUE(document.SetDocument((kUtf8Declaration + "<a>\xE9</a>").c_str()));
    ASSERT_TRUE(document.SaveFile(Path("utf8.xml").c_str()));
    EXPECT_EQ(kUtf8Declaration + "<a>\xC3\xA9</a>", Read(Path("utf8.xml")));
    ASSERT_TRUE(document.SetDocument((kLatin1Declaration + "<a>\xE9</a>").c_str()));
    ASSERT_TRUE(document.SaveFile(Path("latin1.xml").c_str()));
    EXPECT_EQ(kLatin1Declaration + "<a>\xE9</a>", Read(Path("latin1.xml")));
    EXPECT_EQ(std::string("51 bytes"), document.GetError().GetString());
}

// A failed load must change the error text and nothing else: markup, current position and the
// well-formed state all survive.
TEST_F(XmlFile, MissingFileLeavesTheDocument)
{
    CXmlDocument document("<r><a/></r>");
    ASSERT_TRUE(document.FindElement("/r/a"));
    int a = document.GetCurrentPos();
    EXPECT_FALSE(document.LoadFile(Path("missing.xml").c_str()));
    EXPECT_FALSE(document.GetError().IsEmpty());
    // System messages can end in a line break, as they do on Windows; the error text must be a
    // single line.
    EXPECT_EQ(std::string::npos, std::string(document.GetError().GetString()).find('\n'));
    EXPECT_EQ(std::string("<r><a/></r>"), document.GetDocument().GetString());
    EXPECT_EQ(a, document.GetCurrentPos());
    EXPECT_TRUE(document.IsWellFormed());
}

TEST_F(XmlFile, OversizedFileIsRefusedBeforeItIsKept)
{
    std::string path = Write("huge.xml", "<r/>");
    // Growing the file in place avoids writing that much data. The limit is widened before one is
    // added, so the sum cannot overflow a narrower type.
    fs::resize_file(path, static_cast<std::uintmax_t>(CXmlFile::kMaxFileBytes) + 1);
    CXmlDocument document("<kept/>");
    EXPECT_FALSE(document.LoadFile(path.c_str()));
    EXPECT_FALSE(document.GetError().IsEmpty());
    EXPECT_EQ(std::string("<kept/>"), document.GetDocument().GetString());
    EXPECT_TRUE(document.IsWellFormed());
}

TEST_F(XmlFile, UnwritableFileFails)
{
    CXmlDocument document("<r/>");
    // The parent folders do not exist, so this fails when the file is opened.
    EXPECT_FALSE(document.SaveFile(Path("no/such/folder.xml").c_str()));
    EXPECT_FALSE(document.GetError().IsEmpty());
#ifndef _WIN32
    // A full disk fails on the first write, the mark included.
    document.LoadFile(Write("mark.xml", "\xEF\xBB\xBF<r/>").c_str());
    // On Linux this device opens normally and refuses writes for lack of space, which reaches the
    // write failure that the missing folder above cannot.
    EXPECT_FALSE(document.SaveFile("/dev/full"));
    EXPECT_EQ(std::string("No space left on device"), document.GetError().GetString());
#endif
}

// Configuration files of a package nobody here wrote.
std::vector<std::string> FontconfigFiles()
{
#ifdef _WIN32
    // Wine maps drive Z: to the root of the Unix file system, so the Windows build finds the same
    // files there.
    const std::string root = "Z:\\";
    const char separator = '\\';
#else
    const std::string root = "/";
    const char separator = '/';
#endif
    // fonts.conf has to stay first: FontsConfReadsByPath takes the front of this list. The order
    // of the others is whatever the directory iteration gives.
    std::vector<std::string> files{root + "etc" + separator + "fonts" + separator + "fonts.conf"};
    fs::path avail = root + "usr" + separator + "share" + separator + "fontconfig" + separator + "conf.avail";
    std::error_code error;
    // If the folder is missing, the error code keeps the iterator from throwing and the loop does
    // not run. The short list then fails the size check in
    // RealDocumentsLoadNavigateAndSaveUnchanged.
    for (const fs::directory_entry& entry : fs::directory_iterator(avail, error)) {
        if (entry.path().extension() == ".conf")
            files.push_back(entry.path().string());
    }
    return files;
}

TEST_F(XmlFile, RealDocumentsLoadNavigateAndSaveUnchanged)
{
    std::vector<std::string> files = FontconfigFiles();
    ASSERT_GT(files.size(), 20u) << "fontconfig-config is not installed";
    int sameOnDisk = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string original = Read(file);
        CXmlDocument document;
        ASSERT_TRUE(document.LoadFile(file.c_str())) << document.GetError().GetString();
        // Every element, in document order, is its own markup.
        int elements = 0;
        // Each search goes on from the current element, so the loop visits the elements one after
        // another and ends when the search fails.
        while (document.FindElement("//*")) {
            ++elements;
            CString tag = document.GetTagName();
            ASSERT_FALSE(tag.IsEmpty());
            EXPECT_EQ(0, document.GetSubDocument(document.GetCurrentPos()).Find("<" + tag));
        }
        EXPECT_GE(elements, 1);

        // Edits undone leave the text as it was.
        std::string loaded = document.GetDocument().GetString();
        // The walk above ended on the last element. Searching for the root by name works only from
        // the top level.
        document.SetPos(0, 0, 0);
        ASSERT_TRUE(document.FindElement("fontconfig"));
        int root = document.GetCurrentPos();
        ASSERT_TRUE(document.SetAttribute(root, "added", "x"));
        ASSERT_TRUE(document.RemoveAttribute(root, "added"));
        if (document.FindChildElement()) {
            ASSERT_TRUE(document.EnterElement());
            // The new element becomes the current one, so the RemoveElement that follows takes out
            // exactly what was added. The comparison after it also catches white space or line
            // breaks left behind by either step.
            ASSERT_TRUE(document.AddElement("added", "x", 0));
            ASSERT_TRUE(document.RemoveElement());
        }
        EXPECT_EQ(loaded, document.GetDocument().GetString());

        ASSERT_TRUE(document.SaveFile(Path("out.conf").c_str()));
        std::string saved = Read(Path("out.conf"));
        // A file in plain ASCII fits every code page and comes back byte
        // for byte; the others keep what the code page can hold.
        bool ascii = std::all_of(original.begin(), original.end(), [](char c) { return (c & 0x80) == 0; });
        if (ascii) {
            EXPECT_EQ(original, saved);
            ++sameOnDisk;
        }
    }
    // Files with other characters skip the byte comparison above. This bound allows two of them at
    // most, so the strict check cannot quietly stop covering the list.
    EXPECT_GE(sameOnDisk, static_cast<int>(files.size()) - 2);
}

// Apart from the first path and the reset near the end, the searches are relative and move forward
// among the children of the root. They therefore rely on the order of elements in the installed
// file.
TEST_F(XmlFile, FontsConfReadsByPath)
{
    CXmlDocument document;
    std::string path = FontconfigFiles().front();
    ASSERT_TRUE(document.LoadFile(path.c_str())) << document.GetError().GetString();
    EXPECT_EQ(std::to_string(Read(path).size()) + " bytes", document.GetError().GetString());
    ASSERT_TRUE(document.FindElement("/fontconfig/dir"));
    EXPECT_EQ(std::string("/usr/share/fonts"), document.GetData(document.GetCurrentPos()).GetString());
    ASSERT_TRUE(document.FindElement("dir[@prefix='xdg']"));
    EXPECT_EQ(std::string("fonts"), document.GetData(document.GetCurrentPos()).GetString());
    ASSERT_TRUE(document.FindElement("include[@ignore_missing=yes]"));
    EXPECT_EQ(std::string("conf.d"), document.GetData(document.GetCurrentPos()).GetString());
    ASSERT_TRUE(document.FindElement("cachedir[2]"));
    EXPECT_EQ(std::string("xdg"), document.GetAttribute("prefix").GetString());
    // The document type declaration stands before the root element, so FindNode has to start again
    // from the top. Its tag name is the root name it declares.
    document.SetPos(0, 0, 0);
    ASSERT_TRUE(document.FindNode(CXmlDocument::nodeDeclaration));
    EXPECT_EQ(std::string("fontconfig"), document.GetTagName().GetString());
}
}  // namespace
