/*
 * Drives CProjectWriter with Lua project descriptions and checks what comes out: the data file's
 * streams read back into the engine's record classes, or the exact text of the errors and
 * warnings. A call that passes a warnings string also has the project checked (scripts, page
 * names, files named), while a call without one is held only to the reading of its keys. The tests
 * share the path DataFile() gives and the folder EmptyFolder() clears, so a test that expects no
 * output removes the old file first. Later tests run projwriter.exe as a process of its own and
 * stop it at a chosen point, by marker files or a suspended thread, to see what a second, failed
 * or killed writing leaves on disk.
 */
#include "tools/projwriter/CProjectWriter.h"
#include "tools/projwriter/NearestName.h"
#include "tools/projwriter/RegisteredScriptNames.h"

#include "core/document/CProjectDataFile.h"
#include "core/records/CDetectionList.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "core/records/CQZTTFInfo.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afx/CodePage.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "objects/CQuorvelaImageObject.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "objects/CQuorvelaProgressObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "objects/CQuorvelaPDFObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "ui/lists/CListBoxItem.h"
#include "tests/core/records/DataFileEntry.h"
#include "tests/driver/Program.h"
#include "tests/testpaths/TestPaths.h"
#include "tests/tools/projwriter/FolderNames.h"
#include "tests/tools/projwriter/WriterTestFiles.h"
#include "tools/bench/projwriter/LargeDescriptions.h"

#include <gtest/gtest.h>

#include <set>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(CProjectWriter, AnEmptyDescriptionGivesTheDefaults)
{
    // An empty table has no page, which the project checks refuse elsewhere in these tests with "a
    // project needs at least one page". It can be written here because those checks run only where
    // the caller asks for warnings; what is under test is the mapping of absent keys to defaults.
    Write("return {}");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    CProjectStream defaults;
    // Comparing the serialised records rather than single fields covers whatever the record
    // writes, so a field added to CProjectStream later is compared without a change here. Both
    // sides go through the same Write, which means a fault in Write itself would not show.
    EXPECT_EQ(CQZRecordStream::Write(stream), CQZRecordStream::Write(defaults));
    CDetectionList detection;
    ReadEntry("_detect.dat", detection);
    EXPECT_TRUE(detection.m_items.IsEmpty());
    CQZTypedPtrList<CQZTTFInfo> fonts(RUNTIME_CLASS(CQZTTFInfo));
    ReadEntry("_fonts.dat", fonts);
    EXPECT_TRUE(fonts.IsEmpty());
}

TEST(CProjectWriter, EveryPartOfADescriptionArrives)
{
    // The description gives at least one value to each part of the project, settings, pages,
    // dialogs, detection and fonts, and the checks below read them back from three separate
    // streams of the one data file. Mind when editing that the Lua text is a C++ raw string:
    // backslashes in it reach Lua as they are.
    Write(R"lua(return {
      StartupScript = "s()", RunMode = 1, ProjectFolder = "Tour", Debug = true,
      Settings = {
        Title = "Tour", WindowStyle = 2, PageWidth = 800, PageHeight = 600, TooltipStyle = 2, SkinTheme = 1,
        BackgroundColour = 0x123456, GlobalFunctions = "function g() end", ActionPlugins = { "a.dll" },
        Events = { ["On Startup"] = "start()" },
        Intro = { Show = true, Kind = 1, File = "intro.swf", LayoutMode = 3 },
        Music = { Playlist = { "one.ogg", "two.ogg" }, Random = true, MusicVolume = 128 },
        Menu = { ShowMenuBar = true, MaskColour = 0xFF00FF,
                 Items = { { Text = "File", ID = 10, SubMenu = { { Text = "Quit", ID = 11, Enabled = false } } } } },
      },
      Pages = {
        { Name = "Home", UseCustomSettings = true, BackgroundType = 1, BackgroundColor = 0xFFFFFF,
          GradientColorTop = 0x0000FF, Keywords = { "red", "blue" }, TransitionName = "Fade",
          Events = { ["on show"] = "show()" } },
        { Name = "Two" },
      },
      Dialogs = { { Name = "Ask", Width = 320, Height = 200, DialogTitle = "Question", DialogStyle = 7,
                    Events = { ["On Close"] = "bye()" } } },
      Detection = { Title = "Missing", HelpShown = true,
                    Items = { { Name = "Viewer", Function = "Detect", RequiredVersion = "1.0", Required = true } } },
      Fonts = { { FaceName = "Sample Sans", CharSet = 0, File = "font.bin" } },
    })lua");

    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    EXPECT_STREQ(stream.m_strStartupScript, "s()");
    EXPECT_EQ(stream.GetRunMode(), 1);
    EXPECT_STREQ(stream.m_strProjectFolder, "Tour");
    EXPECT_EQ(stream.m_nDebug, 1);

    const CQuorvelaProjectInfo& s = stream.m_settings;
    EXPECT_STREQ(s.m_strTitle, "Tour");
    EXPECT_EQ(s.m_nWindowStyle, 2);
    EXPECT_EQ(s.GetPageWidth(), 800);
    EXPECT_EQ(s.GetTooltipStyle(), 2);
    EXPECT_EQ(s.GetSkinTheme(), 1);
    EXPECT_EQ(s.m_crBackground, 0x123456u);
    EXPECT_STREQ(s.m_globals.m_strScript, "function g() end");
    // ActionPlugins is a Lua array of strings and becomes a list in the same order, so the head is
    // the first element given.
    EXPECT_STREQ(s.m_actionPlugins.GetHead(), "a.dll");
    EXPECT_STREQ(s.GetEventScript("On Startup"), "start()");
    EXPECT_EQ(s.m_events.GetCount(), 4);  // the standard events, one with its script
    EXPECT_TRUE(s.m_intro.m_bShow);
    EXPECT_EQ(s.m_intro.m_nKind, CIntroVideoSettings::kindFlash);
    EXPECT_EQ(s.m_intro.m_nLayoutMode, CIntroVideoSettings::layoutWindow);
    EXPECT_EQ(s.m_music.m_playlist.GetCount(), 2);
    EXPECT_TRUE(s.m_music.m_bRandom);
    EXPECT_EQ(s.m_music.m_nMusicVolume, 128);
    EXPECT_TRUE(s.m_menus.m_bShowMenuBar);
    ASSERT_EQ(s.m_menus.m_items.GetCount(), 1);
    const CQZMenuItem* pFile = s.m_menus.m_items.GetHead();
    // The menu is nested: "File" with ID 10 holds a submenu whose one item has Enabled = false.
    // Checking the inner flag shows that the submenu's items are read by the same keys as the
    // outer ones.
    EXPECT_EQ(pFile->m_nID, 10);
    ASSERT_EQ(pFile->m_subMenu.GetCount(), 1);
    EXPECT_FALSE(pFile->m_subMenu.GetHead()->m_bEnabled);

    ASSERT_EQ(stream.m_pages.size(), 2u);
    const CQuorvelaMenuPage& home = *stream.m_pages[0];
    EXPECT_STREQ(home.m_strName, "Home");
    EXPECT_EQ(home.m_bCustomBackground, 1);
    // Only the top gradient colour is given here. The bottom one, for which the description has no
    // key, reads as 0xFFFFFF, so the two checks together show that setting one end leaves the
    // other alone.
    EXPECT_EQ(home.GetGradientTopColour(), 0x0000FFu);
    EXPECT_EQ(home.GetGradientBottomColour(), 0xFFFFFFu);
    // A Lua array of keywords is stored as one text joined with commas and no blanks: { "red",
    // "blue" } becomes "red,blue".
    EXPECT_STREQ(home.m_strKeywords, "red,blue");
    EXPECT_STREQ(home.m_strTransitionName, "Fade");
    // The description spells the event "on show" and it is looked up here as "On Show". The script
    // has to land in the page's existing event: a page has ten of them, the nine a dialog has too
    // and "On Menu", and the count below stays at ten instead of rising to eleven.
    EXPECT_STREQ(home.GetEventScript("On Show"), "show()");
    EXPECT_EQ(home.m_events.GetCount(), 10);
    EXPECT_STREQ(stream.m_pages[1]->m_strName, "Two");

    ASSERT_EQ(stream.m_dialogs.GetCount(), 1);
    const CQuorvelaMenuDialog* pAsk = stream.m_dialogs.GetHead();
    EXPECT_EQ(pAsk->m_nWidth, 320);
    EXPECT_STREQ(pAsk->m_strTitle, "Question");
    // DialogStyle = 7 in the description reads back as 0 through GetStyle(). A value that is a
    // whole number but no style is therefore taken without an error and ends as style 0.
    EXPECT_EQ(pAsk->GetStyle(), 0);
    EXPECT_STREQ(pAsk->GetEventScript("On Close"), "bye()");
    // A dialog raises no "On Menu", so unlike a page it must not have the event in its list at
    // all, not even with an empty script.
    EXPECT_EQ(pAsk->FindEvent("On Menu"), nullptr);

    CDetectionList detection;
    ReadEntry("_detect.dat", detection);
    EXPECT_STREQ(detection.m_strTitle, "Missing");
    EXPECT_TRUE(detection.m_bHelpShown);
    ASSERT_EQ(detection.m_items.GetCount(), 1);
    EXPECT_STREQ(detection.m_items.GetHead()->m_strFunction, "Detect");
    EXPECT_TRUE(detection.m_items.GetHead()->m_bRequired);

    CQZTypedPtrList<CQZTTFInfo> fonts(RUNTIME_CLASS(CQZTTFInfo));
    ReadEntry("_fonts.dat", fonts);
    ASSERT_EQ(fonts.GetCount(), 1);
    EXPECT_STREQ(fonts.GetHead()->m_strFaceName, "Sample Sans");
    // The font record holds the font file's bytes, not just its name: font.bin, named relative to
    // the description's folder, comes back with a size of 16.
    EXPECT_EQ(fonts.GetHead()->m_fontFile.GetSize(), 16);
}

TEST(CProjectWriter, ObjectsGetTheirHeadAndTheirKindsKeys)
{
    // The first hotspot gives a value to each key under test; the second gives nothing but its
    // Type, so that the end of the test can tell the defaults of the kind from values carried over
    // from the object before it.
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Hotspot", ObjectName = "Go", X = 10, Y = 20, Width = 100, Height = 50, TooltipText = "Next",
        Cursor = 3, Enabled = false, Visible = false, TabIndex = 4, ResizeLeft = true, ResizeBottom = true,
        HighlightSound = 2, HighlightSoundFile = "over.ogg", ClickSound = 1, ClickSoundFile = "click.ogg",
        Events = { ["On Click"] = "Page.Jump('Page2')", ["on right-click"] = "x()" } },
      { Type = "Hotspot" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    ASSERT_EQ(stream.m_pages.size(), 1u);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pGo = dynamic_cast<CQuorvelaHotspotObject*>(objects.GetHead());
    ASSERT_NE(pGo, nullptr);
    EXPECT_EQ(pGo->m_strObjectName, "Go");
    EXPECT_EQ(pGo->m_rcRect.left, 10);
    EXPECT_EQ(pGo->m_rcRect.top, 20);
    // A description gives a position and a size, the record keeps two corners: right is X + Width,
    // 10 + 100 = 110, and bottom is Y + Height, 20 + 50 = 70.
    EXPECT_EQ(pGo->m_rcRect.right, 110);
    EXPECT_EQ(pGo->m_rcRect.bottom, 70);
    EXPECT_EQ(pGo->m_strTooltipText, "Next");
    EXPECT_EQ(pGo->m_nCursor, 3);
    EXPECT_EQ(pGo->m_bEnabled, 0);
    EXPECT_EQ(pGo->m_bVisible, 0);
    EXPECT_EQ(pGo->m_nTabIndex, 4);
    // The separate resize keys are packed into one number, a bit for each side. ResizeLeft and
    // ResizeBottom give 1 | 8 = 9, and the sides not mentioned leave their bits clear.
    EXPECT_EQ(pGo->m_nResizeFlags, 1 | 8);
    EXPECT_EQ(pGo->m_nHighlightSound, 2);
    EXPECT_EQ(pGo->m_strHighlightSoundFile, "over.ogg");
    EXPECT_EQ(pGo->m_nClickSound, 1);
    EXPECT_EQ(pGo->m_strClickSoundFile, "click.ogg");
    EXPECT_EQ(pGo->GetEventScript("On Click"), "Page.Jump('Page2')");
    EXPECT_EQ(pGo->GetEventScript("On Right-Click"), "x()");
    // Two of the hotspot's events got scripts, one of them under a lower-case name. The count of
    // four shows that both went into events the hotspot already had and that no second "On
    // Right-Click" was added.
    EXPECT_EQ(pGo->m_events.GetCount(), 4);
    // What is not given keeps the kind's defaults.
    auto* pDefault = dynamic_cast<CQuorvelaHotspotObject*>(objects.GetTail());
    ASSERT_NE(pDefault, nullptr);
    // An object without an ObjectName still gets one. The position is not given either, so the
    // default rectangle starts at 0 and its right and bottom edges below are the default width and
    // height, 200 and 100.
    EXPECT_EQ(pDefault->m_strObjectName, "Object1");
    EXPECT_EQ(pDefault->m_rcRect.right, 200);
    EXPECT_EQ(pDefault->m_rcRect.bottom, 100);
    EXPECT_EQ(pDefault->m_nCursor, 1);
    EXPECT_EQ(pDefault->m_nTabIndex, -1);
}

// Each owner with every event it raises; each event gets a script.
TEST(CProjectWriter, EveryEventAnOwnerRaisesIsTaken)
{
    // Pairs the Type key of a page object with the names of the events it raises. The table of
    // these owners is used twice, first to build the description and then, in the same order, to
    // check the objects read back.
    struct Owner
    {
        const char* type;
        std::vector<const char*> events;
    };
    // Shared by the kinds that react to the pointer in the same way. Kinds that raise these and
    // some more are built from it with the helper below, so a change here changes the expectation
    // for each of them.
    const std::vector<const char*> kPointer = {"On Click", "On Right-Click", "On Enter", "On Leave"};
    const std::vector<const char*> kKeys = {"On Key", "On Focus"};
    // Takes its list by value and returns the copy with the extra names added, so kPointer, kKeys
    // and kContainer themselves stay as they are and can be extended again for the next owner.
    auto with = [](std::vector<const char*> events, std::initializer_list<const char*> more) {
        events.insert(events.end(), more);
        return events;
    };
    const Owner objects[] = {
        {"Button", kPointer},
        {"Hotspot", kPointer},
        {"Image", kPointer},
        {"Label", kPointer},
        {"Paragraph", kPointer},
        {"CheckBox", kPointer},
        {"RadioButton", kPointer},
        {"xButton", with(kPointer, {"On Hyperlink"})},
        {"SlideShow", with(kPointer, {"On Play", "On Pause", "On Finished", "On Slide Changed"})},
        {"Input", kKeys},
        {"RichText", with(kKeys, {"On Link", "On Selection Changed"})},
        {"ListBox", with(kKeys, {"On Select", "On Double-Click", "On Check"})},
        {"ComboBox", with(kKeys, {"On Select"})},
        {"Tree", with(kKeys, {"On Select", "On Double-Click", "On EditLabel", "On Check", "On Expanded"})},
        {"Grid", {"On Cell Changed", "On Selection Changed"}},
        {"Progress", {"On Click"}},
        {"Video", {"On Click", "On Enter", "On Leave", "On Play", "On Pause", "On Stop", "On Finish"}},
        {"Flash", {"On FSCommand", "On FlashCall"}},
        {"Web", {"On Navigate", "On Loaded"}},
        {"QuickTime",
         {"On Mouse Button Down", "On Mouse Button Up", "On Mouse Move", "On Rate Change", "On Movie End", "On Error"}},
        // A plug-in names its own events when it is loaded.
        {"Plugin", {"On Ping", "On Anything"}},
    };
    const std::vector<const char*> kContainer = {"On Preload", "On Show", "On Close",        "On Timer",     "On Audio",
                                                 "On Size",    "On Key",  "On Mouse Button", "On Mouse Move"};
    const std::vector<const char*> kProject = {"On Startup", "On Shutdown", "On Size", "On Menu"};
    // Letter case does not count, as the engine finds events: every other
    // name is given in lower case.
    auto events = [](const std::vector<const char*>& names) {
        // Builds the Lua text of an Events table that gives the script s() to each name. Names at
        // even places keep their spelling and those at odd places are lowered: "On Click", "On
        // Right-Click" become ['On Click'] and ['on right-click']. The comma after the last entry
        // is allowed by Lua.
        std::string table = "Events = { ";
        for (size_t i = 0; i < names.size(); ++i) {
            CString strName = names[i];
            table += "['" + std::string(i % 2 ? strName.MakeLower().GetString() : strName.GetString()) + "'] = 's()', ";
        }
        return table + "}";
    };
    // One description holds the lot: project events, one page with its own events and an object of
    // each type, and one dialog. Pages take the container events and "On Menu", while the dialog
    // gets the container events alone, since "On Menu" would be refused there.
    std::string description = "return { Settings = { " + events(kProject) + " }, Pages = { { " +
                              events(with(kContainer, {"On Menu"})) + ", Objects = { ";
    for (const Owner& object : objects)
        description += "{ Type = '" + std::string(object.type) + "', " + events(object.events) + " }, ";
    description += "} } }, Dialogs = { { " + events(kContainer) + " } } }";
    Write(description.c_str());

    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    // Looks the scripts up under their usual spelling, whichever way the description spelled them,
    // so a name given in lower case passes only if the writer matched it to the owner's event. The
    // owner's name is printed as the lambda is shared by all three levels.
    auto expectScripts = [](const CQZEventList& list, const std::vector<const char*>& names, const char* pszOwner) {
        for (const char* pszName : names)
            EXPECT_STREQ(list.GetEventScript(pszName), "s()") << pszOwner << " " << pszName;
    };
    expectScripts(stream.m_settings.m_events, kProject, "project");
    expectScripts(stream.m_pages[0]->m_events, with(kContainer, {"On Menu"}), "page");
    expectScripts(stream.m_dialogs.GetHead()->m_events, kContainer, "dialog");
    POSITION pos = stream.m_pages[0]->m_objects.GetHeadPosition();
    for (const Owner& object : objects) {
        // The objects are read back in the order they were written, so the list and the table are
        // walked side by side. A missing object would leave the position null before the table
        // ends, and GetNext must not be called with that, hence an assertion that leaves the test.
        ASSERT_NE(pos, nullptr);
        const auto* pObject = static_cast<CQuorvelaBaseObject*>(stream.m_pages[0]->m_objects.GetNext(pos));
        expectScripts(pObject->m_events, object.events, object.type);
    }
}

