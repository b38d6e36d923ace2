// Data grids in a published engine: "On Preload" works on the stored
// settings before the grid exists, and the grid then shows them; a real
// click, a double-click with typing and the arrow keys reach the scripts
// through "On Selection Changed" and "On Cell Changed".
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace qzdrv;

TEST(GridEngine, PreloadClicksEditsAndKeysReachTheScripts)
{
    EngineStage stage("Grids");
    const std::string description =
        "return { Settings = { Title = \"Grids\", PageWidth = 500, PageHeight = 400, GlobalFunctions = [[" +
        std::string(EngineStage::kLogFunction) +
        "]] }, Pages = { { Name = \"Page1\", Objects = {"
        " { Type = \"Grid\", ObjectName = \"G\", X = 10, Y = 10, Width = 460, Height = 340,"
        "   Events = {"
        "    [\"On Selection Changed\"] = [[local f = Grid.GetFocusCell(this)"
        "      log(string.format('select %d %d %d %d', e_Row, e_Column, f.Row, f.Column))]],"
        "    [\"On Cell Changed\"] = [[log('changed ' .. e_Row .. ' ' .. e_Column .. ' ' .. e_NewText)]] } } },"
        " Events = {"
        "  [\"On Preload\"] = [[local n = Grid.GetRowCount('G') local e = Application.GetLastError()"
        "    Grid.SetRowCount('G', 5)"
        "    log('preload ' .. n .. ' ' .. e .. ' ' .. Application.GetLastError() .. ' ' .."
        "      Grid.GetProperties('G').Rows)]],"
        "  [\"On Show\"] = [[log('shown ' .. Grid.GetRowCount('G'))]] } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    stage.WaitForLog("shown 5");
    EXPECT_EQ(stage.Log(), "preload 0 12403 0 5\nshown 5\n");

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Grids");
    ASSERT_NE(frame, nullptr);
    HWND grid = FindChild(frame, "QZGridWindow", nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(grid), 8179);

    // Row 2, column 2 of the default cells lies well inside the grid.
    Click(grid, 160, 55);
    const std::string log = stage.WaitForLog("select ");
    const size_t at = log.find("select ");
    int row = -1;
    int column = -1;
    int focusRow = -2;
    int focusColumn = -2;
    ASSERT_EQ(std::sscanf(log.c_str() + at, "select %d %d %d %d", &row, &column, &focusRow, &focusColumn), 4);
    EXPECT_GE(row, 1);
    EXPECT_GE(column, 1);
    EXPECT_EQ(focusRow, row) << "the event sees the focus on its cell";
    EXPECT_EQ(focusColumn, column);

    PressKey(grid, VK_DOWN);
    const std::string moved = "select " + std::to_string(row + 1) + " " + std::to_string(column);
    EXPECT_NE(stage.WaitForLog(moved).find(moved), std::string::npos);

    DoubleClick(grid, 160, 55);
    Settle(300);
    TypeText(grid, "a\"b\\c");
    PressKey(grid, VK_RETURN);
    const std::string changed = "changed " + std::to_string(row) + " " + std::to_string(column) + " a\"b\\c";
    EXPECT_NE(stage.WaitForLog(changed).find(changed), std::string::npos) << stage.Log();

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}

// Before the grid exists the grid's own functions give 12403 with their
// failure values while the object's settings work; a load of a missing file
// shows the file-error box, which the driver reads and closes, and answers
// false with code 0.
TEST(GridEngine, PreloadCodesAndTheFileErrorBox)
{
    EngineStage stage("GridFiles");
    const std::string description =
        "return { Settings = { Title = \"GridFiles\", PageWidth = 500, PageHeight = 400, GlobalFunctions = [[" +
        std::string(EngineStage::kLogFunction) +
        "]] }, Pages = { { Name = \"Page1\", Objects = {"
        " { Type = \"Grid\", ObjectName = \"G\", X = 10, Y = 10, Width = 460, Height = 340 } },"
        " Events = {"
        "  [\"On Preload\"] = [[local r = {}"
        "    local function code() return Application.GetLastError() end"
        "    r[#r + 1] = tostring(Grid.GetListMode('G')) .. code()"
        "    Grid.Print('G') r[#r + 1] = code()"
        "    r[#r + 1] = tostring(Grid.GetGridColors('G')) .. code()"
        "    r[#r + 1] = tostring(Grid.SaveToFile('G', 'C:/saved.txt')) .. code()"
        "    Grid.SetEditable('G', false) r[#r + 1] = tostring(Grid.GetEditable('G')) .. code()"
        "    Grid.SetGridLines('G', 1) r[#r + 1] = Grid.GetGridLines('G') .. code()"
        "    log('preload ' .. table.concat(r, ' '))]],"
        "  [\"On Show\"] = [[local ok = Grid.LoadFromFile('G', 'C:/no/such/grid.txt')"
        "    log('loaded ' .. tostring(ok) .. ' ' .. Application.GetLastError() .. ' ' .. "
        "tostring(Grid.GetEditable('G')))]]"
        " } } } }";
    stage.WriteProject(description.c_str());
    Program engine = Program::Start(stage.Executable());
    const MessageBoxInfo box = WaitForMessageBox(engine.Pid());
    ASSERT_NE(box.hwnd, nullptr) << stage.Log();
    EXPECT_NE(box.text.find("grid.txt"), std::string::npos) << box.text;
    PressButton(box.hwnd, "OK");
    stage.WaitForLog("loaded ");
    EXPECT_EQ(stage.Log(), "preload true12403 12403 nil12403 false12403 false0 10\nloaded false 0 false\n");

    HWND frame = WaitForWindow(engine.Pid(), nullptr, "GridFiles");
    ASSERT_NE(frame, nullptr);
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(20000), 0);
}
