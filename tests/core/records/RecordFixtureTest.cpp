// The records read hand-written streams field by field and write them back
// byte for byte.
#include "core/records/CFontManager.h"
#include "core/records/CMissingTechnologyItemRT.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "core/records/CQZTTFInfo.h"
#include "tests/core/records/RecordFixtures.h"

#include <gtest/gtest.h>

// Byte-stream fixtures keep one group of record fields per line beside their
// field numbers; the formatter would give every call a line of its own.
// clang-format off

namespace {

// A failed read prints the reader's error text and leaves only this helper; the calling test then
// continues with whatever the record holds.
template <class T>
void ReadFixture(T& record, const StreamBytes& fixture)
{
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(record, "fixture", fixture.Bytes().data(), fixture.Bytes().size(), strError))
        << strError.GetString();
}

// Comparing with hand-written bytes also catches a reader and a writer that are wrong in the same
// way, which a plain round trip would miss.
template <class T>
void ExpectWrittenAs(T& record, const StreamBytes& fixture)
{
    EXPECT_EQ(CQZRecordStream::Write(record), fixture.Bytes());
}

TEST(RecordFixture, SettingsRecord)
{
    CQuorvelaProjectInfo settings;
    // Reads over a new record whose defaults differ, such as a page of 790 by 545 against 800 by
    // 600 in the stream, so a field the reader skips keeps its default and fails below.
    ReadFixture(settings, fixtures::Settings());

    EXPECT_EQ(settings.GetPageWidth(), 800);
    EXPECT_EQ(settings.GetPageHeight(), 600);
    EXPECT_STREQ(settings.m_strTitle, "Tour");
    EXPECT_EQ(settings.m_nWindowStyle, 2);
    // A COLORREF has red in its lowest byte, so this is red 0x33, green 0x22, blue 0x11.
    EXPECT_EQ(settings.m_crBackground, 0x00112233u);
    EXPECT_FALSE(settings.m_bMovable);
    EXPECT_EQ(settings.m_nMinWidth, 640);
    EXPECT_EQ(settings.m_nTaskbarMode, 2);
    EXPECT_STREQ(settings.m_strMaskFile, "mask.png");
    EXPECT_FALSE(settings.m_bStretchMask);

    const CIntroVideoSettings& intro = settings.m_intro;
    EXPECT_FALSE(intro.m_bClickToSkip);
    EXPECT_EQ(intro.m_nContentWidth, 320);
    EXPECT_EQ(intro.m_nContentHeight, 240);
    EXPECT_EQ(intro.m_nWindowWidth, 400);
    EXPECT_EQ(intro.m_nWindowHeight, 300);
    // The stream has 4 for the layout mode and, right after it, 2 for the window mode; different
    // numbers show when the two are swapped.
    EXPECT_EQ(intro.m_nLayoutMode, CIntroVideoSettings::layoutContentSize);
    EXPECT_EQ(intro.m_nWindowMode, 2);
    EXPECT_STREQ(intro.m_strFile, "intro.avi");
    EXPECT_TRUE(intro.m_bShow);
    EXPECT_EQ(intro.m_nKind, CIntroVideoSettings::kindImage);
    EXPECT_STREQ(intro.m_strTitle, "Welcome");

    EXPECT_TRUE(settings.m_music.m_bRandom);
    EXPECT_FALSE(settings.m_music.m_bLoop);
    EXPECT_EQ(settings.m_music.m_nMusicVolume, 200);
    EXPECT_EQ(settings.m_music.m_nObjectSoundVolume, 100);
    ASSERT_EQ(settings.m_music.m_trackPool.GetSize(), 2);  // filled after reading
    EXPECT_STREQ(settings.m_music.m_trackPool[1], "b.ogg");
    EXPECT_STREQ(settings.m_globals.m_strScript, "function f() end");

    EXPECT_STREQ(settings.m_strStartPage, "Start");
    EXPECT_STREQ(settings.m_strClickSound, "click.wav");
    EXPECT_TRUE(settings.m_bRightToLeft);
    EXPECT_EQ(settings.m_nReservedInt, 7);
    EXPECT_EQ(settings.m_nObjectReleaseMode, 2);
    ASSERT_EQ(settings.m_actionPlugins.GetCount(), 1);
    EXPECT_STREQ(settings.m_actionPlugins.GetHead(), "act.dll");

    EXPECT_TRUE(settings.m_menus.m_bShowMenuBar);
    EXPECT_EQ(settings.m_menus.m_crMask, 0x00FF00FFu);
    ASSERT_EQ(settings.m_menus.m_items.GetCount(), 1);
    EXPECT_EQ(settings.m_menus.m_items.GetHead()->m_nID, 100);
    EXPECT_STREQ(settings.m_menus.m_items.GetHead()->m_strText, "File");

    // Exactly the stream's events: the missing standard ones are not added.
    ASSERT_EQ(settings.m_events.GetCount(), 1);
    // The stream spells the name "On Startup"; the lookup ignores case.
    EXPECT_STREQ(settings.GetEventScript("on startup"), "Init()");

    EXPECT_EQ(settings.GetTooltipStyle(), 1);
    // The stream holds only the theme number 3, and the record turns it into the resource name.
    EXPECT_STREQ(settings.GetSkinThemeResource(), "OFFICE2007SCENIC_INI");
    EXPECT_EQ(settings.m_bSkin, 1);
    EXPECT_STREQ(settings.m_strSkinName, "Blue");
    // The five flags are the bytes 1 to 5 at the end of the record. The last one is right only if
    // everything before it took exactly its own bytes.
    EXPECT_EQ(settings.m_reservedFlags[4], 5);

    // Nothing derived while reading, such as the track pool filled from the playlist, may leave a
    // trace in the written stream.
    ExpectWrittenAs(settings, fixtures::Settings());
}

