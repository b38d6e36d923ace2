// TestPath on the files of this very tree and build: the names the build gives
// carry no folder of the clone, and the completed paths keep the form the
// tests used to be given (forward slashes, drive Z: under Wine), which Lua
// strings and project texts embed as they are.
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

TEST(TestPath, NamesFromTheBuildCarryNoFolderOfTheClone)
{
    for (const std::string relative : {QZ_TEST_DATA_DIR, QZ_BUILD_DIR, QZ_OWN_PROGRAM}) {
        EXPECT_NE('/', relative[0]) << relative;
        EXPECT_EQ(std::string::npos, relative.find(':')) << relative;
    }
}

TEST(TestPath, FindsTheTreesFilesAndTheBuildsOutputs)
{
    EXPECT_TRUE(Exists(TestPath(QZ_TEST_DATA_DIR "/TestPathsTest.cpp")));
    EXPECT_TRUE(Exists(TestPath(QZ_BUILD_DIR "/source-root.txt")));
    EXPECT_TRUE(Exists(TestPath(QZ_OWN_PROGRAM)));
    EXPECT_FALSE(Exists(TestPath(QZ_TEST_DATA_DIR "/NoSuchFile.txt")));
}

// A failure's message names its source by __FILE__: relative to the tree,
// whichever clone compiled the object, and found in this one.
TEST(TestPath, SourcesAreNamedRelativeToTheTree)
{
    const std::string file = __FILE__;
    EXPECT_EQ("tests/testpaths/TestPathsTest.cpp", file);
    EXPECT_TRUE(Exists(TestPath(file)));
}

TEST(TestPath, KeepsTheFormTheTestsEmbed)
{
    const std::string path = TestPath(QZ_TEST_DATA_DIR);
    EXPECT_EQ(std::string::npos, path.find('\\')) << path;
#ifdef _WIN32
    EXPECT_EQ(0u, path.rfind("Z:/", 0)) << path;
#else
    EXPECT_EQ(0u, path.rfind("/", 0)) << path;
#endif
    EXPECT_EQ(path.size() - 16, path.rfind("/tests/testpaths")) << path;
}

#ifndef _WIN32
// Natively only: the rule is the same on both systems, and a shell runs the
// copy here without Wine's command interpreter in between.
TEST(TestPath, AProgramOutsideItsBuildFolderEndsWithAMessage)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("qz_testpaths_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / "testpaths_test";
    fs::copy_file(fs::read_symlink("/proc/self/exe"), copy, fs::copy_options::overwrite_existing);
    const std::string command = "'" + copy.string() +
                                "' --gtest_filter=TestPath.FindsTheTreesFilesAndTheBuildsOutputs 2>'" +
                                (folder / "err.txt").string() + "' >/dev/null";
    EXPECT_NE(0, std::system(command.c_str()));
    std::stringstream err;
    err << std::ifstream(folder / "err.txt").rdbuf();
    EXPECT_NE(std::string::npos, err.str().find("no source-root.txt above the program")) << err.str();
    fs::remove_all(folder);
}
#endif

}  // namespace