// The engine splits a script's lines at CR LF (its line trace); a
// description, a Lua file, gives LF line ends.
TEST(CProjectWriter, ScriptsAreStoredWithCrLfLineEnds)
{
    // Because the text is a raw string, the \n and \r\n in it are escapes that Lua resolves, while
    // the script in double brackets has real line breaks of this source. Both ways of writing a
    // script are covered, as are the startup script, the globals, events of project, page and
    // objects, and a detection item's script.
    Write(R"lua(return {
      StartupScript = "a = 1\nb = 2\n",
      Settings = { GlobalFunctions = "function g()\nend", Events = { ["On Startup"] = "x()\r\ny()\n\nz()" } },
      Pages = { { Name = "P", Events = { ["On Show"] = [[
one()
two()]] }, Objects = {
        { Type = "Button", ButtonFile = "Go.btn", Events = { ["On Click"] = "\nc()\n" } },
        { Type = "Plugin", Events = { ["On Ping"] = "p()\r\n" } } } } },
      Detection = { Items = { { Name = "Viewer", Script = "function Detect()\nreturn true\nend" } } },
    })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    EXPECT_STREQ(stream.m_strStartupScript, "a = 1\r\nb = 2\r\n");
    EXPECT_STREQ(stream.m_settings.m_globals.m_strScript, "function g()\r\nend");
    // Line ends that are CR LF already stay so.
    EXPECT_STREQ(stream.m_settings.GetEventScript("On Startup"), "x()\r\ny()\r\n\r\nz()");
    // Lua drops a line break that directly follows the opening [[, so the script starts at one()
    // and holds a single line end, the one stored as CR LF.
    EXPECT_STREQ(stream.m_pages[0]->m_events.GetEventScript("On Show"), "one()\r\ntwo()");
    const CObList& objects = stream.m_pages[0]->m_objects;
    // A line end at the very start or end of a script is kept and converted like the rest:
    // "\nc()\n" gains two bytes and loses no empty line, so the line numbers of the script do not
    // move.
    EXPECT_STREQ(static_cast<CQuorvelaBaseObject*>(objects.GetHead())->GetEventScript("On Click"), "\r\nc()\r\n");
    EXPECT_STREQ(static_cast<CQuorvelaBaseObject*>(objects.GetTail())->GetEventScript("On Ping"), "p()\r\n");
    CDetectionList detection;
    ReadEntry("_detect.dat", detection);
    // The detection list lives in a stream of its own, and its scripts have to be converted as
    // well as those of the project stream.
    EXPECT_STREQ(detection.m_items.GetHead()->m_strScript, "function Detect()\r\nreturn true\r\nend");
}

// Each line end Lua counts in a script (LF, CR, CR LF, LF CR) is stored as
// one CR LF: the script's lines, and what its long strings hold, stay as
// Lua reads them.
TEST(CProjectWriter, EachLineEndOfAScriptIsStoredAsOneCrLf)
{
    // Pairs are matched from left to right, as Lua's scanner does. In a()\r\n\rb() the CR LF is
    // one line end and the CR left over is a second, so two CR LF are stored. In \n\r\n\r there
    // are two LF CR pairs, which also makes two and not three or four.
    const struct
    {
        const char* script;  // as the description writes it
        const char* stored;
    } cases[] = {
        {R"(x = [[a\n\rb]])", "x = [[a\r\nb]]"},         {R"(a()\n\rb()\n\r\n\rc())", "a()\r\nb()\r\n\r\nc()"},
        {R"(a()\rb()\r\rc())", "a()\r\nb()\r\n\r\nc()"}, {R"(a()\r\n\rb())", "a()\r\n\r\nb()"},
        {R"(a()\n\nb()\r\n)", "a()\r\n\r\nb()\r\n"},
    };
    for (const auto& c : cases) {
        // The case is set between double quotes in the description, so Lua resolves its \n and \r
        // escapes. A case added here must therefore hold no bare double quote of its own.
        Write(("return { StartupScript = \"" + std::string(c.script) + "\" }").c_str());
        CProjectStream stream;
        ReadEntry("_proj.dat", stream);
        EXPECT_STREQ(stream.m_strStartupScript, c.stored) << c.script;
    }
}

TEST(CProjectWriter, ParagraphsGetTheirBoxScrollingAndSkinKeys)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Paragraph", ObjectName = "Text", X = 10, Y = 20, Width = 300, Height = 120, Text = "Hello",
        ColorNormal = 255, FontHeight = -16, Alignment = 2, BGStyle = 0, BGColor = 65535, BorderStyle = 1,
        BorderColor = 255, ScrollVertical = 1, ScrollHorizontal = 0, ScrollStyle = 0, SkinFile = "Blue" },
      { Type = "Paragraph", ObjectName = "Plain" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pText = dynamic_cast<CQuorvelaParagraphObject*>(objects.GetHead());
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->m_strText, "Hello");
    // Right edge from position and size once more: 10 + 300 = 310.
    EXPECT_EQ(pText->m_rcRect.right, 310);
    EXPECT_EQ(pText->m_crColors[CQuorvelaDrawnTextObject::colorNormal], 255u);
    EXPECT_EQ(pText->m_font.m_nHeight, -16);
    EXPECT_EQ(pText->m_nAlignment, 2);
    EXPECT_EQ(pText->m_nBackgroundStyle, 0);
    EXPECT_EQ(pText->m_crBackground, 65535u);
    EXPECT_EQ(pText->m_nBorderStyle, 1);
    EXPECT_EQ(pText->m_crBorder, 255u);
    EXPECT_EQ(pText->m_nScrollVertical, 1);
    EXPECT_EQ(pText->m_nScrollHorizontal, 0);
    EXPECT_EQ(pText->m_nScrollStyle, 0);
    EXPECT_EQ(pText->m_strSkinFile, "Blue");
    auto* pPlain = dynamic_cast<CQuorvelaParagraphObject*>(objects.GetTail());
    ASSERT_NE(pPlain, nullptr);
    // Nothing but type and name is given for this paragraph, so the values are the kind's own
    // defaults: a width of 350 from a left edge at 0, and the default scroll mode and skin. The
    // first paragraph sets each of these to something else, which shows that the keys are taken.
    EXPECT_EQ(pPlain->m_rcRect.right, 350);
    EXPECT_EQ(pPlain->m_nScrollHorizontal, 2);
    EXPECT_EQ(pPlain->m_strSkinFile, "Windows7");
}

TEST(CProjectWriter, LabelsAndImagesGetTheirKindsKeys)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Label", ObjectName = "Title", X = 10, Y = 20, Text = "Hello\nWorld", ColorNormal = 255,
        ColorHighlight = 65280, ColorDown = 16711680, ColorDisabled = 8421504, FontName = "Tahoma",
        FontHeight = -30, FontWeight = 700, FontItalic = true, FontScript = 161, FontAntiAlias = false,
        Alignment = 1, Orientation = 90, AutoSize = false, ClickSound = 2, ClickSoundFile = "c.ogg" },
      { Type = "Image", ObjectName = "Logo", Width = 40, Height = 30, ImageFile = "logo.png",
        UseTransColor = true, TransparentColor = 65535, Tolerance = 20, Opacity = 60, HitTest = 1,
        HighlightSound = 1 },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pLabel = dynamic_cast<CQuorvelaTextObject*>(objects.GetHead());
    ASSERT_NE(pLabel, nullptr);
    // A label's text is no script, so its line end stays a plain LF. The conversion to CR LF seen
    // in the script tests must not be widened to ordinary texts.
    EXPECT_EQ(pLabel->m_strText, "Hello\nWorld");
    EXPECT_EQ(pLabel->m_crColors[CQuorvelaDrawnTextObject::colorNormal], 255u);
    EXPECT_EQ(pLabel->m_crColors[CQuorvelaDrawnTextObject::colorHighlight], 65280u);
    EXPECT_EQ(pLabel->m_crColors[CQuorvelaDrawnTextObject::colorDown], 16711680u);
    EXPECT_EQ(pLabel->m_crColors[CQuorvelaDrawnTextObject::colorDisabled], 8421504u);
    EXPECT_EQ(pLabel->m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(pLabel->m_font.m_nHeight, -30);
    EXPECT_EQ(pLabel->m_font.m_nWeight, 700);
    EXPECT_EQ(pLabel->m_font.m_bItalic, 1);
    EXPECT_EQ(pLabel->m_font.m_nCharSet, 161);
    EXPECT_EQ(pLabel->m_font.m_bAntialias, 0);
    EXPECT_EQ(pLabel->m_nAlignment, 1);
    EXPECT_EQ(pLabel->m_nOrientation, 90);
    EXPECT_EQ(pLabel->m_bAutoSize, 0);
    EXPECT_EQ(pLabel->m_nClickSound, 2);
    EXPECT_EQ(pLabel->m_strClickSoundFile, "c.ogg");
    // X arrives in the anchored rectangle as well. The label gives neither Width nor Height, so
    // only its left edge is compared.
    EXPECT_EQ(pLabel->m_rcAnchored.left, 10);
    auto* pImage = dynamic_cast<CQuorvelaImageObject*>(objects.GetTail());
    ASSERT_NE(pImage, nullptr);
    // Without X the image starts at 0, and its right edge equals its width of 40.
    EXPECT_EQ(pImage->m_rcRect.right, 40);
    EXPECT_EQ(pImage->m_strImageFile, "logo.png");
    EXPECT_EQ(pImage->m_bUseTransColor, 1);
    EXPECT_EQ(pImage->m_crTransparentColor, 65535u);
    EXPECT_EQ(pImage->m_nTolerance, 20);
    EXPECT_EQ(pImage->m_nOpacity, 60);
    EXPECT_EQ(pImage->m_nHitTest, 1);
    EXPECT_EQ(pImage->m_nHighlightSound, 1);
}

TEST(CProjectWriter, CheckBoxesAndRadioButtonsGetTheirKindsKeys)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "CheckBox", ObjectName = "C", Text = "Agree", ColorNormal = 255, ColorHighlight = 65280,
        ColorDown = 16711680, ColorDisabled = 8421504, FontName = "Tahoma", FontHeight = -15, TextAlignment = 2,
        ButtonAlignment = 1, ReadOrder = 1, Checked = true, ClickSound = 2, ClickSoundFile = "c.ogg" },
      { Type = "RadioButton", ObjectName = "R", GroupID = "g", Value = "v", Text = "One", Checked = true,
        HighlightSound = 1, TabIndex = 3 },
      { Type = "RadioButton" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 3);
    auto* pBox = dynamic_cast<CQuorvelaCheckBoxObject*>(objects.GetHead());
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->m_strText, "Agree");
    EXPECT_EQ(pBox->m_crColors[CQuorvelaCheckObject::colorNormal], 255u);
    EXPECT_EQ(pBox->m_crColors[CQuorvelaCheckObject::colorHighlight], 65280u);
    EXPECT_EQ(pBox->m_crColors[CQuorvelaCheckObject::colorDown], 16711680u);
    EXPECT_EQ(pBox->m_crColors[CQuorvelaCheckObject::colorDisabled], 8421504u);
    EXPECT_EQ(pBox->m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(pBox->m_font.m_nHeight, -15);
    EXPECT_EQ(pBox->m_nTextAlignment, 2);
    EXPECT_EQ(pBox->m_nButtonAlignment, 1);
    EXPECT_EQ(pBox->m_nReadOrder, 1);
    EXPECT_EQ(pBox->m_nChecked, 1);
    EXPECT_EQ(pBox->m_nClickSound, 2);
    EXPECT_EQ(pBox->m_strClickSoundFile, "c.ogg");
    POSITION pos = objects.GetHeadPosition();
    // GetNext hands back the current element and moves the position on. Its result is dropped
    // here, so that GetAt below reads the second of the three objects.
    objects.GetNext(pos);
    auto* pRadio = dynamic_cast<CQuorvelaRadioButtonObject*>(objects.GetAt(pos));
    ASSERT_NE(pRadio, nullptr);
    EXPECT_EQ(pRadio->m_strGroupID, "g");
    EXPECT_EQ(pRadio->m_strValue, "v");
    EXPECT_EQ(pRadio->m_strText, "One");
    EXPECT_EQ(pRadio->m_nChecked, 1);
    EXPECT_EQ(pRadio->m_nHighlightSound, 1);
    EXPECT_EQ(pRadio->m_nTabIndex, 3);
    // Without keys: the kind's defaults, written as a new object writes them.
    auto* pDefault = dynamic_cast<CQuorvelaRadioButtonObject*>(objects.GetTail());
    ASSERT_NE(pDefault, nullptr);
    // A freshly built object is the reference for the defaults. Comparing serialised records, as
    // with the empty description, takes in fields that no line here names, so the writer must not
    // fill in anything of its own for a RadioButton that gives only its Type.
    CQuorvelaRadioButtonObject fresh;
    EXPECT_EQ(CQZRecordStream::Write(*pDefault), CQZRecordStream::Write(fresh));
}

TEST(CProjectWriter, TreesGetTheirKindsKeysAndNestedNodes)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Tree", ObjectName = "T", ShowCheckBoxes = true, HasLines = false, EditLabels = true,
        BackgroundColor = 255, TextColor = 65280, ImageList = "nodes.bmp", UseImageList = true, BorderMode = 1,
        ImageListTransColor = 0, FontName = "Tahoma",
        Nodes = {
          { Text = "A", Data = "a", Checked = true, ImageIndex = 1, Nodes = { { Text = "A1" }, { Text = "A2", Expanded = true } } },
          { Text = "B", Selected = true },
        } },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    // The dynamic_cast checks the class that the record was read back as. A wrong Type mapping
    // gives null and ends the test at the assertion instead of reading fields of another class.
    auto* pTree = dynamic_cast<CQuorvelaTreeObject*>(stream.m_pages[0]->m_objects.GetHead());
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->m_bShowCheckBoxes, 1);
    EXPECT_EQ(pTree->m_bHasLines, 0);
    EXPECT_EQ(pTree->m_bEditLabels, 1);
    EXPECT_EQ(pTree->m_crBackground, 255u);
    EXPECT_EQ(pTree->m_crText, 65280u);
    EXPECT_EQ(pTree->m_strImageFile, "nodes.bmp");
    EXPECT_EQ(pTree->m_bUseImageList, 1);
    EXPECT_EQ(pTree->m_nBorderMode, 1);
    EXPECT_EQ(pTree->m_crImageMask, 0u);
    EXPECT_EQ(pTree->m_font.m_strFaceName, "Tahoma");
    // Nodes are addressed by a dotted index that counts from 1, and "0" stands for the root. So
    // "0" has the two top nodes A and B, "1" is A with its children A1 and A2, and "1.2" below is
    // A2.
    EXPECT_EQ(pTree->GetChildCount(CQVSTreeNodeIndex(CString("0"))), 2);
    EXPECT_EQ(pTree->GetChildCount(CQVSTreeNodeIndex(CString("1"))), 2);
    const CQVSTreeData* pA = pTree->FindStoredNode(CQVSTreeNodeIndex(CString("1")))->m_pData;
    EXPECT_EQ(pA->m_strData, "a");
    EXPECT_EQ(pA->m_bChecked, 1);
    // Node keys are read at whatever depth they stand: the flags and the image are checked on a
    // top node here, and Expanded on a child of it further down.
    EXPECT_EQ(pA->m_nImage, 1);
    EXPECT_EQ(pTree->FindStoredNode(CQVSTreeNodeIndex(CString("1.2")))->m_pData->m_strText, "A2");
    EXPECT_EQ(pTree->FindStoredNode(CQVSTreeNodeIndex(CString("1.2")))->m_pData->m_bExpanded, 1);
    EXPECT_EQ(pTree->FindStoredNode(CQVSTreeNodeIndex(CString("2")))->m_pData->m_bSelected, 1);
}

TEST(CProjectWriter, ProgressBarsGetTheirKindsKeys)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Progress", ObjectName = "Bar", Width = 200, Height = 20, Orientation = 1, Style = 1,
        MinRange = 5, MaxRange = 70000, Step = 3, BarColor = 255, BackgroundColor = 65280, TextColor = 16711680,
        Text = "Half", XPStyle = true, UseCustomColors = true, FontName = "Tahoma", FontHeight = -11 },
      { Type = "Progress" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pBar = dynamic_cast<CQuorvelaProgressObject*>(objects.GetHead());
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->m_rcRect.right, 200);
    EXPECT_EQ(pBar->m_nOrientation, 1);
    EXPECT_EQ(pBar->m_nStyle, 1);
    EXPECT_EQ(pBar->m_nMinRange, 5);
    // The range end is more than 16 bits hold (65535 at most), so a field or a record narrowed to
    // 16 bits would show here as 4464, that is 70000 - 65536.
    EXPECT_EQ(pBar->m_nMaxRange, 70000);
    EXPECT_EQ(pBar->m_nStep, 3);
    EXPECT_EQ(pBar->m_crBarColor, 255u);
    EXPECT_EQ(pBar->m_crBackgroundColor, 65280u);
    EXPECT_EQ(pBar->m_crTextColor, 16711680u);
    EXPECT_EQ(pBar->m_strText, "Half");
    EXPECT_EQ(pBar->m_bXPStyle, 1);
    EXPECT_EQ(pBar->m_bUseCustomColors, 1);
    EXPECT_EQ(pBar->m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(pBar->m_font.m_nHeight, -11);
    auto* pDefault = dynamic_cast<CQuorvelaProgressObject*>(objects.GetTail());
    ASSERT_NE(pDefault, nullptr);
    // The second bar gives no size, range or colours. Its defaults differ from the values given
    // for the first bar, so neither object can pass with the other's values.
    EXPECT_EQ(pDefault->m_rcRect.right, 355);
    EXPECT_EQ(pDefault->m_nMaxRange, 100);
    EXPECT_EQ(pDefault->m_bUseCustomColors, 0);
}

TEST(CProjectWriter, VideosGetTheirKindsKeys)
{
    // The switches of the first video are set against the defaults, AutoStart and CPStyle for
    // instance, which the second video shows to be 1 and 2. A key that was silently ignored would
    // leave the default and fail.
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Video", ObjectName = "Movie", VideoFile = "intro.avi", AutoStart = false, Loop = true, CPStyle = 1,
        SkinFile = "Blue", ScalingMode = 0, ControlButtons = false, Slider = false, CPTime = 3, StageColor = 255,
        PanelColor = 65280, TextColor = 16711680, Border = true, MaskFile = "mask.png", FitToObject = false,
        ApplyCustomMask = true, ClickSound = 2, ClickSoundFile = "click.wav" },
      { Type = "Video" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pMovie = dynamic_cast<CQuorvelaVideoObject*>(objects.GetHead());
    ASSERT_NE(pMovie, nullptr);
    EXPECT_EQ(pMovie->m_strVideoFile, "intro.avi");
    EXPECT_EQ(pMovie->m_bAutoStart, 0);
    EXPECT_EQ(pMovie->m_bLoop, 1);
    EXPECT_EQ(pMovie->m_nCPStyle, 1);
    EXPECT_EQ(pMovie->m_strSkinFile, "Blue");
    EXPECT_EQ(pMovie->m_nScalingMode, 0);
    EXPECT_EQ(pMovie->m_bControlButtons, 0);
    EXPECT_EQ(pMovie->m_bSlider, 0);
    EXPECT_EQ(pMovie->m_nCPTime, 3);
    EXPECT_EQ(pMovie->m_crStageColor, 255u);
    EXPECT_EQ(pMovie->m_crPanelColor, 65280u);
    EXPECT_EQ(pMovie->m_crTextColor, 16711680u);
    EXPECT_EQ(pMovie->m_bBorder, 1);
    EXPECT_EQ(pMovie->m_strMaskFile, "mask.png");
    EXPECT_EQ(pMovie->m_bFitToObject, 0);
    EXPECT_EQ(pMovie->m_bApplyCustomMask, 1);
    EXPECT_EQ(pMovie->m_nClickSound, 2);
    EXPECT_EQ(pMovie->m_strClickSoundFile, "click.wav");
    auto* pDefault = dynamic_cast<CQuorvelaVideoObject*>(objects.GetTail());
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->m_bAutoStart, 1);
    EXPECT_EQ(pDefault->m_nCPStyle, 2);
    // The default skin is a name, not an empty text, so a video without a SkinFile still refers to
    // a skin.
    EXPECT_EQ(pDefault->m_strSkinFile, "QVS-Gray");
}

