// Images and labels on a page of the running engine: colour keys, opacity
// and a GIF's own transparency in the captured view, clicks through clear
// pixels to a hotspot below, the placeholder of a missing file, labels in
// four orientations and an empty anchored label in a growing window.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

std::string Fixture(const char* pszName)
{
    // The base comes from the build's QZ_OBJECT_FIXTURES, so the project holds full paths and the
    // pictures need not be copied into the stage's folder.
    return TestPath(QZ_OBJECT_FIXTURES "/") + pszName;
}

std::string Image(const char* pszName, const char* pszFile, int x, int y, int w, int h, const std::string& more = "")
{
    // The path stands in a Lua [[ ]] string, where backslashes are taken as they are. `more` has
    // to start with a comma, as it follows the height directly; the entry ends with one, so that
    // entries can simply be joined.
    return "{ Type = \"Image\", ObjectName = \"" + std::string(pszName) + "\", ImageFile = [[" + Fixture(pszFile) +
           "]], X = " + std::to_string(x) + ", Y = " + std::to_string(y) + ", Width = " + std::to_string(w) +
           ", Height = " + std::to_string(h) + more + " },";
}

std::string Project(const std::string& settings, const std::string& objects, const std::string& events)
{
    // The page is black, which the readings below rely on: a clear pixel reads 0, and a
    // half-opaque one reads half of its own value.
    return "return { Settings = { " + settings + ", GlobalFunctions = [[" + EngineStage::kLogFunction +
           "]] }, Pages = { { Name = \"Page1\", UseCustomSettings = true, BackgroundColor = 0, Objects = { " + objects +
           " }, Events = { " + events + " } } } }";
}

int Grey(const Bitmap& shot, int x, int y)
{
    // One channel is enough for pixels whose red, green and blue are equal; a coloured pixel would
    // be judged by its red alone.
    return GetRValue(shot.Pixel(x, y));
}

}  // namespace

