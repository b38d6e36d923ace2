// The debug window in-process: appended text, hiding instead of closing,
// clearing, the log file and resizing.
#include "core/debug/CDebugWndDlg.h"
#include "tests/core/debug/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DebugWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(CDebugWndDlg::IDD, nullptr));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (::IsWindow(dialog.GetSafeHwnd()))
            dialog.DestroyWindow();
    }

    std::string FieldText()
    {
        CString text;
        dialog.GetDlgItemText(IDC_DEBUG_OUTPUT, text);
        return text.GetString();
    }

    CRect ChildRect(int id)
    {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(dialog.GetSafeHwnd(), id), &rect);
        ::MapWindowPoints(nullptr, dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    CDebugWndDlg dialog;
};

TEST_F(DebugWindowTest, AppendsTextAndKeepsItWhenClosedAndShownAgain)
{
    dialog.AppendText("*** LOCATION: Startup\r\n");
    dialog.AppendText("[1]: x = 1\r\n");
    dialog.AppendText("no line end");
    EXPECT_EQ("*** LOCATION: Startup\r\n[1]: x = 1\r\nno line end", FieldText());

    // The close box and Escape only hide it.
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd()));
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd()));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ("*** LOCATION: Startup\r\n[1]: x = 1\r\nno line end", FieldText());

    dialog.Clear();
    EXPECT_EQ("", FieldText());
}

TEST_F(DebugWindowTest, HoldsMoreThanTheEditControlsDefaultLimit)
{
    // Appended while hidden: under Wine every change of a shown edit control
    // costs a round trip to the X server, and 500 of them on a busy machine
    // take minutes. The field's limit does not depend on being shown.
    dialog.ShowWindow(SW_HIDE);
    std::string line(99, 'x');
    line += "\n";
    for (int i = 0; i < 500; ++i)
        dialog.AppendText(line.c_str());
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(50000u, FieldText().size());
}

TEST_F(DebugWindowTest, LogFileReceivesEveryTextWhileSetEvenWhenHidden)
{
    TempFolder folder;
    std::string path = folder.Path("logs\\debug.txt");
    dialog.ShowWindow(SW_HIDE);
    EXPECT_EQ(0, dialog.SetLogFile(path.c_str(), true));
    dialog.AppendText("first ");
    EXPECT_EQ("first ", ReadFileText(path));

    // Set again without emptying: appended after what is there.
    EXPECT_EQ(0, dialog.SetLogFile(path.c_str(), false));
    dialog.AppendText("second");
    EXPECT_EQ("first second", ReadFileText(path));

    EXPECT_EQ(0, dialog.SetLogFile("", true));
    dialog.AppendText(" not logged");
    EXPECT_EQ("first second", ReadFileText(path));
    EXPECT_EQ("first second not logged", FieldText());

    EXPECT_EQ(0, dialog.SetLogFile(path.c_str(), true));
    EXPECT_EQ("", ReadFileText(path));
}

TEST_F(DebugWindowTest, LogFileThatCannotBeOpenedAnswersItsCause)
{
    TempFolder folder;
    CreateDirectoryA(folder.Path("busy").c_str(), nullptr);
    EXPECT_NE(0, dialog.SetLogFile(folder.Path("busy").c_str(), true));
}

TEST(DebugWindowWithoutWindow, StillWritesTheLog)
{
    TempFolder folder;
    std::string path = folder.Path("debug.txt");
    CDebugWndDlg dialog;
    EXPECT_EQ(0, dialog.SetLogFile(path.c_str(), true));
    dialog.AppendText("no window");
    dialog.Clear();
    EXPECT_EQ("no window", ReadFileText(path));
}

// The window is made when it first shows: what was printed before is in its
// field, beyond the edit control's default limit too, and a clear before
// empties it.
TEST(DebugWindowMadeLater, ShowsWhatWasPrintedBefore)
{
    CDebugWndDlg cleared;
    cleared.AppendText("gone");
    cleared.Clear();
    cleared.AppendText("kept");
    ASSERT_TRUE(cleared.Create(CDebugWndDlg::IDD, nullptr));
    CString text;
    cleared.GetDlgItemText(IDC_DEBUG_OUTPUT, text);
    EXPECT_STREQ("kept", text);
    cleared.DestroyWindow();

    CDebugWndDlg dialog;
    const std::string line = std::string(99, 'x') + "\n";
    for (int i = 0; i < 500; ++i)
        dialog.AppendText(line.c_str());
    ASSERT_TRUE(dialog.Create(CDebugWndDlg::IDD, nullptr));
    dialog.AppendText("after");
    dialog.GetDlgItemText(IDC_DEBUG_OUTPUT, text);
    EXPECT_EQ(50005, text.GetLength());
    EXPECT_EQ(line + "after", std::string(text.Right(static_cast<int>(line.size()) + 5)));
    dialog.DestroyWindow();
}

TEST_F(DebugWindowTest, ResizingKeepsTheButtonInsideAndTheFieldAboveIt)
{
    CRect initialButton = ChildRect(IDOK);
    CRect initialField = ChildRect(IDC_DEBUG_OUTPUT);
    CRect client;
    dialog.GetClientRect(&client);
    int margin = client.bottom - initialButton.bottom;
    int gap = initialButton.top - initialField.bottom;

    dialog.SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    dialog.GetClientRect(&client);
    CRect button = ChildRect(IDOK);
    CRect field = ChildRect(IDC_DEBUG_OUTPUT);
    EXPECT_EQ(client.bottom - margin, button.bottom);
    EXPECT_EQ(initialButton.left, button.left);
    EXPECT_EQ(initialButton.Width(), button.Width());
    EXPECT_EQ(initialButton.Height(), button.Height());
    EXPECT_EQ(initialField.TopLeft(), field.TopLeft());
    EXPECT_EQ(client.right - margin, field.right);
    EXPECT_EQ(gap, button.top - field.bottom);

    // The smallest size still shows the button, below the field.
    dialog.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(CDebugWndDlg::kMinTrackWidth, window.Width());
    EXPECT_EQ(CDebugWndDlg::kMinTrackHeight, window.Height());
    dialog.GetClientRect(&client);
    button = ChildRect(IDOK);
    field = ChildRect(IDC_DEBUG_OUTPUT);
    EXPECT_GE(button.top, 0);
    EXPECT_LE(button.bottom, client.bottom);
    EXPECT_LE(field.bottom, button.top);
}

}  // namespace