TEST(CProjectWriter, FlashObjectsGetTheirKindsKeys)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Flash", ObjectName = "Movie", Width = 320, Height = 240, FlashFile = "intro.swf", AutoStart = false,
        Loop = false, Menu = false, DeviceFont = true, OverrideBackground = true, BGOverrideColor = 255,
        Alignment = 7, Quality = 1, ScalingMode = 2,
        Events = { ["On FSCommand"] = "x = e_FSCommand" } },
      { Type = "Flash" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pMovie = dynamic_cast<CQuorvelaFlashObject*>(objects.GetHead());
    ASSERT_NE(pMovie, nullptr);
    EXPECT_EQ(pMovie->m_rcRect.right, 320);
    EXPECT_EQ(pMovie->m_strFlashFile, "intro.swf");
    EXPECT_EQ(pMovie->m_bAutoStart, 0);
    EXPECT_EQ(pMovie->m_bLoop, 0);
    EXPECT_EQ(pMovie->m_bMenu, 0);
    EXPECT_EQ(pMovie->m_bDeviceFont, 1);
    EXPECT_EQ(pMovie->m_bOverrideBackground, 1);
    EXPECT_EQ(pMovie->m_crBGOverrideColor, 255u);
    EXPECT_EQ(pMovie->m_nAlignment, 7);
    EXPECT_EQ(pMovie->m_nQuality, 1);
    EXPECT_EQ(pMovie->m_nScalingMode, 2);
    // Events of an object without pointer events take the same path as those of a hotspot: the
    // script is stored in the event the kind already has.
    EXPECT_EQ(pMovie->GetEventScript("On FSCommand"), "x = e_FSCommand");
    auto* pDefault = dynamic_cast<CQuorvelaFlashObject*>(objects.GetTail());
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->m_bAutoStart, 1);
    EXPECT_EQ(pDefault->m_nQuality, 3);
    // The second Flash object names no events, yet the event must be there to find, as it comes
    // with the kind and not with the description.
    EXPECT_NE(pDefault->FindEvent("On FlashCall"), nullptr);
}

TEST(CProjectWriter, WebObjectsGetTheirKindsKeys)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "Web", ObjectName = "Browser", Width = 320, URL = "index.htm", ShowBorder = false,
        ShowScrollbars = false, Events = { ["On Loaded"] = "x = e_URL" } },
      { Type = "Web" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pBrowser = dynamic_cast<CQuorvelaWebObject*>(objects.GetHead());
    ASSERT_NE(pBrowser, nullptr);
    // Height is not given while Width is: each part of the rectangle is taken by itself, and the
    // one given does not depend on the other.
    EXPECT_EQ(pBrowser->m_rcRect.right, 320);
    EXPECT_EQ(pBrowser->m_strURL, "index.htm");
    EXPECT_EQ(pBrowser->m_bShowBorder, 0);
    EXPECT_EQ(pBrowser->m_bShowScrollbars, 0);
    EXPECT_EQ(pBrowser->GetEventScript("On Loaded"), "x = e_URL");
    auto* pDefault = dynamic_cast<CQuorvelaWebObject*>(objects.GetTail());
    ASSERT_NE(pDefault, nullptr);
    // The first object switches both of these off, the second gives neither key. Reading 1 here
    // shows that on is the default and that the first object's values did not carry over.
    EXPECT_EQ(pDefault->m_bShowBorder, 1);
    EXPECT_EQ(pDefault->m_bShowScrollbars, 1);
    EXPECT_NE(pDefault->FindEvent("On Navigate"), nullptr);
}

TEST(CProjectWriter, PDFAndQuickTimeObjectsGetTheirKindsKeys)
{
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "PDF", ObjectName = "Manual", File = "m.pdf", ShowToolbar = false, ShowBorder = false,
        Layout = "OneColumn", Page = "bookmarks", View = "FitV", ViewOffset = 7 },
      { Type = "QuickTime", ObjectName = "Movie", MovieFile = "m.mov", SizingMode = 0, BorderStyle = 9, Loop = true,
        Autostart = true, ShowControls = true, BackgroundColor = 0x00FF00, UseBackgroundColor = false,
        ClickSound = 2, ClickSoundFile = "c.wav", Events = { ["On Movie End"] = "x = 1" } },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pPDF = dynamic_cast<CQuorvelaPDFObject*>(objects.GetHead());
    ASSERT_NE(pPDF, nullptr);
    EXPECT_EQ(pPDF->m_strFile, "m.pdf");
    // ShowScrollbars is the one switch the description leaves out, so it keeps its default of 1
    // beside the toolbar and border that are set to false.
    EXPECT_EQ(pPDF->m_bShowScrollbars, 1);
    EXPECT_EQ(pPDF->m_bShowToolbar, 0);
    EXPECT_EQ(pPDF->m_bShowBorder, 0);
    EXPECT_EQ(pPDF->m_strLayout, "OneColumn");
    EXPECT_EQ(pPDF->m_strPageMode, "bookmarks");
    EXPECT_EQ(pPDF->m_strView, "FitV");
    EXPECT_EQ(pPDF->m_nViewOffset, 7);
    auto* pMovie = dynamic_cast<CQuorvelaQuickTimeObject*>(objects.GetTail());
    ASSERT_NE(pMovie, nullptr);
    EXPECT_EQ(pMovie->m_strMovieFile, "m.mov");
    // SizingMode = 0 and BorderStyle = 9 are whole numbers and so pass the reading, but come back
    // as 1 and 2: the writer hands them to the object's setters, which bring them into range,
    // instead of storing them directly in the fields.
    EXPECT_EQ(pMovie->m_nSizingMode, 1) << "through the setter's rule";
    EXPECT_EQ(pMovie->m_nBorderStyle, 2) << "through the setter's rule";
    // Three flags checked in one line: with each of them 0 or 1, a sum of 3 means that all are
    // set.
    EXPECT_EQ(pMovie->m_bLoop + pMovie->m_bAutostart + pMovie->m_bShowControls, 3);
    EXPECT_EQ(pMovie->m_crBackgroundColor, 0x00FF00u);
    EXPECT_EQ(pMovie->m_bUseBackgroundColor, 0);
    EXPECT_EQ(pMovie->m_nClickSound, 2);
    EXPECT_EQ(pMovie->m_strClickSoundFile, "c.wav");
    EXPECT_EQ(pMovie->GetEventScript("On Movie End"), "x = 1");
}

TEST(CProjectWriter, RichTextsGetTheirKindsKeys)
{
    // Lua turns the double backslash into one, and the C++ literal in the check below does the
    // same, so both sides hold a single backslash before rtf1. The text goes under the key RawRTF
    // and is stored as it is.
    Write(R"lua(return { Pages = { { Name = "Page1", Objects = {
      { Type = "RichText", ObjectName = "Doc", RawRTF = "{\\rtf1 Hi}", Transparent = false, BackgroundColor = 255,
        ReadOnly = false, AutoWordSelection = false, VScrollbar = false, HScrollbar = true, AutoDetectURL = true,
        Border = 1, ReadOrder = 3, ShowContextMenu = false },
      { Type = "RichText" },
    } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    const CObList& objects = stream.m_pages[0]->m_objects;
    ASSERT_EQ(objects.GetCount(), 2);
    auto* pDoc = dynamic_cast<CQuorvelaRichTextObject*>(objects.GetHead());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_strRTFText, "{\\rtf1 Hi}");
    EXPECT_EQ(pDoc->m_bTransparent, 0);
    EXPECT_EQ(pDoc->m_crBackground, 255u);
    EXPECT_EQ(pDoc->m_bReadOnly, 0);
    EXPECT_EQ(pDoc->m_bAutoWordSelection, 0);
    EXPECT_EQ(pDoc->m_bVScrollbar, 0);
    EXPECT_EQ(pDoc->m_bHScrollbar, 1);
    EXPECT_EQ(pDoc->m_bDetectLinks, 1);
    EXPECT_EQ(pDoc->m_nBorder, 1);
    // The field names differ from the keys here: ReadOrder fills m_nReadingOrder and AutoDetectURL
    // fills m_bDetectLinks. Look for the key in the description, not for the field's name, when a
    // check fails.
    EXPECT_EQ(pDoc->m_nReadingOrder, 3);
    EXPECT_EQ(pDoc->m_bShowContextMenu, 0);
    auto* pDefault = dynamic_cast<CQuorvelaRichTextObject*>(objects.GetTail());
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->m_rcRect.right, 350);
    // An unset rich text still holds an RTF document. Only its first five characters are compared,
    // so the rest of the default may change without breaking this test.
    EXPECT_EQ(pDefault->m_strRTFText.Left(5), "{\\rtf");
    EXPECT_EQ(pDefault->m_nBorder, 2);
}

TEST(CProjectWriter, RefusesBadDescriptionsSayingWhereAndWhat)
{
    // A description and the complete text of the errors it must give. The text is compared whole,
    // so a second finding for the same fault would fail a case as much as a missing one.
    struct Case
    {
        std::string description;
        std::string error;
    };
    // A detection item's icon named as given, with the finding on its name.
    const auto icon = [](const char* pszEntry) {
        // The name is set into a Lua string, so it passes through two levels of escaping: four
        // backslashes in this source are two in the description and one in the entry name. "\\0"
        // likewise becomes a zero byte in the name, which the writer has to notice although a C
        // string would end there.
        return "return { Detection = { Items = { { IconFile = 'CMakeLists.txt', IconEntry = '" + std::string(pszEntry) +
               "' } } } }";
    };
    const std::string refused = "test.lua:1: Detection.Items[1].IconEntry: ";
    // Findings on one line come in the order of their keys' bytes, not in the order written:
    // ["end"] is told before ["x\"y"] though it stands after it. The same order decides which of
    // two spellings of an event is refused. Capitals sort first, so of 'On Ping' and 'ON PING' the
    // finding is on "On Ping", even though that one was written first.
    const Case cases[] = {
        {"return { Titel = 'x' }", "test.lua:1: Titel: unknown key"},
        {"return { Settings = { BackgroundColor = 1 } }",
         "test.lua:1: Settings.BackgroundColor: unknown key here; the nearest known one is BackgroundColour; it is "
         "a key of Dialogs[n], Pages[n] and Pages[n].Objects[n]"},
        {"return { Pages = { { BackgroundColour = 1 } } }",
         "test.lua:1: Pages[1].BackgroundColour: unknown key here; the nearest known one is BackgroundColor; it is "
         "a key of Settings and Settings.Intro"},
        // A key given in a table it is no key of, named where it belongs.
        {"return { GlobalFunctions = 'function f() end' }",
         "test.lua:1: GlobalFunctions: unknown key here; it is a key of Settings"},
        {"return { Settings = { Titel = 'x' } }",
         "test.lua:1: Settings.Titel: unknown key; the nearest known one is Title"},
        {"return { Settings = { Title = 5 } }", "test.lua:1: Settings.Title: expected a string, got a number"},
        {"return { Settings = { PageWidth = 1.5 } }",
         "test.lua:1: Settings.PageWidth: expected a whole number from -2147483648 to 2147483647, got 1.5"},
        {"return { Pages = { {}, { BackgroundType = '1' } } }",
         "test.lua:1: Pages[2].BackgroundType: expected a number, got a string"},
        {"return { Pages = { 'Home' } }", "test.lua:1: Pages[1]: expected a table"},
        {"return { Pages = { { Objects = { { Type = 'Spinner' } } } } }",
         "test.lua:1: Pages[1].Objects[1].Type: no page object of type \"Spinner\" is known"},
        {"return { Pages = { { Objects = { { Type = 'Hotspot', Width = 'wide' } } } } }",
         "test.lua:1: Pages[1].Objects[1].Width: expected a number, got a string"},
        {"return { Pages = { { Objects = { { Type = 'Hotspot', Text = 'x' } } } } }",
         "test.lua:1: Pages[1].Objects[1].Text: unknown key here; it is a key of Pages[n].Objects[n].Items[n], "
         "Pages[n].Objects[n].Nodes[n] and Settings.Menu.Items[n]"},
        {"return { Dialogs = { { Movable = 1 } } }",
         "test.lua:1: Dialogs[1].Movable: expected a boolean, got a number"},
        {"return { Settings = { Menu = { Items = { { SubMenu = { { Txt = '-' } } } } } } }",
         "test.lua:1: Settings.Menu.Items[1].SubMenu[1].Txt: unknown key; the nearest known one is Text"},
        {"return { Settings = { Events = { ['On Startup'] = 1 } } }",
         "test.lua:1: Settings.Events: expected a table of strings keyed by name"},
        // An event the owner does not have would never run.
        {"return { Settings = { Events = { ['On Start'] = 'x()' } } }",
         "test.lua:1: Settings.Events[\"On Start\"]: unknown event; the nearest known one is \"On Startup\""},
        {"return { Settings = { Events = { ['On Custom'] = 'x()' } } }",
         "test.lua:1: Settings.Events[\"On Custom\"]: unknown event; the known ones are \"On Startup\", "
         "\"On Shutdown\", \"On Size\", \"On Menu\""},
        {"return { Pages = { { Events = { ['On Shwo'] = 'x()' } } } }",
         "test.lua:1: Pages[1].Events[\"On Shwo\"]: unknown event; the nearest known one is \"On Show\""},
        {"return { Pages = { { Objects = { { Type = 'Hotspot', Events = { ['On Clik'] = 'x()' } } } } } }",
         "test.lua:1: Pages[1].Objects[1].Events[\"On Clik\"]: unknown event; the nearest known one is \"On Click\""},
        {"return { Pages = { { Objects = { { Type = 'Video', Events = { ['On Finished'] = 'x()' } } } } } }",
         "test.lua:1: Pages[1].Objects[1].Events[\"On Finished\"]: unknown event; the nearest known one is "
         "\"On Finish\""},
        {"return { Pages = { { Objects = { { Type = 'Input', Events = { ['On Click'] = 'x()' } } } } } }",
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: unknown event; the known ones are \"On Key\", "
         "\"On Focus\""},
        {"return { Pages = { { Objects = { { Type = 'PDF', Events = { ['On Click'] = 'x()' } } } } } }",
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: unknown event; none are known here"},
        // Dialogs have no menu of their own.
        {"return { Dialogs = { { Events = { ['On Menu'] = 'x()' } } } }",
         "test.lua:1: Dialogs[1].Events[\"On Menu\"]: unknown event; the known ones are \"On Preload\", "
         "\"On Show\", \"On Close\", \"On Timer\", \"On Audio\", \"On Size\", \"On Key\", "
         "\"On Mouse Button\", \"On Mouse Move\""},
        {"return { Fonts = { { FaceName = 'F', File = 'missing.ttf' } } }",
         "test.lua:1: Fonts[1].File: cannot read the font file \"missing.ttf\""},
        // An icon is packed as the file of its entry name among the data
        // file's streams: a name that is no plain file name would be
        // written elsewhere, or over a stream.
        {icon("..\\\\..\\\\x.ico"), refused + "an entry is a plain file name, without \\, /, : or a zero byte"},
        {icon("icons/x.ico"), refused + "an entry is a plain file name, without \\, /, : or a zero byte"},
        {icon("c:x.ico"), refused + "an entry is a plain file name, without \\, /, : or a zero byte"},
        {icon("_proj.dat\\0.ico"), refused + "an entry is a plain file name, without \\, /, : or a zero byte"},
        {"return { Detection = { Items = { { IconEntry = 'icons\\\\x.ico' } } } }",
         refused + "an entry is a plain file name, without \\, /, : or a zero byte"},
        {icon("."), refused + "\".\" and \"..\" name folders, never a file"},
        {icon(".."), refused + "\".\" and \"..\" name folders, never a file"},
        {icon("_proj.dat."), refused + "Windows drops the dots and blanks that end a file name: the entry would be "
                                       "packed under another name"},
        {icon("x.ico "), refused + "Windows drops the dots and blanks that end a file name: the entry would be "
                                   "packed under another name"},
        {icon("nul.ico"), refused + "Windows opens a device for this name, never a file"},
        {icon("COM1"), refused + "Windows opens a device for this name, never a file"},
        {icon("_PROJ.dat"), refused + "the data file's own stream _proj.dat has this name"},
        {icon("_detect.dat"), refused + "the data file's own stream _detect.dat has this name"},
        {icon("_Fonts.DAT"), refused + "the data file's own stream _fonts.dat has this name"},
        {"return { Settings = { ActionPlugins = { 'a.dll', 2 } } }",
         "test.lua:1: Settings.ActionPlugins[2]: expected a string"},
        // Two spellings of one event: the engine finds either, and would
        // run one of the two scripts.
        {"return { Pages = { { Events = { ['On Show'] = 'a()', ['on show'] = 'b()' } } } }",
         "test.lua:1: Pages[1].Events[\"on show\"]: the event is given as Events[\"On Show\"] too (letter case "
         "does not tell events apart)"},
        {"return { Pages = { { Objects = { { Type = 'Plugin', Events = { ['On Ping'] = 'a()', ['ON PING'] = 'b()' } "
         "} } } } }",
         "test.lua:1: Pages[1].Objects[1].Events[\"On Ping\"]: the event is given as Events[\"ON PING\"] too "
         "(letter case does not tell events apart)"},
        // Keys as Lua writes them: one finding a line, every byte shown.
        {"return { Pages = { { ['a\\nb'] = 1 } } }", "test.lua:1: Pages[1][\"a\\nb\"]: unknown key"},
        {"return { ['x\"y'] = 1, ['end'] = 2 }",
         "test.lua:1: [\"end\"]: unknown key\ntest.lua:1: [\"x\\\"y\"]: unknown key"},
        {"return { Settings = { ['Title\\0x'] = 'x' } }",
         "test.lua:1: Settings[\"Title\\000x\"]: unknown key; the nearest known one is Title"},
        {"return { Settings = { Events = { ['On\\nStartup'] = 'x()' } } }",
         "test.lua:1: Settings.Events[\"On\\nStartup\"]: unknown event; the nearest known one is \"On Startup\""},
        {"return { Settings = { Events = { ['On Startup\\0x'] = 'x()' } } }",
         "test.lua:1: Settings.Events[\"On Startup\\000x\"]: unknown event; the nearest known one is \"On "
         "Startup\""},
        {"return 42", "test.lua: the description must return a table"},
        {"return {", "test.lua:1: unexpected symbol near '<eof>'"},
        // A script's own "]]" ends its long string: the error says so.
        {"return { StartupScript = [[x = a[b[1]]\n]] }",
         "test.lua:2: '}' expected (to close '{' at line 1) near ']'; the long string opened with [[ at line 1 ended "
         "at the ]] of line 1, and what follows reads as its script: a script that holds ]] (as in t[k[i]]) ends "
         "there; write it between [=[ and ]=]"},
        {"error('stop')", "test.lua:1: stop"},
        // Where Lua gives no place, the description is named all the same.
        {"error('stop', 0)", "test.lua: stop"},
        {"error('stop', 2)", "test.lua: stop"},
        {"error(4294967296, 0)", "test.lua: 4294967296"},
        {"error({})", "test.lua: the description raised an error that is not a text: a table"},
        {"error(nil)", "test.lua: the description raised an error that is not a text: nil"},
        {"error()", "test.lua: the description raised an error that is not a text: nil"},
        {"error(true)", "test.lua: the description raised an error that is not a text: a boolean"},
    };
    for (const Case& c : cases) {
        // The file is shared by the cases and may be left from an earlier one, so without this
        // removal the last check of the loop could fail for a description that wrote nothing.
        remove(DataFile().c_str());
        CString strError;
        // No warnings string is passed, so the checks of the finished project do not run. That is
        // why { Titel = 'x' } gives just the one finding about its key and nothing about the
        // missing pages.
        EXPECT_FALSE(CProjectWriter::WriteFromText(c.description.c_str(), "test.lua", kFolder.c_str(),
                                                   DataFile().c_str(), strError))
            << c.description;
        EXPECT_EQ(std::string(strError), c.error) << c.description;
        EXPECT_FALSE(DataFileExists()) << c.description;
    }
}

// A description with a fault of each kind: every one is told of in one run,
// in the order of the description's lines, those of the reading first where
// they share a line; nothing is written.
TEST(CProjectWriter, EveryErrorOfADescriptionIsToldInOneRun)
{
    // A misspelt event's script is checked too: its faults are the next
    // run's otherwise.
    const char* pszDescription = R"lua(return {
      Setings = { Title = "Tour" },
      Pages = {
        { Name = "Home", Events = { ["On Shwo"] = "x = = 1", ["On Show"] = "Page.Jump('Nowhere')" },
          Objects = {
            { Type = "Spinner", Whatever = 1 },
            { Type = "Hotspot", Width = "wide", Events = { ["On Clik"] = "x()", ["On Enter"] = "if then" } },
          } },
        "Away",
        { Name = "Last", BackgroundColor = true, Events = { ["On Tmer"] = "x()" } },
      },
    })lua";
    remove(DataFile().c_str());
    CString strError;
    CString strWarnings;
    EXPECT_FALSE(CProjectWriter::WriteFromText(pszDescription, "test.lua", kFolder.c_str(), DataFile().c_str(),
                                               strError, &strWarnings));
    EXPECT_STREQ(strError,
                 "test.lua:2: Setings: unknown key; the nearest known one is Settings\n"
                 "test.lua:4: Pages[1].Events[\"On Shwo\"]: unknown event; the nearest known one is \"On Show\"\n"
                 "test.lua:4: Pages[1].Events[\"On Show\"]: line 1: Page.Jump to \"Nowhere\", which is no page of "
                 "the project\n"
                 "test.lua:4: Pages[1].Events[\"On Shwo\"]: line 1: unexpected symbol near '='\n"
                 "test.lua:6: Pages[1].Objects[1].Type: no page object of type \"Spinner\" is known\n"
                 "test.lua:7: Pages[1].Objects[2].Width: expected a number, got a string\n"
                 "test.lua:7: Pages[1].Objects[2].Events[\"On Clik\"]: unknown event; the nearest known one is "
                 "\"On Click\"\n"
                 "test.lua:7: Pages[1].Objects[2].Events[\"On Enter\"]: line 1: unexpected symbol near 'then'\n"
                 "test.lua:9: Pages[2]: expected a table\n"
                 "test.lua:10: Pages[3].BackgroundColor: expected a number, got a boolean\n"
                 "test.lua:10: Pages[3].Events[\"On Tmer\"]: unknown event; the nearest known one is \"On Timer\"");
    EXPECT_STREQ(strWarnings, "");
    EXPECT_FALSE(DataFileExists());
}

