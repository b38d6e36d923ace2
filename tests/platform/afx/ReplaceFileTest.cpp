#include "platform/afx/ReplaceFile.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::vector<unsigned char> kOld = {'o', 'l', 'd'};
const std::vector<unsigned char> kNew = {'n', 'e', 'w', '!'};

TEST(ReplaceFile, TheNewFileTakesTheOldOnesPlaceOrNothingChanges)
{
    TempFolder folder;
    const std::string path = folder.Path("data.cdd");
    const std::string fresh = folder.Path("new");

    // Over an older file, and where there was none.
    for (const bool bOlder : {true, false}) {
        std::filesystem::remove(path);
        if (bOlder)
            folder.Write("data.cdd", kOld);
        folder.Write("new", kNew);
        EXPECT_EQ(ReplaceFileWithNew(path.c_str(), fresh.c_str()), nullptr);
        EXPECT_EQ(TempFolder::Read(path), kNew);
        EXPECT_FALSE(std::filesystem::exists(fresh));
    }

    // No new file: the older one stays.
    folder.Write("data.cdd", kOld);
    EXPECT_STREQ(ReplaceFileWithNew(path.c_str(), fresh.c_str()), "cannot write the new file through to the disk");
    EXPECT_EQ(TempFolder::Read(path), kOld);

    // A folder in the file's place is not replaced, and the new file stays
    // where it was made.
    const std::string taken = folder.Path("taken");
    std::filesystem::create_directories(taken + "/inside");
    folder.Write("new", kNew);
    EXPECT_STREQ(ReplaceFileWithNew(taken.c_str(), fresh.c_str()), "cannot replace the file");
    EXPECT_TRUE(std::filesystem::is_directory(taken + "/inside"));
    EXPECT_EQ(TempFolder::Read(fresh), kNew);
}

}  // namespace
