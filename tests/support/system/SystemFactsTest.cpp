// Version resources, the running Windows and the program that opens a file
// type (test classes of the current user, removed afterwards).
#include "support/system/CQZGetFileVersionInfo.h"
#include "support/system/CQZOSVersionInfo.h"
#include "support/system/CQZReadFileAssociation.h"
#include "support/system/GetFitScale.h"

#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Besides the two versions, this checks that a file without a version resource, a missing file and
// an overlong path all give an empty string.
TEST(FileVersionTest, FixedVersionsAndTheProductVersionFallback)
{
    TempFolder temp;
    const std::string text = temp.Write("a.txt", {'a'});
    CQZGetFileVersionInfo versions;
    EXPECT_EQ("1.2.3.4", std::string(versions.GetFileVersion(TestPath(QZ_VERSIONED_PROGRAM).c_str())));
    // No "ProductVersion" string: the fixed product version.
    EXPECT_EQ("5.6.7.8", std::string(versions.GetProductVersion(TestPath(QZ_VERSIONED_PROGRAM).c_str())));
    // The 300 letters alone exceed MAX_PATH (260), so this path would not fit a buffer of that
    // size.
    const std::string longPath = temp.Root() + "\\" + std::string(300, 'n') + ".exe";
    for (const std::string& path : {text, temp.Path("none.exe"), longPath}) {
        EXPECT_EQ("", std::string(versions.GetFileVersion(path.c_str()))) << path;
        EXPECT_EQ("", std::string(versions.GetProductVersion(path.c_str()))) << path;
    }
}

TEST(OSVersionTest, NameMatchesTheVersionNumbers)
{
    OSVERSIONINFOA reported = {};
    // GetVersionExA fails unless the structure states its own size beforehand.
    reported.dwOSVersionInfoSize = sizeof(reported);
    ASSERT_TRUE(::GetVersionExA(&reported));
    CQZOSVersionInfo version;
    EXPECT_EQ(reported.dwMajorVersion, version.m_dwMajorVersion);
    EXPECT_EQ(reported.dwMinorVersion, version.m_dwMinorVersion);
    EXPECT_FALSE(version.IsWindows95Family());
    // The expected text is built from what the system reports at run time, so the test holds under
    // different versions: 10.0 gives " v10.0".
    const std::string suffix =
        " v" + std::to_string(reported.dwMajorVersion) + "." + std::to_string(reported.dwMinorVersion);
    // All 6.x systems share one name, so 6.1 is expected as "Windows Vista v6.1". Versions below 6
    // get no name check here.
    if (reported.dwMajorVersion == 6) {
        EXPECT_EQ("Windows Vista" + suffix, std::string(version.m_name));
        EXPECT_TRUE(version.m_bWindowsVista);
    } else if (reported.dwMajorVersion >= 7) {
        // Wine's default, 10.0, is none of the systems the engine knows.
        EXPECT_EQ("Unknown OS" + suffix, std::string(version.m_name));
        EXPECT_FALSE(version.m_bWindowsVista || version.m_bWindowsXP || version.m_bWindows2000);
    }
}

// ".qzt<n>" and its class in the classes root (Wine's holds none of the
// current user's classes).
class TestClass
{
public:
    // The random number makes it unlikely that two runs share keys. For 123 the default value of
    // ".qzt123" becomes "QZTest.Classqzt123", which links the extension to its class.
    TestClass()
    {
        std::random_device seed;
        m_extension = "qzt" + std::to_string(seed() % 100000);
        m_class = "QZTest.Class" + m_extension;
        Set("." + m_extension, m_class);
    }
    ~TestClass()
    {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ("." + m_extension).c_str());
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, m_class.c_str());
    }
    // RegSetValueA writes the default value of the key and creates the keys missing on the way, so
    // SetCommand can pass a whole path at once.
    void Set(const std::string& key, const std::string& value) const
    {
        ::RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), DWORD(value.size()));
    }
    void SetCommand(const std::string& verb, const std::string& command) const
    {
        Set(m_class + "\\shell\\" + verb + "\\command", command);
    }
    std::string m_extension, m_class;
};

// One registered type is taken through the results in turn: 2 without a command, 0 with an
// existing program, 3 for command.com, 4 for a program that does not exist, and 1 for an extension
// nobody registered. Each SetCommand overwrites the one before, so the order of the steps matters.
TEST(FileAssociationTest, ViewerOfEachStep)
{
    TestClass type;
    const std::string program = TestPath(QZ_VERSIONED_PROGRAM);
    CQZReadFileAssociation association;
    // The old text shows that a failed query empties the result instead of leaving it as it was.
    CString found = "old";
    EXPECT_EQ(2, association.GetDefaultViewer(type.m_extension.c_str(), found));
    EXPECT_EQ("", std::string(found));
    // The path is quoted, as it may hold blanks. The viewer found must be the bare program,
    // without the quotes and the argument.
    type.SetCommand("open", "\"" + program + "\" \"%1\"");
    std::string upper = type.m_extension;
    for (char& c : upper)
        c = char(toupper(c));
    // Leading dots, upper case and blanks must not matter: for "qzt5" the last two spellings are
    // "..QZT5" and " qz t5".
    for (const std::string& spelling : {type.m_extension, "." + type.m_extension, ".." + upper,
                                        " " + type.m_extension.substr(0, 2) + " " + type.m_extension.substr(2)}) {
        EXPECT_EQ(0, association.GetDefaultViewer(spelling.c_str(), found)) << spelling;
        EXPECT_EQ(program, std::string(found)) << spelling;
    }
    type.SetCommand("open", "C:\\windows\\command.com /c %1");
    EXPECT_EQ(3, association.GetDefaultViewer(type.m_extension.c_str(), found));
    type.SetCommand("open", "C:\\no\\such\\viewer.exe %1");
    EXPECT_EQ(4, association.GetDefaultViewer(type.m_extension.c_str(), found));
    EXPECT_EQ(1, association.GetDefaultViewer("qznosuchextension", found));
}

}  // namespace

namespace {

// The scale is the smaller of the width and height ratios: 100 by 50 into 200 by 200 gives 2 and
// 4, hence 2. An inner rectangle without width gives 1.0 and no division by zero. The third case
// starts at 10,10 to show that sizes count, not corners: 100 by 200 into 50 by 400 gives 0.5.
TEST(FitScaleTest, SmallerRatioAndEmptySides)
{
    struct Case
    {
        RECT inner, outer;
        double scale;
    } cases[] = {
        {{0, 0, 100, 50}, {0, 0, 200, 200}, 2.0},
        {{0, 0, 0, 50}, {0, 0, 200, 100}, 1.0},
        {{10, 10, 110, 210}, {0, 0, 50, 400}, 0.5},
        {{0, 0, 0, 0}, {0, 0, 30, 30}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.scale, GetFitScale(c.inner, c.outer));
}

}  // namespace
