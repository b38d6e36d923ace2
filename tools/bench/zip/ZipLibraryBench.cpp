// Extraction of a 200 MB archive of 2,000 files to an empty folder: Zip.Extract
// with a callback that returns nothing (so every report of the kit reaches
// Lua), and the kit's own run without any hook, each against a plain zlib
// extractor of the same entries. The three take turns, round after round.
//
// zip_library_bench.exe [WORK_FOLDER]   (under Wine; default %TEMP%)
#include "core/document/CRuntimeDoc.h"
#include "platform/zipkit/ZipKit.h"
#include "script/ScriptLibraries.h"
#include "support/zip/CQZLUAZipFiles.h"
#include "tools/bench/common/BenchPairs.h"
#include "tools/bench/zip/PlainZipExtract.h"

#include <lua.hpp>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

const int kFiles = 2000;
const size_t kFileSize = 100 * 1024;  // 2,000 files of 100 KB: 200 MB
const int kRounds = 5;

// Times one extraction into a folder emptied beforehand.
template <typename Run>
double FreshRun(const std::string& folder, Run run)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return BenchPairs::Time(run);
}

// Random bytes: the archive holds 200 MB as stored, so the run measures the
// copying and the hooks, not the inflating.
bool MakeSources(const std::string& folder)
{
    ::CreateDirectoryA(folder.c_str(), nullptr);
    std::string data(kFileSize, '\0');
    unsigned seed = 2024;
    for (int i = 0; i < kFiles; ++i) {
        for (char& c : data) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 24);
        }
        const std::string path = folder + "\\f" + std::to_string(i) + ".bin";
        FILE* file = fopen(path.c_str(), "wb");
        if (file == nullptr || fwrite(data.data(), 1, data.size(), file) != data.size())
            return false;
        fclose(file);
    }
    return true;
}

bool MakeArchive(const std::string& archive, const std::string& sources)
{
    ::DeleteFileA(archive.c_str());
    CStringList files;
    files.AddTail((sources + "\\*.bin").c_str());
    CQZLUAZipFiles zip;
    zip.SetZipFile(archive.c_str());
    zip.SetCompressionLevel(0);
    zip.AddFileList(files);
    return zip.Run() == ZIP_OK;
}

bool KitExtract(const std::string& archive, const std::string& out)
{
    UNZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = UNZIP_EXTRACT;
    cmd.lpszZIPFile = archive.c_str();
    cmd.lpszDestination = out.c_str();
    cmd.overWriteFlag = 1;
    cmd.quietFlag = 1;
    return UnzipExecute(&cmd) == UNZIP_OK;
}

bool ScriptExtract(lua_State* L, const std::string& archive, const std::string& out)
{
    lua_getglobal(L, "Extract");
    lua_pushstring(L, archive.c_str());
    lua_pushstring(L, out.c_str());
    if (lua_pcall(L, 2, 1, 0) != 0) {
        fprintf(stderr, "Zip.Extract: %s\n", lua_tostring(L, -1));
        return false;
    }
    const int code = int(lua_tonumber(L, -1));
    lua_pop(L, 1);
    if (code != 0)
        fprintf(stderr, "Zip.Extract: code %d\n", code);
    return code == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* temp = getenv("TEMP");
    const std::string work = std::string(argc > 1 ? argv[1] : temp ? temp : ".") + "\\qz-zip-bench";
    ::CreateDirectoryA(work.c_str(), nullptr);
    const std::string archive = work + "\\bench.zip";
    printf("making %d files of %u bytes and their archive in %s\n", kFiles, unsigned(kFileSize), work.c_str());
    if (!MakeSources(work + "\\src") || !MakeArchive(archive, work + "\\src")) {
        fprintf(stderr, "could not make the archive\n");
        return 1;
    }

    CLUAEngine::SetLibraries(g_scriptLibraries);
    CRuntimeDoc doc;
    lua_State* L = doc.GetLuaState();
    luaL_dostring(L, "function Extract(archive, out)\n"
                     "  Zip.Extract(archive, {'*'}, out, true, true, '', 2, function() end)\n"
                     "  return Application.GetLastError()\n"
                     "end");

    BenchPairs kit, script;
    const std::string kitOut = work + "\\kit", scriptOut = work + "\\script", floorOut = work + "\\floor";
    for (int round = 0; round < kRounds; ++round) {
        const double floor = FreshRun(floorOut, [&] { return PlainZipExtract(archive, floorOut); });
        kit.Add(FreshRun(kitOut, [&] { return KitExtract(archive, kitOut); }), floor);
        script.Add(FreshRun(scriptOut, [&] { return ScriptExtract(L, archive, scriptOut); }), floor);
    }
    std::printf("extraction of %d files, %u MB, %d rounds\n", kFiles, unsigned(kFiles * kFileSize >> 20), kRounds);
    kit.Print("kit without hooks", "plain zlib extractor");
    script.Print("Zip.Extract with a Lua callback", "plain zlib extractor");
    std::printf("goal: Zip.Extract ratio at most 1.20\n");
    return kit.Failed() || script.Failed() ? 1 : 0;
}
