/*
 * Builds button files from short Lua descriptions in a temporary folder and loads them back,
 * checking what the maker leaves on disk and what the button makes of the result. Most tests go
 * through the fixture: Make wraps the fields and calls the maker, then a CountingButton loads the
 * file and hands out state images. Its counters show how often the directory was read, an entry
 * decoded or an image resized, which the images alone would not tell. Tests of refusals call the
 * maker directly to get its error text, and tests of the manifest's checks pass XML straight to
 * ParseManifest. States are numbered 0 to 5: Up normal, highlight and disabled, then the same
 * three for Down.
 */
#include "ui/button/CQZButton.h"

#include "platform/afx/AnsiPath.h"
#include "support/zip/CQZZipDir.h"
#include "tests/support/files/TempFolder.h"
#include "tools/buttonmaker/CButtonFileMaker.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the calls that touch the archive and the pixels; a resize can be
// made to fail.
class CountingButton : public CQZButton
{
public:
    // Each counter goes up before the call is passed on, so attempts that fail are counted too.
    // The tests of junk files and of failed resizes rely on that.
    int nListings = 0;
    int nDecodes = 0;
    int nResizes = 0;
    bool bFailResize = false;

protected:
    int ReadDirectory(CQZZipDir& dir, const CString& strPath) override
    {
        ++nListings;
        return CQZButton::ReadDirectory(dir, strPath);
    }
    int DecodeImage(CISImageEx& image, const std::vector<BYTE>& data, const CString& strEntry) override
    {
        ++nDecodes;
        return CQZButton::DecodeImage(image, data, strEntry);
    }
    int ResizeImage(CISImageEx& image, int nWidth, int nHeight) override
    {
        ++nResizes;
        // With the flag set the base class is not called at all, so the image passed in stays as
        // it was while the button sees an out-of-memory result.
        return bFailResize ? ISR_NO_MEMORY : CQZButton::ResizeImage(image, nWidth, nHeight);
    }
};

// Kept without the outer braces so that a test can append more fields after a comma. It names no
// Width or Height; the images then come out 175 by 50, the size that later tests ask for.
const char kSixColours[] = "States = { { Color = {255, 0, 0} }, { Color = {0, 255, 0} }, { Color = {0, 0, 255} },"
                           " { Color = {255, 255, 0} }, { Color = {0, 255, 255} }, { Color = {255, 0, 255} } }";

// GoogleTest builds a new fixture for each test, so the counters start at zero and no file or
// loaded state carries over from one test to the next.
class ButtonFileTest : public ::testing::Test
{
protected:
    // A button file of the description's fields (without the braces).
    std::string Make(const std::string& fields, const char* name = "test.btn")
    {
        const std::string path = m_folder.Path(name);
        CString error;
        // An ASSERT would not compile here, because it returns without a value from a function
        // that gives a string. After a failed making the path is still returned and the test goes
        // on.
        EXPECT_TRUE(MakeButtonFile(("return { " + fields + " }").c_str(), path.c_str(), error))
            << static_cast<LPCSTR>(error);
        return path;
    }

    TempFolder m_folder;
    CountingButton m_button;
};

// The names in the folder, with the bytes of each file ("a/" for a folder
// and "a/b" for what it holds).
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder)
{
    // The directory iterator promises no order. The sorted map makes two listings comparable with
    // a plain ==.
    std::map<std::string, std::string> contents;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        // The generic form has forward slashes on Windows as well, which keeps the keys equal to
        // the ones written in the tests.
        const std::string name = item.path().lexically_relative(folder).generic_string();
        if (item.is_directory()) {
            contents[name + "/"] = "";
            continue;
        }
        const std::vector<unsigned char> bytes = TempFolder::Read(item.path().string());
        contents[name] = std::string(bytes.begin(), bytes.end());
    }
    return contents;
}