TEST(RecordFixture, PageWithEvents)
{
    CQuorvelaMenuPage page;
    // Read on its own, the page has to introduce the event class: its first event carries the
    // class name, and the second refers back to archive entry 1.
    ReadFixture(page, fixtures::Page());

    EXPECT_STREQ(page.m_strName, "Home");
    EXPECT_EQ(page.m_nBackgroundType, CQuorvelaMenuPage::backgroundGradient);
    EXPECT_EQ(page.m_nImageMode, CQuorvelaMenuPage::imageOwnSize);
    EXPECT_STREQ(page.m_strImageFile, "bg.png");
    EXPECT_EQ(page.m_crSecondColour, 0x0000FF00u);
    EXPECT_EQ(page.m_crColour, 0x00FFFFFFu);
    EXPECT_EQ(page.m_bCustomBackground, 1);
    EXPECT_STREQ(page.m_strTransitionName, "Fade");
    EXPECT_STREQ(page.m_strTransitionSettings, "speed=2");
    EXPECT_STREQ(page.m_strDescription, "The start");
    EXPECT_STREQ(page.m_strKeywords, "red, blue");

    ASSERT_EQ(page.m_events.GetCount(), 2);
    // Again the case differs from the stream's "On Show".
    EXPECT_STREQ(page.GetEventScript("ON SHOW"), "Show()");
    const CQZEvent* pTimer = page.FindEvent("On Timer");
    ASSERT_NE(pTimer, nullptr);
    EXPECT_STREQ(pTimer->m_strArgumentNote, "number e_ID");
    EXPECT_STREQ(pTimer->m_strScript, "Tick()");
    // Reading adds no events of its own, so a name that the stream lacks gives null.
    EXPECT_EQ(page.FindEvent("On Close"), nullptr);
    EXPECT_TRUE(page.m_objects.IsEmpty());

    ExpectWrittenAs(page, fixtures::Page());
}

