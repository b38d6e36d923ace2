// The names project fonts are installed under: unique among the project's
// fonts without regard to case, and file names that are plain files.
#include "core/fonts/CQZTTFManager.h"

#include "core/records/CQZRecordStream.h"
#include "platform/afx/DeviceName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the names through MakeUniqueNames, which changes the fonts in place, and returns them in
// list order.
std::vector<std::string> UniqueNames(const std::vector<std::string>& names)
{
    CQZTypedPtrList<CQZTTFInfo> fonts(RUNTIME_CLASS(CQZTTFInfo));
    for (const std::string& name : names) {
        auto* font = new CQZTTFInfo;
        font->m_strFaceName = name.c_str();
        fonts.AddTail(font);
    }
    CQZTTFManager::MakeUniqueNames(fonts);
    std::vector<std::string> result;
    // Copies the names out before DeleteAll takes the fonts away.
    for (POSITION pos = fonts.GetHeadPosition(); pos != nullptr;)
        result.emplace_back(static_cast<LPCTSTR>(fonts.GetNext(pos)->m_strFaceName));
    fonts.DeleteAll();
    return result;
}

// Names already handed out count as taken. In A, A, A_1 the second font becomes A_1, so the third
// has to become A_1_1. A clash that differs only in case keeps its own spelling: qzfont turns into
// qzfont_2.
TEST(CQZTTFManagerNames, RepeatedFacesTakeTheFirstFreeSuffix)
{
    const struct
    {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    } cases[] = {
        {{"QzFont", "QzFont", "qzfont"}, {"QzFont", "QzFont_1", "qzfont_2"}},
        {{"A", "A_1", "A"}, {"A", "A_1", "A_2"}},
        {{"A", "A", "A_1"}, {"A", "A_1", "A_1_1"}},
        {{"One", "Two"}, {"One", "Two"}},
        {{"", ""}, {"", "_1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, UniqueNames(c.names)) << c.names.front();
}

// A family's files share a name that may fill the face name's room: the
// suffix still fits, and the name gives way to it.
TEST(CQZTTFManagerNames, NamesAreCutToTheFaceNameRoomWithTheirSuffix)
{
    // A face name has room for 31 characters. "_1" leaves 29 for the name and "_10" leaves 28,
    // which is why these lengths are used.
    const std::string f31(31, 'F');
    const std::string f30(30, 'F');
    const std::string f29(29, 'F');
    const std::string f28(28, 'F');
    const struct
    {
        // Names are cut before they are compared: the Bold and Italic names differ only past
        // character 31, so they clash. Even a name of 30 loses a character to its suffix, as 30 +
        // 2 is over 31.
        std::vector<std::string> names;
        std::vector<std::string> expected;
    } cases[] = {
        {{f31, f31, f31}, {f31, f29 + "_1", f29 + "_2"}},        {{f30, f30}, {f30, f29 + "_1"}},
        {{f31 + "Bold", f31 + "Italic"}, {f31, f29 + "_1"}},     {{std::string(1 << 20, 'L')}, {std::string(31, 'L')}},
        {{f29 + "_1", f31, f31}, {f29 + "_1", f31, f29 + "_2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, UniqueNames(c.names)) << c.names.front().substr(0, 40);
    // The first font keeps the plain name, so the index equals the suffix number; from 10 on the
    // suffix takes one more character from the name.
    const std::vector<std::string> many = UniqueNames(std::vector<std::string>(100, f31));
    EXPECT_EQ(f28 + "_10", many[10]);
    EXPECT_EQ(f28 + "_99", many.back());
}

// Trying suffixes from 1 again for each font would take about fifty million attempts for a list of
// this length.
TEST(CQZTTFManagerNames, ManyFontsOfOneNameEachGetTheirOwn)
{
    const std::vector<std::string> names = UniqueNames(std::vector<std::string>(10000, "Same"));
    EXPECT_EQ("Same", names.front());
    EXPECT_EQ("Same_9999", names.back());
}

// Reserved characters become underscores. A device name is judged by the part before the first
// dot, ignoring a space at its end, so the underscore goes there: "NUL.x" becomes "NUL_.x". COM10
// and CONSOLE are not devices and stay as they are.
TEST(CQZTTFManagerNames, FileNamesAreNeverReservedCharactersOrDevices)
{
    const struct
    {
        const char* face;
        const char* file;
    } cases[] = {
        {"A:B?", "A_B_"},
        {"a/b\\c*d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"CON", "CON_"},
        {"con", "con_"},
        {"Lpt1", "Lpt1_"},
        {"NUL.x", "NUL_.x"},
        {"Aux .b.c", "Aux _.b.c"},
        {"COM\xB9", "COM\xB9_"},  // superscript one in Windows-1252
        {"lpt\xB3.x", "lpt\xB3_.x"},
        {"CONSOLE", "CONSOLE"},
        {"COM10", "COM10"},
        {"Plain Face", "Plain Face"},
    };
    for (const auto& c : cases) {
        const CString file = CQZTTFManager::FileNameOf(c.face);
        EXPECT_EQ(CString(c.file), file) << c.face;
        // Checked with the extension added, because Windows can take a device name for the device
        // even when an extension follows.
        EXPECT_FALSE(IsDeviceName(static_cast<LPCTSTR>(file + ".TFT"))) << c.face;
    }
}

TEST(CQZTTFManagerNames, OnlyFaceNamesOfOneToThirtyOneCharactersInstall)
{
    EXPECT_FALSE(CQZTTFManager::IsInstallableName(""));
    EXPECT_TRUE(CQZTTFManager::IsInstallableName("F"));
    // 31 characters and the closing zero fill the 32 of LF_FACESIZE; one more no longer fits.
    EXPECT_TRUE(CQZTTFManager::IsInstallableName(CString('x', 31)));
    EXPECT_FALSE(CQZTTFManager::IsInstallableName(CString('x', 32)));
}

TEST(CQZTTFManagerNames, TheListComesFromTheStreamAndReplacesTheOldOne)
{
    CQZTypedPtrList<CQZTTFInfo> written(RUNTIME_CLASS(CQZTTFInfo));
    for (const char* name : {"First", "Second"}) {
        auto* font = new CQZTTFInfo;
        font->m_strFaceName = name;
        written.AddTail(font);
    }
    const std::vector<BYTE> bytes = CQZRecordStream::Write(written);
    written.DeleteAll();
    CQZTTFManager manager;
    CString error;
    ASSERT_TRUE(manager.LoadFontData(bytes.data(), bytes.size(), error)) << static_cast<LPCTSTR>(error);
    // Loading the same bytes again must leave two fonts, not four, as the old list is replaced.
    ASSERT_TRUE(manager.LoadFontData(bytes.data(), bytes.size(), error));
    ASSERT_EQ(2, manager.m_fonts.GetCount());
    EXPECT_EQ(CString("Second"), manager.m_fonts.GetTail()->m_strFaceName);
    // A stream that is one byte short must be reported as a failure.
    EXPECT_FALSE(manager.LoadFontData(bytes.data(), bytes.size() - 1, error));
    manager.m_fonts.DeleteAll();
}

}  // namespace