// A finding names the line of the description its key is written on; one
// about a line of a script, that line, where the script's lines are the
// description's own. What the description computes has no line, rather than
// a wrong one.
TEST(CProjectWriter, FindingsNameTheLineOfTheirKey)
{
    // Expected errors are tied to the line breaks inside these texts: adding or joining a line in
    // a description moves the numbers. Findings without a line, written "test.lua: ", come after
    // those that have one, whatever their place in the project.
    const struct
    {
        const char* description;
        const char* errors;
    } cases[] = {
        // Three misspelt events, the keys of their tables on other lines
        // than the tables, after comments and strings holding what looks
        // like keys and brackets.
        {"-- return { Pages = {\n"
         "--[==[ { Name = ]] } ]==]\n"
         "return {\n"
         "  Settings = { Title = 'a } { [\"b\"]', Events = {\n"
         "    [\"On Startp\"] = \"x()\" } },\n"
         "  Pages = {\n"
         "    { Name = [[Home\n"
         "}]], Events = { [\"On Shwo\"] = 'x()',\n"
         "                   [ [[On Tmer]] ] = 'x()' } },\n"
         "  },\n"
         "}",
         "test.lua:5: Settings.Events[\"On Startp\"]: unknown event; the nearest known one is \"On Startup\"\n"
         "test.lua:8: Pages[1].Events[\"On Shwo\"]: unknown event; the nearest known one is \"On Show\"\n"
         "test.lua:9: Pages[1].Events[\"On Tmer\"]: unknown event; the nearest known one is \"On Timer\""},
        // A script in long brackets: its lines are the description's (the
        // line break right after the opening is not the script's).
        {"return {\n"
         "  Pages = { { Name = 'Home', Events = { ['On Show'] = [==[\n"
         "x = 1\n"
         "Page.Jump('Gone')\n"
         "y = = 2]==] } } },\n"
         "}",
         "test.lua:4: Pages[1].Events[\"On Show\"]: line 2: Page.Jump to \"Gone\", which is no page of the "
         "project; the nearest page is \"Home\"\n"
         "test.lua:5: Pages[1].Events[\"On Show\"]: line 3: unexpected symbol near '='"},
        // Lines ended with CR LF count once, as Lua counts them.
        {"return {\r\n  Pages = { { Name = 'Home' } },\r\n  StartupScript = [[x = 1\r\ny = = 2]],\r\n}",
         "test.lua:4: StartupScript: line 2: unexpected symbol near '='"},
        // Escaped line breaks and concatenations part a script's lines from
        // the description's: the key's line is named.
        {"return {\n  Pages = { { Name = 'Home' } },\n  StartupScript = 'x = 1\\ny = = 2',\n"
         "  Settings = { GlobalFunctions =\n    'x = 1 ' ..\n    'y = = 2' },\n}",
         "test.lua:3: StartupScript: line 2: unexpected symbol near '='\n"
         "test.lua:4: Settings.GlobalFunctions: line 1: unexpected symbol near '='"},
        // Tables the description computes; an element after a call keeps
        // its place in the array.
        {"local events = { ['On Shwo'] = 'x()' }\n"
         "local function page(name) return { Name = name, Events = events } end\n"
         "return {\n"
         "  Pages = { page('Home'),\n"
         "    { Name = 'Two', Bogus = 1 } },\n"
         "}",
         "test.lua:5: Pages[2].Bogus: unknown key\n"
         "test.lua: Pages[1].Events[\"On Shwo\"]: unknown event; the nearest known one is \"On Show\""},
        // A key given twice holds its later value: where that is computed,
        // what the earlier one wrote out has no line.
        {"local function settings() return { Titel = 'x' } end\n"
         "return {\n"
         "  Pages = { { Name = 'Home' } },\n"
         "  Settings = { Titel = 'a' },\n"
         "  Settings = settings(),\n"
         "}",
         "test.lua: Settings.Titel: unknown key; the nearest known one is Title"},
        // A function's body in an array: its commas part no elements.
        {"return {\n"
         "  Pages = { { Name = 'Home', Objects = {\n"
         "    function() local a, b = 1, 2 if a then for i = 1, 2 do end end repeat b = a, 1 until b end,\n"
         "    { Type = 'Hotspot', Bogus = 1 },\n"
         "  } } },\n"
         "}",
         "test.lua:3: Pages[1].Objects[1]: expected a table\n"
         "test.lua:4: Pages[1].Objects[2].Bogus: unknown key"},
        // A first line starting with '#' is skipped, as Lua's file loader
        // skips it; the lines after it keep their numbers.
        {"#!/usr/bin/env lua\n"
         "return {\n"
         "  Pages = { { Name = 'Home', Bogus = 1 } },\n"
         "}",
         "test.lua:3: Pages[1].Bogus: unknown key"},
    };
    for (const auto& c : cases) {
        CString strError;
        CString strWarnings;
        // The warnings string has to be passed although its content is not compared: it switches
        // on the checks of scripts and pages, and several of the cases expect their findings.
        EXPECT_FALSE(CProjectWriter::WriteFromText(c.description, "test.lua", kFolder.c_str(), DataFile().c_str(),
                                                   strError, &strWarnings));
        EXPECT_STREQ(strError, c.errors) << c.description;
    }
}

// A description written from a copy (the play command stages one) names
// the author's own file, in the writer's findings and in Lua's.
TEST(CProjectWriter, AWrittenCopyNamesTheAuthorsFile)
{
    // Stands in for the staged copy. It is named after the test's data file, so it lies in the
    // build's output and not beside the sources.
    const std::string copy = DataFile() + ".lua";
    const struct
    {
        const char* description;
        const char* errors;
    } cases[] = {
        {"return { Pages = { { Name = 'A', Events = { ['On Shwo'] = 'x()' } } } }",
         "/home/author/Tour.lua:1: Pages[1].Events[\"On Shwo\"]: unknown event; the nearest known one is \"On Show\""},
        {"return {\n  Pages = { { Name = 'A' } \n}", "/home/author/Tour.lua:3: '}' expected (to close '{' at line 1) "
                                                     "near '<eof>'"},
        {"#!/usr/bin/env lua\nreturn {\n  Pages = { { Name = 'A' } \n}",
         "/home/author/Tour.lua:4: '}' expected (to close '{' at line 2) near '<eof>'"},
    };
    for (const auto& c : cases) {
        // Binary mode keeps the line ends exactly as the case gives them; in text mode Windows
        // would write each LF as CR LF. The file is closed again before the writer opens it, so
        // its content is complete on disk.
        FILE* pFile = fopen(copy.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        fputs(c.description, pFile);
        fclose(pFile);
        CString strError;
        CString strWarnings;
        EXPECT_FALSE(CProjectWriter::WriteFromFile(copy.c_str(), DataFile().c_str(), strError, &strWarnings,
                                                   "/home/author/Tour.lua"));
        EXPECT_STREQ(strError, c.errors) << c.description;
    }
    CString strError;
    // The name given also replaces the path where the file cannot be opened at all. The staged
    // copy's path would tell the author nothing.
    EXPECT_FALSE(CProjectWriter::WriteFromFile((copy + ".gone").c_str(), DataFile().c_str(), strError, nullptr,
                                               "/home/author/Tour.lua"));
    EXPECT_STREQ(strError, "cannot open /home/author/Tour.lua");
}

// However long its name, a description is named whole, once, in every
// finding, in Lua's own too (Lua cuts a long chunk name in its messages):
// under --name, by its path, and from a text.
TEST(CProjectWriter, ALongNameIsGivenWholeInEveryFinding)
{
    const std::string kName =
        "/home/author/some-long-folder-of-the-authors-projects/and-a-subfolder-of-it-too/project.lua";
    // The cases differ in who puts the name into the message: Lua with a position, Lua without one
    // (error level 0 adds none), the writer itself, and Lua twice over, where an error caught by
    // pcall is raised again and gains a second position in front of the first.
    const struct
    {
        const char* description;
        std::string errors;  // kName standing for the name
    } cases[] = {
        {"error('stop here')", kName + ":1: stop here"},
        {"error('stop here', 0)", kName + ": stop here"},
        {"local function f() error('deep') end\nf()", kName + ":1: deep"},
        {"local ok, e = pcall(function() error('inner') end)\nerror(e)", kName + ":2: " + kName + ":1: inner"},
        {"return {\n  Pages = { { Name = 'A' } \n}", kName + ":3: '}' expected (to close '{' at line 1) near '<eof>'"},
        {"return 42", kName + ": the description must return a table"},
        {"return {\n Titel = 1 }",
         kName + ":2: Titel: unknown key\n" + kName + ": Pages: a project needs at least one page"},
    };
    const std::string copy = DataFile() + ".lua";
    for (const auto& c : cases) {
        FILE* pFile = fopen(copy.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        fputs(c.description, pFile);
        fclose(pFile);
        std::string byPath = c.errors;
        // The search goes on behind the inserted path, not at the place of the match, so the
        // inserted text is not searched again. The pcall case needs the loop: its message holds
        // the name twice.
        for (size_t nAt = byPath.find(kName); nAt != std::string::npos; nAt = byPath.find(kName, nAt + copy.size()))
            byPath.replace(nAt, kName.size(), copy);
        CString strError;
        CString strWarnings;
        EXPECT_FALSE(
            CProjectWriter::WriteFromFile(copy.c_str(), DataFile().c_str(), strError, &strWarnings, kName.c_str()));
        EXPECT_EQ(strError.Bytes(), c.errors) << c.description;
        // Called without a name this time, so the findings must carry the copy's path, which was
        // put in place of kName above. The call before it and the one after it must give the same
        // texts as each other.
        EXPECT_FALSE(CProjectWriter::WriteFromFile(copy.c_str(), DataFile().c_str(), strError, &strWarnings));
        EXPECT_EQ(strError.Bytes(), byPath) << c.description;
        EXPECT_FALSE(CProjectWriter::WriteFromText(c.description, kName.c_str(), kFolder.c_str(), DataFile().c_str(),
                                                   strError, &strWarnings));
        EXPECT_EQ(strError.Bytes(), c.errors) << c.description;
    }
}

// The description as text, with one page named Home around the objects and
// page events given.
std::string OnePage(const std::string& objects, const std::string& more = "")
{
    return "return { Pages = { { Name = 'Home', Objects = { " + objects + " } } }" + more + " }";
}

TEST(CProjectWriter, ChecksRefuseWhatWouldFailWhenTheProjectRuns)
{
    // Pairs a description that reads without fault with the errors its checks must raise. The keys
    // are known and have the right types; what is wrong is how the parts of the project fit
    // together.
    struct Case
    {
        std::string description;
        const char* errors;
    };
    // Letter case counts differently by kind of name. Pages match whatever the case, so 'Home' and
    // 'HOME' clash and Page.Jump("home") is right. Objects and dialogs do not: 'A' and 'a' may
    // stand on one page, and DialogEx.Show('ask') does not find 'Ask'. Page.Navigate reads numeric
    // texts as numbers, so " 0x3 " is the valid direction 3 while "7" and "-1" are refused.
    const Case cases[] = {
        {"return {}", "test.lua: Pages: a project needs at least one page"},
        {OnePage("{ Type = 'Hotspot', ObjectName = 'H', Events = { ['On Click'] = 'x = = 1' } }"),
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 1: unexpected symbol near '='"},
        {OnePage("", ", StartupScript = 'a = 1\\nif a then\\n'"),
         "test.lua:1: StartupScript: line 3: 'end' expected (to close 'if' at line 2) near '<eof>'"},
        {OnePage("", ", Settings = { GlobalFunctions = 'function f(' }"),
         "test.lua:1: Settings.GlobalFunctions: line 1: <name> or '...' expected near '<eof>'"},
        {"return { Pages = { { Name = 'Home' }, { Name = 'HOME' } } }",
         "test.lua:1: Pages[2].Name: the page name \"HOME\" is Pages[1]'s too (letter case does not tell pages apart)"},
        // A name printed as Lua writes it: one finding a line.
        {"return { Pages = { { Name = 'a\\nb' }, { Name = 'A\\nB' } } }",
         "test.lua:1: Pages[2].Name: the page name \"A\\nB\" is Pages[1]'s too (letter case does not tell pages "
         "apart)"},
        {OnePage("{ Type = 'Label', ObjectName = 'A' }, { Type = 'Hotspot', ObjectName = 'a' }, "
                 "{ Type = 'Hotspot', ObjectName = 'A' }"),
         "test.lua:1: Pages[1].Objects[3].ObjectName: the object name \"A\" is Pages[1].Objects[1]'s too"},
        {OnePage("", ", Dialogs = { { Name = 'Ask' }, { Name = 'Ask', Objects = { { Type = 'Hotspot', "
                     "ObjectName = 'H' }, { Type = 'Hotspot', ObjectName = 'H' } } } }"),
         "test.lua:1: Dialogs[2].Name: the dialog name \"Ask\" is Dialogs[1]'s too\n"
         "test.lua:1: Dialogs[2].Objects[2].ObjectName: the object name \"H\" is Dialogs[2].Objects[1]'s too"},
        {OnePage("", ", Settings = { StartPage = 'Start' }"),
         "test.lua:1: Settings.StartPage: no page is named \"Start\""},
        {OnePage("", ", RunMode = 3, Settings = { StartPage = 'Home' }"),
         "test.lua:1: Settings.StartPage: a dialog preview shows the dialog named here; none is \"Home\""},
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = 'Page.Jump(\"home\") Page.Jump \"Away\"' } }"),
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 1: Page.Jump to \"Away\", which is no page of "
         "the project"},
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = 'Page.Navigate(6) Page.Navigate(2) "
                 "Page.Navigate(\"Home\")' } }"),
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 1: Page.Navigate(6): the direction is 0 first, 1 "
         "last, 2 next, 3 previous, 4 back or 5 forward\n"
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 1: Page.Navigate(\"Home\"): it takes a direction "
         "number; Page.Jump takes a page name"},
        // A text that reads as a number is that number to the engine.
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = 'Page.Navigate(\"7\") Page.Navigate \" 0x3 \" "
                 "Page.Navigate(\"-1\")' } }"),
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 1: Page.Navigate(\"7\"): the direction is 0 "
         "first, 1 last, 2 next, 3 previous, 4 back or 5 forward\n"
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 1: Page.Navigate(\"-1\"): the direction is 0 "
         "first, 1 last, 2 next, 3 previous, 4 back or 5 forward"},
        // What Lua quotes of a script near its fault, on the finding's line.
        {OnePage("", ", StartupScript = 'x = 1 [[a\\nb]]'"),
         "test.lua:1: StartupScript: line 2: unexpected symbol near '[[a\\nb]]'"},
        // An LF CR pair in a script is one line end, as Lua reads it.
        {OnePage("", ", StartupScript = 'a = 1\\n\\rb = = 2'"),
         "test.lua:1: StartupScript: line 2: unexpected symbol near '='"},
        {OnePage("", ", Dialogs = { { Name = 'Ask' } }, StartupScript = \"DialogEx.Show('Ask') DialogEx.Show('ask', "
                     "true)\""),
         "test.lua:1: StartupScript: line 1: DialogEx.Show of \"ask\", which is no dialog of the project"},
        // A page that is not there is given the nearest there is; a finding
        // of a script's line names it, and the description's line where
        // the script's lines are the description's.
        {"return { Pages = { { Name = 'Home' }, { Name = 'Finish' } },\n"
         "  Settings = { StartPage = 'Hom' },\n"
         "  StartupScript = [[x = 1\nPage.Jump('Fnish') Page.Jump 'FINSH'\nPage.Jump('Credits')]] }",
         "test.lua:2: Settings.StartPage: no page is named \"Hom\"; the nearest page is \"Home\"\n"
         "test.lua:4: StartupScript: line 2: Page.Jump to \"Fnish\", which is no page of the project; the nearest "
         "page is \"Finish\"\n"
         "test.lua:4: StartupScript: line 2: Page.Jump to \"FINSH\", which is no page of the project; the nearest "
         "page is \"Finish\"\n"
         "test.lua:5: StartupScript: line 3: Page.Jump to \"Credits\", which is no page of the project"},
        {OnePage("{ Type = 'Button', ObjectName = 'Go' }"),
         "test.lua:1: Pages[1].Objects[1]: a Button needs its ButtonFile (made with tools/buttonmaker)"},
        // Every error at once, in the order of the description's lines;
        // what has no line after them.
        {"return { Settings = { StartPage = 'Home' },\n StartupScript = 'Page.Jump(\"Home\")' }",
         "test.lua:1: Settings.StartPage: no page is named \"Home\"\n"
         "test.lua:2: StartupScript: line 1: Page.Jump to \"Home\", which is no page of the project\n"
         "test.lua: Pages: a project needs at least one page"},
    };
    for (const Case& c : cases) {
        remove(DataFile().c_str());
        CString strError;
        CString strWarnings;
        // Passing the warnings string is what makes these cases fail; the checks are skipped
        // without it. The warnings are expected to be empty, so a case also shows that its fault
        // is an error and is not told a second time as a warning.
        EXPECT_FALSE(CProjectWriter::WriteFromText(c.description.c_str(), "test.lua", kFolder.c_str(),
                                                   DataFile().c_str(), strError, &strWarnings))
            << c.description;
        EXPECT_STREQ(strError, c.errors) << c.description;
        EXPECT_STREQ(strWarnings, "") << c.description;
        EXPECT_FALSE(DataFileExists()) << c.description;
    }
}

