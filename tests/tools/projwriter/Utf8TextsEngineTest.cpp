// A description as an author's editor writes it, in UTF-8, played: the
// engine shows its texts as they were written, in the window's title and in
// a list box's items.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

// The wide messages return each item as UTF-16, so accented letters can be compared without a code
// page. Windows copies the text across, since the list box belongs to the engine's process.
std::vector<std::wstring> ListItems(HWND list)
{
    std::vector<std::wstring> items;
    // LB_GETCOUNT gives -1 on failure. The signed count then ends the loop at once and the list
    // comes back empty.
    const LRESULT nCount = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < nCount; ++i) {
        // LB_GETTEXTLEN leaves out the closing zero that LB_GETTEXT writes, hence the extra
        // character: "Français" needs 9, and the resize to the returned 8 cuts the zero off again.
        std::wstring item(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        item.resize(static_cast<size_t>(
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item[0]))));
        items.push_back(item);
    }
    return items;
}

}  // namespace

TEST(Utf8Texts, AUtf8DescriptionsTextsShowAsWritten)
{
    EngineStage stage("Texts");
    stage.WriteProject("return { Settings = { Title = \"Café\", PageWidth = 320, PageHeight = 200 },\n"
                       "  Pages = { { Name = \"Accueil\", Objects = { { Type = \"ListBox\", ObjectName = \"Langues\",\n"
                       "    X = 10, Y = 10, Width = 200, Height = 100,\n"
                       "    Items = { { Text = \"Français\" }, { Text = \"Español\" } } } } } } }");
    Program engine = Program::Start(stage.Executable());
    // The title is sought in the ANSI code page, where \xE9 is the single byte for é in
    // Windows-1252; the description holds it as two UTF-8 bytes.
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Caf\xE9");
    ASSERT_NE(frame, nullptr) << DescribeScreen(engine.Pid());
    HWND list = FindChild(frame, "ListBox", nullptr);
    ASSERT_NE(list, nullptr) << DescribeScreen(engine.Pid());
    EXPECT_EQ(ListItems(list), (std::vector<std::wstring>{L"Français", L"Español"}));
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}
