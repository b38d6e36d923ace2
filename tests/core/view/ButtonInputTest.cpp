// Buttons under the user's mouse in the running engine: the six looks of a
// button file, toggles, shaped hit areas over a hotspot, the caption's place
// and colour, a click that hides the button, and a file that does not load.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tools/buttonmaker/CButtonFileMaker.h"
#include "platform/afxwin/CFont.h"
#include "ui/font/CQZFont.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

// Runs the engine as a separate process and judges it by two traces: the lines its scripts log and
// the pixels of its view. A test makes its button files in the stage's folder, then builds an
// Engine, which writes the project, starts the program and waits until the page is shown. Mouse
// input then goes to the view, and the test waits for a log line or a short pause before it
// judges, because the program handles input in its own time. The Engine's destructor closes the
// window and checks the exit code.
const DWORD kExitTimeoutMs = 20000;
// The same grey as BackgroundColor in Project, so change both together; where it shows, no button
// is drawn.
const COLORREF kPage = RGB(128, 128, 128);
// Up Normal, Up Highlight, Up Disabled, Down Normal, Down Highlight, Down Disabled.
const COLORREF kStates[] = {RGB(200, 0, 0),   RGB(0, 200, 0),   RGB(0, 0, 200),
                            RGB(200, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200)};
// The same colours in the same order as kStates, because the tests pick a look by its index there.
const char kSixStates[] = "States = { { Color = {200, 0, 0} }, { Color = {0, 200, 0} }, { Color = {0, 0, 200} },"
                          " { Color = {200, 200, 0} }, { Color = {0, 200, 200} }, { Color = {200, 0, 200} } }";

// Scripts that log an object's events under its name.
std::string LoggingEvents(const std::string& name, const std::string& click = "")
{
    // The click text runs after the log call in the same script, so whatever it logs comes after
    // the click line.
    return "Events = { [\"On Enter\"] = [[log(\"enter " + name + "\")]], [\"On Leave\"] = [[log(\"leave " + name +
           "\")]], [\"On Click\"] = [[log(\"click " + name + "\") " + click + "]] }";
}

std::string Project(const std::string& objects)
{
    // The engine's constructor waits for the "show" line logged here. Objects are spliced in as
    // script text, and a later one lies above an earlier one, which the tests with a hotspot
    // beneath a button rely on.
    return "return { Settings = { Title = \"Buttons\", PageWidth = 400, PageHeight = 300, GlobalFunctions = [[" +
           std::string(EngineStage::kLogFunction) +
           "]] }, Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0x808080, Objects = { " +
           objects + " }, Events = { [\"On Show\"] = [[log(\"show\")]] } } } }";
}

// A button file beside the engine from the maker's description fields.
void MakeButtons(const EngineStage& stage, const char* name, const std::string& fields)
{
    CString error;
    const std::string path = stage.Folder() + "\\" + name;
    // ASSERT_TRUE leaves this helper alone on a failure, not the calling test, and it needs a
    // function that returns void.
    ASSERT_TRUE(MakeButtonFile(("return { " + fields + " }").c_str(), path.c_str(), error))
        << static_cast<LPCSTR>(error);
}

