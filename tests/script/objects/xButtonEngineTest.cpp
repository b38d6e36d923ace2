// Skinned buttons under the user's mouse in the running engine: seven
// themes with a caption and a red icon, hovering with one "On Enter" and one
// "On Leave", the pressed look, a toggle button's state in "On Click", a
// hyperlink's text intact in "On Hyperlink", the objects' cursors, and a
// project skin that draws a check box's glyph in its colours.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qzdrv;

namespace {

// Writes Lua project descriptions, runs a real engine process on each one, drives it with the
// mouse and judges it by its log and by captured pixels. A test makes an EngineStage first, copies
// the fixture files it needs into the stage's folder and then constructs Engine, which starts the
// program and waits for the page. The projects' events write to the stage's log, and tests wait
// for those entries before they capture or count. Engine keeps a reference to the stage and closes
// the program in its destructor, so the stage has to be declared before it.
const DWORD kExitTimeoutMs = 20000;
// Longer than the system's double-click time, so two clicks this far apart on one spot arrive as
// two single clicks.
const DWORD kApart = GetDoubleClickTime() + 100;

// The buttons are 60 wide at steps of 70, so theme 3 covers x = 220 to 280 and no two captures
// overlap. TextColor has its blue in the high byte: 0xFF0000 is what the theme test counts as
// RGB(0, 0, 255), which tells the caption from the red icon.
std::string Themed(int theme)
{
    const std::string x = std::to_string(10 + 70 * theme);
    return "{ Type = \"xButton\", ObjectName = \"T" + std::to_string(theme) + "\", X = " + x +
           ", Y = 10, Width = 60, Height = 34, Text = \"Go\", TextColor = 0xFF0000, ButtonImage = \"btn_red.ico\","
           " ImageTextRelation = 1, Theme = " +
           std::to_string(theme) + " },";
}

// The tests repeat these positions as plain numbers, so moving an object here means changing its
// clicks and captures too. The last themed button ends at 10 + 420 + 60 = 490, inside the page
// width of 520. Scripts and markup stand in Lua long brackets, which keep the backslash in the
// link's text as it is.
std::string Project()
{
    std::string themed;
    for (int theme = 0; theme < 7; ++theme)
        themed += Themed(theme);
    return std::string("return { Settings = { Title = \"xButtons\", PageWidth = 520, PageHeight = 300,"
                       " GlobalFunctions = [[") +
           EngineStage::kLogFunction + "]] }, Pages = { { Name = \"Page1\", Objects = {" + themed +
           R"( { Type = "xButton", ObjectName = "Hover", X = 10, Y = 60, Width = 100, Height = 30, Cursor = 3,
                 Events = { ["On Enter"] = [[log("enter")]], ["On Leave"] = [[log("leave")]],
                            ["On Click"] = [[log("click " .. xButton.GetState(this))]] } },
               { Type = "xButton", ObjectName = "Toggle", X = 130, Y = 60, Width = 100, Height = 30, Style = 1,
                 Events = { ["On Click"] = [[log("toggle " .. xButton.GetState(this))]] } },
               { Type = "xButton", ObjectName = "Link", X = 250, Y = 60, Width = 150, Height = 30, EnableMarkup = true,
                 Text = [[<Hyperlink>a<Bold>&quot;b\</Bold>c</Hyperlink>]],
                 Events = { ["On Hyperlink"] = [[log("link " .. e_Hyperlink)]],
                            ["On Click"] = [[log("button click")]] } },
               { Type = "xButton", ObjectName = "Arrow", X = 10, Y = 110, Width = 100, Height = 30, Cursor = 1 } },
             Events = { ["On Show"] = [[log("show")]] } } } })";
}

