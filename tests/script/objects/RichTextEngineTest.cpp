// Rich texts in a published engine with the real keyboard and mouse: typed
// text survives leaving the page and showing it again, a key gives one "On
// Key", Tab moves the focus out of a read-only document and is typed into
// an editable one, and link clicks give their range and text.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const char kDescription[] = R"lua(
return { Settings = { Title = "RichTexts", PageWidth = 400, PageHeight = 300, GlobalFunctions = [[LOG]] },
  Pages = {
    { Name = "Page1", Objects = {
      { Type = "RichText", ObjectName = "Read", X = 20, Y = 20, Width = 300, Height = 40, ReadOnly = true,
        TabIndex = 1, AutoDetectURL = true, RawRTF = [[{\rtf1 http://example.com/ more}]],
        Events = { ["On Focus"] = [[log("focus Read")]],
                   ["On Link"] = [[log("link " .. e_Min .. " " .. e_Max .. " " .. e_Link)]] } },
      { Type = "RichText", ObjectName = "Edit", X = 20, Y = 80, Width = 300, Height = 60, ReadOnly = false,
        TabIndex = 2, RawRTF = [[{\rtf1 Start}]],
        Events = { ["On Focus"] = [[log("focus Edit")]],
                   ["On Key"] = [[log("key " .. e_Key)
                                  if e_Key == 9 then log("tab typed " .. tostring(RichText.GetText(this, false):find("\t") ~= nil)) end
                                  if e_Key == 114 then Page.Jump("Page2") end]] } },
      { Type = "RichText", ObjectName = "Marked", X = 20, Y = 160, Width = 300, Height = 40, ReadOnly = true,
        Events = { ["On Link"] = [[log("marked " .. e_Min .. " " .. e_Max .. " " .. e_Link)]] } } },
      Events = { ["On Show"] = [[_AutoTabOrder = true
        -- Formats live in the control only: the link is marked at every show.
        RichText.SetText("Marked", 'a"b\\c', false)
        RichText.SetSelection("Marked", 1, -1)
        RichText.SetSelectionFormat("Marked", {Link = true})
        RichText.SetSelection("Marked", 1, 1)
        log("show " .. RichText.GetText("Edit", false))]] } },
    { Name = "Page2", Events = { ["On Show"] = [[log("page2")]],
                                 ["On Key"] = [[if e_Key == 114 then Page.Jump("Page1") end]] } },
  } }
)lua";

std::string Description()
{
    std::string text = kDescription;
    text.replace(text.find("LOG"), 3, EngineStage::kLogFunction);
    return text;
}

}  // namespace

TEST(RichTextEngine, KeysFocusLinksAndTheStoredDocument)
{
    EngineStage stage("RichTexts");
    stage.WriteProject(Description().c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("show Start");
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "RichTexts");
    ASSERT_NE(frame, nullptr);
    HWND read = FindChild(frame, "RichEdit20A", "http://example.com/ more");
    HWND edit = FindChild(frame, "RichEdit20A", "Start");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(edit, nullptr);

    // One key, one "On Key"; the typed text outlives the page.
    Click(edit, 3, 8);
    stage.WaitForLog("focus Edit");
    PressKey(edit, 'X');
    stage.WaitForLog("key 88");
    PressKey(edit, VK_F3);
    stage.WaitForLog("page2");
    PressKey(frame, VK_F3);
    const std::string log = stage.WaitForLog("show xStart");
    EXPECT_EQ(log.find("key 88\nkey 88"), std::string::npos) << log;

    // Tab leaves the read-only document for the next in tab order, and is
    // typed into the editable one.
    read = FindChild(frame, "RichEdit20A", "http://example.com/ more");
    edit = FindChild(frame, "RichEdit20A", "xStart");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(edit, nullptr);
    Click(read, 250, 8);
    stage.WaitForLog("focus Read");
    PressKey(read, VK_TAB);
    stage.WaitForLog("focus Read\nfocus Edit");
    PressKey(edit, VK_TAB);
    stage.WaitForLog("tab typed true");

    // A detected link at the start, and a marked one holding a quote and a
    // backslash.
    Click(read, 3, 8);
    stage.WaitForLog("link 1 20 http://example.com/");
    HWND marked = FindChild(frame, "RichEdit20A", "a\"b\\c");
    ASSERT_NE(marked, nullptr);
    Click(marked, 3, 8);
    // The link was marked over a whole selection, which under Wine takes in
    // the closing paragraph mark too: the range ends one further than the
    // text.
    stage.WaitForLog("marked 1 7 a\"b\\c\n");

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