// Holds the stage by reference, so a test declares the stage first and it outlives the Engine,
// whose project, log and program file all belong to it.
struct Engine
{
    Engine(EngineStage& stage, const std::string& objects) : stage(stage)
    {
        stage.WriteProject(Project(objects).c_str());
        // The pointer where an earlier test left it would hover a button.
        SetCursorPos(0, 0);
        program = Program::Start(stage.Executable());
        frame = WaitForWindow(program.Pid(), nullptr, "Buttons");
        // The window exists before its page is up; input sent before "show" could come too early
        // for the objects.
        stage.WaitForLog("show");
        view = FindChild(frame, nullptr, nullptr);
    }
    ~Engine()
    {
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    }
    COLORREF PixelAt(int x, int y) const
    {
        // Leaves the view time to repaint; each call then takes a new picture, so two calls can
        // see different looks.
        Settle(150);
        return CaptureClient(view).Pixel(x, y);
    }
    // The button goes down without the button coming up.
    void Press(int x, int y) const
    {
        // PostMessage returns before the view has handled the message, hence the pause after it.
        // The coordinates are the view's own, not the screen's.
        PostMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Settle(150);
    }
    void Release(int x, int y) const
    {
        // The flags are 0, unlike MK_LBUTTON in Press, because the left button is no longer held
        // when this message arrives.
        PostMessage(view, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Settle(150);
    }
    size_t Count(const std::string& entry) const
    {
        const std::string log = stage.Log();
        size_t count = 0;
        // Finds the entry anywhere in the log, not just as a whole line, so a longer line that
        // contains it counts too.
        for (size_t at = log.find(entry); at != std::string::npos; at = log.find(entry, at + 1))
            ++count;
        return count;
    }

    EngineStage& stage;
    Program program;
    HWND frame = nullptr;
    HWND view = nullptr;
};

// What the button shows of a one-line caption drawn over a solid state:
// drawn here with the same font and format on a screen-compatible surface,
// its box's top at the half height less half the text's height.
Bitmap ExpectedCaption(int width, int height, COLORREF back, COLORREF text, const char* caption)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC on purpose: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    CQZFont description;
    CFont font;
    description.CreateFont(&font, CQZFont::kAutomaticQuality);
    HGDIOBJ oldFont = SelectObject(dc, font.GetSafeHandle());
    HBRUSH brush = CreateSolidBrush(back);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    const UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_CENTER;
    RECT box = {0, 0, width, 2 * height};
    // DT_CALCRECT draws nothing; it returns the text's height and rewrites box, which is why box
    // is set again before the real drawing.
    const int textHeight = DrawTextA(dc, caption, -1, &box, format | DT_CALCRECT);
    // Both halves are whole-number divisions: for height 50 and a text 17 high the top is 25 - 8 =
    // 17 and the bottom 34. Rounding another way would shift the caption by a pixel and fail the
    // exact comparison.
    box = {0, height / 2 - textHeight / 2, width, height / 2 - textHeight / 2 + textHeight};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    DrawTextA(dc, caption, -1, &box, format);
    Bitmap expected(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            expected.SetPixel(x, y, GetPixel(dc, x, y));
    // The old font and bitmap go back before the cleanup, since GDI objects should not be deleted
    // while a DC still has them selected.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return expected;
}

Bitmap Cut(const Bitmap& picture, int left, int top, int width, int height)
{
    // The caller keeps the rectangle inside the picture. Cutting 175 by 50 at (40, 40) reads from
    // (40, 40) up to and including (214, 89).
    Bitmap part(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part.SetPixel(x, y, picture.Pixel(left + x, top + y));
    return part;
}

}  // namespace

// The button's box starts at (40, 40), so (100, 60) lies on it while (30, 30) and (300, 200) lie
// on the bare page. Each look is checked after the input that should bring it about.
TEST(ButtonInput, APushButtonShowsItsLooksThroughHoverPressAndRelease)
{
    EngineStage stage("PushButton");
    MakeButtons(stage, "six.btn", kSixStates);
    Engine engine(stage, "{ Type = \"Button\", ObjectName = \"B\", X = 40, Y = 40, ButtonFile = \"six.btn\", " +
                             LoggingEvents("B") + " }");
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kStates[0], 8)) << "Up Normal";
    EXPECT_TRUE(ColorNear(engine.PixelAt(30, 30), kPage, 8));

    HoverMouse(engine.view, 100, 60);
    stage.WaitForLog("enter B");
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kStates[1], 8)) << "Up Highlight";
    engine.Press(100, 60);
    // A pressed push button shows the normal down look even with the pointer on it; the
    // highlighted one, kStates[4], belongs to a toggle that is down.
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kStates[3], 8)) << "Down Normal while pressed";
    engine.Release(100, 60);
    stage.WaitForLog("click B");
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kStates[1], 8)) << "Up Highlight after the click";
    // Pressing and releasing in place must not count as entering again.
    EXPECT_EQ(engine.Count("enter B"), 1u);
    EXPECT_EQ(engine.Count("click B"), 1u);

    // Pressed, moved off and released elsewhere: left, not clicked.
    engine.Press(100, 60);
    HoverMouse(engine.view, 300, 200);
    // The release is sent once the leave is logged, so it reaches a view that no longer has the
    // pointer on the button.
    stage.WaitForLog("leave B");
    engine.Release(300, 200);
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kStates[0], 8)) << "Up Normal after leaving";
    EXPECT_EQ(engine.Count("click B"), 1u);
}

