// File.Copy's engine against the system's CopyFileA: a 256 MB file is
// copied by each in turn, best of three rounds, in the same run. Prints the
// times and the ratio of File.Copy's (through its script-side hook, without
// a callback) to CopyFileA's.
//
// qz_file_copy_bench [WORK_FOLDER]
#include "script/system/CLUACopy.h"

#include <lua.hpp>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kFileSize = 256 * 1024 * 1024;
constexpr int kRounds = 3;

using Clock = std::chrono::steady_clock;

bool MakeSource(const std::string& path)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<char> block(1024 * 1024);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = char(i * 31 + 7);
    DWORD written = 0;
    bool done = true;
    for (DWORD total = 0; done && total < kFileSize; total += written)
        done = ::WriteFile(file, block.data(), DWORD(block.size()), &written, nullptr) && written > 0;
    ::CloseHandle(file);
    return done;
}

template <class Copy>
double BestSeconds(const std::string& target, Copy copy)
{
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        ::DeleteFileA(target.c_str());
        const auto start = Clock::now();
        if (!copy())
            return -1;
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    ::DeleteFileA(target.c_str());
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = argc > 1 ? argv[1] : std::string(temp);
    const std::string source = folder + "\\qz-copy-bench-source.bin";
    const std::string target = folder + "\\qz-copy-bench-target.bin";
    if (!MakeSource(source)) {
        std::printf("cannot write %s\n", source.c_str());
        return 1;
    }
    lua_State* L = luaL_newstate();
    const double system = BestSeconds(target, [&] { return ::CopyFileA(source.c_str(), target.c_str(), FALSE) != 0; });
    const double engine = BestSeconds(target, [&] {
        CLUACopy copy(L, 7, FALSE);
        copy.m_source = source.c_str();
        copy.m_destination = target.c_str();
        return copy.Run() == CQZLUACopyFiles::resultDone;
    });
    lua_close(L);
    ::DeleteFileA(source.c_str());
    std::printf("file size            %u MB\n", unsigned(kFileSize >> 20));
    std::printf("CopyFileA            %.3f s\n", system);
    std::printf("File.Copy engine     %.3f s\n", engine);
    std::printf("ratio                %.2f\n", system > 0 && engine > 0 ? engine / system : -1.0);
    return 0;
}