TEST(CProjectWriter, ChecksPassWhatIsRightAndWarnOfWhatMayBeWrong)
{
    // Each description here is written. An empty text in warnings means that the checks must have
    // nothing to say about it, which guards against false alarms.
    struct Case
    {
        std::string description;
        const char* warnings;
    };
    const Case cases[] = {
        // Jumps the checks cannot follow, or that are no calls.
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = 'Page.Jump(target) -- Page.Jump(\"Gone\")\\n"
                 "--[[ Page.Jump(\"Gone\") ]] Page.Jump(\"HOME\")' } }"),
         ""},
        // Arguments that are no literals, directions the engine knows.
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = 'Page.Jump(\"Ho\" .. \"me\") Page.Jump(\"Ho\\\\\"me\") "
                 "Page.Navigate(5) Page.Navigate(n) DialogEx.Show(name)' } }"),
         ""},
        // Objects without names, a name on two pages, a name on a page and a dialog.
        {"return { Pages = { { Name = 'A', Objects = { { Type = 'Label' }, { Type = 'Label' }, { Type = 'Hotspot', "
         "ObjectName = 'X' } } }, { Name = 'B', Objects = { { Type = 'Hotspot', ObjectName = 'X' } } } }, "
         "Dialogs = { { Name = 'A', Objects = { { Type = 'Hotspot', ObjectName = 'X' } } } } }",
         ""},
        // What a string or a comment holds is no call, whatever ends it as
        // Lua reads it: a backslash before a line end (stored as CR LF)
        // goes on with the string. A name after a dot is no library's.
        {OnePage("", ", StartupScript = [===[Dialog.Message('t', 'Page.Jump(\"X\")') s = [==[Page.Jump('Y')]==] "
                     "t = \"a\\\nPage.Bogus() Page.Jump('Z')\" x.Page.Jump('W') --[=[ ]] Page.Jump('V') ]=]]===]"),
         ""},
        // Directions written as texts that read as numbers, as the engine
        // reads them.
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = 'Page.Navigate(\"2\") Page.Navigate(\" 0x5 \") "
                 "Page.Navigate(\"0\")' } }"),
         ""},
        // Lists that end at a nil lose what follows it.
        {"return {\n"
         "  Pages = { { Name = 'Home', Keywords = { 'a', nil, 'b' },\n"
         "    Objects = { { Type = 'Label' }, nil, { Type = 'Hotspot' } } },\n"
         "    nil, { Name = 'Gone' } },\n"
         "  Settings = { Menu = { Items = { [1] = { Text = 'a' }, [3] = { Text = 'b' } } } } }",
         "test.lua:2: Pages[1].Keywords: the list ends at its first nil, [2]; the elements after it are not read\n"
         "test.lua:2: Pages: the list ends at its first nil, [2]; the elements after it are not read\n"
         "test.lua:3: Pages[1].Objects: the list ends at its first nil, [2]; the elements after it are not read\n"
         "test.lua:5: Settings.Menu.Items: the list ends at its first nil, [2]; the elements after it are not read"},
        {OnePage("{ Type = 'Label' }, nil", ", Settings = { ActionPlugins = { 'a.dll', nil } }"), ""},
        // The first page by its own name; a dialog preview's dialog.
        {OnePage("", ", Settings = { StartPage = '_PageFirst' }"), ""},
        {OnePage("", ", RunMode = 3, Settings = { StartPage = 'Ask' }, Dialogs = { { Name = 'Ask' } }"), ""},
        {OnePage("{ Type = 'Image', ImageFile = 'font.bin' }, { Type = 'Image', ImageFile = '\\\\font.bin' }"), ""},
        {OnePage("{ Type = 'Image', ImageFile = '%SrcDir%\\\\pic.png' }, { Type = 'Image', ImageFile = "
                 "'C:\\\\pic.png' }"),
         ""},
        {OnePage("{ Type = 'Image', ImageFile = 'Images\\\\missing.png' }, { Type = 'Button', ButtonFile = "
                 "'Go.btn' }, { Type = 'SlideShow', ImageFiles = { 'font.bin', 'gone.png' } }"),
         "test.lua:1: Pages[1].Objects[1].ImageFile: no file \"Images\\missing.png\" beside the description\n"
         "test.lua:1: Pages[1].Objects[2].ButtonFile: no file \"Go.btn\" beside the description\n"
         "test.lua:1: Pages[1].Objects[3].ImageFiles[2]: no file \"gone.png\" beside the description"},
        {"return { Pages = { { Name = 'Home', ImageFilename = 'bg.png' } }, Settings = { Music = { Playlist = { "
         "'a.ogg' } } } }",
         "test.lua:1: Settings.Music.Playlist[1]: no file \"a.ogg\" beside the description\n"
         "test.lua:1: Pages[1].ImageFilename: no file \"bg.png\" beside the description"},
        // The engine shows the first page whatever the start page names.
        {"return { Pages = { { Name = 'One' }, { Name = 'Two' } }, Settings = { StartPage = 'Two' } }",
         "test.lua:1: Settings.StartPage: the first page of Pages, \"One\", is shown first; StartPage only sets "
         "_PageStart"},
        {"return { Pages = { { Name = 'One' }, { Name = 'Two' } }, RunMode = 2, Settings = { StartPage = 'two' } }",
         "test.lua:1: Settings.StartPage: the first page of Pages, \"One\", is shown first; StartPage only sets "
         "_PageStart"},
        {"return { Pages = { { Name = 'One' }, { Name = 'Two' } }, Settings = { StartPage = 'ONE' } }", ""},
        // An Input's placeholder shows only as the one character of a masked
        // field's empty places.
        {OnePage("{ Type = 'Input', Placeholder = 'Your name' }, { Type = 'Input', InputStyle = 1, Placeholder = "
                 "'*' }, { Type = 'Input', InputStyle = 2, Placeholder = '_' }, { Type = 'Input', InputStyle = 2, "
                 "MaskText = '###', Placeholder = 'Your name' }, { Type = 'Input', InputStyle = 2, MaskText = '###', "
                 "Placeholder = '' }, { Type = 'Input', InputStyle = 2, MaskText = '###', Placeholder = '_' }, "
                 "{ Type = 'Input', Placeholder = ' ' }"),
         "test.lua:1: Pages[1].Objects[1]: Placeholder shows only in a masked Input (InputStyle 2, with its MaskText); "
         "this one's InputStyle is 0\n"
         "test.lua:1: Pages[1].Objects[2]: Placeholder shows only in a masked Input (InputStyle 2, with its MaskText); "
         "this one's InputStyle is 1\n"
         "test.lua:1: Pages[1].Objects[3]: Placeholder shows in the empty places of the mask, and this Input has no "
         "MaskText\n"
         "test.lua:1: Pages[1].Objects[4]: Placeholder is the one character shown in the mask's empty places; \"Your "
         "name\" is not one character, so they show spaces\n"
         "test.lua:1: Pages[1].Objects[5]: Placeholder is the one character shown in the mask's empty places; \"\" is "
         "not one character, so they show spaces"},
        // Calls of library functions the engine does not register, once each,
        // at the line of the first.
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = 'Page.jump(\"Home\")\\nDialog . Mesage(\"a\", "
                 "\"b\")\\nPage.jump \"Home\" Math.Zzyzx{} Audio.Bogus[[x]]' } }"),
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 1: Page.jump is no registered function; the "
         "nearest registered one is Page.Jump\n"
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 2: Dialog.Mesage is no registered function; the "
         "nearest registered one is Dialog.Message\n"
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 3: Math.Zzyzx is no registered function\n"
         "test.lua:1: Pages[1].Objects[1].Events[\"On Click\"]: line 3: Audio.Bogus is no registered function"},
        // Registered calls; no call; Lua's own libraries and the scripts' own
        // tables; calls in comments and strings; a name after a dot; what the
        // scripts define in a library's table (in any script) or declare as
        // their own.
        {OnePage("{ Type = 'Hotspot', Events = { ['On Click'] = [[Application.Exit() Dialog.Message('a', 'b') "
                 "local f = Page.jmp string.format('%d', 1) math.floor(1.5) table.insert({}, 1) Config.Load() "
                 "-- Page.jmp()\n"
                 "--[==[ Page.jmp() ]==] s = 'Page.jmp()' .. \"Page.jmp()\" .. [=[ Page.jmp() ]=] x.Page.jmp() "
                 "Page.Mine() Dialog.Helper()\n"
                 "local t, Audio = {}, {} Audio.Own()]] } }",
                 ", Settings = { GlobalFunctions = 'function Page.Mine() end Dialog.Helper = function() end' }"),
         ""},
    };
    for (const Case& c : cases) {
        CString strError;
        CString strWarnings;
        // A warning does not stop the writing: the call succeeds with or without one. The error
        // text is printed only on failure, where it says why a description that should pass was
        // refused.
        EXPECT_TRUE(CProjectWriter::WriteFromText(c.description.c_str(), "test.lua", kFolder.c_str(),
                                                  DataFile().c_str(), strError, &strWarnings))
            << c.description << "\n"
            << strError.GetString();
        EXPECT_STREQ(strWarnings, c.warnings) << c.description;
    }
}

// The jump check and the library-call check read a name after a dot or a
// colon alike, as a table's field, however the dot is spaced or commented:
// each finds its call, or neither does.
TEST(CProjectWriter, BothScriptChecksReadATablesFieldAlike)
{
    // Pairs the text before "Page" with whether Page is then the library. A concatenation's two
    // dots do not make a field; one dot or a colon does, even with blanks, line breaks or a
    // comment between it and the name.
    const struct
    {
        const char* before;  // what stands before Page in each call
        bool bCalled;        // whether Page is the library
    } cases[] = {
        {"", true},           {"y = x .. ", true}, {"x.", false},   {"x. ", false},  {"x\n.\n", false},
        {"x.--[[ ]]", false}, {"x[1] . ", false},  {"x():", false}, {"x : ", false},
    };
    for (const auto& c : cases) {
        // The same prefix stands before two calls, each wrong for one check only: the page 'Gone'
        // is the jump check's to find and gives an error, the function Jumpp the library check's
        // and gives a warning. One run thus shows what both made of the prefix.
        const std::string script = std::string(c.before) + "Page.Jump('Gone')\n" + c.before + "Page.Jumpp('Home')";
        CString strError;
        CString strWarnings;
        // The result is not looked at, as it differs by case: with Page taken as the library, the
        // jump to a page that is not there makes the writing fail.
        CProjectWriter::WriteFromText(OnePage("", ", StartupScript = [==[" + script + "]==]").c_str(), "test.lua",
                                      kFolder.c_str(), DataFile().c_str(), strError, &strWarnings);
        // Searched for and not compared whole, since other findings may stand beside it: after a
        // colon Lua expects the call's arguments, so x():Page.Jump does not compile. The check is
        // only whether the finding on the jump is there exactly where Page is the library.
        EXPECT_EQ(strError.Find("Page.Jump to \"Gone\"") >= 0, c.bCalled) << script << "\n" << strError.GetString();
        EXPECT_EQ(strWarnings.Find("Page.Jumpp is no registered function") >= 0, c.bCalled) << script << "\n"
                                                                                            << strWarnings.GetString();
    }
}

// The engine compares a page's whole name, NULs and all, with the target
// up to its first NUL, letter case ignored.
TEST(CProjectWriter, AJumpFindsAPageByItsWholeNameAsTheEngineDoes)
{
    CString strError;
    CString strWarnings;
    // The second page's name holds a zero byte. The target "Finish" equals only the part before
    // it, so the jump is refused, although a plain C string comparison would match. The target
    // "HOME\0x" is cut to "HOME" and finds Home. The hint then prints the page's name with its
    // zero byte shown as \000.
    EXPECT_FALSE(CProjectWriter::WriteFromText("return { Pages = { { Name = 'Home' }, { Name = 'Finish\\0x' } },\n"
                                               "  StartupScript = 'Page.Jump(\"Finish\") Page.Jump(\"HOME\\0x\")' }",
                                               "test.lua", kFolder.c_str(), DataFile().c_str(), strError,
                                               &strWarnings));
    EXPECT_STREQ(strError, "test.lua:2: StartupScript: line 1: Page.Jump to \"Finish\", which is no page of the "
                           "project; the nearest page is \"Finish\\000x\"");
    EXPECT_STREQ(strWarnings, "");
}

// A local, a parameter or a loop's variable named as a library hides it in
// its own block of its own script; a global the scripts assign hides it in
// every script. A library called by a name in other letter case is none.
TEST(CProjectWriter, AScriptsOwnNamesHideALibraryInThatScriptAlone)
{
    // The two scripts belong to different pages, so a case can tell a name that hides a library in
    // its own script from one that hides it in the other script too. A local in onClose leaves the
    // warning for onShow in place; a plain assignment such as Page = {} there takes it away.
    const struct
    {
        const char* onClose;  // the first page's
        const char* onShow;   // the second page's
        const char* warnings;
    } cases[] = {
        {"for _, Page in ipairs(t) do end", "Page.Jmup('Home')",
         "test.lua:3: Pages[2].Events[\"On Show\"]: line 1: Page.Jmup is no registered function; the nearest "
         "registered one is Page.Jump"},
        {"local Page = {}", "x = 1\nfor _, Page in ipairs(t) do Page.Jmup() end Page.Jmup('Home')",
         "test.lua:4: Pages[2].Events[\"On Show\"]: line 2: Page.Jmup is no registered function; the nearest "
         "registered one is Page.Jump"},
        {"", "local Page = {} Page.Jmup()", ""},
        {"Page = {}", "Page.Jmup()", ""},
        {"", "x = 1\npage.Jump('Home')",
         "test.lua:4: Pages[2].Events[\"On Show\"]: line 2: page is no registered library; the nearest registered "
         "one is Page"},
        {"page = Page", "page.Jump('Home')", ""},
        // Globals the scripts assign in other forms; a local that holds a
        // library; a registered function called with a colon.
        {"dialog, n = Dialog, 1", "dialog.Message('a', 'b')", ""},
        {"rawset(_G, 'audio', Audio)", "audio.Stop(0)", ""},
        {"getfenv().audio = Audio", "audio.Stop(0)", ""},
        {"", "local Page = Page\nPage.Jmup()",
         "test.lua:4: Pages[2].Events[\"On Show\"]: line 2: Page.Jmup is no registered function; the nearest "
         "registered one is Page.Jump"},
        {"", "page:Jump('Home')",
         "test.lua:3: Pages[2].Events[\"On Show\"]: line 1: page is no registered library; the nearest registered "
         "one is Page\n"
         "test.lua:3: Pages[2].Events[\"On Show\"]: line 1: page:Jump is called with a colon, which gives the "
         "function its library as a first argument: the engine's library functions are called with a dot, "
         "Page.Jump"},
    };
    for (const auto& c : cases) {
        const std::string description = std::string("return { Pages = {\n") +
                                        "  { Name = 'Home', Events = { ['On Close'] = [[" + c.onClose + "]] } },\n" +
                                        "  { Name = 'Away', Events = { ['On Show'] = [[" + c.onShow + "]] } } } }";
        CString strError;
        CString strWarnings;
        EXPECT_TRUE(CProjectWriter::WriteFromText(description.c_str(), "test.lua", kFolder.c_str(), DataFile().c_str(),
                                                  strError, &strWarnings))
            << description << "\n"
            << strError.GetString();
        EXPECT_STREQ(strWarnings, c.warnings) << description;
    }
}

// A script shared by many places is told of in the first few of them, its
// errors and its warnings alike, and one line says how many more there are.
TEST(CProjectWriter, AFindingInManyPlacesIsToldInAFewAndCounted)
{
    // A thousand separate objects are built by a loop, each with the same script. Computed objects
    // have no line of their own in the description, so the findings begin "test.lua: " without a
    // number. The script holds one error and one doubtful call, to fill both lists in one run.
    const std::string description = "local o = {} for i = 1, 1000 do o[i] = { Type = 'Hotspot', Events = {\n"
                                    "  ['On Click'] = 'Page.Jmup() Page.Jump(\"Gone\")' } } end\n"
                                    "return { Pages = { { Name = 'Home', Objects = o } } }";
    CString strError;
    CString strWarnings;
    EXPECT_FALSE(CProjectWriter::WriteFromText(description.c_str(), "test.lua", kFolder.c_str(), DataFile().c_str(),
                                               strError, &strWarnings));
    // Builds the expected list for one finding: the first three places in full, then a line that
    // counts the others, 1000 - 3 = 997. Errors and warnings are cut short separately, each with
    // its own count, so the same helper serves both.
    const auto told = [](const std::string& what) {
        std::string lines;
        for (int i = 1; i <= 3; ++i)
            lines += "test.lua: Pages[1].Objects[" + std::to_string(i) + "].Events[\"On Click\"]: " + what + "\n";
        return lines + "test.lua: 997 more places than the 3 above: " + what;
    };
    EXPECT_EQ(std::string(strError),
              told("line 1: Page.Jump to \"Gone\", which is no page of the project; the nearest page is \"Home\""));
    EXPECT_EQ(std::string(strWarnings),
              told("line 1: Page.Jmup is no registered function; the nearest registered one is Page.Jump"));
}

// The data file stores no item's selection: every item of a list starts
// unselected, whatever the description says.
TEST(CProjectWriter, AnItemsSelectionIsWarnedOfWithTheFunctionThatSelectsIt)
{
    // Item 3 says Selected = false, which is how it starts anyway, and draws no warning. The
    // Tree's node has Selected = true and draws none either: a node's selection is stored in the
    // data file, as the test of the nested nodes shows. The warning is for ListBox and ComboBox
    // items, each with its own function's name.
    const std::string description = "return { Pages = { { Name = 'Home', Objects = {\n"
                                    "  { Type = 'ListBox', Items = { { Text = 'a' },\n"
                                    "    { Text = 'b', Selected = true }, { Text = 'c', Selected = false } } },\n"
                                    "  { Type = 'ComboBox', Items = { { Text = 'd', Selected = true } } },\n"
                                    "  { Type = 'Tree', Nodes = { { Text = 'e', Selected = true } } } } } } }";
    CString strError;
    CString strWarnings;
    ASSERT_TRUE(CProjectWriter::WriteFromText(description.c_str(), "test.lua", kFolder.c_str(), DataFile().c_str(),
                                              strError, &strWarnings))
        << strError.GetString();
    EXPECT_STREQ(strWarnings,
                 "test.lua:3: Pages[1].Objects[1].Items[2].Selected: an item's selection is not stored: every item "
                 "starts unselected; select it with ListBox.SelectItem in \"On Show\"\n"
                 "test.lua:4: Pages[1].Objects[2].Items[1].Selected: an item's selection is not stored: every item "
                 "starts unselected; select it with ComboBox.SetSelected in \"On Show\"");
}

