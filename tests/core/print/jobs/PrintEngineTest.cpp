// Whole print jobs of the running engine on a file printer of the test's
// own Wine prefix (run-print.sh sets it up; qz_file_printer). The jobs
// (PrintJobs) leave their PostScript files in the jobs folder; the script
// turns them into 75 dpi pictures, which PrintSheets then reads. Letter
// landscape at 300 dpi is 3150 x 2400 printer pixels inside 18 pt margins,
// printed rotated on portrait paper.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "ui/image/CISImageEx.h"
#include "ui/image/ImageFileType.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

// The folder the printer's port file (job.ps) lies in.
std::string JobsFolder()
{
    const char* folder = std::getenv("QZ_PRINT_JOBS");
    return folder != nullptr ? folder : "C:\\qzprint";
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script's globals: where the job lands, and take(name), which moves a
// finished job to <name>.ps and logs "<name> job", or logs "<name> none".
std::string Globals()
{
    return std::string(EngineStage::kLogFunction) + "\njobs = [[" + JobsFolder() + "]]\n" +
           "function take(name)\n"
           "  local port = jobs .. '\\\\job.ps'\n"
           "  if File.DoesExist(port) then File.Rename(port, jobs .. '\\\\' .. name .. '.ps') log(name .. ' job')\n"
           "  else log(name .. ' none') end\n"
           "end\n";
}

// A project of one page printed from a page timer, once the page shows.
std::string Project(const std::string& title, int width, int height, int windowStyle, const std::string& objects,
                    const std::string& prints, const std::string& dialogs = "")
{
    return "return { Settings = { Title = [[" + title + "]], PageWidth = " + std::to_string(width) +
           ", PageHeight = " + std::to_string(height) + ", WindowStyle = " + std::to_string(windowStyle) +
           ", BackgroundColour = 0x00FF00, GlobalFunctions = [==[" + Globals() +
           "]==] }, Pages = { { Name = [[Page1]], UseCustomSettings = true, BackgroundColor = 0xFFFFFF, "
           "Objects = { " +
           objects + " }, Events = { [\"On Show\"] = [[Page.StartTimer(300)]], [\"On Timer\"] = [==[Page.StopTimer() " +
           prints + " log('done')]==] } } }, Dialogs = { " + dialogs + " } }";
}

std::string Objects()
{
    return "{ Type = 'Image', ObjectName = 'Red', X = 40, Y = 40, Width = 120, Height = 90, ImageFile = 'red.png' },"
           "{ Type = 'Image', ObjectName = 'Half', X = 40, Y = 300, Width = 120, Height = 90, ImageFile = 'red.png',"
           "  Opacity = 50 },"
           "{ Type = 'ListBox', ObjectName = 'List', X = 200, Y = 40, Width = 150, Height = 100,"
           "  Items = { { Text = 'One' }, { Text = 'Two' } } },"
           "{ Type = 'Input', ObjectName = 'Field', X = 200, Y = 170, Width = 150, Height = 24, Text = 'typed' },"
           "{ Type = 'CheckBox', ObjectName = 'Check', X = 200, Y = 220, Width = 150, Height = 20, Text = 'Tick' },"
           "{ Type = 'RichText', ObjectName = 'Rich', X = 400, Y = 40, Width = 300, Height = 150 },"
           "{ Type = 'Grid', ObjectName = 'Grid', X = 400, Y = 250, Width = 300, Height = 150, Rows = 5 },";
}

struct Engine
{
    Engine(EngineStage& stage, const std::string& project, const char* title) : stage(stage)
    {
        EXPECT_TRUE(::CopyFileA(TestPath(QZ_OBJECT_FIXTURES "\\red.png").c_str(),
                                (stage.Folder() + "\\red.png").c_str(), FALSE));
        stage.WriteProject(project.c_str());
        program = Program::Start(stage.Executable());
        frame = WaitForWindow(program.Pid(), nullptr, title);
    }
    // The system's print dialog, answered with the button of that id.
    void AnswerPrintDialog(int button, DWORD waitMs = 300) const
    {
        HWND dialog = WaitForWindow(program.Pid(), "#32770", "Print");
        ASSERT_NE(dialog, nullptr);
        Settle(waitMs);
        ::PostMessageA(dialog, WM_COMMAND, button, 0);
        EXPECT_TRUE(WaitForWindowGone(dialog));
    }
    void Close()
    {
        PressCloseBox(frame);
        EXPECT_EQ(program.WaitForExit(kExitTimeoutMs), 0);
    }

    EngineStage& stage;
    Program program;
    HWND frame = nullptr;
};

// What a PostScript job says of itself.
struct Job
{
    explicit Job(const std::string& name) : text(ReadText(JobsFolder() + "\\" + name + ".ps")) {}
    bool Has(const std::string& line) const { return text.find(line + "\n") != std::string::npos; }
    std::string text;
};

}  // namespace