struct Engine
{
    Engine(EngineStage& stage, const std::string& project, const char* title) : stage(stage)
    {
        stage.WriteProject(project.c_str());
        // Puts the pointer at a fixed spot before the window opens, so that its position after an
        // earlier test cannot hover a button and spoil the first capture or the count of enters.
        SetCursorPos(1000, 700);
        program = Program::Start(stage.Executable());
        frame = WaitForWindow(program.Pid(), nullptr, title);
        stage.WaitForLog("show");
        view = FindChild(frame, nullptr, nullptr);
        Settle(200);
    }
    // Closing by the close box makes every test check a normal exit as well. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a destructor.
    ~Engine()
    {
        SetCursorPos(1000, 700);
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    }
    // The part of the view's client area under the rectangle.
    Bitmap Shot(int left, int top, int width, int height) const
    {
        // Callers pass an object's X, Y, Width and Height straight from the project, so page and
        // client coordinates have to agree. Nothing is clipped here: the rectangle must lie inside
        // the client area.
        const Bitmap whole = CaptureClient(view);
        Bitmap part(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                part.SetPixel(x, y, whole.Pixel(left + x, top + y));
        return part;
    }
    // Counts the entry as a substring, so it must not be part of another entry: "click" would also
    // match "button click" and "click 0".
    int Count(const std::string& entry) const
    {
        const std::string log = stage.Log();
        int count = 0;
        for (size_t at = log.find(entry); at != std::string::npos; at = log.find(entry, at + 1))
            ++count;
        return count;
    }

    EngineStage& stage;
    Program program;
    HWND frame = nullptr;
    HWND view = nullptr;
};

int CountNear(const Bitmap& shot, COLORREF color)
{
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            count += ColorNear(shot.Pixel(x, y), color, 16);
    return count;
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not the
// calling test. Call it before Engine starts the program, so the file is there when the project
// loads.
void CopyFixture(const EngineStage& stage, const std::string& folder, const char* name)
{
    ASSERT_TRUE(CopyFileA((folder + "\\" + name).c_str(), (stage.Folder() + "\\" + name).c_str(), FALSE)) << name;
}

}  // namespace

TEST(xButtonEngine, SevenThemesWithCaptionAndIconLookDifferent)
{
    EngineStage stage("xButtonThemes");
    CopyFixture(stage, TestPath(QZ_OBJECT_FIXTURES), "btn_red.ico");
    Engine engine(stage, Project(), "xButtons");
    std::vector<Bitmap> shots;
    for (int theme = 0; theme < 7; ++theme) {
        shots.push_back(engine.Shot(10 + 70 * theme, 10, 60, 34));
        EXPECT_GE(CountNear(shots.back(), RGB(255, 0, 0)), 200) << "the red icon on theme " << theme;
        EXPECT_GE(CountNear(shots.back(), RGB(0, 0, 255)), 5) << "the caption on theme " << theme;
    }
    // Compares each pair once, 21 pairs for seven themes; each must differ in more than 50 of the
    // 60 x 34 = 2040 pixels.
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(shots[a].CountDifferences(shots[b], 4), 50) << a << " and " << b;
}

TEST(xButtonEngine, HoveringEntersAndLeavesOnceAndHoldingPresses)
{
    EngineStage stage("xButtonHover");
    Engine engine(stage, Project(), "xButtons");
    const Bitmap normal = engine.Shot(10, 60, 100, 30);
    HoverMouse(engine.view, 60, 75);
    stage.WaitForLog("enter");
    Settle(200);
    const Bitmap hot = engine.Shot(10, 60, 100, 30);
    EXPECT_GT(hot.CountDifferences(normal, 4), 100) << "the hot look";
    EXPECT_EQ(WaitForCursor(engine.view, "IDC_CROSS"), "IDC_CROSS");
    // A second move within the same button: it must not log another "enter".
    HoverMouse(engine.view, 65, 78);
    Settle(200);
    EXPECT_EQ(engine.Count("enter"), 1);

    // No object lies at this point, the lowest one ending at y = 140, so the pointer leaves the
    // button for the bare page.
    HoverMouse(engine.view, 300, 250);
    stage.WaitForLog("leave");
    Settle(300);
    EXPECT_EQ(engine.Count("leave"), 1);
    EXPECT_EQ(engine.Shot(10, 60, 100, 30).CountDifferences(normal, 4), 0) << "the normal look again";

    HoverMouse(engine.view, 60, 75);
    // The log still holds the first "enter", so waiting for that text would return at once; only
    // the count shows the second one.
    EXPECT_TRUE(WaitUntil([&] { return engine.Count("enter") == 2; }));
    // The button is held while the capture is made, since releasing it ends the pressed look and
    // brings the click. The look is compared with the hot one, because the pointer is over the
    // button in both.
    PressMouseButton(engine.view, 60, 75);
    Settle(200);
    EXPECT_GT(engine.Shot(10, 60, 100, 30).CountDifferences(hot, 4), 100) << "the pressed look";
    ReleaseMouseButton();
    stage.WaitForLog("click 0");

    HoverMouse(engine.view, 60, 125);
    EXPECT_EQ(WaitForCursor(engine.view, "#150"), "#150");
}

TEST(xButtonEngine, AToggleFlipsBeforeOnClickAndALinkGivesItsTextIntact)
{
    EngineStage stage("xButtonToggle");
    Engine engine(stage, Project(), "xButtons");
    ClickHeld(engine.view, 180, 75);
    stage.WaitForLog("toggle 1");
    Settle(kApart);
    ClickHeld(engine.view, 180, 75);
    // Both lines in this order show that the script saw the state after the flip each time: 1 on
    // the first click, 0 on the second.
    stage.WaitForLog("toggle 1\ntoggle 0");

    ClickHeld(engine.view, 325, 75);
    // The tags are gone, &quot; has become a quotation mark and the backslash is kept, so the
    // script receives a"b\c.
    stage.WaitForLog("link a\"b\\c");
    // Gives a wrongly sent "On Click" time to reach the log before its absence is checked.
    Settle(200);
    EXPECT_EQ(engine.Count("button click"), 0) << stage.Log();
}

// The skin file beside the engine holds the settings "Blue": white boxes in
// a blue frame, orange under the pointer.
TEST(xButtonEngine, AProjectSkinDrawsTheCheckBoxGlyphInItsColours)
{
    const auto project = [](const char* skinName, int theme = 5) {
        return std::string("return { Settings = { Title = \"Skinned\", PageWidth = 300, PageHeight = 200,"
                           " Skin = true, SkinFile = \"Skins.zip\", SkinTheme = ") +
               std::to_string(theme) + ", SkinName = \"" + skinName + "\", GlobalFunctions = [[" +
               EngineStage::kLogFunction +
               "]] }, Pages = { { Name = \"Page1\", BackgroundType = 1, BackgroundColor = 0x808080, Objects = {"
               " { Type = \"CheckBox\", ObjectName = \"C\", X = 20, Y = 20, Width = 150, Height = 20,"
               "   Text = \"Skinned\", Events = { [\"On Enter\"] = [[log(\"enter\")]] } } },"
               " Events = { [\"On Show\"] = [[log(\"show\")]] } } } }";
    };
    {
        EngineStage stage("xButtonSkinBlue");
        CopyFixture(stage, TestPath(QZ_SKIN_FIXTURES), "Skins.zip");
        Engine engine(stage, project("Blue"), "Skinned");
        const Bitmap glyph = engine.Shot(20, 20, 20, 20);
        EXPECT_GE(CountNear(glyph, RGB(0, 0, 255)), 20) << "the blue frame";
        EXPECT_GE(CountNear(glyph, RGB(255, 255, 255)), 20) << "the white face";
        // This point is over the caption, outside the captured 20 x 20 glyph: hovering any part of
        // the check box has to change the glyph, and the pointer stays out of the picture.
        HoverMouse(engine.view, 100, 30);
        stage.WaitForLog("enter");
        Settle(300);
        EXPECT_GE(CountNear(engine.Shot(20, 20, 20, 20), RGB(255, 192, 128)), 20) << "the hot face";
    }
    // Without a settings name the skin is the project's theme.
    std::vector<Bitmap> themed;
    // Each round has its own stage and engine, closed before the next starts; only the captured
    // bitmaps are kept for the comparison.
    for (int theme : {0, 5}) {
        EngineStage stage("xButtonSkinTheme" + std::to_string(theme));
        CopyFixture(stage, TestPath(QZ_SKIN_FIXTURES), "Skins.zip");
        Engine engine(stage, project("", theme), "Skinned");
        themed.push_back(engine.Shot(20, 20, 20, 20));
    }
    EXPECT_GT(themed[0].CountDifferences(themed[1], 4), 20) << "themes 0 and 5";
    // A missing file, an unknown name, garbage settings: the system's glyph, no message.
    for (const char* name : {"Missing", "Red", "Garbage"}) {
        EngineStage stage(std::string("xButtonSkin") + name);
        // Only "Missing" runs without the zip file; the other two names find the file but no
        // usable settings in it.
        if (std::string(name) != "Missing")
            CopyFixture(stage, TestPath(QZ_SKIN_FIXTURES), "Skins.zip");
        Engine engine(stage, project(name), "Skinned");
        EXPECT_LT(CountNear(engine.Shot(20, 20, 20, 20), RGB(0, 0, 255)), 5) << name << ": the system's glyph";
    }
}
