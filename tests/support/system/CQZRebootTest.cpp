/*
 * Checks what CQZReboot schedules for the next start: a program to run, files to delete and files
 * to move. The two system functions defined here answer from globals, so a test picks the Windows
 * family, or a failing version query, by setting a global before it calls the class. On the NT
 * family the results are read back from the real registry, on the 95 family from a WININIT.INI in
 * a scratch folder that stands for the Windows folder. Registry entries are machine-wide, so the
 * tests that make them take them out again.
 */
#include "support/system/CQZReboot.h"
#include "support/system/SystemPlatform.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// This program plays either family: its own pair takes the place of the
// library's system facts.
namespace {
DWORD g_platformId = VER_PLATFORM_WIN32_NT;
bool g_versionFails = false;
std::string g_windowsFolder;
}  // namespace

BOOL GetSystemPlatformId(DWORD& platformId)
{
    platformId = g_platformId;
    return !g_versionFails;
}

CString GetWindowsFolder()
{
    return g_windowsFolder.c_str();
}

namespace {

const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char kPendingRenames[] = "PendingFileRenameOperations";

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string Text(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// GetShortPathName returns 0 on failure and the needed size when the buffer is too small; both
// cases give the path back as it came. A short path can be had only for an existing file, so files
// are written before this is called.
std::string ShortPath(const std::string& path)
{
    char shortPath[MAX_PATH] = {};
    DWORD length = ::GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? path : std::string(shortPath);
}

// The pending renames as source and destination pairs, read raw.
std::vector<std::pair<std::string, std::string>> PendingRenames()
{
    std::vector<std::pair<std::string, std::string>> pairs;
    DWORD size = 0;
    // The first call asks for the size alone. A missing value gives an empty list, which callers
    // treat as nothing pending.
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames, RRF_RT_REG_MULTI_SZ, nullptr, nullptr,
                       &size) != ERROR_SUCCESS)
        return pairs;
    // The two spare zeros end the last item even if the stored data does not, so reading items as
    // C strings stays inside the vector.
    std::vector<char> data(size + 2, '\0');
    ::RegGetValueA(HKEY_LOCAL_MACHINE, kSessionManager, kPendingRenames, RRF_RT_REG_MULTI_SZ, nullptr, data.data(),
                   &size);
    std::vector<std::string> items;
    // Empty items are kept, because a deletion is stored with an empty destination. One deletion,
    // "src" and three zeros, gives the items "src", "" and "".
    for (size_t at = 0; at < size;) {
        std::string item(data.data() + at);
        items.push_back(item);
        at += item.size() + 1;
    }
    // An item without a partner is dropped. In the example above the third item comes from the
    // zero that closes the list, and the loop ends before it.
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        pairs.emplace_back(items[i], items[i + 1]);
    return pairs;
}

// Leaves every other program's pending renames as they were.
void RemovePendingRenamesOf(const std::string& source)
{
    std::string data;
    for (const auto& pair : PendingRenames()) {
        // Searched for anywhere in the name, as the stored source has a prefix. Passing a folder
        // therefore drops the entries of all files below it.
        if (pair.first.find(source) != std::string::npos)
            continue;
        // The zeros are added as characters; inside a literal they would end the string early.
        data += pair.first + '\0' + pair.second + '\0';
    }
    HKEY key = nullptr;
    ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key);
    // With no pairs left the value itself is removed instead of being stored as an empty list.
    if (data.empty())
        ::RegDeleteValueA(key, kPendingRenames);
    else {
        // A multi-string value ends with one more zero after the last item's own.
        data += '\0';
        ::RegSetValueExA(key, kPendingRenames, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                         static_cast<DWORD>(data.size()));
    }
    ::RegCloseKey(key);
}

bool IsPending(const std::string& source, const std::string& destination)
{
    for (const auto& pair : PendingRenames()) {
        if (pair.first == "\\??\\" + source && pair.second == destination)
            return true;
    }
    return false;
}

class CQZRebootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlive a test, so the values an earlier one set must be undone here.
        g_platformId = VER_PLATFORM_WIN32_NT;
        g_versionFails = false;
        g_windowsFolder = windows.Root();
    }

    std::string Wininit() const { return windows.Path("WININIT.INI"); }

    // Two folders keep WININIT.INI apart from the files being scheduled.
    TempFolder windows;
    TempFolder files;
    CQZReboot reboot;
};

TEST_F(CQZRebootTest, RunOnRebootWritesOneQuotedEntry)
{
    const std::string program = files.Path("p.exe");
    const std::string quoted = "\"" + program + "\"";
    struct Case
    {
        // The path is given with and without quotes, and both must end in the same value, whose
        // name is the quoted path. Empty arguments leave no blank at the end.
        std::string given;
        const char* arguments;
        std::string data;
    } cases[] = {
        {program, "-a", quoted + " -a"},
        {quoted, "-a", quoted + " -a"},
        {quoted, "", quoted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(0, reboot.RunOnReboot(c.given.c_str(), c.arguments)) << c.given;
        char data[MAX_PATH] = {};
        DWORD size = sizeof(data);
        EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_LOCAL_MACHINE, CQZReboot::kRunOnceKey, quoted.c_str(),
                                                RRF_RT_REG_SZ, nullptr, data, &size));
        EXPECT_EQ(c.data, data) << c.given;
        HKEY key = nullptr;
        ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, CQZReboot::kRunOnceKey, 0, KEY_SET_VALUE, &key);
        EXPECT_EQ(ERROR_SUCCESS, ::RegDeleteValueA(key, quoted.c_str()));  // the one value, by the quoted path
        ::RegCloseKey(key);
    }
}

