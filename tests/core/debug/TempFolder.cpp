/*
 * Makes a test folder named after the process id and a counter, so that test programs running side
 * by side and several folders in one program stay apart. Files are read and written in binary
 * mode, which keeps line ends byte for byte as the code under test wrote them.
 */
#include "tests/core/debug/TempFolder.h"

#include "tests/driver/StageFolder.h"

#include <windows.h>

#include <fstream>
#include <sstream>

TempFolder::TempFolder()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static int counter = 0;
    m_path = std::string(base) + "qz_debug_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    CreateDirectoryA(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    qzdrv::RemoveTree(m_path);
}

// A file that cannot be opened reads as empty text, so a comparison with "" does not prove that
// the file exists.
std::string ReadFileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFileText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