TEST(RecordFixture, DialogInTheDialogList)
{
    StreamBytes list;
    // As an item of a typed list the dialog comes after the item count and the introduction of its
    // class, which the bare page record above does not have.
    list.Count(1).NewClass("CQuorvelaMenuDialog").Append(fixtures::DialogRecord());

    CQZTypedPtrList<CQuorvelaMenuDialog> dialogs(RUNTIME_CLASS(CQuorvelaMenuDialog));
    ReadFixture(dialogs, list);

    ASSERT_EQ(dialogs.GetCount(), 1);
    const CQuorvelaMenuDialog* pDialog = dialogs.GetHead();
    EXPECT_STREQ(pDialog->m_strName, "Ask");
    // No field of the dialog fixture holds 2: the kind comes from the class and not from the
    // stream.
    EXPECT_EQ(pDialog->GetKind(), 2);
    EXPECT_EQ(pDialog->m_crSecondColour, 0x000000FFu);
    // Both counts in the page part are zero, and a dialog, too, gets no standard events when it is
    // read.
    EXPECT_TRUE(pDialog->m_events.IsEmpty());
    EXPECT_EQ(pDialog->m_nWidth, 320);
    EXPECT_EQ(pDialog->m_nHeight, 200);
    EXPECT_STREQ(pDialog->m_strTitle, "Question");
    // The style is stored as 3.
    EXPECT_EQ(pDialog->GetStyle(), CQuorvelaMenuDialog::styleMasked);
    EXPECT_FALSE(pDialog->m_bMovable);
    EXPECT_TRUE(pDialog->m_bUseCustomIcon);
    EXPECT_STREQ(pDialog->m_strCustomIcon, "ask.ico");
    EXPECT_TRUE(pDialog->m_bAlwaysOnTop);
    EXPECT_TRUE(pDialog->m_bResizable);
    EXPECT_EQ(pDialog->m_nMinWidth, 300);
    EXPECT_EQ(pDialog->m_nMinHeight, 180);
    EXPECT_STREQ(pDialog->m_strCustomMask, "ask.bmp");
    EXPECT_FALSE(pDialog->m_bFitCustomMask);

    ExpectWrittenAs(dialogs, list);
}

// Items 1 to 13 of the project stream around the records above.
StreamBytes ProjectStream()
{
    StreamBytes s;
    s.Int(5).Text("Startup()").Int(2).Text("kept").Int64(1700000000)  // 1-5
        .Int(6).Text("seven").Text("Tour").Int(1);                     // 6-9 ..., project folder, debug
    s.Append(fixtures::Settings());                                    // 10
    // The page comes after a plain int count with no class tag, while the dialogs below are a
    // typed list that names its class. The settings have already introduced CQZMenuItem as entry 1
    // with its object 2, and CQZEvent as entry 3, so the page's events must refer to 3. A change
    // to the settings fixture that adds a class or an object shifts this number.
    s.Int(1).Append(fixtures::Page(3));                                // 11: CQZEvent is entry 3
    s.Count(1).NewClass("CQuorvelaMenuDialog").Append(fixtures::DialogRecord());  // 12
    s.Int(13);                                                         // 13
    return s;
}

