// The project's fonts through the running engine: a published run installs
// the fonts of _fonts.dat that the machine lacks, so that a Label in such a
// face draws in it, and leaves nothing behind when it closes; a preview run
// installs none. The face is Wine's Tahoma renamed "QzFont" in its name
// records, which the system takes for a face of its own.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const int kBandHeight = 50;

std::string Replaced(std::string bytes, const std::string& from, const std::string& to)
{
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

std::string Utf16(const std::string& text)
{
    std::string wide;
    for (char c : text)
        wide += std::string(1, '\0') + c;
    return wide;
}

void WriteRenamedTahoma(const std::string& path)
{
    std::ifstream in("Z:\\usr\\share\\wine\\fonts\\tahoma.ttf", std::ios::binary);
    const std::string tahoma((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(tahoma.size(), 10000u);
    std::ofstream(path, std::ios::binary)
        << Replaced(Replaced(tahoma, "Tahoma", "QzFont"), Utf16("Tahoma"), Utf16("QzFont"));
}

// White whether the pointer is over it or not.
std::string Label(const char* face, int band)
{
    return std::string("{ Type = \"Label\", ObjectName = \"") + face + "\", Text = \"Quartz Wig 0123\", FontName = \"" +
           face + "\", FontHeight = 28, ColorNormal = 0xFFFFFF, ColorHighlight = 0xFFFFFF, X = 10, Y = " +
           std::to_string(band * kBandHeight) + " },";
}

// QzFont twice (the second is installed under "QzFont_1"), a face the
// machine has, and a label in each of QzFont, Tahoma and a face nobody has.
std::string Project(int runMode)
{
    return "return { RunMode = " + std::to_string(runMode) +
           ", Fonts = { { FaceName = \"QzFont\", File = \"\\\\qzfont.ttf\" }, { FaceName = \"QzFont\", File = "
           "\"\\\\qzfont.ttf\" }, { FaceName = \"Tahoma\", File = \"\\\\qzfont.ttf\" } }, Settings = { Title = "
           "\"Fonts\", PageWidth = 400, PageHeight = 200, GlobalFunctions = [[" +
           EngineStage::kLogFunction +
           "]] }, Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0, Objects = { " +
           Label("QzFont", 0) + Label("Tahoma", 1) + Label("QzNoSuchFace", 2) +
           " }, Events = { [\"On Show\"] = [[log(\"show\")]] } } } }";
}

// The files and folders in the folder, sorted, with "/" after folders.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name + ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "/" : ""));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Pixels that differ between two bands of the page.
int BandDifference(const Bitmap& shot, int first, int second)
{
    int differing = 0;
    for (int y = 0; y < kBandHeight; ++y) {
        for (int x = 0; x < shot.Width(); ++x)
            differing += shot.Pixel(x, first * kBandHeight + y) != shot.Pixel(x, second * kBandHeight + y) ? 1 : 0;
    }
    return differing;
}

// The engine's temporary folder is the stage's own for the run.
class ProjectFontsEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char saved[MAX_PATH] = {};
        GetEnvironmentVariableA("TMP", saved, MAX_PATH);
        m_savedTmp = saved;
    }
    void TearDown() override { SetEnvironmentVariableA("TMP", m_savedTmp.c_str()); }

    // Starts the engine on the project with its temporary folder in the
    // stage, and captures the page once it shows.
    Program Start(EngineStage& stage, int runMode, HWND& frame, Bitmap& shot)
    {
        WriteRenamedTahoma(stage.Folder() + "\\qzfont.ttf");
        stage.WriteProject(Project(runMode).c_str());
        m_temp = stage.Folder() + "\\temp";
        CreateDirectoryA(m_temp.c_str(), nullptr);
        SetEnvironmentVariableA("TMP", m_temp.c_str());
        Program engine = Program::Start(stage.Executable());
        frame = WaitForWindow(engine.Pid(), nullptr, "Fonts");
        stage.WaitForLog("show");
        Settle(200);
        if (frame != nullptr)
            shot = CaptureClient(FindChild(frame, nullptr, nullptr));
        return engine;
    }

    std::string m_savedTmp;
    std::string m_temp;
};

TEST_F(ProjectFontsEngineTest, APublishedRunDrawsInItsFontsAndRemovesThemAtClose)
{
    EngineStage stage("Fonts");
    HWND frame = nullptr;
    Bitmap shot;
    Program engine = Start(stage, 0, frame, shot);
    ASSERT_NE(frame, nullptr);

    // Tahoma is the machine's already: only the two QzFonts are written.
    const std::vector<std::string> fonts = {"QzFont.TFT", "QzFont_1.TFT"};
    EXPECT_EQ(std::vector<std::string>{"_qz_tmpfnt_1/"}, Listing(m_temp));
    EXPECT_EQ(fonts, Listing(m_temp + "\\_qz_tmpfnt_1"));
    // The renamed face has Tahoma's glyphs: its label matches Tahoma's, and
    // a face the machine lacks falls back to another.
    EXPECT_EQ(0, BandDifference(shot, 0, 1));
    EXPECT_GT(BandDifference(shot, 0, 2), 0);

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
    EXPECT_EQ(std::vector<std::string>{}, Listing(m_temp)) << "nothing left after the engine closed";
}

TEST_F(ProjectFontsEngineTest, APreviewRunInstallsNone)
{
    EngineStage stage("Fonts");
    HWND frame = nullptr;
    Bitmap shot;
    Program engine = Start(stage, 1, frame, shot);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::vector<std::string>{}, Listing(m_temp));
    // Without the font the label falls back like the face nobody has.
    EXPECT_EQ(0, BandDifference(shot, 0, 2));
    EXPECT_GT(BandDifference(shot, 0, 1), 0);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

}  // namespace
