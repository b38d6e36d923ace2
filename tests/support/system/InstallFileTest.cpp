// The install engine on scratch files, with the version resource of the
// test program; its question boxes are answered from another thread.
#include "support/system/CQZInstallFile.h"

#include "tests/driver/GuiDriver.h"
#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// True for folders as well as files.
bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The last-write time moved by seconds against the other file's.
void SetWriteTime(const std::string& path, const std::string& other, int seconds)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExA(other.c_str(), GetFileExInfoStandard, &data);
    ULARGE_INTEGER time;
    time.LowPart = data.ftLastWriteTime.dwLowDateTime;
    time.HighPart = data.ftLastWriteTime.dwHighDateTime;
    // File times count units of 100 ns, 10000000 to the second. The division drops the fraction,
    // so the distance is in whole seconds: 25000000 moved by -1 becomes 20000000 - 10000000 =
    // 10000000. A negative offset wraps in the unsigned sum and still subtracts.
    time.QuadPart = time.QuadPart / 10000000 * 10000000 + LONGLONG(seconds) * 10000000;
    FILETIME moved = {time.LowPart, time.HighPart};
    HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ::SetFileTime(file, nullptr, nullptr, &moved);
    ::CloseHandle(file);
}

// The engine with its two callbacks answered from fields, so a test sets answer or cancel before
// Install and reads the counters afterwards.
class AnsweringInstall : public CQZInstallFile
{
public:
    // Returning 0 stops the copy, which Install then reports as 5.
    int OnProgress(const CString&, const CString&, ULONGLONG, ULONGLONG) override
    {
        ++blocks;
        return cancel ? 0 : 1;
    }
    // Returning 0 refuses the installation, which Install then reports as -1.
    int OnInstallStep(const CString&, const CString&) override
    {
        ++asked;
        return answer;
    }
    // Hides the base class's Install without arguments, hence the qualified call below. The last
    // parameter, the shared count, is off here; the test that needs it sets the parameters itself.
    int Install(const std::string& source, const std::string& destination, int mode, BOOL backup = FALSE)
    {
        SetInstallParameters(source.c_str(), destination.c_str(), mode, backup, FALSE);
        return CQZInstallFile::Install();
    }
    int blocks = 0;
    int asked = 0;
    int answer = 1;
    bool cancel = false;
};

class InstallFileTest : public ::testing::Test
{
protected:
    // Two files without version resources, the destination's time moved.
    void TextFiles(int destinationSeconds)
    {
        m_source = m_temp.Write("new.txt", {'n', 'e', 'w'});
        m_destination = m_temp.Write("old.txt", {'o', 'l', 'd'});
        // Moving the source by 0 against itself cuts its time to a whole second, so that the
        // destination's offset on the next line is exact.
        SetWriteTime(m_source, m_source, 0);
        SetWriteTime(m_destination, m_source, destinationSeconds);
    }
    std::vector<unsigned char> Installed() const { return TempFolder::Read(m_destination); }
    bool Replaced() const { return Installed() == std::vector<unsigned char>{'n', 'e', 'w'}; }

    TempFolder m_temp;
    std::string m_source, m_destination;
};