// A script Lua compiles is written whatever the length of its tokens, and
// the checks still find what follows them.
TEST(CProjectWriter, ScriptsWithTokensOfAnyLengthAreWrittenWhole)
{
    const std::string kLong(100000, 'x');
    // Each case has its line twice: as a Lua expression that the description evaluates, and as the
    // text that must result. The long tokens cover comments, a name, quoted and bracketed strings
    // and a number, from 100,000 characters up to a comment of a mebibyte.
    const struct
    {
        const char* built;  // the Lua expression that builds the script's first line
        std::string line;   // that line
    } cases[] = {
        {"'--[[ ' .. string.rep('x', 1048576) .. ' ]]'", "--[[ " + std::string(1048576, 'x') + " ]]"},
        {"'-- ' .. string.rep('x', 100000)", "-- " + kLong},
        {"string.rep('x', 100000) .. ' = 1'", kLong + " = 1"},
        {"'s = \"' .. string.rep('x', 100000) .. '\"'", "s = \"" + kLong + "\""},
        {"'s = [[' .. string.rep('x', 100000) .. ']]'", "s = [[" + kLong + "]]"},
        {"'n = ' .. string.rep('9', 100000)", "n = " + std::string(100000, '9')},
    };
    for (const auto& c : cases) {
        const std::string description =
            "return { Pages = { { Name = 'Home', Events = { ['On Show'] = " + std::string(c.built) +
            " .. '\\nPage.Jumpp(\"Home\")' } } } }";
        CString strError;
        CString strWarnings;
        ASSERT_TRUE(CProjectWriter::WriteFromText(description.c_str(), "test.lua", kFolder.c_str(), DataFile().c_str(),
                                                  strError, &strWarnings))
            << c.built << "\n"
            << strError.Left(400).GetString();
        EXPECT_STREQ(strWarnings, "test.lua:1: Pages[1].Events[\"On Show\"]: line 2: Page.Jumpp is no registered "
                                  "function; the nearest registered one is Page.Jump")
            << c.built;
        CProjectStream stream;
        ReadEntry("_proj.dat", stream);
        // Compared inside EXPECT_TRUE on purpose: EXPECT_EQ would print both scripts in full on a
        // failure. The stored script has CR LF where the description had LF.
        EXPECT_TRUE(stream.m_pages[0]->m_events.GetEventScript("On Show").Bytes() ==
                    c.line + "\r\nPage.Jumpp(\"Home\")")
            << c.built;
    }
}

// The build lists the registered names for the writer; a list cut short
// would let calls of whole libraries pass unchecked.
TEST(CProjectWriter, TheWriterKnowsTheFunctionsOfEveryScriptLibrary)
{
    std::set<std::string> libraries;
    std::set<std::string> names;
    // The table ends with a null pointer, which is what stops the loop. The library is the part of
    // a name before its first dot, "Page" for "Page.Jump"; a name without a dot would count as a
    // library of its own.
    for (const char* const* ppszName = g_registeredScriptNames; *ppszName; ++ppszName) {
        names.insert(*ppszName);
        libraries.insert(std::string(*ppszName).substr(0, std::string(*ppszName).find('.')));
    }
    // The exact number is meant to trip when a library is added or lost. Whoever adds one raises
    // it here; a lower count means that the build's list of names came out incomplete.
    EXPECT_EQ(libraries.size(), 49u);
    for (const char* pszName : {"Application.Exit", "Page.Jump", "DialogEx.Show", "Zip.Extract"})
        EXPECT_EQ(names.count(pszName), 1u) << pszName;
}

// Hints are measured out of one budget a run. Against 2,500 page names of
// 100 characters each misspelt one takes 2,500 x 100 x 100 cells of it: the
// first names jumped to get their hint, the rest none, every jump still
// refused; a misspelling met again keeps the hint it was given.
TEST(CProjectWriter, HintsStopPastTheirBudgetAndEveryFindingIsStillTold)
{
    // One misspelt name against all pages costs 2500 x 100 x 100 = 25,000,000 cells. The whole
    // division says how many names can be measured in full before the budget is used up. It is
    // taken from CHintBudget itself, so the test follows a change of the budget.
    const size_t nHinted = static_cast<size_t>(CHintBudget::kCells / (2500 * 100 * 100));
    // Names are 100 characters: one letter, 91 times "p" and eight digits. Jumps go to two names
    // more than can be hinted, and then to the first one again. Name number i with "q" differs in
    // one letter from page i with "p", and in more from the other pages, so the expected hint is
    // unambiguous.
    const std::string description = "local nJumps = " + std::to_string(nHinted + 2) + R"lua(
local function name(c, i) return c .. string.rep("p", 91) .. string.format("%08d", i) end
local pages = {}
for p = 1, 2500 do pages[p] = { Name = name("p", p) } end
local jumps = {}
for i = 1, nJumps do jumps[i] = 'Page.Jump("' .. name("q", i) .. '")' end
jumps[#jumps + 1] = jumps[1]
pages[1].Events = { ["On Show"] = table.concat(jumps, "\n") }
return { Pages = pages })lua";
    CString strError;
    CString strWarnings;
    EXPECT_FALSE(CProjectWriter::WriteFromText(description.c_str(), "test.lua", kFolder.c_str(), DataFile().c_str(),
                                               strError, &strWarnings));
    EXPECT_STREQ(strWarnings, "");
    // What each finding says of the script, from its line on.
    std::vector<std::string> findings;
    std::istringstream lines(strError.GetString());
    // Cuts away the place in front, which is the same for all of these findings, and keeps the
    // text from "line N" on. A finding without those words would make substr throw, which fails
    // the test too.
    for (std::string finding; std::getline(lines, finding);)
        findings.push_back(finding.substr(finding.find("line ")));
    // One finding for each jump: the hinted names, the two past the budget and the repeated first
    // one. Running out of budget must drop hints, never findings.
    ASSERT_EQ(findings.size(), nHinted + 3);
    // Spells a name as the description's Lua function does, quotes included. The buffer holds the
    // eight digits and the terminating zero; the numbers here stay far below nine digits.
    auto Named = [](char c, size_t i) {
        char szNumber[9];
        snprintf(szNumber, sizeof szNumber, "%08u", static_cast<unsigned>(i));
        return "\"" + std::string(1, c) + std::string(91, 'p') + szNumber + "\"";
    };
    for (size_t i = 1; i <= findings.size(); ++i) {
        // Finding i is the jump to name i, except for the last one, which returns to name 1. That
        // one is below the limit and so still expects its hint, although the budget was spent
        // before it was met: the hint is remembered, not measured again.
        const size_t nJumpedTo = i <= nHinted + 2 ? i : 1;
        std::string expected = "line " + std::to_string(i) + ": Page.Jump to " + Named('q', nJumpedTo) +
                               ", which is no page of the project";
        if (nJumpedTo <= nHinted)
            expected += "; the nearest page is " + Named('p', nJumpedTo);
        EXPECT_EQ(findings[i - 1], expected);
    }
}

// The pages past those the engine holds are in the description: the
// refusal is all that is told, not jumps to them as to no page.
TEST(CProjectWriter, MorePagesThanTheTableHoldsAreRefusedByThatAlone)
{
    CString strError;
    CString strWarnings;
    // Each of the 2501 pages jumps to the last one, the very page that is one too many. If the
    // checks went on with the 2500 pages that fit, they would report those jumps as going nowhere,
    // which is wrong about the description. Only the bound may be told.
    EXPECT_FALSE(CProjectWriter::WriteFromText(
        "local p = {} for i = 1, 2501 do p[i] = { Name = 'Page' .. i, Events = { ['On Show'] = "
        "'Page.Jump(\"Page2501\")' } } end return { Pages = p }",
        "test.lua", kFolder.c_str(), DataFile().c_str(), strError, &strWarnings));
    EXPECT_STREQ(strError, "test.lua: Pages[2501]: a project has at most 2500 pages");
    EXPECT_STREQ(strWarnings, "");
    EXPECT_FALSE(DataFileExists());
}

// A script that stands in many places is stored in each, and the project
// is held to what the engine reads of it: a million characters in a
// thousand places are refused before the description is read, by that
// bound alone; in three places they are written.
TEST(CProjectWriter, AScriptInManyPlacesIsStoredInEachUpToTheBoundOnTexts)
{
    remove(DataFile().c_str());
    CString strError;
    CString strWarnings;
    // The sum in the message is 1000 x (1,000,019 + 208) + 471 + 4 = 1,000,227,475. It counts the
    // script with the plain LF ends Lua delivers; stored with CR LF it is two bytes longer, hence
    // the "at least". The limit, 268435456, is 256 MiB.
    EXPECT_FALSE(CProjectWriter::WriteFromText(large_descriptions::SharedScriptDescription().c_str(), "test.lua",
                                               kFolder.c_str(), DataFile().c_str(), strError, &strWarnings));
    // Each Label's script, 1,000,019 bytes, and its least record, 208; the
    // page's least record, 471, and its name.
    EXPECT_STREQ(strError, "test.lua: the project stream would hold at least 1000227475 bytes, each record and text "
                           "counted in every place it stands, and the engine reads at most 268435456");
    EXPECT_STREQ(strWarnings, "");
    EXPECT_FALSE(DataFileExists());

    std::string description = large_descriptions::SharedScriptDescription();
    // Lowers the loop of the shared description from a thousand labels to three by changing its
    // text. The 7 is the length of "1, 1000". Should the wording in LargeDescriptions.h change,
    // find returns npos and replace throws, so the test fails instead of running with the wrong
    // count.
    description.replace(description.find("1, 1000"), 7, "1, 3");
    Write(description.c_str());
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    // The script as it must be stored, in CR LF line ends. It is the same in each of the three
    // labels, which shows that a script shared in Lua is written out in full at each place. The
    // comparison below avoids printing a megabyte on failure.
    const std::string script = "-- " + std::string(1000000, 'x') + "\r\nDebug.Print(1)\r\n";
    ASSERT_EQ(stream.m_pages.size(), 1u);
    ASSERT_EQ(stream.m_pages[0]->m_objects.GetCount(), 3);
    for (POSITION pos = stream.m_pages[0]->m_objects.GetHeadPosition(); pos;) {
        const auto* pLabel = static_cast<const CQuorvelaBaseObject*>(stream.m_pages[0]->m_objects.GetNext(pos));
        EXPECT_TRUE(pLabel->GetEventScript("On Click").Bytes() == script);
    }
}

// Nested as deep as the engine reads, loop-built, into the data file; the
// reading's own tests (CProjectDescriptionTest) go through the depths and
// the cycles.
TEST(CProjectWriter, TreesAndMenusNestedAsDeepAsTheEngineReadsArriveAndCyclesAreRefused)
{
    // chain() builds from the top down in a loop: c is the deepest node so far and receives the
    // next one in a list of its own. No recursion is involved, so the depth is not limited by
    // Lua's stack. Menus go 256 levels deep and trees 200.
    Write(R"lua(local function chain(levels, key)
      local top = { Text = "n1" } local c = top
      for i = 2, levels do local n = { Text = "n" .. i } c[key] = { n } c = n end
      return top
    end
    return { Settings = { Menu = { Items = { chain(256, "SubMenu") } } },
             Pages = { { Objects = { { Type = "Tree", ObjectName = "T", Nodes = { chain(200, "Nodes") } } } } } })lua");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    auto* pTree = dynamic_cast<CQuorvelaTreeObject*>(stream.m_pages[0]->m_objects.GetHead());
    ASSERT_NE(pTree, nullptr);
    // The index of the deepest node is "1" followed by ".1" 199 times, one part for each level, as
    // each node is the first and only child of the one above.
    CString strIndex = "1";
    for (int i = 2; i <= 200; ++i)
        strIndex += ".1";
    const CQuorvelaTreeObject::TreeNode* pNode = pTree->FindStoredNode(CQVSTreeNodeIndex(strIndex));
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->m_pData->m_strText, "n200");
    EXPECT_EQ(pTree->GetChildCount(CQVSTreeNodeIndex(strIndex)), 0);
    const CQZMenuItem* pItem = stream.m_settings.m_menus.m_items.GetHead();
    // Walks down from the head item, n1, in 255 steps to n256. The assertion in the loop stops at
    // the level where the chain breaks off, and prints it, before GetHead is called on an empty
    // list.
    for (int i = 2; i <= 256; ++i) {
        ASSERT_EQ(pItem->m_subMenu.GetCount(), 1) << i;
        pItem = pItem->m_subMenu.GetHead();
    }
    EXPECT_EQ(pItem->m_strText, "n256");
    EXPECT_TRUE(pItem->m_subMenu.IsEmpty());

    CString strError;
    // The item is an element of its own submenu, so a reading that just followed the tables would
    // not end. It is refused where the table is met the second time, and the message names both
    // places of the one table.
    EXPECT_FALSE(CProjectWriter::WriteFromText("local m = { Text = 'm' } m.SubMenu = { m }\n"
                                               "return { Settings = { Menu = { Items = { m } } } }",
                                               "test.lua", kFolder.c_str(), DataFile().c_str(), strError));
    EXPECT_STREQ(strError,
                 "test.lua: Settings.Menu.Items[1].SubMenu[1]: refers back to Settings.Menu.Items[1] (a cycle)");
}

// A description refused unread at the engine's bound, or stopped in
// reading at the bound on its findings' key paths, is told of by that bound
// alone, not by the pages and names its checks would miss in what was not
// read.
TEST(CProjectWriter, ADescriptionStoppedAtABoundIsToldOfByThatBoundAlone)
{
    // Only the start and the end of each error are fixed; what lies between, a byte count or an
    // item's number, is left open where it depends on record sizes. In the first case the count is
    // known: doubling a list 300 times passes what 64 bits hold, and the sum stays at the largest
    // such number, 2^64 - 1.
    const struct
    {
        const char* description;
        const char* start;
        const char* end;
    } cases[] = {
        {"local l = { { Text = 'leaf' } } for i = 1, 300 do l = { { Text = 'a', Nodes = l }, { Text = 'b', Nodes = l "
         "} } end\n"
         "return { Pages = { { Name = 'P1', Objects = { { Type = 'Tree', ObjectName = 'T1', Nodes = l } } } } }",
         "test.lua: the project stream would hold at least 18446744073709551615 bytes",
         ", each record and text counted in every place it stands, and the engine reads at most 268435456"},
        // 2,500 pages sharing 6,000 uses of one Hotspot: a 2.5 GB stream.
        {"local h, o, p = { Type = 'Hotspot', ObjectName = 'H' }, {}, {} for i = 1, 6000 do o[i] = h end\n"
         "for i = 1, 2500 do p[i] = { Name = 'P' .. i, Objects = o } end return { Pages = p }",
         "test.lua: the project stream would hold at least ",
         " bytes, each record and text counted in every place it stands, and the engine reads at most 268435456"},
        {"local l = {} for i = 1, 40000 do l[i] = { Text = 'i', Shortcut = 'x' } end\n"
         "return { Settings = { StartPage = 'P1', Menu = { Items = l } }, Pages = { { Name = 'P1' } } }",
         "test.lua: Settings.Menu.Items[",
         ".Shortcut: unknown key; the reading stops here, as the key paths of its findings pass 1000000 characters "
         "in all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        remove(DataFile().c_str());
        CString strError;
        CString strWarnings;
        EXPECT_FALSE(CProjectWriter::WriteFromText(c.description, "test.lua", kFolder.c_str(), DataFile().c_str(),
                                                   strError, &strWarnings));
        const std::string error = strError.GetString();
        // A single line means a single finding: nothing about pages, names or jumps may follow the
        // bound. The message is cut to 300 characters for the log.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error.substr(0, 300);
        EXPECT_EQ(error.substr(0, strlen(c.start)), c.start);
        // Must come before the next line, where the length of the expected end is taken from the
        // size: with a shorter error the unsigned difference would wrap round and substr would
        // throw.
        ASSERT_GE(error.size(), strlen(c.end));
        EXPECT_EQ(error.substr(error.size() - strlen(c.end)), c.end);
        EXPECT_STREQ(strWarnings, "");
        EXPECT_FALSE(DataFileExists());
    }
}

TEST(CProjectWriter, WritesFromADescriptionFile)
{
    CString strError;
    // The file version of the call has no folder argument: files named in the description are
    // looked for beside the description itself. The font count at the end depends on that.
    ASSERT_TRUE(
        CProjectWriter::WriteFromFile(TestPath(QZ_TEST_DATA_DIR "/Small.lua").c_str(), DataFile().c_str(), strError))
        << strError.GetString();
    CProjectStream stream;
    ReadEntry("_proj.dat", stream);
    ASSERT_EQ(stream.m_pages.size(), 1u);
    EXPECT_STREQ(stream.m_pages[0]->m_strName, "Only");
    CQZTypedPtrList<CQZTTFInfo> fonts(RUNTIME_CLASS(CQZTTFInfo));
    ReadEntry("_fonts.dat", fonts);
    EXPECT_EQ(fonts.GetCount(), 1);  // its font file found beside the description
}

TEST(CProjectWriter, TheBuildWroteTheSamplesDataFile)
{
    // Reads a product of the build rather than something written here, so it needs the samples to
    // be built first and fails where they are not or are out of date.
    const std::string kSample = TestPath(QZ_BUILD_DIR "/samples/Sample/Quorvela/Sample.cdd");
    CProjectStream stream;
    ReadEntry("_proj.dat", stream, kSample);
    EXPECT_STREQ(stream.m_settings.m_strTitle, "Quorvela Sample");
    ASSERT_EQ(stream.m_pages.size(), 2u);
    EXPECT_STREQ(stream.m_pages[0]->m_strName, "Home");
    EXPECT_EQ(stream.m_dialogs.GetCount(), 1);
    // The About page shows a tree.
    const CQuorvelaTreeObject* pTree = nullptr;
    // Stops at the first tree or at the end of the list, whichever comes first. pTree is what
    // GetNext returned last, so it is null when the page has no tree at all.
    for (POSITION pos = stream.m_pages[1]->m_objects.GetHeadPosition(); pos != nullptr && pTree == nullptr;)
        pTree = dynamic_cast<CQuorvelaTreeObject*>(stream.m_pages[1]->m_objects.GetNext(pos));
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->GetChildCount(CQVSTreeNodeIndex(CString("0"))), 3);
    CDetectionList detection;
    ReadEntry("_detect.dat", detection, kSample);

    // It shows every kind of page object the engine builds.
    std::set<int> kinds;
    // Gathers the type numbers found on all pages in a set. It does not matter on which page a
    // kind appears or how often.
    for (const auto& page : stream.m_pages) {
        for (POSITION pos = page->m_objects.GetHeadPosition(); pos != nullptr;)
            kinds.insert(static_cast<CQuorvelaBaseObject*>(page->m_objects.GetNext(pos))->m_nType);
    }
    // The numbers up to typePlugin have gaps: those without type information, or without a class
    // to build, are skipped. A kind newly given a class is therefore demanded of the sample as
    // soon as it is added, and the failure names its library.
    for (int nType = 0; nType <= CQuorvelaBaseObject::typePlugin; ++nType) {
        const CQuorvelaBaseObject::TypeInfo* pType = CQuorvelaBaseObject::FindTypeInfo(nType);
        if (pType != nullptr && pType->pClass != nullptr) {
            EXPECT_EQ(kinds.count(nType), 1u) << pType->pszLibrary;
        }
    }
}

// The bytes of a file; none for a file that is not there.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Reads through stream iterators on a binary stream, so no line end is changed and zero bytes
    // are kept; the size of the string is the size of the file.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // when the function returns and a writer or another process can open the file at once. An
    // existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Removes the file, or the folder with all it holds, read-only ones too.
void RemoveAll(const std::string& path)
{
    // The read-only attribute has to go first, as Windows refuses to delete a file that has it.
    // DeleteFileA fails for a folder, and that failure is what leads on to the part below: empty
    // the folder by recursion, then remove it, since RemoveDirectoryA takes only empty ones.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileA(path.c_str()))
        return;
    for (const std::string& name : FolderNames(path + "/"))
        RemoveAll(path + "/" + name);
    RemoveDirectoryA(path.c_str());
}