// The page with its controls, printed straight, fitted, and through the
// dialog (cancelled, then confirmed); the top dialog printed; a dialog that
// a timer closes while the print dialog waits prints nothing.
TEST(PrintJobs, PagesAndDialogsPrintOneSheetEach)
{
    EngineStage stage("Printing");
    const std::string dialog =
        "{ Name = [[D]], Width = 300, Height = 200, DialogTitle = [[D]], UseCustomSettings = true,"
        " BackgroundColor = 0x0000FF, Objects = { { Type = 'ListBox', ObjectName = 'DList', X = 20, Y = 20,"
        " Width = 120, Height = 80, Items = { { Text = 'Dialog item' } } } },"
        " Events = { [\"On Show\"] = [==[DialogEx.Print(false) take('dialog') DialogEx.Close(1)]==] } },"
        "{ Name = [[T]], Width = 300, Height = 200, DialogTitle = [[T]], Objects = { },"
        " Events = { [\"On Show\"] = [==[DialogEx.StartTimer(700) DialogEx.Print()"
        " local code = Application.GetLastError() take('closed') log('closed code ' .. code)]==],"
        " [\"On Timer\"] = [==[DialogEx.StopTimer() DialogEx.Close(2)]==] } },";
    const std::string prints =
        "local lines = {} for i = 1, 50 do lines[i] = 'Line ' .. i end "
        "RichText.SetText('Rich', table.concat(lines, '\\r\\n'), false) Application.Sleep(200) "
        "Page.Print(false, false) local code = Application.GetLastError() take('plain') log('plain code ' .. code) "
        "Page.Print(false, true) take('fit') "
        "Page.Print() code = Application.GetLastError() take('cancelled') log('cancelled code ' .. code) "
        "Page.Print() take('confirmed') "
        "Grid.Print('Grid') take('grid') "
        "DialogEx.Show('D') DialogEx.Show('T') "
        "DialogEx.Print(false) code = Application.GetLastError() take('nodialog') log('nodialog code ' .. code)";
    Engine engine(stage, Project("Printing", 790, 545, 0, Objects(), prints, dialog), "Printing");
    ASSERT_NE(engine.frame, nullptr);
    stage.WaitForLog("fit job");
    engine.AnswerPrintDialog(IDCANCEL);
    stage.WaitForLog("cancelled code 0");
    engine.AnswerPrintDialog(IDOK);
    stage.WaitForLog("confirmed job");
    // The grid's own printing goes through the same dialog.
    engine.AnswerPrintDialog(IDOK);
    stage.WaitForLog("grid job");
    stage.WaitForLog("dialog job");
    // Long enough for the dialog's timer to close it meanwhile.
    engine.AnswerPrintDialog(IDOK, 1500);
    const std::string log = stage.WaitForLog("done");
    // The screen's own pixel of the half-opaque image, for the sheet test.
    const COLORREF half = CaptureClient(engine.frame).Pixel(100, 345);
    std::ofstream(JobsFolder() + "\\half.txt") << static_cast<unsigned long>(half);
    engine.Close();

    EXPECT_NE(log.find("plain job\nplain code 0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("cancelled none\ncancelled code 0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("closed none\nclosed code 0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("nodialog none\nnodialog code 5001\n"), std::string::npos) << log;
    for (const char* name : {"plain", "fit", "confirmed", "dialog", "grid"}) {
        SCOPED_TRACE(name);
        const Job job(name);
        EXPECT_TRUE(job.Has("%%Title: Runtime"));
        EXPECT_TRUE(job.Has("%%Pages: 1"));
        EXPECT_TRUE(job.Has("%%Orientation: Landscape"));
        EXPECT_TRUE(job.Has("%%BoundingBox: 18 18 594 774"));
    }
}

// Full screen: the page in the middle of the screen is printed, not the
// margin around it; a wider page than the sheet shrinks to it.
TEST(PrintJobs, TheVisiblePageIsWhatPrints)
{
    {
        EngineStage stage("PrintFull");
        Engine engine(stage, Project("PrintFull", 600, 400, 3, Objects(), "Page.Print(false) take('full')"),
                      "PrintFull");
        ASSERT_NE(engine.frame, nullptr);
        EXPECT_NE(stage.WaitForLog("done").find("full job"), std::string::npos);
        engine.Close();
    }
    EngineStage stage("PrintWide");
    Engine engine(stage,
                  Project("PrintWide", 1010, 700, 0, Objects(),
                          "Page.Print(false, false) take('wide') Page.Print(false, true) take('widefit')"),
                  "PrintWide");
    ASSERT_NE(engine.frame, nullptr);
    const std::string log = stage.WaitForLog("done");
    EXPECT_NE(log.find("wide job\nwidefit job\n"), std::string::npos) << log;
    engine.Close();
}

// A page of 300 objects printed from its "On Preload", under the status
// window and from a minimised window: a sheet or nothing, code 0, and the
// engine goes on.
TEST(PrintJobs, AwkwardMomentsPrintASheetOrNothing)
{
    std::string labels;
    for (int i = 0; i < 300; ++i)
        labels += "{ Type = 'Label', ObjectName = 'L" + std::to_string(i) + "', X = " + std::to_string(i % 20 * 30) +
                  ", Y = " + std::to_string(i / 20 * 25) + ", Width = 28, Height = 20, Text = 'x' },";
    const std::string report = "local code = Application.GetLastError() take(name) log(name .. ' code ' .. code) ";
    std::string project = Project("PrintOdd", 600, 400, 0, labels,
                                  "name = 'status' StatusDlg.Show() Page.Print(false) " + report +
                                      "StatusDlg.Hide() name = 'minimised' Application.Minimize() Page.Print(false) " +
                                      report + "Application.Restore()");
    const std::string show = "[\"On Show\"] =";
    project.replace(project.find(show), 0,
                    "[\"On Preload\"] = [==[name = 'preload' Page.Print(false) " + report + "]==], ");
    EngineStage stage("PrintOdd");
    Engine engine(stage, project, "PrintOdd");
    ASSERT_NE(engine.frame, nullptr);
    const std::string log = stage.WaitForLog("done");
    for (const char* name : {"preload", "status", "minimised"})
        EXPECT_NE(log.find(std::string(name) + " code 0\n"), std::string::npos) << log;
    engine.Close();
}

// Without any printer the system says so in a box "Print", for the dialog
// and for the straight job alike; nothing is printed and the code is 0.
TEST(PrintJobs, WithoutAPrinterTheSystemSaysSoAndNothingPrints)
{
    const char* printer = std::getenv("QZ_FILE_PRINTER");
    ASSERT_NE(printer, nullptr);
    ASSERT_EQ(Program::Start(printer, {"remove", "Sheet File"}).WaitForExit(kExitTimeoutMs), 0);
    EngineStage stage("PrintNone");
    Engine engine(stage,
                  Project("PrintNone", 400, 300, 0, "",
                          "Page.Print(false) local code = Application.GetLastError() take('straight') "
                          "log('straight code ' .. code) Page.Print() code = Application.GetLastError() "
                          "take('asked') log('asked code ' .. code)"),
                  "PrintNone");
    ASSERT_NE(engine.frame, nullptr);
    for (int i = 0; i < 2; ++i) {
        const MessageBoxInfo box = WaitForMessageBox(engine.program.Pid());
        EXPECT_EQ(box.caption, "Print");
        EXPECT_NE(box.text.find("you need to install a printer"), std::string::npos) << box.text;
        EXPECT_TRUE(PressButton(box.hwnd, "OK"));
        Settle(300);
    }
    const std::string log = stage.WaitForLog("done");
    engine.Close();
    EXPECT_NE(log.find("straight none\nstraight code 0\nasked none\nasked code 0\n"), std::string::npos) << log;
}

namespace {

// A sheet as ghostscript drew it at 75 dpi: portrait Letter, 638 x 825,
// with the landscape job turned a quarter.
class Sheet
{
public:
    explicit Sheet(const std::string& name)
    {
        m_loaded = m_image.LoadFromFile((JobsFolder() + "\\" + name + ".png").c_str(), FALSE, IFT_UNKNOWN, 0) == ISR_OK;
    }
    bool Loaded() const { return m_loaded && m_image.GetWidth() == 638 && m_image.GetHeight() == 825; }
    // The colour at a printer pixel of the landscape job.
    COLORREF AtPrinter(double x, double y) const
    {
        const int column = static_cast<int>(std::lround(18.75 + y / 4));
        const int row = static_cast<int>(std::lround(806.25 - x / 4));
        const BYTE* p = m_image.GetPixelBuffer() + static_cast<size_t>(row) * m_image.GetRowBytes() + column * 3;
        return RGB(p[0], p[1], p[2]);
    }

private:
    CISImageEx m_image;
    bool m_loaded = false;
};

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

}  // namespace

// Scale 1: the 790 x 545 page is 2468 x 1703 printer pixels at (341, 348).
TEST(PrintSheets, ThePagePrintsAtItsSizeCentred)
{
    const Sheet sheet("plain");
    ASSERT_TRUE(sheet.Loaded());
    const auto page = [&](int x, int y) { return sheet.AtPrinter(341 + x * 3.125, 348 + y * 3.125); };
    EXPECT_EQ(page(100, 85), kRed);
    EXPECT_EQ(page(20, 20), kWhite);
    // The red image's edges lie where the page puts them, within 2 sheet
    // pixels: 3 page pixels with the rounding between the two grids.
    int left = 30;
    while (left < 50 && page(left, 85) != kRed)
        ++left;
    int top = 30;
    while (top < 50 && page(100, top) != kRed)
        ++top;
    EXPECT_LE(std::abs(left - 40), 3) << left;
    EXPECT_LE(std::abs(top - 40), 3) << top;
    // Outside the page the sheet is blank.
    EXPECT_EQ(sheet.AtPrinter(300, 1200), kWhite);
    EXPECT_EQ(sheet.AtPrinter(2900, 1200), kWhite);
    // The controls' windows are in: the list's items and the field's text.
    const auto inked = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (page(x, y) != kWhite)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(200, 40, 350, 80));
    EXPECT_TRUE(inked(200, 170, 350, 194));
    // Below its items the list is blank inside its border.
    EXPECT_FALSE(inked(206, 100, 344, 134));
    EXPECT_FALSE(inked(200, 142, 350, 160));
    // Each control's own pixels, its border among them, as on the screen.
    struct Control
    {
        const char* name;
        RECT rect;
    };
    const Control controls[] = {
        {"list's left border", {200, 100, 202, 136}},
        {"field's right border", {347, 172, 350, 192}},
        {"check box", {200, 220, 350, 240}},
        {"rich text's scroll bar", {684, 44, 698, 56}},
        {"grid", {400, 250, 700, 400}},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        EXPECT_TRUE(inked(control.rect.left, control.rect.top, control.rect.right, control.rect.bottom));
    }
    // The rich text's ten whole lines, not the eleventh its bottom edge cuts:
    // rows of ink between its border and its scroll bar, counted as runs.
    int lines = 0;
    bool inLine = false;
    for (int y = 41; y < 185; ++y) {
        const bool ink = inked(408, y, 660, y + 1);
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    EXPECT_EQ(lines, 10);
    // The half-opaque image is as light as on the screen, not darker.
    const unsigned long screen = std::strtoul(ReadText(JobsFolder() + "\\half.txt").c_str(), nullptr, 10);
    EXPECT_TRUE(Near(page(100, 345), static_cast<COLORREF>(screen), 2))
        << std::hex << page(100, 345) << " on screen " << screen;
}

// Fitted: 3150 x 2174 at (0, 113).
TEST(PrintSheets, FittedThePageFillsTheSheetsWidth)
{
    const Sheet sheet("fit");
    ASSERT_TRUE(sheet.Loaded());
    const double scale = 3150.0 / 790;
    EXPECT_EQ(sheet.AtPrinter(100 * scale, 113 + 85 * scale), kRed);
    EXPECT_EQ(sheet.AtPrinter(1575, 60), kWhite);
}

// The dialog's content, fitted as DialogEx.Print does by default: 300 x 200
// enlarged to 3150 x 2100 at (0, 150); its red background and its list.
TEST(PrintSheets, TheDialogPrintsItsContent)
{
    const Sheet sheet("dialog");
    ASSERT_TRUE(sheet.Loaded());
    const auto dialog = [&](int x, int y) { return sheet.AtPrinter(x * 10.5, 150 + y * 10.5); };
    EXPECT_EQ(dialog(150, 100), kRed);
    EXPECT_NE(dialog(80, 60), kRed);
    // The list's border as on the screen: neither the dialog's red nor the
    // list's white.
    bool border = false;
    for (int x = 16; x < 26 && !border; ++x)
        border = dialog(x, 60) != kRed && dialog(x, 60) != kWhite;
    EXPECT_TRUE(border);
    EXPECT_EQ(sheet.AtPrinter(100, 100), kWhite);
}

// Full screen: the page is centred, and the green margin is nowhere.
TEST(PrintSheets, FullScreenPrintsThePageNotTheMargin)
{
    const Sheet sheet("full");
    ASSERT_TRUE(sheet.Loaded());
    const double scale = 3150.0 / 600;
    const double top = (2400 - 400 * scale) / 2;
    EXPECT_EQ(sheet.AtPrinter(100 * scale, top + 85 * scale), kRed);
    for (double x : {30.0, 1575.0, 3120.0}) {
        for (double y : {top + 15, 1200.0, top + 400 * scale - 15})
            EXPECT_NE(sheet.AtPrinter(x, y), RGB(0, 255, 0)) << x << "," << y;
    }
}

// Wider than the sheet: shrunk to its width, with or without fitting.
TEST(PrintSheets, AWidePageShrinksToTheSheet)
{
    for (const char* name : {"wide", "widefit"}) {
        SCOPED_TRACE(name);
        const Sheet sheet(name);
        ASSERT_TRUE(sheet.Loaded());
        const double scale = 3150.0 / 1010;
        const double top = (2400 - 700 * 3.125 * (3150.0 / 3156)) / 2;
        EXPECT_EQ(sheet.AtPrinter(100 * scale, top + 85 * scale), kRed);
    }
}
