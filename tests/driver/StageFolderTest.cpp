#include "tests/driver/StageFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace qzdrv;

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string TempRoot()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "qz-stages-" + std::to_string(GetCurrentProcessId());
}

}  // namespace

// Runs of one build that stage at the same time each get a folder of their
// own, the first number free going first; a stage goes with all it holds,
// and its number is free again.
TEST(StageFolder, EachRunGetsAFolderOfItsOwnThatGoesWithAllItHolds)
{
    // What a failed run before left: Wine's process ids repeat from one
    // session to the next.
    const std::string root = TempRoot();
    RemoveTree(root);
    std::string first;
    std::string second;
    DWORD error = 0;
    ASSERT_TRUE(MakeStageFolder(root, "every", first, error));
    ASSERT_TRUE(MakeStageFolder(root, "every", second, error));
    EXPECT_EQ(first, root + "\\every.1");
    EXPECT_EQ(second, root + "\\every.2");

    ASSERT_TRUE(CreateDirectoryA((first + "\\Quorvela").c_str(), nullptr));
    std::ofstream(first + "\\Quorvela\\Every.cdd") << "data";
    std::ofstream(first + "\\Every.exe") << "engine";
    RemoveTree(first);
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(Exists(second));

    std::string third;
    ASSERT_TRUE(MakeStageFolder(root, "every", third, error));
    EXPECT_EQ(third, first);
    RemoveTree(root);
    EXPECT_FALSE(Exists(root));
}

// Under the Wine harness stages go to its run folder, which the next run in
// its place empties, so that a killed run's stages do not stay; without it,
// where the program asks.
TEST(StageFolder, StagesGoToTheHarnesssRunFolder)
{
    char saved[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("QZ_RUN_FOLDER", saved, MAX_PATH);
    SetEnvironmentVariableA("QZ_RUN_FOLDER", "Z:\\tmp\\qz-wine-0\\run2");
    EXPECT_EQ(StageRoot("C:\\build\\stage"), "Z:\\tmp\\qz-wine-0\\run2\\stage");
    SetEnvironmentVariableA("QZ_RUN_FOLDER", nullptr);
    EXPECT_EQ(StageRoot("C:\\build\\stage"), "C:\\build\\stage");
    SetEnvironmentVariableA("QZ_RUN_FOLDER", length > 0 ? saved : nullptr);
}

// A root that cannot be made (here under a file) is refused with the
// system's error, and names a folder that does not exist, so that nothing
// staged there lands elsewhere.
TEST(StageFolder, ARootThatCannotBeMadeIsRefused)
{
    const std::string file = TempRoot() + ".file";
    std::ofstream(file) << "not a folder";
    std::string folder;
    DWORD error = 0;
    EXPECT_FALSE(MakeStageFolder(file + "\\stage", "every", folder, error));
    EXPECT_NE(error, 0u);
    EXPECT_EQ(folder, file + "\\stage\\every.1");
    EXPECT_FALSE(Exists(folder));
    DeleteFileA(file.c_str());
}
