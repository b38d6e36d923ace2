// Check boxes and radio buttons under the user's mouse and keys in the
// running engine, on a page with a vertical gradient: the page shows through
// the controls, captions take their state colours, clicks toggle and select
// in the group, arrow keys move the selection, Tab moves along the tab order,
// and hovering ends without a mouse move reaching the control.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const DWORD kApart = GetDoubleClickTime() + 100;
const COLORREF kNormal = RGB(255, 0, 0);
const COLORREF kHighlight = RGB(0, 160, 0);
const COLORREF kDown = RGB(0, 0, 255);
const COLORREF kDisabled = RGB(255, 0, 255);

std::string Radio(const char* name, int y, int tabIndex, bool checked)
{
    return std::string("{ Type = \"RadioButton\", ObjectName = \"") + name + "\", X = 20, Y = " + std::to_string(y) +
           ", Width = 200, Height = 20, Text = \"" + name +
           "\", GroupID = \"g\", TabIndex = " + std::to_string(tabIndex) +
           ", Checked = " + (checked ? "true" : "false") +
           ", Events = { [\"On Click\"] = [[log(\"click \" .. this .. \" \" .. States())]] } },";
}

std::string Project()
{
    const std::string globals = std::string(EngineStage::kLogFunction) +
                                "\n_AutoTabOrder = true\n"
                                "function States() local s = '' for _, n in ipairs{'R1', 'R2', 'R3'} do"
                                " s = s .. (RadioButton.GetChecked(n) and '1' or '0') end return s end\n";
    return "return { Settings = { Title = \"Checks\", PageWidth = 400, PageHeight = 300, GlobalFunctions = [[" +
           globals +
           "]] }, Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundType = 1,"
           " BackgroundColor = 0xFFFFFF, GradientColorTop = 0x804000, Objects = {"
           " { Type = \"CheckBox\", ObjectName = \"C\", X = 20, Y = 20, Width = 200, Height = 20, Text = \"Check\","
           "   ColorNormal = 0x0000FF, ColorHighlight = 0x00A000, ColorDown = 0xFF0000, TabIndex = 1,"
           "   Events = { [\"On Click\"] = [[log(\"click C \" .. tostring(CheckBox.GetChecked(this)))]],"
           "   [\"On Enter\"] = [[log(\"enter C\")]], [\"On Leave\"] = [[log(\"leave C\")]] } }," +
           Radio("R1", 50, 2, true) + Radio("R2", 75, 3, true) + Radio("R3", 100, 4, false) +
           " { Type = \"CheckBox\", ObjectName = \"Off\", X = 20, Y = 130, Width = 200, Height = 20,"
           "   Text = \"Off\", Enabled = false, ColorDisabled = 0xFF00FF },"
           " { Type = \"CheckBox\", ObjectName = \"Right\", X = 20, Y = 160, Width = 200, Height = 20,"
           "   Text = \"Right\", ButtonAlignment = 1 } },"
           " Events = { [\"On Show\"] = [[log(\"show \" .. States())]] } } } }";
}

struct Engine
{
    explicit Engine(EngineStage& stage) : stage(stage)
    {
        stage.WriteProject(Project().c_str());
        SetCursorPos(0, 0);
        program = Program::Start(stage.Executable());
        frame = WaitForWindow(program.Pid(), nullptr, "Checks");
        log = stage.WaitForLog("show");
        view = FindChild(frame, nullptr, nullptr);
    }
    ~Engine()
    {
        SetCursorPos(0, 0);
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    }
    HWND Control(const char* caption) const { return FindChild(view, "Button", caption); }
    int Checked(const char* caption) const
    {
        return static_cast<int>(SendMessageA(Control(caption), BM_GETCHECK, 0, 0));
    }
    HWND Focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info);
        return info.hwndFocus;
    }
    // Pixels of one colour in a control's rectangle of the view.
    int CountInControl(const char* caption, COLORREF color) const
    {
        RECT rect;
        GetWindowRect(Control(caption), &rect);
        MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&rect), 2);
        const Bitmap shot = CaptureClient(view);
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += shot.Pixel(x, y) == color;
        return count;
    }

    EngineStage& stage;
    Program program;
    HWND frame = nullptr;
    HWND view = nullptr;
    std::string log;
};

}  // namespace

