// Project fonts installed for the process and removed again, in a temporary
// folder of the test's own. The face is Wine's Tahoma renamed "QzFont" in its
// name records, so that the system does not take it for a face it has.
#include "core/fonts/CQZTTFManager.h"

#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Replaced(std::vector<unsigned char> bytes, const std::string& from, const std::string& to)
{
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end();)
        it = std::copy(to.begin(), to.end(), it);
    return bytes;
}

std::string Wide(const std::string& text)
{
    std::string wide;
    for (char c : text)
        wide += std::string(1, '\0') + c;
    return wide;
}

// Tahoma's bytes with both spellings of its name (ASCII and UTF-16BE)
// replaced by a name of the same length.
std::vector<unsigned char> RenamedTahoma()
{
    const std::vector<unsigned char> tahoma = TempFolder::Read("Z:\\usr\\share\\wine\\fonts\\tahoma.ttf");
    return Replaced(Replaced(tahoma, "Tahoma", "QzFont"), Wide("Tahoma"), Wide("QzFont"));
}

class CQZTTFManagerTest : public ::testing::Test
{
protected:
    CQZTTFManagerTest()
    {
        char saved[MAX_PATH] = {};
        ::GetEnvironmentVariableA("TMP", saved, MAX_PATH);
        m_savedTmp = saved;
        ::SetEnvironmentVariableA("TMP", m_temp.Root().c_str());
    }
    ~CQZTTFManagerTest() override
    {
        manager.RemoveProjectFonts();
        ::SetEnvironmentVariableA("TMP", m_savedTmp.c_str());
    }

    void Add(const char* face, const std::vector<unsigned char>& bytes)
    {
        auto* font = new CQZTTFInfo;
        font->m_strFaceName = face;
        font->m_fontFile.SetSize(static_cast<INT_PTR>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), font->m_fontFile.GetData());
        manager.m_fonts.AddTail(font);
    }

    std::vector<std::string> Files(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_temp.Path(folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string FaceOfFontNamed(const char* face)
    {
        HFONT font = ::CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, font);
        char chosen[LF_FACESIZE] = {};
        ::GetTextFaceA(dc, LF_FACESIZE, chosen);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(font);
        return chosen;
    }

    TempFolder m_temp;
    std::string m_savedTmp;
    CQZTTFManager manager;
};

TEST_F(CQZTTFManagerTest, FontsTheMachineLacksAreInstalledUntilRemoved)
{
    const std::vector<unsigned char> qzFont = RenamedTahoma();
    ASSERT_GT(qzFont.size(), 10000u);
    ASSERT_FALSE(CQZTTFManager::IsTrueTypeFaceInstalled("QzFont", DEFAULT_CHARSET));
    ASSERT_TRUE(CQZTTFManager::IsTrueTypeFaceInstalled("Tahoma", DEFAULT_CHARSET));
    // A folder that an earlier run left behind is not used again.
    std::filesystem::create_directory(m_temp.Path("_qz_tmpfnt_1"));
    Add("QzFont", qzFont);
    Add("QzFont", qzFont);
    Add("qzfont", qzFont);
    Add("Tahoma", qzFont);
    Add("A:B?", qzFont);
    Add("CON", qzFont);
    Add("Junk", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    Add("", qzFont);
    Add(std::string(1 << 20, 'L').c_str(), qzFont);
    // A family whose name fills the face name's room: every file installs.
    const std::string family(31, 'F');
    Add(family.c_str(), qzFont);
    Add(family.c_str(), qzFont);

    manager.InstallProjectFonts();

    EXPECT_EQ(m_temp.Path("_qz_tmpfnt_2"), std::string(manager.GetTempFolder()));
    const std::string cutL(31, 'L');
    const std::string secondOfFamily = family.substr(0, 29) + "_1";
    std::vector<std::string> expected = {"A_B_.TFT",     "CON_.TFT",    "QzFont.TFT",    "QzFont_1.TFT",
                                         "qzfont_2.TFT", cutL + ".TFT", family + ".TFT", secondOfFamily + ".TFT"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Files("_qz_tmpfnt_2"));
    EXPECT_TRUE(CQZTTFManager::IsTrueTypeFaceInstalled("QzFont", DEFAULT_CHARSET));
    EXPECT_EQ("QzFont", FaceOfFontNamed("QzFont"));
    std::vector<std::string> installed;
    for (POSITION pos = manager.m_fonts.GetHeadPosition(); pos != nullptr;) {
        const CString path = manager.m_fonts.GetNext(pos)->m_strInstalledPath;
        installed.emplace_back(path.IsEmpty() ? "" : static_cast<LPCTSTR>(path.Mid(path.ReverseFind('\\') + 1)));
    }
    const std::vector<std::string> installedNames = {"QzFont", "QzFont_1", "qzfont_2", "",     "A_B_",        "CON_",
                                                     "",       "",         cutL,       family, secondOfFamily};
    EXPECT_EQ(installedNames, installed);

    manager.RemoveProjectFonts();

    EXPECT_FALSE(CQZTTFManager::IsTrueTypeFaceInstalled("QzFont", DEFAULT_CHARSET));
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path("_qz_tmpfnt_2")));
    EXPECT_TRUE(manager.GetTempFolder().IsEmpty());
}

TEST_F(CQZTTFManagerTest, NothingIsInstalledWithoutAFolderOfItsOwn)
{
    // Every folder of the search would lie below a file.
    m_temp.Write("file", {'x'});
    ::SetEnvironmentVariableA("TMP", m_temp.Path("file").c_str());
    Add("QzFont", RenamedTahoma());
    manager.InstallProjectFonts();
    EXPECT_TRUE(manager.GetTempFolder().IsEmpty());
    EXPECT_TRUE(manager.m_fonts.GetHead()->m_strInstalledPath.IsEmpty());
    EXPECT_FALSE(CQZTTFManager::IsTrueTypeFaceInstalled("QzFont", DEFAULT_CHARSET));
}

TEST_F(CQZTTFManagerTest, AProjectWithoutFontsMakesNoFolder)
{
    manager.InstallProjectFonts();
    manager.RemoveProjectFonts();
    EXPECT_TRUE(Files("").empty());
}

// The data file's font list is read whole, whatever becomes of its faces
// (the fixture's font files are no fonts, so none is installed); a data file
// that is not there reads none and makes no folder.
TEST_F(CQZTTFManagerTest, TheFontListIsReadFromTheDataFile)
{
    manager.InstallFromDataFile((m_temp.Root() + "\\Missing.cdd").c_str());
    EXPECT_EQ(manager.m_fonts.GetCount(), 0);
    EXPECT_TRUE(Files("").empty());

    manager.InstallFromDataFile(TestPath(QZ_BUILD_DIR "/tests/core/records/infozip/Streams.cdd").c_str());
    ASSERT_EQ(manager.m_fonts.GetCount(), 2);
    EXPECT_STREQ(manager.m_fonts.GetTail()->m_strFaceName, "Sample Sans Bold");
    EXPECT_EQ(manager.m_fonts.GetTail()->m_fontFile.GetSize(), 700);
    EXPECT_TRUE(manager.m_fonts.GetTail()->m_strInstalledPath.IsEmpty());
}

}  // namespace