TEST(PicturesAndLabels, KeysOpacityAndTransparencyShowThePageAndClicksFallThroughClearPixels)
{
    EngineStage stage("Pictures");
    const std::string click = ", Events = { [\"On Click\"] = [[log(\"click \" .. this)]] }";
    // "Shape" covers the same square as the hotspot "Below" and comes later in the list, which
    // puts it on top.
    stage.WriteProject(
        Project("Title = \"Pictures\", PageWidth = 320, PageHeight = 240",
                Image("Key10", "bands.png", 0, 0, 30, 10, ", UseTransColor = true, Tolerance = 10") +
                    Image("Key0", "bands.png", 0, 20, 30, 10, ", UseTransColor = true, Tolerance = 0") +
                    Image("Half", "white.png", 40, 0, 20, 20, ", Opacity = 50") +
                    Image("None", "white.png", 70, 0, 20, 20, ", Opacity = 0") +
                    Image("Gif", "trans.gif", 100, 0, 20, 20) + Image("Missing", "missing.png", 180, 120, 130, 100) +
                    "{ Type = \"Hotspot\", ObjectName = \"Below\", X = 20, Y = 100, Width = 40, Height = 40" + click +
                    " }," + Image("Shape", "shape.png", 20, 100, 40, 40, ", HitTest = 1" + click),
                "[\"On Show\"] = [[log(\"show\")]]")
            .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Pictures");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    HWND view = FindChild(frame, nullptr, nullptr);
    Settle(200);
    const Bitmap shot = CaptureClient(view);
    // The first two bands are one step apart, 229 and 230. Tolerance 10 clears the second but
    // keeps the first, and tolerance 0 keeps both, so the edge of the tolerance is tested to a
    // single step. The third band is clear in both.
    EXPECT_EQ(Grey(shot, 5, 5), 229);
    EXPECT_EQ(Grey(shot, 15, 5), 0);
    EXPECT_EQ(Grey(shot, 25, 5), 0);
    EXPECT_EQ(Grey(shot, 5, 25), 229);
    EXPECT_EQ(Grey(shot, 15, 25), 230);
    EXPECT_EQ(Grey(shot, 25, 25), 0);
    // White at 50 percent over black is half of 255; the margin of 1 accepts either way of
    // rounding.
    EXPECT_NEAR(Grey(shot, 50, 10), 126, 1);
    EXPECT_EQ(Grey(shot, 80, 10), 0);
    EXPECT_EQ(Grey(shot, 105, 10), 255);
    EXPECT_EQ(Grey(shot, 115, 10), 0);
    // The object reaches from (180, 120) to (310, 220), so this point is ten pixels inside its
    // lower right corner.
    EXPECT_EQ(Grey(shot, 300, 210), 255) << "the placeholder's box";

    // Two pixels in from the corner the shape is clear, so the click belongs to the hotspot below.
    // The second click, in the middle of the same square, hits the shape itself.
    Click(view, 22, 102);
    stage.WaitForLog("click Below");
    Click(view, 40, 120);
    const std::string log = stage.WaitForLog("click Shape");
    // The two lines must follow each other directly: the second click may not reach "Below" on its
    // way to "Shape".
    EXPECT_NE(log.find("click Below\nclick Shape\n"), std::string::npos) << log;
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

TEST(PicturesAndLabels, UprightLabelsSwapTheirSizeAndAnEmptyAnchoredLabelKeepsTheEngineResponsive)
{
    EngineStage stage("Labels");
    std::string labels;
    // Three lines of two letters each, the same for all four, so the sizes can be compared with
    // one another. The orientation is also added to X, which puts the labels at 10, 100, 190 and
    // 280.
    for (int orientation : {0, 90, 180, 270})
        labels += "{ Type = \"Label\", ObjectName = \"L" + std::to_string(orientation) +
                  "\", Text = \"AB\\nCD\\nEF\", ColorNormal = 0xFFFFFF, X = " + std::to_string(10 + orientation) +
                  ", Y = 10, Orientation = " + std::to_string(orientation) + " },";
    labels += "{ Type = \"Label\", ObjectName = \"Empty\", Text = \"\", X = 10, Y = 200, ResizeRight = true,"
              " ResizeBottom = true },";
    // Runs on a key press, so the sizes are asked for after the window has grown. The answer also
    // proves that the engine still handles input with the empty label on the page.
    const std::string sizes =
        "local t = {} for _, n in ipairs({'L0', 'L90', 'L180', 'L270'}) do local s = Label.GetSize(n) "
        "t[#t + 1] = s.Width .. 'x' .. s.Height end log(table.concat(t, ' '))";
    stage.WriteProject(Project("Title = \"Labels\", PageWidth = 400, PageHeight = 300, Resizable = true, "
                               "MinWidth = 100, MinHeight = 50",
                               labels, "[\"On Show\"] = [[log(\"show\")]], [\"On Key\"] = [[" + sizes + "]]")
                           .c_str());
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Labels");
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("show");
    HWND view = FindChild(frame, nullptr, nullptr);
    Settle(200);
    RECT window;
    GetWindowRect(frame, &window);
    SetWindowPos(frame, nullptr, 0, 0, window.right - window.left + 300, window.bottom - window.top + 200,
                 SWP_NOMOVE | SWP_NOZORDER);
    Settle(300);
    PressKey(view, 'A');
    // "show" has no x in it, so the first x in the log belongs to the line of sizes.
    const std::string log = stage.WaitForLog("x");
    int w[4] = {}, h[4] = {};
    // The search starts behind the five characters of "show" and its line end. All eight numbers
    // must be read, or the comparisons below would run on zeros.
    const size_t start = log.find_first_of("0123456789", log.find("show\n") + 5);
    ASSERT_EQ(
        sscanf(log.c_str() + start, "%dx%d %dx%d %dx%d %dx%d", &w[0], &h[0], &w[1], &h[1], &w[2], &h[2], &w[3], &h[3]),
        8)
        << log;
    EXPECT_GT(w[0], 0);
    EXPECT_GT(h[0], 0);
    // A quarter turn swaps the sides and a half turn keeps them: if L0 were 20x48, L90 and L270
    // would have to be 48x20 and L180 again 20x48.
    EXPECT_EQ(w[1], h[0]);
    EXPECT_EQ(h[1], w[0]);
    EXPECT_EQ(w[2], w[0]);
    EXPECT_EQ(h[2], h[0]);
    EXPECT_EQ(w[3], h[0]);
    EXPECT_EQ(h[3], w[0]);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}
