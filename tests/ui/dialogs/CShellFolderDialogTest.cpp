// The folder picker in-process: the initial folder is cut to the path
// limit, and what the picker answers when a folder with a path, a virtual
// folder or nothing is chosen. The picker is answered from its own
// initialisation.
#include "ui/dialogs/CShellFolderDialog.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

namespace {

// Selects an item once the picker is up, then presses OK (or Cancel).
class AnsweringDialog : public CShellFolderDialog
{
public:
    AnsweringDialog(LPCTSTR initialFolder, int virtualFolder, UINT command, UINT flags = 0)
        : CShellFolderDialog("Pick", initialFolder, nullptr, flags), m_virtualFolder(virtualFolder), m_command(command)
    {}

    std::string m_selectedAtStart;

protected:
    void OnInitialized() override
    {
        CShellFolderDialog::OnInitialized();
        if (m_virtualFolder >= 0) {
            LPITEMIDLIST item = nullptr;
            if (SUCCEEDED(::SHGetSpecialFolderLocation(m_hBrowseWnd, m_virtualFolder, &item))) {
                ::SendMessageA(m_hBrowseWnd, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(item));
                ::CoTaskMemFree(item);
            }
        }
        // The picker fills its tree after it told us it is up: the answer
        // comes a little later.
        s_command = m_command;
        ::SetTimer(m_hBrowseWnd, 1, 500, &AnsweringDialog::Answer);
    }

private:
    static void CALLBACK Answer(HWND hwnd, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(hwnd, id);
        ::PostMessageA(hwnd, WM_COMMAND, s_command, 0);
    }

    static inline UINT s_command = IDOK;
    int m_virtualFolder;
    UINT m_command;
};

class ShellFolderDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
    void TearDown() override { ::OleUninitialize(); }
};

TEST_F(ShellFolderDialogTest, ALongInitialFolderIsCutToThePathLimit)
{
    const std::string folder(300, 'a');
    CShellFolderDialog dialog("Pick", folder.c_str(), nullptr, 0);
    EXPECT_EQ(std::string(259, 'a'), dialog.GetInitialFolder());
    CShellFolderDialog none("Pick", nullptr, nullptr, 0);
    EXPECT_STREQ("", none.GetInitialFolder());
}

TEST_F(ShellFolderDialogTest, ChoosingAFolderGivesItsPath)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    std::string folder = temp;
    folder.pop_back();
    AnsweringDialog dialog(folder.c_str(), -1, IDOK, BIF_NEWDIALOGSTYLE);
    EXPECT_EQ(CShellFolderDialog::resultPath, dialog.DoModal());
    EXPECT_STREQ(folder.c_str(), dialog.GetPath());
}

TEST_F(ShellFolderDialogTest, AVirtualFolderGivesNoPathAndCancelGivesMinusOne)
{
    AnsweringDialog computer(nullptr, CSIDL_DRIVES, IDOK);
    EXPECT_EQ(CShellFolderDialog::resultNoPath, computer.DoModal());
    EXPECT_STREQ("", computer.GetPath());

    AnsweringDialog cancelled(nullptr, -1, IDCANCEL);
    EXPECT_EQ(CShellFolderDialog::resultCancelled, cancelled.DoModal());
}

}  // namespace