TEST(ButtonInput, ADisabledButtonShowsUpDisabledAndIgnoresTheMouse)
{
    EngineStage stage("DisabledButton");
    MakeButtons(stage, "six.btn", kSixStates);
    Engine engine(stage, "{ Type = \"Button\", ObjectName = \"B\", X = 40, Y = 40, Enabled = false, "
                         "ButtonFile = \"six.btn\", " +
                             LoggingEvents("B") + " }");
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kStates[2], 8));
    HoverMouse(engine.view, 100, 60);
    Click(engine.view, 100, 60);
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kStates[2], 8));
    // Each event line of this button would contain its name, while the page's own "show" has no
    // capital B, so one search covers enter, leave and click.
    EXPECT_EQ(stage.Log().find("B"), std::string::npos) << stage.Log();
}

TEST(ButtonInput, AToggleButtonStaysDownUntilTheNextClick)
{
    EngineStage stage("ToggleButton");
    MakeButtons(stage, "six.btn", kSixStates);
    Engine engine(stage, "{ Type = \"Button\", ObjectName = \"T\", X = 40, Y = 40, Style = 1, "
                         "ButtonFile = \"six.btn\", " +
                             LoggingEvents("T", "log(\"state \" .. Button.GetState(this))") + " }");
    struct Step
    {
        const char* state;
        // The look right after the click, with the pointer still on the button, and the one after
        // it moved away. State 1 gives kStates[4] then kStates[3]; state 0 gives kStates[1] then
        // kStates[0].
        COLORREF clicked, movedOff;
    } steps[] = {{"state 1", kStates[4], kStates[3]}, {"state 0", kStates[1], kStates[0]}};
    for (const Step& step : steps) {
        HoverMouse(engine.view, 100, 60);
        Click(engine.view, 100, 60);
        stage.WaitForLog(step.state);
        EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), step.clicked, 8)) << step.state;
        HoverMouse(engine.view, 300, 200);
        EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), step.movedOff, 8)) << step.state;
    }
}

// Both files describe circles and differ in HitThreshold alone. The point (12, 12) is 2 pixels in
// from the corner of C, and (12, 102) is the same spot on S: with 200 the click falls through to
// the hotspot, with -1 the button takes it.
TEST(ButtonInput, TheAlphaOfACircleButtonLetsCornerClicksThroughToTheHotspotBeneath)
{
    EngineStage stage("CircleButton");
    MakeButtons(stage, "circle.btn", std::string("Circle = true, HitThreshold = 200, ") + kSixStates);
    MakeButtons(stage, "square.btn", std::string("Circle = true, HitThreshold = -1, ") + kSixStates);
    Engine engine(stage,
                  "{ Type = \"Hotspot\", ObjectName = \"H\", X = 0, Y = 0, Width = 400, Height = 300, " +
                      LoggingEvents("H") +
                      " },"
                      " { Type = \"Button\", ObjectName = \"C\", X = 10, Y = 10, ButtonFile = \"circle.btn\", " +
                      LoggingEvents("C") +
                      " },"
                      " { Type = \"Button\", ObjectName = \"S\", X = 10, Y = 100, ButtonFile = \"square.btn\", " +
                      LoggingEvents("S") + " }");
    EXPECT_TRUE(ColorNear(engine.PixelAt(12, 12), kPage, 8)) << "transparent corner";
    HoverMouse(engine.view, 12, 12);
    Click(engine.view, 12, 12);
    stage.WaitForLog("click H");
    // 87 right and 25 down from C's corner, well inside the circle.
    HoverMouse(engine.view, 97, 35);
    Click(engine.view, 97, 35);
    stage.WaitForLog("click C");
    HoverMouse(engine.view, 12, 102);
    Click(engine.view, 12, 102);
    stage.WaitForLog("click S");
    // Still 1 at the end, so the clicks on C and S did not reach the hotspot as well.
    EXPECT_EQ(engine.Count("click H"), 1u) << stage.Log();
}

