// File.Copy against the system's own copies of the same 256 MB file: File.Copy
// run by a script without and with a callback that answers true, against
// CopyFileA and against a plain loop of 1 MiB ReadFile and WriteFile calls.
// The four take turns, round after round; each of ours is compared with the
// faster floor of its round.
//
// qz_file_copy_bench [WORK_FOLDER]
#include "core/document/CRuntimeDoc.h"
#include "script/ScriptLibraries.h"
#include "tools/bench/common/BenchPairs.h"

#include <lua.hpp>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times four ways of copying one large file and sets the script's two against the faster of the
// system's two. The source is written once; then each round runs the copies through TimedCopy, and
// their times go in pairs to three BenchPairs, which are printed after the last round. The script
// copies call two Lua functions defined in the document's state, which hand the engine's last
// error back as their result. The exit code depends on the script pairs alone.
constexpr DWORD kFileSize = 256 * 1024 * 1024;
// Block size of both the source's writing and the plain loop. MakeSource writes whole blocks only,
// so kFileSize has to stay a multiple of it; now it is 256 blocks.
constexpr DWORD kChunk = 1024 * 1024;
constexpr int kRounds = 5;

bool MakeSource(const std::string& path)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<char> block(kChunk);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = char(i * 31 + 7);
    DWORD written = 0;
    bool done = true;
    // Counts the bytes really written, and treats a write of none as a failure, since total would
    // then never reach kFileSize.
    for (DWORD total = 0; done && total < kFileSize; total += written)
        done = ::WriteFile(file, block.data(), DWORD(block.size()), &written, nullptr) && written > 0;
    ::CloseHandle(file);
    return done;
}

bool ReadWriteCopy(const std::string& source, const std::string& target)
{
    HANDLE from = ::CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    HANDLE to = ::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<char> chunk(kChunk);
    bool done = from != INVALID_HANDLE_VALUE && to != INVALID_HANDLE_VALUE;
    // Starting read at kChunk lets the loop in; a short read ends it. As the file is exactly 256
    // chunks, a 257th read returns 0 bytes, and the read == 0 test skips the write for it.
    for (DWORD read = kChunk; done && read == kChunk;) {
        DWORD written = 0;
        done = ::ReadFile(from, chunk.data(), kChunk, &read, nullptr) &&
               (read == 0 || (::WriteFile(to, chunk.data(), read, &written, nullptr) && written == read));
    }
    if (to != INVALID_HANDLE_VALUE)
        ::CloseHandle(to);
    if (from != INVALID_HANDLE_VALUE)
        ::CloseHandle(from);
    return done;
}

bool ScriptCopy(lua_State* L, const char* function, const std::string& source, const std::string& target)
{
    lua_getglobal(L, function);
    lua_pushstring(L, source.c_str());
    lua_pushstring(L, target.c_str());
    // Two arguments, one result. On an error the message takes the result's place, and it is
    // printed before the pop because its text belongs to the Lua stack. Both paths leave the stack
    // as they found it.
    if (lua_pcall(L, 2, 1, 0) != 0) {
        std::printf("%s: %s\n", function, lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    const int code = int(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return code == 0;
}

template <typename Copy>
double TimedCopy(const std::string& target, Copy copy)
{
    ::DeleteFileA(target.c_str());
    // The deletions stand outside the timed call, so a copy pays neither for removing an earlier
    // target nor for its own cleanup.
    const double seconds = BenchPairs::Time(copy);
    ::DeleteFileA(target.c_str());
    return seconds;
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
    CLUAEngine::SetLibraries(g_scriptLibraries);
    CRuntimeDoc doc;
    lua_State* L = doc.GetLuaState();
    luaL_dostring(L, "function CopyPlain(s, t) File.Copy(s, t) return Application.GetLastError() end\n"
                     "function CopyHooked(s, t)\n"
                     "  File.Copy(s, t, true, true, false, true, function() return true end)\n"
                     "  return Application.GetLastError()\n"
                     "end");

    BenchPairs plain, hooked, floors;
    for (int round = 0; round < kRounds; ++round) {
        const double system = TimedCopy(target, [&] { return ::CopyFileA(source.c_str(), target.c_str(), FALSE); });
        const double chunks = TimedCopy(target, [&] { return ReadWriteCopy(source, target); });
        const double ours = TimedCopy(target, [&] { return ScriptCopy(L, "CopyPlain", source, target); });
        const double withHook = TimedCopy(target, [&] { return ScriptCopy(L, "CopyHooked", source, target); });
        // With 0.20 s and 0.25 s the floor is 0.20 s. If either system copy gave no positive time,
        // the round's floor is -1 instead of the one that is left.
        const double faster = system > 0 && chunks > 0 ? std::min(system, chunks) : -1;
        floors.Add(chunks, system);
        plain.Add(ours, faster);
        hooked.Add(withHook, faster);
    }
    ::DeleteFileA(source.c_str());
    std::printf("copy of a %u MB file, %d rounds\n", unsigned(kFileSize >> 20), kRounds);
    floors.Print("1 MiB ReadFile/WriteFile", "CopyFileA");
    plain.Print("File.Copy, no callback", "faster floor");
    hooked.Print("File.Copy, callback answering true", "faster floor");
    std::printf("goal: each File.Copy ratio at most 1.20\n");
    return plain.Failed() || hooked.Failed() ? 1 : 0;
}