TEST_F(CQZRebootTest, OnTheNtFamilyFilesAreDeletedAndMovedByPendingRenames)
{
    const std::string doomed = files.Write("doomed.txt", Bytes("x"));
    const std::string moved = files.Write("moved.txt", Bytes("x"));
    EXPECT_TRUE(reboot.DeleteOnReboot(doomed.c_str()));
    EXPECT_TRUE(reboot.MoveOnReboot(moved.c_str(), files.Path("there.txt").c_str()));
    EXPECT_TRUE(IsPending(doomed, ""));
    // The exclamation mark in front of the destination is how the system records that an existing
    // file may be replaced.
    EXPECT_TRUE(IsPending(moved, "!\\??\\" + files.Path("there.txt")));
    // Must run before the test ends, or the machine would keep renames for scratch files until its
    // next start.
    RemovePendingRenamesOf(files.Root());
    // A failed scheduling is reported.
    EXPECT_FALSE(reboot.DeleteOnReboot(""));
}

TEST_F(CQZRebootTest, NothingIsScheduledWhenTheSystemVersionIsUnknown)
{
    g_versionFails = true;
    EXPECT_FALSE(reboot.DeleteOnReboot(files.Path("a").c_str()));
    EXPECT_FALSE(reboot.MoveOnReboot(files.Path("a").c_str(), files.Path("b").c_str()));
}

TEST_F(CQZRebootTest, On95FamilyDeletionsGoFirstIntoTheRenameSection)
{
    g_platformId = VER_PLATFORM_WIN32_WINDOWS;
    // The entries hold short paths, while DeleteOnReboot is given the long ones below.
    const std::string a = ShortPath(files.Write("a.txt", Bytes("x")));
    const std::string b = ShortPath(files.Write("b.txt", Bytes("x")));
    // The section is found whatever its case and keeps its spelling. The new entry goes right
    // under the heading, with a blank line before whatever followed. Without the section, a new
    // one is put in front of the file's text.
    struct Case
    {
        std::string before;  // empty: no WININIT.INI
        std::string after;
    } cases[] = {
        {"", "[rename]\r\nNUL=" + a + "\r\n"},
        {"[Rename]\r\nX=Y\r\n", "[Rename]\r\nNUL=" + a + "\r\n\r\nX=Y\r\n"},
        {"[other]\r\nk=v\r\n", "[rename]\r\nNUL=" + a + "\r\n\r\n[other]\r\nk=v\r\n"},
    };
    for (const Case& c : cases) {
        ::DeleteFileA(Wininit().c_str());
        if (!c.before.empty())
            windows.Write("WININIT.INI", Bytes(c.before));
        EXPECT_TRUE(reboot.DeleteOnReboot(files.Path("a.txt").c_str())) << c.before;
        EXPECT_EQ(c.after, Text(TempFolder::Read(Wininit()))) << c.before;
    }
    // Works on the file the last case left behind: b goes in above a, so the latest deletion
    // stands first.
    EXPECT_TRUE(reboot.DeleteOnReboot(files.Path("b.txt").c_str()));
    EXPECT_EQ("[rename]\r\nNUL=" + b + "\r\n\r\nNUL=" + a + "\r\n\r\n[other]\r\nk=v\r\n",
              Text(TempFolder::Read(Wininit())));
}

TEST_F(CQZRebootTest, On95FamilyAWininitThatCannotBeReadIsLeftAlone)
{
    g_platformId = VER_PLATFORM_WIN32_WINDOWS;
    const std::string wininit = windows.Write("WININIT.INI", Bytes("[rename]\r\nX=Y\r\n"));
    // Share mode 0 refuses any other open while this handle lives, so the class finds the file but
    // cannot read it. The handle is closed before the contents are compared.
    HANDLE locked = ::CreateFileA(wininit.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    EXPECT_FALSE(reboot.DeleteOnReboot(files.Write("a.txt", Bytes("x")).c_str()));
    ::CloseHandle(locked);
    EXPECT_EQ("[rename]\r\nX=Y\r\n", Text(TempFolder::Read(wininit)));
}

TEST_F(CQZRebootTest, On95FamilyMovesAreProfileEntriesOnePerDestination)
{
    g_platformId = VER_PLATFORM_WIN32_WINDOWS;
    const std::string a = files.Write("a.txt", Bytes("x"));
    const std::string b = files.Write("b.txt", Bytes("x"));
    EXPECT_TRUE(reboot.MoveOnReboot(a.c_str(), "C:\\dest.txt"));
    // The destination is the key of the entry, so the second move to it replaces the first, and
    // the value read back is the short path of b.
    EXPECT_TRUE(reboot.MoveOnReboot(b.c_str(), "C:\\dest.txt"));
    char value[MAX_PATH] = {};
    ::GetPrivateProfileStringA("Rename", "C:\\dest.txt", "", value, MAX_PATH, Wininit().c_str());
    EXPECT_EQ(ShortPath(b), value);
}

}  // namespace
