// Start-up and exit of the engine: the whole run of a 200-page project whose
// first page's "On Show" ends the program, beside the whole run of a bare
// Win32 window program under the same system, taking turns. Prints the wall
// times and the peak memory (the largest working set seen) of each, with
// their ratios.
#include "tools/bench/common/BenchPairs.h"
#include "tools/bench/common/RunStage.h"
#include "tools/bench/common/TimedProcess.h"
#include "tools/projwriter/CProjectWriter.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const int kPages = 200;
const int kRuns = 9;

std::string Description()
{
    std::string text = "return { Settings = { Title = \"Bench\" }, Pages = {\n";
    for (int i = 0; i < kPages; ++i)
        text += "  { Name = \"Page" + std::to_string(i) + "\", Events = { [\"On Show\"] = \"" +
                (i == 0 ? std::string("Application.Exit()") : "x = " + std::to_string(i)) + "\" } },\n";
    return text + "} }";
}

std::string FolderOf(const char* path)
{
    const std::string text = path;
    return text.substr(0, text.find_last_of("\\/"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s runtime.exe bare_window.exe\n", argv[0]);
        return 2;
    }
    // The engine published as Bench.exe beside Quorvela\Bench.cdd.
    const RunStage run(FolderOf(argv[0]) + "\\stage", "startup");
    if (!run.Made())
        return 1;
    const std::string& stage = run.Folder();
    CreateDirectoryA((stage + "\\Quorvela").c_str(), nullptr);
    const std::string engine = stage + "\\Bench.exe";
    CString error;
    if (!CopyFileA(argv[1], engine.c_str(), FALSE) ||
        !CProjectWriter::WriteFromText(Description().c_str(), "bench.lua", stage.c_str(),
                                       (stage + "\\Quorvela\\Bench.cdd").c_str(), error)) {
        std::fprintf(stderr, "cannot stage the engine: %s\n", error.GetString());
        return 1;
    }
    BenchPairs wall, memory;
    for (int i = 0; i < kRuns; ++i) {
        const TimedProcess ours = TimedProcess::Run(engine);
        const TimedProcess bare = TimedProcess::Run(argv[2]);
        // A run that did not end well counts as failed.
        const bool bOursEnded = ours.seconds > 0 && ours.code == 0;
        wall.Add(bOursEnded ? ours.seconds : -1, bare.code == 0 ? bare.seconds : -1);
        memory.Add(bOursEnded ? ours.peakWorkingSetMiB : -1, bare.peakWorkingSetMiB);
    }
    std::printf("%d pages, start to the first page's \"On Show\" and exit, %d runs\n", kPages, kRuns);
    wall.Print("wall time", "bare window");
    memory.Print("peak working set", "bare window", "MiB");
    std::printf("goal: both ratios at most 1.50\n");
    return wall.Failed() || memory.Failed() ? 1 : 0;
}