TEST_F(InstallFileTest, OverwriteModesByDate)
{
    // Modes 0 and 2 replace even a newer file. Mode 1 replaces only an older one, so an equal time
    // gives -1. Mode 3 and the unknown 99 keep the old file whatever its date. Mode 6 asks through
    // OnInstallStep even for a newer destination, and so does mode 5 when the source is newer;
    // there the answer decides.
    struct Case
    {
        int mode;
        int destinationSeconds;
        int answer;
        int result;
        int asked;
    } cases[] = {
        {0, 100, 1, 0, 0}, {1, 1, 1, -1, 0},    {1, 2, 1, -1, 0},    {1, 0, 1, -1, 0},
        {1, -1, 1, 0, 0},  {2, 100, 1, 0, 0},   {3, -100, 1, -1, 0}, {99, -100, 1, -1, 0},
        {6, 100, 1, 0, 1}, {6, -100, 0, -1, 1}, {5, -100, 0, -1, 1}, {5, -100, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Written anew in each round, since the round before may have replaced the destination.
        TextFiles(c.destinationSeconds);
        AnsweringInstall engine;
        engine.answer = c.answer;
        EXPECT_EQ(c.result, engine.Install(m_source, m_destination, c.mode))
            << "mode " << c.mode << ", destination " << c.destinationSeconds << " s";
        EXPECT_EQ(c.result == 0, Replaced()) << "mode " << c.mode;
        EXPECT_EQ(c.asked, engine.asked) << "mode " << c.mode;
    }
}

TEST_F(InstallFileTest, VersionsDecideBeforeDates)
{
    // Equal versions leave it to the dates; a version beats a newer date.
    m_source = m_temp.Path("p1.exe");
    m_destination = m_temp.Path("p2.exe");
    // Both files are copies of one program, so their versions are equal. A destination one second
    // newer stays, one second older is replaced.
    for (int seconds : {1, -1}) {
        ASSERT_TRUE(::CopyFileA(TestPath(QZ_VERSIONED_PROGRAM).c_str(), m_source.c_str(), FALSE));
        ASSERT_TRUE(::CopyFileA(TestPath(QZ_VERSIONED_PROGRAM).c_str(), m_destination.c_str(), FALSE));
        SetWriteTime(m_destination, m_source, seconds);
        EXPECT_EQ(seconds < 0 ? 0 : -1, AnsweringInstall().Install(m_source, m_destination, 1)) << seconds;
    }
    // The new destination is plain text without a version, and 100 seconds newer. Going by date,
    // mode 1 would keep it, so the 0 shows that the source's version decided.
    m_destination = m_temp.Write("text.txt", {'t'});
    SetWriteTime(m_destination, m_source, 100);
    EXPECT_EQ(0, AnsweringInstall().Install(m_source, m_destination, 1));
    EXPECT_EQ(TempFolder::Read(m_source), Installed());
}

TEST_F(InstallFileTest, PlainResults)
{
    TextFiles(0);
    AnsweringInstall engine;
    // A source that is not there gives 1, and one named without its folder gives 3.
    EXPECT_EQ(1, engine.Install(m_temp.Path("none.txt"), m_destination, 2));
    EXPECT_EQ(3, engine.Install("new.txt", m_destination, 2));
    // A missing destination is copied into its new folders, whatever the mode.
    m_destination = m_temp.Path("x\\y\\new.txt");
    EXPECT_EQ(0, engine.Install(m_source, m_destination, 3));
    EXPECT_TRUE(Replaced());
    // The copy reported progress at least once, so the callback is really reached.
    EXPECT_GT(engine.blocks, 0);
}

TEST_F(InstallFileTest, CancelledCopyKeepsTheOldFile)
{
    TextFiles(-100);
    AnsweringInstall engine;
    engine.cancel = true;
    // The backup is made before the copy starts, so it is there even though the copy was
    // cancelled.
    EXPECT_EQ(5, engine.Install(m_source, m_destination, 2, TRUE));
    EXPECT_EQ((std::vector<unsigned char>{'o', 'l', 'd'}), Installed());
    // Only the two files and the backup.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_temp.Root()))
        entries += entry.is_regular_file() ? 1 : 0;
    // A partly written copy left behind would be the fourth file.
    EXPECT_EQ(3u, entries);
}

TEST_F(InstallFileTest, BackupIsNamedAfterTheSourceWithTheFirstFreeNumber)
{
    ::CreateDirectoryA(m_temp.Path("in").c_str(), nullptr);
    ::CreateDirectoryA(m_temp.Path("out").c_str(), nullptr);
    // Source and destination have different names, so the backup's name shows which of them it was
    // taken from. It lies in the destination's folder, and with .bak and .bak1 taken, the next one
    // is .bak2.
    m_source = m_temp.Write("in\\a.dll", {'n', 'e', 'w'});
    m_destination = m_temp.Write("out\\b.dll", {'o', 'l', 'd'});
    m_temp.Write("out\\a.dll.bak", {'0'});
    m_temp.Write("out\\a.dll.bak1", {'1'});
    EXPECT_EQ(0, AnsweringInstall().Install(m_source, m_destination, 2, TRUE));
    EXPECT_TRUE(Replaced());
    EXPECT_EQ((std::vector<unsigned char>{'o', 'l', 'd'}), TempFolder::Read(m_temp.Path("out\\a.dll.bak2")));
    EXPECT_EQ(std::vector<unsigned char>{'0'}, TempFolder::Read(m_temp.Path("out\\a.dll.bak")));
}

TEST_F(InstallFileTest, FileInstalledOntoItselfStays)
{
    m_source = m_temp.Write("same.txt", {'s'});
    // The same file spelled three ways: as it is, in another case and with a dot folder. Comparing
    // the strings alone would miss the last two.
    for (const std::string& destination : {m_source, m_temp.Path("SAME.TXT"), m_temp.Path(".\\same.txt")}) {
        AnsweringInstall engine;
        // Mode 2 would replace any file and a backup is asked for, yet nothing may be touched.
        EXPECT_EQ(-1, engine.Install(m_source, destination, 2, TRUE)) << destination;
        EXPECT_EQ(std::vector<unsigned char>{'s'}, TempFolder::Read(m_source)) << destination;
        EXPECT_FALSE(Exists(m_temp.Path("same.txt.bak")));
    }
}

TEST_F(InstallFileTest, SharedCountGrowsByOnePerInstall)
{
    TextFiles(-100);
    const CString name = m_destination.c_str();
    // Gives 0 when the key or the value is missing, as count is then left at its start value.
    auto read = [&name]() {
        HKEY key = nullptr;
        DWORD count = 0, size = sizeof(count);
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, CQZInstallFile::kSharedDllsKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            ::RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&count), &size);
            ::RegCloseKey(key);
        }
        return count;
    };
    // Wine's registry may lack the key, which the engine never creates.
    HKEY created = nullptr;
    // Tells whether the key was made here or was there before; only a key made here is deleted at
    // the end.
    DWORD disposition = 0;
    ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, CQZInstallFile::kSharedDllsKey, 0, nullptr, 0, KEY_READ, nullptr, &created,
                      &disposition);
    ::RegCloseKey(created);
    const DWORD before = read();
    for (int i = 0; i < 2; ++i) {
        AnsweringInstall engine;
        engine.SetInstallParameters(m_source.c_str(), m_destination.c_str(), 2, FALSE, TRUE);
        // Called through the base class because the derived Install hides it and would switch the
        // shared count off again.
        EXPECT_EQ(0, engine.CQZInstallFile::Install());
    }
    // The value is named by the destination's full path, and both installs raise the same one.
    EXPECT_EQ(before + 2, read());
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, CQZInstallFile::kSharedDllsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueA(key, name);
        ::RegCloseKey(key);
    }
    if (disposition == REG_CREATED_NEW_KEY)
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, CQZInstallFile::kSharedDllsKey);
}