// The maker makes and removes only a folder of its own beside the button
// file: the author's files and folders named like the button file stay, and
// what a killed maker left in its folder goes.
TEST_F(ButtonFileTest, MakingRemovesNothingButTheMakersOwnFolder)
{
    // The first two names belong to the author and merely resemble the button file's. The third is
    // the maker's own work folder with a leftover picture, as if an earlier run had been killed.
    std::filesystem::create_directories(m_folder.Path("test.btn.parts"));
    m_folder.Write("test.btn.parts/notes.txt", {'m', 'i', 'n', 'e'});
    m_folder.Write("test.btn.new", {'n', 'e', 'w'});
    std::filesystem::create_directories(m_folder.Path("~buttonmaker.test.btn.work/parts"));
    m_folder.Write("~buttonmaker.test.btn.work/parts/up_normal.png", {'o', 'l', 'd'});
    const std::string path = Make(kSixColours);
    std::map<std::string, std::string> contents = FolderContents(m_folder.Root());
    // The count of 1 proves that the button file was made. With it taken out, the rest must match
    // exactly, so a work folder left behind would show up as an extra key.
    EXPECT_EQ(contents.erase("test.btn"), 1u);
    const std::map<std::string, std::string> kept = {
        {"test.btn.parts/", ""}, {"test.btn.parts/notes.txt", "mine"}, {"test.btn.new", "new"}};
    EXPECT_EQ(contents, kept);
    EXPECT_EQ(m_button.LoadButtonFile(path.c_str()), 1) << static_cast<LPCSTR>(m_button.GetErrorText());
}

// A making that fails on its way leaves the older button file as it was,
// and nothing of its own beside it.
TEST_F(ButtonFileTest, AFailedMakingLeavesTheOlderButtonFileAsItWas)
{
    const std::string path = Make(kSixColours);
    const std::vector<unsigned char> older = TempFolder::Read(path);
    CString error;
    // No system takes a file name of 300 characters.
    const std::string description = "return { Entries = { ['" + std::string(300, 'x') + "'] = 'x' } }";
    EXPECT_FALSE(MakeButtonFile(description.c_str(), path.c_str(), error));
    // The name of 300 letters breaks no rule for entry names, so the making gets as far as writing
    // the entry and fails there, which is the stage this test needs.
    EXPECT_NE(std::string(error).find("cannot write the file"), std::string::npos) << static_cast<LPCSTR>(error);
    EXPECT_EQ(TempFolder::Read(path), older);
    // The one name left is test.btn itself.
    EXPECT_EQ(FolderContents(m_folder.Root()).size(), 1u);
}

// A button file in a folder named past ASCII, and named so itself, in the
// ANSI code page as the engine names its files: made there, it loads, and
// nothing of the maker's is left beside it.
TEST_F(ButtonFileTest, AButtonFileNamedPastAsciiIsMadeInPlaceAndLoads)
{
    // \xF6 is ö in Windows-1252. A hex escape takes in every hex digit that follows it; here p
    // and, below, n end it, but a letter from a to f would need the literal split.
    const std::string folder = m_folder.Root() + "/Kn\xF6pfe";
    ASSERT_TRUE(std::filesystem::create_directory(AnsiPath::ToPath(folder)));
    const std::string path = folder + "/Sch\xF6n.btn";
    CString error;
    ASSERT_TRUE(MakeButtonFile((std::string("return { ") + kSixColours + " }").c_str(), path.c_str(), error))
        << static_cast<LPCSTR>(error);
    EXPECT_EQ(m_button.LoadButtonFile(path.c_str()), 1) << static_cast<LPCSTR>(m_button.GetErrorText());
    std::vector<std::string> names;
    // Looking at the top level is enough: whatever the maker left would have its own file or
    // folder there.
    for (const auto& item : std::filesystem::directory_iterator(AnsiPath::ToPath(folder)))
        names.push_back(AnsiPath::FromPath(item.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"Sch\xF6n.btn"});
}