TEST(ButtonInput, TheCaptionSitsAtTheCentreLessHalfItsHeightInTheStatesColour)
{
    EngineStage stage("Caption");
    MakeButtons(stage, "six.btn", std::string("CenterY = 50, ") + kSixStates);
    Engine engine(stage, "{ Type = \"Button\", ObjectName = \"B\", X = 40, Y = 40, ButtonFile = \"six.btn\", "
                         "Text = \"Hello\", Alignment = 1, YOffset = 0, ColorNormal = 0xFFFFFF, "
                         "ColorHighlight = 0x000000, " +
                             LoggingEvents("B") + " }");
    Settle(150);
    Bitmap shown = Cut(CaptureClient(engine.view), 40, 40, 175, 50);
    const Bitmap expected = ExpectedCaption(175, 50, kStates[0], RGB(255, 255, 255), "Hello");
    // Guards the comparison below: if the expected picture had no visible text, a button without
    // its caption would match it. An empty caption on the same colour serves as the blank.
    EXPECT_GT(expected.CountDifferences(ExpectedCaption(175, 50, kStates[0], kStates[0], ""), 8), 50)
        << "the caption has ink";
    EXPECT_EQ(shown.CountDifferences(expected, 8), 0);

    // Hovering changes both colours at once, so the second expected picture is black text on
    // kStates[1].
    HoverMouse(engine.view, 100, 45);
    stage.WaitForLog("enter B");
    Settle(150);
    shown = Cut(CaptureClient(engine.view), 40, 40, 175, 50);
    EXPECT_EQ(shown.CountDifferences(ExpectedCaption(175, 50, kStates[1], RGB(0, 0, 0), "Hello"), 8), 0);
}

TEST(ButtonInput, AClickThatHidesTheButtonLetsTheHotspotBeneathBeEntered)
{
    EngineStage stage("HidingButton");
    MakeButtons(stage, "six.btn", kSixStates);
    Engine engine(stage, "{ Type = \"Hotspot\", ObjectName = \"H\", X = 0, Y = 0, Width = 400, Height = 300, " +
                             LoggingEvents("H") +
                             " },"
                             " { Type = \"Button\", ObjectName = \"B\", X = 40, Y = 40, ButtonFile = \"six.btn\", " +
                             LoggingEvents("B", "Button.SetVisible(this, false)") + " }");
    HoverMouse(engine.view, 100, 60);
    stage.WaitForLog("enter B");
    Click(engine.view, 100, 60);
    // The two lines must follow each other directly: the hotspot is entered as a result of the
    // click, with no "leave B" logged in between.
    stage.WaitForLog("click B\nenter H\n");
    EXPECT_TRUE(ColorNear(engine.PixelAt(100, 60), kPage, 8));
}

TEST(ButtonInput, AButtonFileThatDoesNotLoadShowsThePlaceholderAndStillTakesClicks)
{
    // No button file is made here, so "gone.btn" does not exist in the stage's folder.
    EngineStage stage("MissingButton");
    Engine engine(stage, "{ Type = \"Button\", ObjectName = \"B\", X = 40, Y = 40, ButtonFile = \"gone.btn\", " +
                             LoggingEvents("B") + " }");
    Settle(150);
    const Bitmap shown = CaptureClient(engine.view);
    EXPECT_TRUE(ColorNear(shown.Pixel(200, 80), RGB(255, 255, 255), 8)) << "the placeholder's box";
    int dark = 0;
    // Covers x 41 to 213 and y 41 to 88, one pixel in from each edge of a 175 by 50 box at (40,
    // 40), so that an outline is not counted as text. The wide tolerance of 64 also takes in
    // softened edges of letters.
    for (int y = 41; y < 89; ++y)
        for (int x = 41; x < 214; ++x)
            dark += ColorNear(shown.Pixel(x, y), RGB(0, 0, 0), 64) ? 1 : 0;
    EXPECT_GT(dark, 20) << "the placeholder's text";
    HoverMouse(engine.view, 100, 60);
    Click(engine.view, 100, 60);
    stage.WaitForLog("click B");
}
