/*
 * Supplies the tests with scratch folders, whole-file reading and writing, archives built directly
 * with libzip, and filled command records for the kit. Archives made here do not pass through the
 * kit's own writer, so its reader can be tested independently. All the paths are relative to the
 * working folder, which must therefore stay the same during a test. The record builders store bare
 * pointers into their arguments, so a caller passes named strings and not temporaries.
 */
#include "tests/platform/zipkit/ZipKitTestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace zipkit_test {

std::string Fixture(const std::string& name)
{
    return "fixtures/" + name;
}

std::string ScratchFolder()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would otherwise turn into nested
    // folders.
    for (char& c : leaf)
        if (c == '/')
            c = '_';
    const std::string name = "scratch/" + leaf;
    // Clears what an earlier run left behind. A second call within one test also empties the
    // folder the first call returned.
    fs::remove_all(name);
    fs::create_directories(name);
    return name;
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string and no failure.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    // A bare file name has an empty parent path, for which there is no folder to create.
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent);
    std::ofstream(path, std::ios::binary) << content;
}

bool Exists(const std::string& path)
{
    return fs::exists(path);
}

// Returns void because the ASSERT macros need it. A failed one leaves this function but not the
// calling test.
void MakeArchive(const std::string& path, const std::vector<TestEntry>& entries)
{
    fs::remove(path);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const TestEntry& entry : entries) {
        zip_int64_t index;
        // A name ending in a slash becomes a folder entry, and its content is ignored.
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_CP437);
        } else {
            // The final 0 leaves the buffer with the caller. libzip reads it in zip_close, so
            // entries must stay unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_CP437);
            zip_set_file_compression(archive, zip_uint64_t(index), entry.level ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     zip_uint32_t(entry.level));
        }
        ASSERT_GE(index, 0) << entry.name;
        // libzip 1.7.3 derives the cipher's check byte from the source's time,
        // so an encrypted entry must keep it.
        if (entry.password.empty())
            zip_file_set_mtime(archive, zip_uint64_t(index), 1600000000, 0);
        else
            zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, entry.password.c_str());
    }
    // The archive is written here; the calls above merely queue the changes.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

UNZIPCMDSTRUCT UnzipRecord(int function, const std::string& archive)
{
    UNZIPCMDSTRUCT cmd;
    // Zeroing leaves each flag off and each pointer null, so a test sets just the fields it is
    // about.
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = function;
    cmd.lpszZIPFile = archive.c_str();
    cmd.quietFlag = 1;
    return cmd;
}

ZIPCMDSTRUCT ZipRecord(const std::string& archive, const std::string& items)
{
    ZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = archive.c_str();
    cmd.lpszItemList = items.c_str();
    cmd.compFactor = 6;
    return cmd;
}

std::string Quoted(const std::vector<std::string>& items)
{
    std::string text;
    // The items a and b c give "a" "b c", and an empty vector gives an empty string. A quote
    // inside an item is not escaped.
    for (const std::string& item : items)
        text += (text.empty() ? "\"" : " \"") + item + "\"";
    return text;
}

}  // namespace zipkit_test