// The entries are written as files into the maker's own folder: a name
// that would reach out of it, or that Windows would take for another file,
// is refused before anything is written, and the author's files beside the
// button file stay as they were.
TEST_F(ButtonFileTest, EntryNamesThatLeaveTheMakersFolderAreRefused)
{
    const std::string plain = "an entry is a plain file name, without \\, /, : or a zero byte";
    const struct
    {
        // Backslashes are halved twice, by C++ and then by Lua: four here are two in the
        // description and one in the name. The second and third cases bring the name in through a
        // state's Entry, the others through Entries, so both ways in are checked.
        const char* fields;
        std::string error;
    } cases[] = {
        {"Entries = { ['..\\\\..\\\\victim.txt'] = 'x' }", "entry \"..\\..\\victim.txt\": " + plain},
        {"States = { { Color = {1, 2, 3}, Entry = '../../victim2.txt' } }", "entry \"../../victim2.txt\": " + plain},
        {"States = { { Color = {1, 2, 3}, Entry = 'nul.png' } }",
         "entry \"nul.png\": Windows opens a device for this name, never a file"},
        {"Entries = { ['..'] = 'x' }", "entry \"..\": \".\" and \"..\" name folders, never a file"},
        {"Entries = { ['victim.txt.'] = 'x' }",
         "entry \"victim.txt.\": Windows drops the dots and blanks that end a file name: the entry would be packed "
         "under another name"},
        {"Entries = { [''] = 'x' }", "entry \"\": an entry needs a name"},
    };
    // These files lie where the names would lead. The maker writes entries in
    // ~buttonmaker.test.btn.work/parts, and two steps up from there is the test's folder, so
    // ..\..\victim.txt would overwrite victim.txt.
    const std::map<std::string, std::string> mine = {{"victim.txt", "mine"}, {"victim2.txt", "mine too"}};
    m_folder.Write("victim.txt", {'m', 'i', 'n', 'e'});
    m_folder.Write("victim2.txt", {'m', 'i', 'n', 'e', ' ', 't', 'o', 'o'});
    for (const auto& c : cases) {
        CString error;
        EXPECT_FALSE(MakeButtonFile((std::string("return { ") + c.fields + " }").c_str(),
                                    m_folder.Path("test.btn").c_str(), error))
            << c.fields;
        EXPECT_EQ(std::string(error), c.error);
        // The match is exact, so a refusal must also leave no button file and no work folder.
        EXPECT_EQ(FolderContents(m_folder.Root()), mine) << c.fields;
    }
}

// A 2 x 3 PNG of opaque red.
const std::vector<unsigned char> kPicture = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xB9, 0xEA, 0xDE, 0x81, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x84, 0x19, 0x30, 0x18, 0x00, 0xA1, 0x79, 0x0B,
    0xF5, 0x30, 0x2B, 0x05, 0x19, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// A File is named as the description's author sees it: beside the
// description, wherever the maker runs, unless its path is rooted.
TEST_F(ButtonFileTest, AStatesFileIsFoundBesideItsDescription)
{
    std::filesystem::create_directories(m_folder.Path("Buttons/pics"));
    m_folder.Write("Buttons/up.png", kPicture);
    m_folder.Write("Buttons/pics/down.png", kPicture);
    const std::string rooted = m_folder.Write("rooted.png", kPicture);
    // The rooted path stands in a Lua long string, [[...]], where backslashes are not escapes; in
    // quotes, a Windows path would be garbled.
    const std::string description = "return { States = { { File = 'up.png' }, { File = 'pics/down.png' }, { File = [[" +
                                    rooted +
                                    "]] }, { Color = {1, 2, 3} }, { Color = {1, 2, 3} }, { Color = {1, 2, 3} } } }";
    const std::string path = m_folder.Path("test.btn");
    CString error;
    // The last argument is the description's folder, with its closing slash. The button file goes
    // one level higher, so relative names looked up beside it would not be found.
    ASSERT_TRUE(MakeButtonFile(description.c_str(), path.c_str(), error, (m_folder.Path("Buttons") + "/").c_str()))
        << static_cast<LPCSTR>(error);
    ASSERT_EQ(m_button.LoadButtonFile(path.c_str()), 1);
    // The first three states come from files. A size of 2 by 3 can come from the picture alone, as
    // no Width or Height is given.
    for (int state = 0; state < 3; ++state) {
        CISImageEx* image = m_button.GetStateImage(state, -1, -1);
        ASSERT_NE(image, nullptr) << state;
        EXPECT_EQ(image->GetWidth(), 2);
        EXPECT_EQ(image->GetHeight(), 3);
    }
}

