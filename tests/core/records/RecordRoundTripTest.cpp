// Every record survives writing and reading, with its defaults and with every
// field set: the second writing gives the same bytes, and reading defaults
// over a filled record overwrites every field.
#include "core/records/CDetectionList.h"
#include "core/records/CFontManager.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "core/records/CQZTTFInfo.h"
#include "core/records/CQuorvelaLanguageSetting.h"

#include <gtest/gtest.h>

namespace {

// The Fill overloads give the typed tests below a record with its fields changed. A field added to
// a record needs a line here with a value other than its default, or a reader that skips it goes
// unnoticed. The overloads have to stand above the typed tests: one declared further down in this
// unnamed namespace would not be found when the tests are instantiated.
void Fill(CQZEvent& event)
{
    event.m_strArgumentNote = "number e_X";
    event.m_strName = "On Click";
    event.m_strScript = "Page.Jump(\"Two\")";
}

void Fill(CProjectGlobals& globals)
{
    globals.m_strScript = "function g() end";
}

void Fill(CQZMenuItem& item)
{
    item.m_nID = 7;
    item.m_bEnabled = FALSE;
    item.m_bChecked = TRUE;
    item.m_strText = "Open";
    item.m_nIconID = 3;
    // An entry inside the entry makes the item list nest, so that an item is written and read
    // while its parent is still being handled.
    CQZMenuItem* pSub = new CQZMenuItem;
    pSub->m_strText = "---";
    item.m_subMenu.AddTail(pSub);
}

void Fill(CQZMenuManager& menus)
{
    menus.m_bShowMenuBar = TRUE;
    menus.m_bUseIcons = TRUE;
    menus.m_strIconFile = "strip.bmp";
    menus.m_crMask = RGB(1, 2, 3);
    CQZMenuItem* pItem = new CQZMenuItem;
    Fill(*pItem);
    menus.m_items.AddTail(pItem);
}

void Fill(CAudioBGMusic& music)
{
    music.m_playlist.AddTail("one.mp3");
    music.m_playlist.AddTail("two.ogg");
    music.m_bRandom = TRUE;
    // Looping is on by default, so off is the value that shows a change.
    music.m_bLoop = FALSE;
    music.m_nMusicVolume = 17;
    music.m_nObjectSoundVolume = 18;
}

void Fill(CQuorvelaProjectInfo& settings)
{
    settings.m_strTitle = "T";
    settings.m_nWindowStyle = 4;
    settings.m_crBackground = 0x010203;
    settings.m_bMovable = FALSE;
    settings.m_bAlwaysOnTop = TRUE;
    settings.m_bResizable = TRUE;
    settings.m_nMinWidth = 11;
    settings.m_nMinHeight = 12;
    settings.m_bCustomIcon = TRUE;
    settings.m_nTaskbarMode = 1;
    settings.m_strIconFile = "i.ico";
    settings.m_strMaskFile = "m.png";
    settings.m_bStretchMask = FALSE;
    settings.m_strStartPage = "P";
    settings.m_strMouseOverSound = "o.wav";
    settings.m_strClickSound = "c.wav";
    settings.m_nReservedInt = 13;
    settings.m_strReservedText = "r";
    settings.m_nObjectReleaseMode = 1;
    settings.m_bRightToLeft = TRUE;
    // A new record already has the four standard events, so the filled one writes five. Reading
    // must replace the events of the target and not add to them.
    settings.m_events.AddTail(new CQZEvent("On Extra", "x()", "note"));
    CIntroVideoSettings& intro = settings.m_intro;
    intro.m_bClickToSkip = FALSE;
    intro.m_nContentWidth = 21;
    intro.m_nContentHeight = 22;
    intro.m_nWindowWidth = 23;
    intro.m_nWindowHeight = 24;
    intro.m_crBackground = 25;
    intro.m_nLayoutMode = CIntroVideoSettings::layoutWindow;
    intro.m_nWindowMode = 2;
    intro.m_strFile = "f.swf";
    intro.m_bShow = TRUE;
    intro.m_nKind = CIntroVideoSettings::kindFlash;
    intro.m_bBorder = TRUE;
    intro.m_bCaption = TRUE;
    intro.m_strTitle = "Intro";
    Fill(settings.m_music);
    Fill(settings.m_globals);
    settings.m_actionPlugins.AddTail("a.dll");
    settings.m_bSkin = 1;
    settings.m_strSkinFile = "s.cjstyles";
    settings.m_strSkinName = "N";
    // Five different values, so flags that change places between writing and reading alter the
    // bytes.
    for (int i = 0; i < 5; ++i)
        settings.m_reservedFlags[i] = static_cast<BYTE>(i + 1);
    Fill(settings.m_menus);
    settings.SetPageWidth(31);
    settings.SetPageHeight(32);
    // Both setters replace a number out of range, the style with 0 and the theme with 5, so the
    // numbers used here must be valid ones or they would not be kept.
    settings.SetTooltipStyle(2);
    settings.SetSkinTheme(0);
}

// Has a name of its own so that the Fill for dialogs can set the page part: calling Fill there
// with a dialog would pick that same overload and never end.
void FillPage(CQuorvelaMenuPage& page)
{
    page.m_strName = "Two";
    page.m_nBackgroundType = 2;
    page.m_nImageMode = 1;
    page.m_strTransitionName = "Wipe";
    page.m_strTransitionSettings = "dir=1";
    page.m_strImageFile = "b.jpg";
    page.m_crSecondColour = 0x0A0B0C;
    page.m_crColour = 0x0D0E0F;
    page.m_bCustomBackground = 1;
    page.m_strDescription = "d";
    page.m_strKeywords = "k1,k2";
    page.m_events.AddTail(new CQZEvent("On Custom", "c()", ""));
}

void Fill(CQuorvelaMenuPage& page)
{
    FillPage(page);
}

void Fill(CQuorvelaMenuDialog& dialog)
{
    // A dialog's stream starts with the page fields, so these must be changed as well as the
    // dialog's own.
    FillPage(dialog);
    dialog.m_nWidth = 41;
    dialog.m_nHeight = 42;
    dialog.m_strTitle = "D";
    dialog.SetStyle(2);
    dialog.m_bMovable = FALSE;
    dialog.m_bUseCustomIcon = TRUE;
    dialog.m_strCustomIcon = "d.ico";
    dialog.m_bAlwaysOnTop = TRUE;
    dialog.m_bResizable = TRUE;
    dialog.m_nMinWidth = 43;
    dialog.m_nMinHeight = 44;
    dialog.m_strCustomMask = "d.bmp";
    dialog.m_bFitCustomMask = FALSE;
}

void Fill(CQuorvelaLanguageSetting& language)
{
    language.m_nValue1 = 51;
    language.m_strText = "fr";
    language.m_nValue2 = 52;
}

void Fill(CMissingTechnologyItemRT& item)
{
    item.m_strName = "Flash";
    item.m_strScript = "function d() return '9' end";
    item.m_strFunction = "d";
    item.m_strIconEntry = "flash.png";
    item.m_strRequiredVersion = "8.0";
    item.m_strDescription = "Needed";
    item.m_strLink = "http://127.0.0.1/";
    item.m_strVersionVariable = "FlashVer";
    item.m_bRequired = TRUE;
}

void Fill(CDetectionList& list)
{
    list.m_strTitle = "Missing";
    list.m_strMessage = "Please install";
    list.m_strAbort = "Quit";
    list.m_strIgnore = "Go on";
    list.m_strHelp = "?";
    list.m_bHelpShown = TRUE;
    list.m_strHelpTarget = "help.htm";
    // Gives the list one item with its own fields changed, so that both the list's texts and an
    // item record pass through the stream.
    CMissingTechnologyItemRT* pItem = new CMissingTechnologyItemRT;
    Fill(*pItem);
    list.m_items.AddTail(pItem);
}

void Fill(CFontManager& fonts)
{
    CFontManagerInfo* pInfo = new CFontManagerInfo;
    pInfo->m_strText1 = "a";
    pInfo->m_strText2 = "b";
    pInfo->m_strText3 = "c";
    fonts.m_fonts.AddTail(pInfo);
}

void Fill(CQZTTFInfo& font)
{
    // The top bit is set and the four bytes differ, so a wrong sign or byte order changes the
    // value.
    font.m_dwValue1 = 0xDEADBEEF;
    font.m_byValue2 = 9;
    font.m_byCharSet = 238;
    font.m_strFaceName = "Face";
    // 300 bytes need a count that does not fit in one byte. The values wrap at 256, so the last
    // one, for i = 299, is 43.
    for (int i = 0; i < 300; ++i)
        font.m_fontFile.Add(static_cast<BYTE>(i));
}

void Fill(CProjectStream& stream)
{
    stream.m_nReserved1 = 1;
    stream.m_strStartupScript = "s()";
    stream.SetRunMode(1);
    stream.m_strReserved4 = "4";
    stream.m_timeReserved5 = CTime(5);
    stream.m_nReserved6 = 6;
    stream.m_strReserved7 = "7";
    stream.m_strProjectFolder = "F";
    stream.m_nDebug = 1;
    Fill(stream.m_settings);
    // The settings come first in the stream and introduce the event class. The events of the three
    // pages and of the dialog then refer back to it, which works only while one class table serves
    // the whole stream.
    for (int i = 0; i < 3; ++i) {
        stream.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
        FillPage(*stream.m_pages.back());
    }
    CQuorvelaMenuDialog* pDialog = new CQuorvelaMenuDialog;
    Fill(*pDialog);
    stream.m_dialogs.AddTail(pDialog);
    stream.m_nReserved13 = 13;
}

// Holds no state; it only hands each record type to the typed tests.
template <class T>
class RecordRoundTrip : public ::testing::Test
{};

using Records = ::testing::Types<CQZEvent, CProjectGlobals, CQZMenuItem, CQZMenuManager, CAudioBGMusic,
                                 CQuorvelaProjectInfo, CQuorvelaMenuPage, CQuorvelaMenuDialog, CQuorvelaLanguageSetting,
                                 CMissingTechnologyItemRT, CDetectionList, CFontManager, CQZTTFInfo, CProjectStream>;
// Runs both tests below once for each type in the list. A new record type needs an entry there and
// a Fill overload.
TYPED_TEST_SUITE(RecordRoundTrip, Records);

// A failed ASSERT leaves only this helper; the comparison of bytes after the call still runs and
// fails too if the record was left incomplete.
template <class T>
void Read(T& record, const std::vector<BYTE>& bytes)
{
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(record, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
}

// Compares written bytes instead of fields, so that one test body serves all the record types
// without knowing their members.
TYPED_TEST(RecordRoundTrip, EveryFieldSet)
{
    TypeParam filled;
    Fill(filled);
    std::vector<BYTE> bytes = CQZRecordStream::Write(filled);
    TypeParam fresh;
    // Makes sure that Fill changed something: if a new record wrote the same bytes, the last
    // comparison would pass even with a reader that does nothing.
    EXPECT_NE(CQZRecordStream::Write(fresh), bytes);
    Read(fresh, bytes);
    EXPECT_EQ(CQZRecordStream::Write(fresh), bytes);
}

// Goes the opposite way, reading the stream of a new record into a filled one. A reader that
// leaves a field alone, or appends to a list without emptying it first, keeps filled values, and
// the bytes differ. For the project stream, the three pages and the dialog added by Fill must be
// gone.
TYPED_TEST(RecordRoundTrip, DefaultsOverwriteEveryField)
{
    TypeParam defaults;
    std::vector<BYTE> bytes = CQZRecordStream::Write(defaults);
    TypeParam record;
    Fill(record);
    Read(record, bytes);
    EXPECT_EQ(CQZRecordStream::Write(record), bytes);
}

}  // namespace
