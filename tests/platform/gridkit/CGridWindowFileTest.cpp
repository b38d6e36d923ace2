// Saving a grid's text file through a window: a write that fails shows
// "Unable to save grid list" and leaves the file it would have replaced as
// it was, byte for byte, with nothing beside it; a save that succeeds
// replaces the file whole.
#include "platform/gridkit/CGridWindow.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/MessagePump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// A grid whose writes stop halfway when told to.
class FailingGrid : public CGridWindow
{
public:
    BOOL bFail = FALSE;

protected:
    BOOL WriteBytes(FILE* pFile, const std::string& bytes) override
    {
        if (!bFail)
            return CGridWindow::WriteBytes(pFile, bytes);
        std::fwrite(bytes.data(), 1, bytes.size() / 2, pFile);
        return FALSE;
    }
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(GridWindowFiles, AFailedSaveLeavesTheOldFile)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "grid files", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    auto* grid = new FailingGrid;
    ASSERT_TRUE(grid->Create({0, 0, 300, 200}, &parent, 1));
    ASSERT_TRUE(grid->SetRowCount(2));
    ASSERT_TRUE(grid->SetColumnCount(3));
    const char* texts[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i)
        grid->SetItemText(i / 3, i % 3, texts[i]);

    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "qz_grid_failed_save.txt";
    const std::string old = std::string("old contents\r\n") + std::string(5000, 'x');
    std::ofstream(path, std::ios::binary) << old;

    grid->bFail = TRUE;
    std::string boxText;
    std::thread presser([&boxText] { boxText = qzdrv::AnswerMessageBox(::GetCurrentProcessId(), "OK").text; });
    EXPECT_FALSE(grid->SaveTextFile(path.c_str(), ','));
    presser.join();
    EXPECT_EQ(boxText, "Unable to save grid list");
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(::GetFileAttributesA((path + ".saving").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing left beside it";

    grid->bFail = FALSE;
    EXPECT_TRUE(grid->SaveTextFile(path.c_str(), ','));
    EXPECT_EQ(ReadAll(path), "a,b,c\r\nd,e,f\r\n");
    ::DeleteFileA(path.c_str());
    grid->Release();
    qzdrv::PumpMessages();
    parent.DestroyWindow();
}

}  // namespace