// Reads a whole project stream, so that class numbers given out in the settings have to hold in
// the page that follows.
TEST(RecordFixture, ProjectStreamHeader)
{
    const StreamBytes fixture = ProjectStream();
    CProjectStream stream;
    CString strError;
    ASSERT_TRUE(stream.Read(fixture.Bytes().data(), fixture.Bytes().size(), strError)) << strError.GetString();

    EXPECT_EQ(stream.m_nReserved1, 5);
    EXPECT_STREQ(stream.m_strStartupScript, "Startup()");
    // The run mode is stored as 2.
    EXPECT_EQ(stream.GetRunMode(), CProjectStream::runSinglePage);
    EXPECT_STREQ(stream.m_strReserved4, "kept");
    EXPECT_EQ(stream.m_timeReserved5.GetTime(), 1700000000);
    EXPECT_EQ(stream.m_nReserved6, 6);
    EXPECT_STREQ(stream.m_strReserved7, "seven");
    EXPECT_STREQ(stream.m_strProjectFolder, "Tour");
    EXPECT_EQ(stream.m_nDebug, 1);
    EXPECT_STREQ(stream.m_settings.m_strTitle, "Tour");
    ASSERT_EQ(stream.m_pages.size(), 1u);
    EXPECT_STREQ(stream.m_pages[0]->m_strName, "Home");
    // This event names its class only by reference to the entry made in the settings, so finding
    // it shows that the class table is shared by the whole stream.
    EXPECT_STREQ(stream.m_pages[0]->GetEventScript("On Timer"), "Tick()");
    ASSERT_EQ(stream.m_dialogs.GetCount(), 1);
    EXPECT_STREQ(stream.m_dialogs.GetHead()->m_strTitle, "Question");
    // The last item comes out right only if every item before it was read at its exact length.
    EXPECT_EQ(stream.m_nReserved13, 13);

    ExpectWrittenAs(stream, fixture);
}

TEST(RecordFixture, HeaderAloneStopsAfterTheSettings)
{
    CProjectStream stream;
    CString strError;
    // Nothing after item 10 is needed.
    StreamBytes head;
    head.Int(5).Text("Startup()").Int(3).Text("kept").Int64(0).Int(6).Text("seven").Text("Tour").Int(0)
        .Append(fixtures::Settings());
    // The bytes end with the settings, so a header read that went on to the page count would run
    // out of data and fail.
    ASSERT_TRUE(stream.ReadHeader(head.Bytes().data(), head.Bytes().size(), strError)) << strError.GetString();
    // The run mode is stored as 3 here, unlike the 2 in the full stream above.
    EXPECT_EQ(stream.GetRunMode(), CProjectStream::runDialog);
    EXPECT_EQ(stream.m_settings.GetPageWidth(), 800);
    EXPECT_TRUE(stream.m_pages.empty());
}

// Every stream class is versionable: a stream may store another schema
// number for it, and the record is read all the same.
template <class T>
void ReadWithSchema2(const CRuntimeClass* pClass, const StreamBytes& body)
{
    // Names the class in each failure message, since the calls for the different classes share the
    // same lines.
    SCOPED_TRACE(pClass->m_lpszClassName);
    StreamBytes fixture;
    // A list stream with one object whose class is introduced with schema 2. The body is laid out
    // as usual; only the number stored with the class differs.
    fixture.Count(1).NewClass(pClass->m_lpszClassName, 2).Append(body);
    CQZTypedPtrList<T> list{pClass};
    ReadFixture(list, fixture);
    // The field values are not looked at: what counts is that the other number does not make the
    // read fail and that the object arrives in the list.
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(RecordFixture, EveryStreamClassReadsAnotherSchema)
{
    StreamBytes item;
    // A leading int, eight texts of which only the first is filled, and the closing flag.
    item.Int(1).Text("Flash").Text("").Text("").Text("").Text("").Text("").Text("").Text("").Int(1);
    ReadWithSchema2<CMissingTechnologyItemRT>(RUNTIME_CLASS(CMissingTechnologyItemRT), item);
    // A font manager without fonts is nothing but a count of zero.
    ReadWithSchema2<CFontManager>(RUNTIME_CLASS(CFontManager), StreamBytes().Count(0));
    ReadWithSchema2<CFontManagerInfo>(RUNTIME_CLASS(CFontManagerInfo), StreamBytes().Text("a").Text("b").Text("c"));
    // The font file comes last, as a count and then that many bytes, here 1 and 2.
    ReadWithSchema2<CQZTTFInfo>(RUNTIME_CLASS(CQZTTFInfo),
                                StreamBytes().Int(0).Byte(0).Byte(0).Text("Face").Count(2).Byte(1).Byte(2));
}

}  // namespace
// clang-format on
