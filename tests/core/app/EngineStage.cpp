/*
 * Gives a test a disposable folder with its own copy of the engine. The constructor makes the
 * folder and copies the executable, the Write methods put a data file where DataFile says, and
 * ReadFile, Log and WaitForLog fetch what the scripts left there. Log has something to read only
 * if the project's scripts define and call the function in kLogFunction. Destruction removes the
 * folder tree.
 */
#include "tests/core/app/EngineStage.h"

#include "platform/zipkit/ZipKit.h"
#include "tools/projwriter/CDataFilePacker.h"
#include "tools/projwriter/CProjectWriter.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/StageFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

EngineStage::EngineStage(const std::string& name) : m_name(name)
{
    std::string beside = TestPath(QZ_BUILD_DIR "/tests/core/app/stage");
    for (char& c : beside)
        c = c == '/' ? '\\' : c;
    const std::string root = qzdrv::StageRoot(beside);
    // Two runs of one build at once (two sessions, a case run by hand while
    // the suite runs) each stage in a folder of their own.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    DWORD error = 0;
    // Fatal gtest assertions return from the function and cannot be used in a constructor, so the
    // failure is recorded and construction goes on.
    if (!qzdrv::MakeStageFolder(root, test, m_folder, error))
        ADD_FAILURE() << "cannot make the stage " << m_folder << " (error " << error << ")";
    EXPECT_TRUE(CopyFileA(TestPath(QZ_ENGINE_EXE).c_str(), Executable().c_str(), FALSE)) << Executable();
}

EngineStage::~EngineStage()
{
    qzdrv::RemoveTree(m_folder);
}

std::string EngineStage::DataFile(Place place) const
{
    if (place == besideExecutable)
        return m_folder + "\\" + m_name + ".cdd";
    // The result is ignored because the folder may exist from an earlier call. Asking for this
    // path therefore changes the disk.
    CreateDirectoryA((m_folder + "\\Quorvela").c_str(), nullptr);
    return m_folder + "\\Quorvela\\" + m_name + ".cdd";
}

void EngineStage::WriteProject(const char* description, Place place) const
{
    CString error;
    // A failed ASSERT leaves only this method; the calling test runs on.
    ASSERT_TRUE(
        CProjectWriter::WriteFromText(description, "test.lua", m_folder.c_str(), DataFile(place).c_str(), error))
        << error.GetString();
}

void EngineStage::WriteStreams(const std::vector<std::pair<const char*, std::vector<BYTE>>>& streams, Place place,
                               const char* password) const
{
    const std::string dataFile = DataFile(place);
    if (password == nullptr) {
        CDataFilePacker packer;
        for (const auto& stream : streams)
            packer.Add(stream.first, stream.second);
        CString error;
        ASSERT_TRUE(packer.Write(dataFile.c_str(), error)) << error.GetString();
        return;
    }
    // With another password the kit zips files from disk, so each stream is first written as a
    // loose file and its quoted path added to the list.
    std::string items;
    for (const auto& stream : streams) {
        const std::string part = m_folder + "\\" + stream.first;
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before ZipExecute reads the file.
        std::ofstream(part, std::ios::binary)
            .write(reinterpret_cast<const char*>(stream.second.data()),
                   static_cast<std::streamsize>(stream.second.size()));
        items += (items.empty() ? "\"" : " \"") + part + "\"";
    }
    ZIPCMDSTRUCT cmd = {};
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = dataFile.c_str();
    cmd.lpszItemList = items.c_str();
    // The list holds full paths, but the entries must be found by plain names such as _proj.dat.
    cmd.noDirectoryNamesFlag = 1;
    cmd.encryptFlag = 1;
    cmd.lpszEncryptCode = password;
    ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
    for (const auto& stream : streams)
        DeleteFileA((m_folder + "\\" + stream.first).c_str());
}

void EngineStage::WriteBytes(const std::string& bytes, Place place) const
{
    std::ofstream(DataFile(place), std::ios::binary) << bytes;
}

bool EngineStage::ReadFile(const char* fileName, std::string& text) const
{
    // Binary mode keeps CR LF as written, which callers searching for line ends rely on.
    std::ifstream file(m_folder + "\\" + fileName, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// Opens and closes the file on each call, so WaitForLog can see an entry while the engine is still
// running.
const char EngineStage::kLogFunction[] =
    "function log(text) local f = io.open(_SourceFolder .. '\\\\log.txt', 'ab') f:write(text, '\\n') f:close() end";

std::string EngineStage::Log() const
{
    std::string text;
    // ReadFile leaves text alone when there is no file, so a missing log reads as empty.
    ReadFile("log.txt", text);
    return text;
}

std::string EngineStage::WaitForLog(const std::string& entry) const
{
    std::string text;
    // The lambda keeps each reading in text, so the check and the return value below use the last
    // one. The check is needed because the wait's own result is dropped.
    qzdrv::WaitUntil([&] { return (text = Log()).find(entry) != std::string::npos; });
    EXPECT_NE(text.find(entry), std::string::npos) << "waiting for \"" << entry << "\" in the log:\n" << text;
    return text;
}