// An empty folder of the test's own under the build folder.
std::string EmptyFolder()
{
    // The name is the data file's path without its last four characters, the extension, so it goes
    // with the running test. A second call gives the same folder emptied again; the loops below
    // rely on that when they call it between cases, drop the result and go on using the path they
    // have.
    const std::string folder = DataFile().substr(0, DataFile().size() - 4) + "/";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const std::string& name : FolderNames(folder))
        RemoveAll(folder + name);
    return folder;
}

// The names in the folder and in the folders it holds ("a/b"), with the
// bytes of each file.
std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const std::string& name : FolderNames(folder)) {
        // The folder's name must end in a slash, as names are appended to it directly. For a file
        // its bytes are recorded under its plain name.
        const DWORD dwAttributes = GetFileAttributesA((folder + name).c_str());
        if (!(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            contents[name] = FileBytes(folder + name);
            continue;
        }
        // A folder gets an entry of its own, marked by the slash, with no bytes. Without it an
        // empty folder would leave no trace in the map, and a test could not tell that one was
        // made or removed.
        contents[name + "/"] = "";
        for (const auto& inner : FolderContents(folder + name + "/"))
            contents[name + "/" + inner.first] = inner.second;
    }
    return contents;
}

// Deliberately no valid data file: the tests compare it only by its bytes, to see whether the file
// was replaced. It would be wrong to read entries from it.
const char kOlderBuild[] = "an older build of the project";
// A global because the cases' prepare functions are plain function pointers, which cannot capture
// anything and return nothing. The one that opens the data file leaves its handle here, and the
// loop that called it closes it and sets it back.
HANDLE g_hOpen = INVALID_HANDLE_VALUE;

// The writer's own names beside a data file t.cdd.
const std::string kLock = "~projwriter.t.cdd.lock";
// Both names contain the data file's own name, so they fit only tests whose data file is called
// t.cdd.
const std::string kWork = "~projwriter.t.cdd.work";

// Names past ASCII, in the ANSI code page as the engine names its files: a
// data file of such a name or in such folders, with an icon entry of one,
// is written and its entry read back as the engine reads it.
TEST(CProjectWriter, DataFilesAndEntriesNamedPastAsciiAreWrittenAndRead)
{
    const std::string folder = EmptyFolder();
    // The escapes are single bytes of the ANSI code page, \xE9 for é in Windows-1252, so the name
    // goes to the A functions as it stands. An escape in hex runs on as long as hex digits follow,
    // which the letters behind these do not prolong.
    WriteBytes(folder + "\xE9t\xE9.bin", "the icon's bytes");
    // The folders are made one after the other because CreateDirectoryA makes only the last part
    // of a path. The third data file is meant to lie in the inner one.
    CreateDirectoryA((folder + "Projekte-\xC4").c_str(), nullptr);
    CreateDirectoryA((folder + "Projekte-\xC4\\Quorvela").c_str(), nullptr);
    const char kDescription[] =
        "return { Detection = { Items = { { Name = 'x', IconEntry = '\xE9.ico', IconFile = '\xE9t\xE9.bin' } } } }";
    // The names cover a letter past ASCII at the end, one in a name with a blank, and one in both
    // the folder and the file name. The description stays the same, with such letters in its entry
    // name and its icon's file name as well.
    for (const char* pszName : {"Caf\xE9.cdd", "na\xEFve tour.cdd", "Projekte-\xC4\\Quorvela\\Pr\xE4sentation.cdd"}) {
        SCOPED_TRACE(pszName);
        const std::string dataFile = folder + pszName;
        CString strError;
        ASSERT_TRUE(CProjectWriter::WriteFromText(kDescription, "test.lua", folder.c_str(), dataFile.c_str(), strError))
            << strError.GetString();
        std::vector<BYTE> icon;
        EXPECT_TRUE(ReadDataFileEntry(dataFile.c_str(), "\xE9.ico", icon));
        EXPECT_EQ(std::string(icon.begin(), icon.end()), "the icon's bytes");
        CDetectionList detection;
        ReadEntry("_detect.dat", detection, dataFile);
    }
    // Besides the data file nothing may be left in the folder: the lock file and the work folder
    // the writer makes beside its output have to be gone.
    EXPECT_EQ(FolderNames(folder + "Projekte-\xC4\\Quorvela\\"), std::set<std::string>{"Pr\xE4sentation.cdd"});
}

// The texts of the first ListBox of the first page, as the engine reads the
// data file.
std::vector<std::string> ListItems(const std::string& dataFile)
{
    CProjectStream stream;
    ReadEntry("_proj.dat", stream, dataFile);
    std::vector<std::string> items;
    // A data file without pages, or whose first object is no ListBox, gives a null pointer and in
    // the end an empty vector. A comparison with the expected items then fails with a readable
    // difference instead of the test crashing.
    auto* pList = stream.m_pages.empty()
                      ? nullptr
                      : dynamic_cast<CQuorvelaListBoxObject*>(stream.m_pages[0]->m_objects.GetHead());
    for (POSITION pos = pList ? pList->m_items.GetHeadPosition() : nullptr; pos;)
        items.push_back(static_cast<const CListBoxItem*>(pList->m_items.GetNext(pos))->m_strText.Bytes());
    return items;
}

std::string ListDescription(const std::string& items)
{
    return "return { Pages = { { Name = 'Home', Objects = { { Type = 'ListBox', ObjectName = 'L',\n"
           "  Items = { " +
           items + " } } } } } }";
}

// A description file as an author's editor writes it, in UTF-8 (with a
// byte order mark or without), is written in the code page named, which
// the engine reads; one in Windows-1252 is written as it is. A character
// the code page lacks is refused at its key, and nothing is written.
TEST(CProjectWriter, AUtf8DescriptionIsWrittenInTheCodePageNamed)
{
    const std::string folder = EmptyFolder();
    const std::string dataFile = folder + "t.cdd";
    // The end shared by the refusals. In front of it stand the character itself, its Unicode
    // number and the code page that lacks it.
    const std::string notIn = ", which the engine's texts are written in for this project (the writer's --code-page "
                              "names another)";
    // The expected items are bytes of the code page. "Fran\347ais" uses an octal escape because in
    // "\xE7ais" the a would be read as a further hex digit; "\xF1ol" has no such trouble. The last
    // case is Ā, which Windows can turn into a plain A as its best fit for 1252: it has to be
    // refused, not quietly altered.
    const struct
    {
        const char* pszWhat;
        std::string description;
        UINT nCodePage;
        std::vector<std::string> items;
        std::string error;
    } cases[] = {
        {"UTF-8",
         ListDescription("{ Text = 'Français' }, { Text = 'Español' }"),
         1252,
         {"Fran\347ais", "Espa\xF1ol"},
         ""},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF" + ListDescription("{ Text = 'Français' }"),
         1252,
         {"Fran\347ais"},
         ""},
        {"Windows-1252",
         ListDescription("{ Text = 'Fran\347ais' }, { Text = 'Espa\xF1ol' }"),
         1252,
         {"Fran\347ais", "Espa\xF1ol"},
         ""},
        {"Cyrillic in 1252",
         ListDescription("{ Text = 'Français' },\n  { Text = 'Жук' }"),
         1252,
         {},
         "t.lua:3: Pages[1].Objects[1].Items[2].Text: \"Ж\" (U+0416) is not in code page 1252" + notIn},
        {"Cyrillic in 1251", ListDescription("{ Text = 'Жук' }"), 1251, {"\xC6\xF3\xEA"}, ""},
        {"Latin in 1251",
         ListDescription("{ Text = 'Жук' }, { Text = 'Français' }"),
         1251,
         {},
         "t.lua:2: Pages[1].Objects[1].Items[2].Text: \"ç\" (U+00E7) is not in code page 1251" + notIn},
        {"Japanese in 932", ListDescription("{ Text = '日本' }"), 932, {"\x93\xFA\x96\x7B"}, ""},
        {"no best fit",
         ListDescription("{ Text = 'Ā' }"),
         1252,
         {},
         "t.lua:2: Pages[1].Objects[1].Items[1].Text: \"Ā\" (U+0100) is not in code page 1252" + notIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Removing the file first makes its presence afterwards mean that this very case wrote it.
        DeleteFileA(dataFile.c_str());
        WriteBytes(folder + "t.lua", c.description);
        CString strError;
        CString strWarnings;
        const BOOL bWritten = CProjectWriter::WriteFromFile((folder + "t.lua").c_str(), dataFile.c_str(), strError,
                                                            &strWarnings, "t.lua", c.nCodePage);
        EXPECT_EQ(std::string(strError), c.error);
        EXPECT_EQ(std::string(strWarnings), "");
        // Ties three things together for each case: no error text, a true result and a data file
        // on disk go together, or none of them holds. A result that disagrees with the error text
        // fails even if the text is right.
        EXPECT_EQ(bWritten != FALSE, c.error.empty());
        EXPECT_EQ(GetFileAttributesA(dataFile.c_str()) != INVALID_FILE_ATTRIBUTES, c.error.empty());
        if (c.error.empty()) {
            EXPECT_EQ(ListItems(dataFile), c.items);
        }
    }
}

void WriteWide(const std::string& folder, const std::wstring& name, const std::string& bytes)
{
    // Opens the file by a wide path, since a name such as жук.bin need not exist in the ANSI code
    // page the narrow functions use. The folder comes as ANSI bytes and is converted first.
    // Copying UTF-16 units one by one into a wstring is right on Windows, where wchar_t has 16
    // bits.
    const std::u16string wide = CodePage::ToUtf16(folder.data(), folder.size());
    std::ofstream(std::filesystem::path(std::wstring(wide.begin(), wide.end()) + name), std::ios::binary) << bytes;
}

// The files a UTF-8 description names past ASCII are the files an engine on
// a system of the project's code page opens: found beside the description,
// and an icon's packed under the name that engine reads it by.
TEST(CProjectWriter, FilesAUtf8DescriptionNamesAreFoundAsTheEngineOfItsCodePageFindsThem)
{
    const std::string folder = EmptyFolder();
    // Both cases' files lie in the folder during both runs and have different contents, so the
    // icon's bytes tell whether the right one was opened.
    WriteWide(folder, L"été.bin", "the icon's bytes");
    WriteWide(folder, L"Café.png", "a picture");
    WriteWide(folder, L"жук.bin", "the beetle's bytes");
    WriteWide(folder, L"Кот.png", "a cat");
    const struct
    {
        UINT nCodePage;
        const char* pszIconEntry;
        const char* pszIconFile;
        const char* pszImage;
        const char* pszEntry;
        const char* pszIcon;
    } cases[] = {
        {1252, "é.ico", "été.bin", "Café.png", "\xE9.ico", "the icon's bytes"},
        {1251, "Жук.ico", "жук.bin", "Кот.png", "\xC6\xF3\xEA.ico", "the beetle's bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCodePage);
        const std::string dataFile = folder + "t.cdd";
        // The names stand in the description in UTF-8, whatever the code page. They have to be
        // turned into that page for the texts of the data file, yet still lead to the files on
        // disk, which are named in Unicode.
        WriteBytes(folder + "t.lua", std::string("return { Pages = { { Name = 'Home', Objects = {\n"
                                                 "  { Type = 'Image', ObjectName = 'I', ImageFile = '") +
                                         c.pszImage + "' } } } },\n  Detection = { Items = { { Name = 'x', " +
                                         "IconEntry = '" + c.pszIconEntry + "', IconFile = '" + c.pszIconFile +
                                         "' } } } }");
        CString strError;
        CString strWarnings;
        ASSERT_TRUE(CProjectWriter::WriteFromFile((folder + "t.lua").c_str(), dataFile.c_str(), strError, &strWarnings,
                                                  "t.lua", c.nCodePage))
            << strError.GetString();
        // An image missing beside the description would be warned of here, so the empty text shows
        // that Café.png or Кот.png was found under its real name.
        EXPECT_EQ(std::string(strWarnings), "");
        std::vector<BYTE> icon;
        // The entry is asked for by the bytes of the project's code page: "\xC6\xF3\xEA" is Жук in
        // 1251. An engine running in that page looks for exactly this name.
        EXPECT_TRUE(ReadDataFileEntry(dataFile.c_str(), c.pszEntry, icon));
        EXPECT_EQ(std::string(icon.begin(), icon.end()), c.pszIcon);
    }
}

// projwriter.exe started with the arguments, as the test driver starts its
// programs (a start Wine failed before the program's code ran is made once
// more); no process, and the test failed, where it could not be started.
PROCESS_INFORMATION StartWriterWith(const std::string& arguments)
{
    const std::string exe = TestPath(QZ_BUILD_DIR "/tools/projwriter/projwriter.exe");
    // No application name is passed to CreateProcessA below, so Windows takes the program from the
    // start of this line; the quotes keep a path with blanks in one piece.
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The lambda gives the driver 0 for a start that worked and the Windows error otherwise, which
    // is what its decision about a second attempt goes by. The command line is handed over as a
    // writable buffer, as the API asks.
    const DWORD error = qzdrv::CreateTriedOnceMore(exe, [&]() -> DWORD {
        return CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process)
                   ? 0
                   : GetLastError();
    });
    // ADD_FAILURE marks the test as failed but does not return, which an ASSERT could not do in a
    // function with a result. The caller has to look at hProcess, which is null here. After a
    // start that worked, closing both handles is up to the caller.
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << exe << " (error " << error << ")";
        process = {};
    }
    return process;
}

// projwriter.exe started on the description, writing the data file.
PROCESS_INFORMATION StartWriter(const std::string& description, const std::string& dataFile)
{
    return StartWriterWith("\"" + description + "\" \"" + dataFile + "\"");
}

// The exit code of the process, once it ended.
DWORD ExitCode(HANDLE hProcess)
{
    // Waits without a time limit, as the exit code has no meaning before the process ends. Called
    // for a process whose thread is still suspended it would never return, so resume the thread
    // first.
    WaitForSingleObject(hProcess, INFINITE);
    DWORD nExit = 0;
    GetExitCodeProcess(hProcess, &nExit);
    return nExit;
}

// The writer's program writes in the code page --code-page names, and
// refuses any number that is no code page the engine runs in, writing
// nothing.
TEST(CProjectWriter, TheWritersProgramWritesInTheCodePageItIsGiven)
{
    const std::string folder = EmptyFolder();
    const std::string dataFile = folder + "t.cdd";
    WriteBytes(folder + "t.lua", ListDescription("{ Text = 'Жук' }"));
    // Exit code 2 answers arguments that cannot be used, 1 a description that was refused
    // (Cyrillic text with no code page named), and 0 a written file. 4294968547 is 2^32 + 1251: a
    // parser that let the number wrap in 32 bits would take it for 1251. 1200 and 65001 are
    // Unicode encodings and no ANSI code page.
    const struct
    {
        const char* pszOptions;
        DWORD nExit;
    } cases[] = {
        {"--code-page 1200", 2},
        {"--code-page 65001", 2},
        {"--code-page 12a", 2},
        {"--code-page -1251", 2},
        {"--code-page 4294968547", 2},
        {"--page 1251", 2},
        {"", 1},
        {"--code-page 1251", 0},
        {"--name Beetle.lua --code-page 1251", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszOptions);
        // Removed before each start, so that after a refusal its absence proves that the program
        // wrote nothing, and after a success the items read come from this run.
        DeleteFileA(dataFile.c_str());
        const PROCESS_INFORMATION process =
            StartWriterWith(std::string(c.pszOptions) + " \"" + folder + "t.lua\" \"" + dataFile + "\"");
        ASSERT_NE(process.hProcess, nullptr);
        const DWORD nExit = ExitCode(process.hProcess);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(nExit, c.nExit);
        if (c.nExit == 0) {
            EXPECT_EQ(ListItems(dataFile), std::vector<std::string>{"\xC6\xF3\xEA"});
        } else {
            EXPECT_EQ(GetFileAttributesA(dataFile.c_str()), INVALID_FILE_ATTRIBUTES);
        }
    }
}