// A picture the engine cannot decode would leave its state blank: the
// making is refused, naming the file, and an older button file stays.
TEST_F(ButtonFileTest, PicturesTheEngineCannotShowAreRefused)
{
    const std::string path = Make(kSixColours);
    const std::vector<unsigned char> older = TempFolder::Read(path);
    // A fixed pattern rather than random bytes, so each run tests the same data: 11, 48, 85 and so
    // on, which is not how a PNG begins.
    std::vector<unsigned char> garbage(500);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<unsigned char>(i * 37 + 11);
    // The last case holds the very bytes that load as up.png in the test before; its extension
    // alone gets it refused.
    const std::map<std::string, std::vector<unsigned char>> pictures = {
        {"garbage.png", garbage},
        {"truncated.png", std::vector<unsigned char>(kPicture.begin(), kPicture.begin() + 50)},
        {"text.png", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
        {"picture.tga", kPicture},
    };
    // The older file is compared after each picture, so a refusal that damaged it is reported with
    // the picture that caused it.
    for (const auto& picture : pictures) {
        const std::string file = m_folder.Write(picture.first, picture.second);
        const std::string description = "return { States = { { File = [[" + file + "]] } } }";
        CString error;
        EXPECT_FALSE(MakeButtonFile(description.c_str(), path.c_str(), error)) << picture.first;
        EXPECT_EQ(std::string(error), file + ": not a picture the engine can show");
        EXPECT_EQ(TempFolder::Read(path), older) << picture.first;
    }
}

TEST_F(ButtonFileTest, AWholeFileGivesEveryStateItsImageAndSettings)
{
    // The states differ on purpose in FontColor: one is a valid colour, one is not hexadecimal,
    // and the last three leave it out, so each way of reading it has a state to check.
    const std::string path =
        Make(std::string("Width = 60, Height = 20, HitThreshold = -1, CenterY = 40, ") +
             "States = { { Color = {255, 0, 0}, FontColor = \"FF8000\", DeltaY = -3 },"
             " { Color = {0, 255, 0}, FontColor = \"\" }, { Color = {0, 0, 255}, FontColor = \"zz\" },"
             " { Color = {1, 2, 3} }, { Color = {4, 5, 6} }, { Color = {7, 8, 9} } }");
    ASSERT_EQ(m_button.LoadButtonFile(path.c_str()), 1) << static_cast<LPCSTR>(m_button.GetErrorText());
    EXPECT_EQ(m_button.GetHitThreshold(), -1);
    EXPECT_EQ(m_button.GetCaptionCenterY(), 40);
    // The description writes red, green, blue, while a COLORREF keeps red in its lowest byte:
    // FF8000 becomes 0x0080FF.
    EXPECT_EQ(m_button.GetStateData(0).crFont, 0x0080FFu);
    EXPECT_EQ(m_button.GetStateData(0).nDeltaY, -3);
    EXPECT_EQ(m_button.GetStateData(1).crFont, 0u);
    // A colour that cannot be read gives black, whereas a state without the field, like state 3
    // below, gets white.
    EXPECT_EQ(m_button.GetStateData(2).crFont, 0u);
    EXPECT_EQ(m_button.GetStateData(3).crFont, 0xFFFFFFu);
    // No image has been asked for yet, so all six decodes took place during the load, from a
    // single reading of the directory.
    EXPECT_EQ(m_button.nListings, 1);
    EXPECT_EQ(m_button.nDecodes, 6);
    for (int state = 0; state < CQZButton::stateCount; ++state) {
        // A width and height of -1 ask for the image in its decoded size.
        CISImageEx* image = m_button.GetStateImage(state, -1, -1);
        ASSERT_NE(image, nullptr) << state;
        EXPECT_EQ(image->GetWidth(), 60);
        EXPECT_EQ(image->GetBits(), 32);
    }
    // State 3 has the colour {1, 2, 3}, and the third byte of its first pixel is the third of
    // these. Asking for 60 by 20, its own size, also gives an image.
    EXPECT_EQ(m_button.GetStateImage(3, 60, 20)->GetPixelBuffer()[2], 3);

    // A load that gives 0 does not keep the button loaded before: its images are gone and the
    // threshold of -1 is back at the default of 200.
    EXPECT_EQ(m_button.LoadButtonFile(""), 0);
    EXPECT_EQ(m_button.GetStateImage(0, -1, -1), nullptr);
    EXPECT_EQ(m_button.GetHitThreshold(), 200);
}

// Each check in order; a failing state still lets the other states of its
// group be read, but the next group is not.
TEST_F(ButtonFileTest, ManifestChecksReportTheirTextsInOrder)
{
    // When several states of a group fail, the text left is that of the last failure: with Normal
    // and Highlight both missing, Highlight is named. The final case puts Down before Up and still
    // parses, so the order of the groups in the XML does not matter.
    struct Case
    {
        const char* manifest;
        const char* error;
    } cases[] = {
        {"", "Could not set XML data."},
        {"<QZ_Button><Up>", "Could not set XML data."},
        {"<Other/>", "Failed to find \"QZ_Button\" XML tag."},
        {"<QZ_Button><Down/></QZ_Button>", "Failed to find \"Up\" XML tag."},
        {"<QZ_Button><Up><Normal><Image>a</Image></Normal><Highlight/><Disabled><Image>c</Image></Disabled></Up>"
         "</QZ_Button>",
         "Failed to find \"Up\\Highlight\\Image\" XML tag."},
        {"<QZ_Button><Up><Disabled><Image>a</Image></Disabled></Up></QZ_Button>",
         "Failed to find \"Up\\Highlight\" XML tag."},
        {"<QZ_Button><Up><Normal><Image>a</Image></Normal><Highlight><Image>b</Image></Highlight>"
         "<Disabled><Image>c</Image></Disabled></Up></QZ_Button>",
         "Failed to find \"Down\" XML tag."},
        {"<QZ_Button><Down><Normal><Image>d</Image></Normal><Highlight><Image>e</Image></Highlight>"
         "<Disabled><Image>f</Image></Disabled></Down><Up><Normal><Image>a</Image></Normal><Highlight><Image>b</Image>"
         "</Highlight><Disabled><Image>c</Image></Disabled></Up></QZ_Button>",
         ""},
    };
    for (const Case& c : cases) {
        // A new button for each case, so that no error text or state can be left from the case
        // before.
        CQZButton button;
        // The case without an error text is the one that must parse and give 1.
        EXPECT_EQ(button.ParseManifest(c.manifest), *c.error ? 0 : 1) << c.manifest;
        EXPECT_STREQ(button.GetErrorText(), c.error) << c.manifest;
    }
}

TEST_F(ButtonFileTest, AManifestWithoutUpHighlightFailsAndLeavesDownUnread)
{
    // Leave takes the named tag out of the manifest the maker writes. After C++ and Lua have each
    // halved the backslashes, the name is Up\Highlight.
    const std::string path = Make(std::string(kSixColours) + ", Leave = { \"Up\\\\Highlight\" }");
    EXPECT_EQ(m_button.LoadButtonFile(path.c_str()), 0);
    EXPECT_STREQ(m_button.GetErrorText(), "Failed to find \"Up\\Highlight\" XML tag.");
    // State 2 comes after the missing state 1 in the same group and has been read; state 3, the
    // first of Down, has not.
    EXPECT_STREQ(m_button.GetStateData(2).strImage, "up_disabled.png");
    EXPECT_STREQ(m_button.GetStateData(3).strImage, "");
    // Decoding waits until the whole manifest has passed its checks, so a bad manifest costs no
    // picture work.
    EXPECT_EQ(m_button.nDecodes, 0);
}

TEST_F(ButtonFileTest, StatesNamingOneEntryInAnyCaseShareOneDecode)
{
    // States without a Color just name an entry that another state supplies. Six states thus use
    // two entries, which differ in spelling by case alone.
    const std::string path =
        Make("States = { { Color = {255, 0, 0}, Entry = \"Face.png\" }, { Entry = \"FACE.PNG\" },"
             " { Entry = \"face.png\" }, { Color = {0, 0, 255}, Entry = \"down.png\" }, { Entry = \"DOWN.png\" },"
             " { Entry = \"Face.png\" } }");
    ASSERT_EQ(m_button.LoadButtonFile(path.c_str()), 1);
    EXPECT_EQ(m_button.nDecodes, 2);
    // These compare pointers, not pixels: the states hold one and the same image, so changing it
    // through one state would change it for the others.
    EXPECT_EQ(m_button.GetStateImage(0, -1, -1), m_button.GetStateImage(1, -1, -1));
    EXPECT_EQ(m_button.GetStateImage(0, -1, -1), m_button.GetStateImage(5, -1, -1));
    EXPECT_EQ(m_button.GetStateImage(3, -1, -1), m_button.GetStateImage(4, -1, -1));
    EXPECT_NE(m_button.GetStateImage(0, -1, -1), m_button.GetStateImage(3, -1, -1));
}

TEST_F(ButtonFileTest, OneResizedCopyIsKeptPerState)
{
    ASSERT_EQ(m_button.LoadButtonFile(Make(kSixColours).c_str()), 1);
    CISImageEx* decoded = m_button.GetStateImage(0, -1, -1);
    // 175 by 50 is already the decoded size, so the decoded image itself comes back without a
    // resize.
    EXPECT_EQ(m_button.GetStateImage(0, 175, 50), decoded);
    EXPECT_EQ(m_button.nResizes, 0);

    // The resize must work on a copy. The decoded image is still needed for other sizes and may be
    // shared with other states.
    CISImageEx* copy = m_button.GetStateImage(0, 100, 40);
    ASSERT_NE(copy, decoded);
    EXPECT_EQ(copy->GetWidth(), 100);
    EXPECT_EQ(copy->GetHeight(), 40);
    // Asking again for the same size returns the kept copy, and the counter stays at 1.
    EXPECT_EQ(m_button.GetStateImage(0, 100, 40), copy);
    EXPECT_EQ(m_button.nResizes, 1);

    // A new size costs a second resize. As a state keeps a single resized copy, the earlier
    // pointer is not used from here on.
    CISImageEx* other = m_button.GetStateImage(0, 120, 30);
    EXPECT_EQ(other->GetWidth(), 120);
    EXPECT_EQ(m_button.nResizes, 2);
    // State 0 already has a copy of this size, yet state 1 makes its own, which brings the count
    // to 3.
    EXPECT_EQ(m_button.GetStateImage(1, 120, 30)->GetWidth(), 120);
    EXPECT_EQ(m_button.nResizes, 3);

    // A failed resize hands back the decoded image and keeps no copy.
    m_button.bFailResize = true;
    EXPECT_EQ(m_button.GetStateImage(2, 90, 10), m_button.GetStateImage(2, -1, -1));
    EXPECT_EQ(m_button.GetStateImage(2, 90, 10), m_button.GetStateImage(2, -1, -1));
    // Three resizes before plus two failed ones: the failure is not remembered, so each request
    // tries again.
    EXPECT_EQ(m_button.nResizes, 5);
    // Valid states run from 0 to 5; a number just past either end gives null.
    EXPECT_EQ(m_button.GetStateImage(6, 10, 10), nullptr);
    EXPECT_EQ(m_button.GetStateImage(-1, 10, 10), nullptr);
}

TEST_F(ButtonFileTest, FilesThatAreNotButtonFilesGiveZero)
{
    const std::string notZip = m_folder.Write("junk.btn", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
    EXPECT_EQ(m_button.LoadButtonFile(notZip.c_str()), 0);
    // One load of a file that is no zip reads the directory twice, while the readable zip below
    // needs one reading.
    EXPECT_EQ(m_button.nListings, 2);

    // Reset so that the next count covers the next load alone.
    m_button.nListings = 0;
    EXPECT_EQ(m_button.LoadButtonFile(Make(std::string(kSixColours) + ", NoManifest = true").c_str()), 0);
    EXPECT_EQ(m_button.nListings, 1);
    // A zip without a manifest gives the same text as a manifest that is not XML; a file that does
    // not exist has a text of its own, with the path in it.
    EXPECT_STREQ(m_button.GetErrorText(), "Could not set XML data.");

    const std::string missing = m_folder.Path("missing.btn");
    EXPECT_EQ(m_button.LoadButtonFile(missing.c_str()), 0);
    EXPECT_EQ(std::string(m_button.GetErrorText()), "The file \"" + missing + "\" does not exist.");

    // A manifest whose directory record claims more than the limit is not
    // unzipped: the text stays empty.
    const std::string huge = "<QZ_Button>" + std::string(CQZButton::kMaxManifestSize, ' ') + "</QZ_Button>";
    // The two tags add 23 characters to the limit, so the manifest is just too long. Had it been
    // parsed, the text would complain of the missing Up tag instead.
    EXPECT_EQ(m_button.LoadButtonFile(Make("Manifest = \"" + huge + "\"", "huge.btn").c_str()), 0);
    EXPECT_STREQ(m_button.GetErrorText(), "Could not set XML data.");
}

TEST_F(ButtonFileTest, StatesWhoseEntriesAreNoImagesStayWithoutImage)
{
    const std::string path =
        Make("States = { { Color = {255, 0, 0} }, { Entry = \"missing.png\" }, { Color = {0, 255, 0} },"
             " { Color = {0, 0, 255} }, { Color = {9, 9, 9} }, { Entry = \"text.png\" } },"
             " Entries = { [\"text.png\"] = \"no picture here\" }");
    // The load still gives 1: a missing entry or one that is no picture costs its own state the
    // image, not the whole button.
    EXPECT_EQ(m_button.LoadButtonFile(path.c_str()), 1);
    EXPECT_EQ(m_button.GetStateImage(1, 175, 50), nullptr);
    EXPECT_EQ(m_button.GetStateImage(5, 175, 50), nullptr);
    // State 4 comes after the missing entry of state 1 and still has its image, so the load went
    // on past the failure.
    EXPECT_NE(m_button.GetStateImage(4, 175, 50), nullptr);
    // States 1 and 5 both fail, and the text kept is that of the later one.
    EXPECT_STREQ(m_button.GetErrorText(), "Could not load Down > Disabled image: \"text.png\".");
}

TEST_F(ButtonFileTest, NumbersFarOutOfRangeSaturate)
{
    const std::string path =
        Make(std::string(kSixColours) + ", HitThreshold = \"99999999999999\", CenterY = \"-99999999999999\"");
    ASSERT_EQ(m_button.LoadButtonFile(path.c_str()), 1);
    // The value is far above 2147483647, the largest int, and stops there instead of wrapping
    // round; the negative one stops at the smallest int in the same way.
    EXPECT_EQ(m_button.GetHitThreshold(), INT_MAX);
    EXPECT_EQ(m_button.GetCaptionCenterY(), INT_MIN);
    CQZButton button;
    // Text that is no number reads as 0, not as the default of 200. The parse fails because Up has
    // no states, but the threshold has been set by then.
    EXPECT_EQ(button.ParseManifest("<QZ_Button><HitThreshold>x</HitThreshold><Up/></QZ_Button>"), 0);
    EXPECT_EQ(button.GetHitThreshold(), 0);
}

}  // namespace
