// The project writer on projects as large as the engine plays, on a long
// script shared by a thousand objects, and on descriptions past what the
// engine plays, which it refuses before reading them: the writer's whole
// run on each description, beside Lua alone running the same description
// (the tables any writer must have built), taking turns. Prints the wall
// times and the peak memory of each (the largest private commit and working
// set the system counted for the process), with their ratios, and how the
// writer ended.
#include "tools/bench/common/BenchPairs.h"
#include "tools/bench/common/TimedProcess.h"
#include "tools/bench/projwriter/LargeDescriptions.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

const int kRounds = 3;
// The largest projects take a minute a run under Wine.
const int kLargeRounds = 1;

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The rounds of one description: false when the writer failed otherwise
// than by writing the data file (0) or telling of what it refused (1).
bool Measure(const char* what, const std::string& description, const std::string& writer, const std::string& floor,
             int nRounds = kRounds)
{
    const std::string name = std::string("bench_") + std::to_string(GetCurrentProcessId()) + "_";
    const std::string descriptionFile = name + "description.lua";
    const std::string dataFile = name + "data.cdd";
    std::ofstream(descriptionFile, std::ios::binary) << description;
    BenchPairs seconds;
    BenchPairs commit;
    BenchPairs workingSet;
    DWORD code = 0;
    for (int round = 0; round < nRounds; ++round) {
        DeleteFileA(dataFile.c_str());
        const TimedProcess ours = TimedProcess::Run(writer, descriptionFile + " " + dataFile);
        const TimedProcess lua = TimedProcess::Run(floor, descriptionFile);
        code = ours.code;
        const bool bEnded = ours.code <= 1 && lua.code == 0;
        seconds.Add(bEnded ? ours.seconds : -1, lua.seconds);
        commit.Add(ours.peakCommitMiB, lua.peakCommitMiB);
        workingSet.Add(ours.peakWorkingSetMiB, lua.peakWorkingSetMiB);
    }
    std::printf("%s: the writer ended with %lu (%s), data file %lld bytes\n", what, code,
                code == 0   ? "written"
                : code == 1 ? "refused"
                            : "failed",
                FileSize(dataFile));
    seconds.Print("  wall time", "Lua alone");
    commit.Print("  peak private commit", "Lua alone", "MiB");
    workingSet.Print("  peak working set", "Lua alone", "MiB");
    DeleteFileA(descriptionFile.c_str());
    DeleteFileA(dataFile.c_str());
    return !seconds.Failed();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: projwriter_bench projwriter.exe bench_lua_floor.exe\n");
        return 2;
    }
    using namespace large_descriptions;
    bool bOk = true;
    for (const Shape& shape : {kWidePages, kAllPages})
        bOk = Measure(shape.pszName, Description(shape), argv[1], argv[2]) && bOk;
    for (const Shape& shape : {kAllPagesOf50, kAllPagesOf100})
        bOk = Measure(shape.pszName, Description(shape), argv[1], argv[2], kLargeRounds) && bOk;
    bOk = Measure("a 1 MB script in 1000 places", SharedScriptDescription(), argv[1], argv[2]) && bOk;
    for (const Refused& refused : kRefused)
        bOk = Measure(refused.pszName, refused.pszDescription, argv[1], argv[2]) && bOk;
    return bOk ? 0 : 1;
}