TEST(CheckRadioEngine, ClicksToggleTheBoxAndSelectInTheGroup)
{
    EngineStage stage("ChecksClick");
    Engine engine(stage);
    // R1 and R2 were both stored checked: placed last to first, R2 won.
    EXPECT_NE(engine.log.find("show 010"), std::string::npos) << engine.log;
    ASSERT_NE(engine.Control("Check"), nullptr);

    // Clicks apart, so that the second is no double click (an owner-drawn
    // button reports a double click instead of a second click).
    ClickHeld(engine.view, 30, 30);
    stage.WaitForLog("click C true");
    Settle(kApart);
    ClickHeld(engine.view, 30, 30);
    stage.WaitForLog("click C false");

    ClickHeld(engine.view, 30, 110);
    stage.WaitForLog("click R3 001");
    Settle(kApart);
    ClickHeld(engine.view, 30, 110);
    const std::string log = stage.WaitForLog("click R3 001\nclick R3 001");
    EXPECT_EQ(engine.Checked("R2"), 0);
    EXPECT_EQ(engine.Checked("R3"), 1);
}

TEST(CheckRadioEngine, ArrowKeysMoveTheSelectionAndTabFollowsTheTabOrder)
{
    EngineStage stage("ChecksKeys");
    Engine engine(stage);
    ClickHeld(engine.view, 30, 110);
    stage.WaitForLog("click R3 001");
    ASSERT_EQ(engine.Focus(), engine.Control("R3"));

    const auto focusMovesTo = [&](const char* caption) {
        return WaitUntil([&] { return engine.Focus() == engine.Control(caption); });
    };
    const auto selectionMovesTo = [&](const char* caption) {
        return WaitUntil([&] { return engine.Focus() == engine.Control(caption) && engine.Checked(caption) == 1; });
    };
    PressKeyWith(engine.view, 0, VK_RIGHT);
    EXPECT_TRUE(selectionMovesTo("R1"));
    EXPECT_EQ(engine.Checked("R3"), 0);
    PressKeyWith(engine.view, 0, VK_LEFT);
    EXPECT_TRUE(selectionMovesTo("R3"));
    EXPECT_EQ(engine.Checked("R1"), 0);

    PressKey(engine.view, VK_TAB);
    EXPECT_TRUE(focusMovesTo("Check"));
    PressKeyWith(engine.view, kShift, VK_TAB);
    EXPECT_TRUE(focusMovesTo("R3"));
}

TEST(CheckRadioEngine, ThePageShowsThroughAndCaptionsTakeTheirStateColours)
{
    EngineStage stage("ChecksLook");
    Engine engine(stage);
    Settle(200);
    const Bitmap shot = CaptureClient(engine.view);
    // Beside the caption's end and beside the control: the same gradient row.
    for (int y : {22, 35, 105})
        EXPECT_EQ(shot.Pixel(215, y), shot.Pixel(300, y)) << y;
    EXPECT_NE(shot.Pixel(215, 22), shot.Pixel(215, 105));

    EXPECT_GT(engine.CountInControl("Check", kNormal), 5);
    EXPECT_EQ(engine.CountInControl("Check", kHighlight), 0);
    EXPECT_GT(engine.CountInControl("Off", kDisabled), 5);

    HoverMouse(engine.view, 200, 30);
    stage.WaitForLog("enter C");
    EXPECT_GT(engine.CountInControl("Check", kHighlight), 5);
    PressMouseButton(engine.view, 200, 30);
    Settle(150);
    EXPECT_GT(engine.CountInControl("Check", kDown), 5);
    ReleaseMouseButton();
    stage.WaitForLog("click C true");

    // Leaving is noticed by the control's timer, with no move reaching it.
    SetCursorPos(0, 0);
    stage.WaitForLog("leave C");

    // The glyph at the right edge, the caption ending before it.
    int glyphRight = 0, captionRight = 0;
    for (int x = 20; x < 220; ++x) {
        for (int y = 160; y < 180; ++y) {
            const COLORREF pixel = shot.Pixel(x, y);
            if (pixel == shot.Pixel(300, y))
                continue;
            if (x >= 200)
                glyphRight = x;
            else
                captionRight = x;
        }
    }
    EXPECT_GE(glyphRight, 210);
    EXPECT_GT(captionRight, 20);
    EXPECT_LT(captionRight, 200);
}