TEST_F(InstallFileTest, QuestionBoxesAnswerForTheUser)
{
    // Mode 4 asks always; mode 5 only when the source is not newer, and its
    // No ends the installation before the caller is asked.
    struct Case
    {
        int mode;
        int destinationSeconds;
        const char* button;
        int result;
        const char* message;
    } cases[] = {
        {4, -100, "No", -1, "same"},
        {4, 100, "Yes", 0, "same"},
        {5, 100, "No", -1, "newer"},
        {5, 100, "Yes", 0, "newer"},
    };
    for (const Case& c : cases) {
        TextFiles(c.destinationSeconds);
        AnsweringInstall engine;
        engine.SetPromptTexts("Title", "Question?", "same", "newer");
        qzdrv::MessageBoxInfo box;
        // Started before Install, which does not return while the box is open; without the thread
        // nobody would press the button.
        std::thread answerer([&box, &c] { box = qzdrv::AnswerMessageBox(::GetCurrentProcessId(), c.button); });
        EXPECT_EQ(c.result, engine.Install(m_source, m_destination, c.mode)) << c.mode << " " << c.button;
        // The thread writes box, so it may be read only after the join.
        answerer.join();
        EXPECT_EQ("Title", box.caption);
        EXPECT_EQ(std::string(c.message) + "\n\nQuestion?\n\n" + m_destination, box.text);
        // Only a Yes in mode 5 goes on to OnInstallStep, where the default answer 1 lets the copy
        // run. Mode 4 is settled by the box alone.
        EXPECT_EQ(c.mode == 5 && c.result == 0 ? 1 : 0, engine.asked);
    }
}

}  // namespace