// Files and folders of the author's named like the data file stay as they
// were: the writer makes and removes only names of its own. What a killed
// writer left under those names goes.
TEST(CProjectWriter, TheWriterRemovesOnlyWhatItMadeItself)
{
    const std::string folder = EmptyFolder();
    const std::string dataFile = folder + "t.cdd";
    // Each case sets up the folder with a function of its own and lists what must still be there
    // afterwards, with the bytes of the files. The last case keeps nothing: what a killed writer
    // left has the writer's own names and is to be cleared away. A lock file that no process holds
    // must not stop the writing.
    const struct
    {
        const char* pszWhat;
        void (*prepare)(const std::string& folder);
        std::map<std::string, std::string> kept;
    } cases[] = {
        {"the author's files named as an older writer named its own",
         [](const std::string& folder) {
             WriteBytes(folder + "t.cdd.new", "mine");
             WriteBytes(folder + "t.cdd.new.20261216", "dated");
             CreateDirectoryA((folder + "t.cdd.parts").c_str(), nullptr);
             WriteBytes(folder + "t.cdd.parts/notes.txt", "notes");
         },
         {{"t.cdd.new", "mine"},
          {"t.cdd.new.20261216", "dated"},
          {"t.cdd.parts/", ""},
          {"t.cdd.parts/notes.txt", "notes"}}},
        {"a read-only file of the author's",
         [](const std::string& folder) {
             WriteBytes(folder + "t.cdd.new", "read-only");
             SetFileAttributesA((folder + "t.cdd.new").c_str(), FILE_ATTRIBUTE_READONLY);
         },
         {{"t.cdd.new", "read-only"}}},
        {"a folder of the author's",
         [](const std::string& folder) { CreateDirectoryA((folder + "t.cdd.new").c_str(), nullptr); },
         {{"t.cdd.new/", ""}}},
        {"a killed writer's lock file and folder",
         [](const std::string& folder) {
             WriteBytes(folder + kLock, "");
             CreateDirectoryA((folder + kWork).c_str(), nullptr);
             CreateDirectoryA((folder + kWork + "/parts").c_str(), nullptr);
             WriteBytes(folder + kWork + "/parts/_proj.dat", "part");
             WriteBytes(folder + kWork + "/new.3f2a9b1c", "packing");
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        WriteBytes(dataFile, kOlderBuild);
        c.prepare(folder);
        CString strError;
        EXPECT_TRUE(CProjectWriter::WriteFromText("return {}", "test.lua", kFolder.c_str(), dataFile.c_str(), strError))
            << strError.GetString();
        // The data file is checked for having changed and then taken out of the map, so the rest
        // can be compared as a whole. That comparison fails for a file of the author's that is
        // gone or altered and also for something of the writer's left behind.
        std::map<std::string, std::string> contents = FolderContents(folder);
        EXPECT_NE(contents["t.cdd"], kOlderBuild);
        contents.erase("t.cdd");
        EXPECT_EQ(contents, c.kept);
        // Clears the folder for the next case; its result is the path already held in folder. The
        // read-only file of one case is the reason why RemoveAll resets the attributes.
        EmptyFolder();
    }
}

// Where the writing fails after the parts are written, as the new data file
// takes the old one's place, or cannot start for what is in the way of the
// writer's own names, the older data file stays as it was and nothing of
// the writer's is left.
TEST(CProjectWriter, AFailedWritingLeavesTheOlderDataFileAsItWasAndNothingBeside)
{
    const std::string folder = EmptyFolder();
    const std::string dataFile = folder + "t.cdd";
    // The set in left names what must be in the folder after the failure: the data file and the
    // obstacle itself, if there is one. The writer may not remove what is in its way, and must
    // take back whatever it made before it stopped.
    const struct
    {
        const char* pszWhat;
        void (*prepare)(const std::string& folder);
        std::string error;
        std::set<std::string> left;
    } cases[] = {
        {"the older data file is open, as a playing engine holds it",
         [](const std::string& folder) {
             g_hOpen = CreateFileA((folder + "t.cdd").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
         },
         dataFile + ": cannot replace the file",
         {"t.cdd"}},
        {"a read-only file of the writer's folder's name",
         [](const std::string& folder) {
             WriteBytes(folder + kWork, "");
             SetFileAttributesA((folder + kWork).c_str(), FILE_ATTRIBUTE_READONLY);
         },
         folder + kWork + ": cannot create the writer's folder: a read-only file of this name is in the way",
         {"t.cdd", kWork}},
        {"a folder of the writer's folder's name that holds a folder",
         [](const std::string& folder) {
             CreateDirectoryA((folder + kWork).c_str(), nullptr);
             CreateDirectoryA((folder + kWork + "/inner").c_str(), nullptr);
         },
         folder + kWork + ": cannot create the writer's folder: a folder of this name is in the way",
         {"t.cdd", kWork}},
        {"a folder of the lock file's name",
         [](const std::string& folder) { CreateDirectoryA((folder + kLock).c_str(), nullptr); },
         folder + kLock + ": cannot create the writer's lock file: a folder of this name is in the way",
         {"t.cdd", kLock}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        WriteBytes(dataFile, kOlderBuild);
        // Runs after the older data file is written, as the first case opens that very file. It
        // allows others to read but not to write or delete, so the writer gets as far as replacing
        // the file and fails there.
        c.prepare(folder);
        CString strError;
        EXPECT_FALSE(
            CProjectWriter::WriteFromText("return {}", "test.lua", kFolder.c_str(), dataFile.c_str(), strError));
        EXPECT_EQ(std::string(strError), c.error);
        EXPECT_EQ(FileBytes(dataFile), kOlderBuild);
        EXPECT_EQ(FolderNames(folder), c.left);
        // The handle has to be closed before the folder is emptied: opened without sharing for
        // deletion, it would keep the data file from being removed, and the next case would start
        // with it.
        if (g_hOpen != INVALID_HANDLE_VALUE)
            CloseHandle(g_hOpen);
        g_hOpen = INVALID_HANDLE_VALUE;
        EmptyFolder();
    }
}

// projwriter.exe started on a description with an icon of random bytes,
// which the kit packs slowly enough to be caught at it, and caught while the
// kit writes the new data file: under a temporary name of its own beside it
// in the writer's folder, which it renames once the file is whole.
struct PackingWriter
{
    // Returns once the writer has been seen packing or has ended, and bPacking tells which. The
    // caller must check it before relying on the process being in the middle of its work. The
    // folder must end in a slash, and the data file is t.cdd in it.
    explicit PackingWriter(const std::string& folder)
    {
        // 24 MiB of noise. The size is what keeps the kit busy long enough for the loop below to
        // see its temporary file; with a much smaller icon the writer could be done before it is
        // caught.
        std::string icon(24u << 20, '\0');
        // A xorshift generator with a fixed start gives the same bytes in each run, with no
        // pattern a compressor could use. The start must not be zero, since from zero the shifts
        // and XORs yield nothing but zeros.
        unsigned int nState = 2463534242u;
        for (char& c : icon) {
            nState ^= nState << 13;
            nState ^= nState >> 17;
            nState ^= nState << 5;
            c = static_cast<char>(nState);
        }
        WriteBytes(folder + "icon.bin", icon);
        WriteBytes(folder + "big.lua", "return { Pages = { { Name = 'Home' } }, Detection = { Items = { { Name = 'x', "
                                       "IconEntry = 'x.ico', IconFile = 'icon.bin' } } } }");
        process = StartWriter(folder + "big.lua", folder + "t.cdd");
        // StartWriterWith has already recorded the failure. bPacking stays false, so a test that
        // asserts on it stops there.
        if (!process.hProcess)
            return;
        const std::string packing = folder + kWork + "/new.*";
        // The wait of one millisecond does two jobs: it paces the polling, and any result other
        // than a timeout means that the process has ended, which stops the loop. The pattern new.*
        // is needed because the temporary file has an ending that differs from run to run.
        while (!bPacking && WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT) {
            WIN32_FIND_DATAA found;
            HANDLE hFind = FindFirstFileA(packing.c_str(), &found);
            bPacking = hFind != INVALID_HANDLE_VALUE;
            if (bPacking)
                FindClose(hFind);
        }
    }
    // Closes the handles only; the process itself is neither ended nor waited for. A test that
    // lets it run on has to call Ended() first, or the writer may still be at work in the folder
    // when the next one clears it.
    ~PackingWriter()
    {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    DWORD Ended() const { return ExitCode(process.hProcess); }

    // Zeroed, so a null hProcess means that the program was not started.
    PROCESS_INFORMATION process = {};
    bool bPacking = false;
};

// A second writer of a data file that is being written is refused with one
// finding and touches nothing, neither the first one's parts nor its new
// data file; the first one ends its writing.
TEST(CProjectWriter, ASecondWriterOfTheSameDataFileIsRefusedAndTouchesNothing)
{
    const std::string folder = EmptyFolder();
    const std::string dataFile = folder + "t.cdd";
    WriteBytes(dataFile, kOlderBuild);
    PackingWriter first(folder);
    ASSERT_TRUE(first.bPacking) << "the writer ended with " << first.Ended() << " before it was caught packing";
    // Freezes the first writer in the middle of packing, so the folder cannot change by its doing
    // between the two snapshots below, and a difference can only come from the second writer.
    SuspendThread(first.process.hThread);
    const std::map<std::string, std::string> before = FolderContents(folder);
    // The icon's part, laid down in the work folder for the kit to pack, is there. So the snapshot
    // does hold what the second writer might wrongly clear away as leftovers.
    EXPECT_EQ(before.count(kWork + "/parts/x.ico"), 1u);

    CString strError;
    EXPECT_FALSE(CProjectWriter::WriteFromText("return {}", "test.lua", folder.c_str(), dataFile.c_str(), strError));
    EXPECT_EQ(std::string(strError), dataFile + " is being written by another writer");
    // Compared as a bool because the maps hold the icon's 24 MiB, which EXPECT_EQ would print on
    // failure.
    EXPECT_TRUE(FolderContents(folder) == before);

    // Has to come before Ended(), which waits for the process without a limit. After it the first
    // writer finishes as if nothing had happened: exit code 0, a new data file, and its lock and
    // work folder gone from the listing.
    ResumeThread(first.process.hThread);
    EXPECT_EQ(first.Ended(), 0u);
    EXPECT_NE(FileBytes(dataFile), kOlderBuild);
    EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"big.lua", "icon.bin", "t.cdd"}));
}

// A writer holds its lock from its start: a second writer of the same data
// file, started while the first one runs its description, long before the
// first has anything to pack, is refused and touches nothing; the first one
// then writes.
TEST(CProjectWriter, ASecondWriterStartedWithTheFirstIsRefused)
{
    const std::string folder = EmptyFolder();
    const std::string dataFile = folder + "t.cdd";
    WriteBytes(dataFile, kOlderBuild);
    // The first writer's description says that it runs, then waits for the
    // word to go on (for two minutes at most, should the test never give it).
    std::ostringstream waits;
    // The Lua code signals by creating the file "running" and then spins until a file "go" can be
    // opened. The paths stand in long brackets, so backslashes in them are not taken for escapes.
    // The time limit keeps a failed test from leaving a process that never ends.
    waits << "io.open([[" << folder << "running]], 'w'):close()\n"
          << "local nUntil = os.time() + 120\n"
          << "while not io.open([[" << folder << "go]]) and os.time() < nUntil do end\n"
          << "return { Pages = { { Name = 'Home' } } }\n";
    WriteBytes(folder + "waits.lua", waits.str());
    const PROCESS_INFORMATION first = StartWriter(folder + "waits.lua", dataFile);
    ASSERT_NE(first.hProcess, nullptr);
    // Waits for the signal, but gives up when the process ends, so a writer that fails early does
    // not hang the test. The assertion below then reports its exit code.
    while (GetFileAttributesA((folder + "running").c_str()) == INVALID_FILE_ATTRIBUTES &&
           WaitForSingleObject(first.hProcess, 1) == WAIT_TIMEOUT) {
    }
    // Taken while the first writer is inside its description, where it has made its lock and not
    // yet any parts. The marker must be in the snapshot: it proves that the description was
    // running, not merely that the process existed.
    const std::map<std::string, std::string> before = FolderContents(folder);
    ASSERT_EQ(before.count("running"), 1u) << "the first writer ended with " << ExitCode(first.hProcess);

    CString strError;
    EXPECT_FALSE(CProjectWriter::WriteFromText("return {}", "test.lua", folder.c_str(), dataFile.c_str(), strError));
    EXPECT_EQ(std::string(strError), dataFile + " is being written by another writer");
    // Still the same folder, so the second writer was turned away by the lock before it made or
    // removed anything.
    EXPECT_TRUE(FolderContents(folder) == before);

    // Lets the first writer go on. From here the order matters: wait for its end, close the
    // handles, and only then look at the data file and at what is left in the folder. The two
    // marker files remain, as they are the test's own.
    WriteBytes(folder + "go", "");
    EXPECT_EQ(ExitCode(first.hProcess), 0u);
    CloseHandle(first.hThread);
    CloseHandle(first.hProcess);
    EXPECT_NE(FileBytes(dataFile), kOlderBuild);
    EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"go", "running", "t.cdd", "waits.lua"}));
}

// The long form of a full path, which no length limit applies to, and the
// names in such a folder.
std::wstring LongForm(const std::string& full)
{
    const std::u16string wide = CodePage::ToUtf16(full.data(), full.size());
    return L"\\\\?\\" + std::wstring(wide.begin(), wide.end());
}

std::set<std::wstring> LongFolderNames(const std::wstring& folder)
{
    // The folder must end in a backslash. A folder that cannot be listed gives the same empty set
    // as an empty one, so a test compares with the names it expects to find rather than with an
    // empty set. "." and ".." are left out.
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE hFind = FindFirstFileW((folder + L"*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.insert(name);
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    return names;
}

// What of the writer's is in the system's temporary folder.
std::set<std::wstring> WritersTemporaryNames()
{
    // GetTempPathW returns the length without the terminating zero, and the path ends in a
    // backslash, as LongFolderNames needs it.
    wchar_t szTemp[MAX_PATH + 1];
    const DWORD nTemp = GetTempPathW(MAX_PATH + 1, szTemp);
    std::set<std::wstring> names;
    for (const std::wstring& name : LongFolderNames(std::wstring(szTemp, nTemp))) {
        // The 12 is the length of "~projwriter.", the beginning shared by the writer's own names.
        // Files of other programs in the temporary folder are passed over.
        if (name.compare(0, 12, L"~projwriter.") == 0)
            names.insert(name);
    }
    return names;
}

// Data file paths of 225 to 259 characters, as Windows counts them, which
// the engine plays, though the writer's own names beside them are longer
// than the zip kit takes: each is written and read back, with nothing of
// the writer's left beside it or in the temporary folder. A writing that
// fails there, after the packing or before, leaves the older data file as
// it was, and nothing else.
TEST(CProjectWriter, DataFilePathsUpTo259CharactersAreWrittenAndAFailureLeavesNothing)
{
    char szBase[MAX_PATH];
    // Makes the path absolute and turns its slashes into backslashes. LongForm depends on both,
    // and the lengths counted below are those of the full path.
    ASSERT_NE(GetFullPathNameA(EmptyFolder().c_str(), MAX_PATH, szBase, nullptr), 0u);
    const std::string base = szBase;
    const std::string kLockName = "~projwriter.t.cdd.lock";
    // The temporary folder is shared by the session's programs: what was
    // there before this test began is not this test's to answer for.
    const std::set<std::wstring> others = WritersTemporaryNames();
    for (size_t nLength = 225; nLength <= 259; ++nLength) {
        SCOPED_TRACE(nLength);
        // A folder between the base and "t.cdd" makes up the length.
        const std::string folder = base + std::string(nLength - base.size() - 6, 'f') + "\\";
        const std::string dataFile = folder + "t.cdd";
        // The filler takes nLength - base.size() - 6 characters, the 6 being the backslash and
        // "t.cdd". With a base of 60 characters and a length of 225 that is 159, and 60 + 159 + 6
        // = 225. The base has to be shorter than 219 characters, or the first unsigned difference
        // would wrap round.
        ASSERT_EQ(dataFile.size(), nLength);
        // The wide call with the long form is needed here because the plain CreateDirectory
        // functions take shorter paths than files may have, so the test could not make its own
        // folder for the longer lengths.
        ASSERT_TRUE(CreateDirectoryW(LongForm(folder).c_str(), nullptr));
        CString strError;
        EXPECT_TRUE(CProjectWriter::WriteFromText("return {}", "test.lua", kFolder.c_str(), dataFile.c_str(), strError))
            << strError.GetString();
        std::vector<BYTE> older;
        // Kept as the reference for the failures below: an empty project, while the writings that
        // must fail describe one with a page. Had one of them gone through, the stream read later
        // would differ.
        EXPECT_TRUE(ReadDataFileEntry(dataFile.c_str(), "_proj.dat", older));
        EXPECT_EQ(LongFolderNames(LongForm(folder)), std::set<std::wstring>{L"t.cdd"});
        EXPECT_EQ(WritersTemporaryNames(), others);
        // The failures are tried at 238 and 255, the multiples of 17 in the range, and at 259, the
        // longest length, which keeps the test short. The writing that succeeds is tried at each
        // length.
        if (nLength % 17 == 0 || nLength == 259) {
            // Held open as a playing engine holds it, the data file cannot be
            // replaced; a folder of the lock file's name stops the writing
            // before it starts.
            HANDLE hOpen = CreateFileW(LongForm(dataFile).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
            // Fails at the very last step, after the packing, when the new file should take the
            // place of the one held open. The handle is closed right after the check, so the
            // second failure has the folder of the lock file's name as its only cause.
            EXPECT_FALSE(CProjectWriter::WriteFromText("return { Pages = { { Name = 'Home' } } }", "test.lua",
                                                       kFolder.c_str(), dataFile.c_str(), strError));
            EXPECT_EQ(std::string(strError), dataFile + ": cannot replace the file");
            CloseHandle(hOpen);
            ASSERT_TRUE(CreateDirectoryW(LongForm(folder + kLockName).c_str(), nullptr));
            EXPECT_FALSE(CProjectWriter::WriteFromText("return { Pages = { { Name = 'Home' } } }", "test.lua",
                                                       kFolder.c_str(), dataFile.c_str(), strError));
            EXPECT_EQ(std::string(strError),
                      folder + kLockName +
                          ": cannot create the writer's lock file: a folder of this name is in the way");
            // The obstacle is removed before the folder is listed, so the listing must show the
            // data file alone, and nothing the two failed writings made.
            RemoveDirectoryW(LongForm(folder + kLockName).c_str());
            std::vector<BYTE> bytes;
            EXPECT_TRUE(ReadDataFileEntry(dataFile.c_str(), "_proj.dat", bytes));
            EXPECT_EQ(bytes, older);
            EXPECT_EQ(LongFolderNames(LongForm(folder)), std::set<std::wstring>{L"t.cdd"});
            EXPECT_EQ(WritersTemporaryNames(), others);
        }
        // The file goes first, as only an empty folder can be removed. Both calls need the long
        // form, for the same reason as the creation.
        DeleteFileW(LongForm(dataFile).c_str());
        RemoveDirectoryW(LongForm(folder).c_str());
    }
}

// A writer killed while the zip kit writes the new data file leaves the
// older one as it was; its lock does not hold the next writer back, and
// what it left on its way goes with the next writing.
TEST(CProjectWriter, AWriterKilledWhilePackingLeavesTheOlderDataFileAndTheNextWritingItsLeftovers)
{
    const std::string folder = EmptyFolder();
    const std::string dataFile = folder + "t.cdd";
    WriteBytes(dataFile, kOlderBuild);
    {
        PackingWriter killed(folder);
        // Ended before the assertion is made, so the process is gone whichever way that turns out.
        // 99 is none of the exit codes the program's own test expects, so reading it back below
        // shows that the writer was stopped by this call and had not finished by itself.
        TerminateProcess(killed.process.hProcess, 99);
        ASSERT_TRUE(killed.bPacking) << "the writer ended with " << killed.Ended() << " before it was caught packing";
        EXPECT_EQ(killed.Ended(), 99u);
    }
    // The new data file is packed under another name in the work folder and put in place only when
    // whole, so a kill during the packing cannot have touched the older one. The work folder is
    // still there, as nobody was left to remove it.
    EXPECT_EQ(FileBytes(dataFile), kOlderBuild);
    EXPECT_EQ(FolderNames(folder).count(kWork), 1u);

    CString strError;
    // Run in the test's own process as the next writer. It has to get past the lock the dead
    // process left, write its file and clear the old work folder, which the listing at the end
    // confirms.
    ASSERT_TRUE(CProjectWriter::WriteFromText("return {}", "test.lua", folder.c_str(), dataFile.c_str(), strError))
        << strError.GetString();
    EXPECT_NE(FileBytes(dataFile), kOlderBuild);
    EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"big.lua", "icon.bin", "t.cdd"}));
}

// A description or a data file named after a Windows device, with any
// extension, is refused by its name before anything is opened: Windows
// would read an empty description from "nul.lua" and wait on a serial line
// for "com1.lua". A description that is a folder is told as one.
TEST(CProjectWriter, DeviceNamesAndFoldersAreRefusedSayingWhy)
{
    const std::string folder = EmptyFolder();
    // A device is recognised by the part before the first dot, whatever its letter case and with
    // blanks at its end ignored: "Aux.x.lua" is AUX and "COM1 .lua" is COM1. "com\xB2" ends in the
    // superscript two of the ANSI code page, which Windows counts as a port number as well. One
    // case has the data file's name at fault instead.
    const struct
    {
        std::string description;
        std::string dataFile;
        std::string error;
    } cases[] = {
        {folder + "nul.lua", DataFile(),
         folder +
             "nul.lua: Windows opens its device NUL for this name, never a file: the description needs another name"},
        {folder + "con.lua", DataFile(),
         folder + "con.lua: Windows opens its device CON for this name, never a file: "
                  "the description needs another name"},
        {folder + "Aux.x.lua", DataFile(),
         folder + "Aux.x.lua: Windows opens its device AUX for this name, never a "
                  "file: the description needs another name"},
        {folder + "COM1 .lua", DataFile(),
         folder + "COM1 .lua: Windows opens its device COM1 for this name, never a "
                  "file: the description needs another name"},
        {folder + "com\xB2.lua", DataFile(),
         folder + "com\xB2.lua: Windows opens its device COM\xB2 for this name, never a "
                  "file: the description needs another name"},
        {kFolder + "Small.lua", folder + "lpt9.cdd",
         folder +
             "lpt9.cdd: Windows opens its device LPT9 for this name, never a file: the data file needs another name"},
        {folder, DataFile(), "cannot open " + folder + ": it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        CString strError;
        CString strWarnings;
        // No name for the findings is passed, so they give the path as it was handed in, letter
        // case included, while the device is named in capitals.
        EXPECT_FALSE(CProjectWriter::WriteFromFile(c.description.c_str(), c.dataFile.c_str(), strError, &strWarnings));
        EXPECT_EQ(std::string(strError), c.error);
    }
    // The refusal comes from the name alone, so nothing may have been created in the folder,
    // neither a data file nor a lock.
    EXPECT_EQ(FolderNames(folder), std::set<std::string>{});
}

}  // namespace