namespace {

// Wine applies this key to the program of that name, so the settings reach the probe and not the
// test program itself.
const char kProbeSettings[] = "Software\\Wine\\AppDefaults\\qz_system_probe.exe";

// The probe's answer, started with one Wine setting of its own (a value
// below AppDefaults\qz_system_probe.exe, read when a program starts).
std::string RunProbe(const std::string& arguments, const std::string& subKey, const char* name, const char* value)
{
    const std::string key = subKey.empty() ? kProbeSettings : std::string(kProbeSettings) + "\\" + subKey;
    ::RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value, DWORD(std::strlen(value) + 1));
    // Makes both pipe ends inheritable; the read end is then taken out again, so the probe gets
    // the write end alone.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ::CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    // Kept in a string of its own because CreateProcess needs a command line it may write to. The
    // quotes allow blanks in the path.
    std::string commandLine = "\"" + TestPath(QZ_SYSTEM_PROBE) + "\" " + arguments;
    const BOOL started =
        ::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(writeEnd);
    std::string output;
    char buffer[256];
    DWORD read = 0;
    // The loop ends when the probe's end of the pipe closes. That works only because this process
    // has closed its own write end above; otherwise ReadFile would wait forever. Reading comes
    // before waiting for the exit, as a probe blocked on a full pipe would not end.
    while (started && ::ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        output.append(buffer, read);
    ::CloseHandle(readEnd);
    if (started) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProbeSettings);
    // The probe's closing line break is cut, so tests compare the bare answer. A probe that did
    // not start gives an empty string.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

TEST(SystemProbeTest, ProtectedFilesAreLeftAlone)
{
    TempFolder temp;
    const std::string source = temp.Write("new.dll", {'n'});
    const std::string guarded = temp.Write("protected.dll", {'o'});
    const std::string plain = temp.Write("plain.dll", {'o'});
    // The override asks Wine for a native sfc library in place of its own. Under it, protected.dll
    // is refused even in mode 2.
    EXPECT_EQ("-1", RunProbe("install \"" + source + "\" \"" + guarded + "\" 2", "DllOverrides", "sfc", "native"));
    EXPECT_EQ(std::vector<unsigned char>{'o'}, TempFolder::Read(guarded));
    // Same settings, another file: this shows that the refusal depends on the file and not on the
    // override.
    EXPECT_EQ("0", RunProbe("install \"" + source + "\" \"" + plain + "\" 2", "DllOverrides", "sfc", "native"));
    EXPECT_EQ(std::vector<unsigned char>{'n'}, TempFolder::Read(plain));
}

TEST(SystemProbeTest, RestorePointsWithoutSystemRestore)
{
    // An empty override value disables the library in Wine, so the probe has to answer without
    // srclient.
    EXPECT_EQ("0|0|0", RunProbe("restore", "DllOverrides", "srclient", ""));
}

TEST(SystemProbeTest, VersionAWineProgramIsToldByItsSettings)
{
    // The sub key is empty because Version lies directly in the program's key, not below
    // DllOverrides.
    EXPECT_EQ("Windows Vista v6.1|1", RunProbe("osname", "", "Version", "win7"));
}

}  // namespace
