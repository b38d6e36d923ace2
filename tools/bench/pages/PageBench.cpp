// Page changes and idling of the engine: the time from a page-jump request
// to the end of painting the new page, between two pages with stretched
// image backgrounds and between three pages of 42 objects of every kind,
// and the processor time the engine takes while it shows a page and nothing
// happens. The redraw that comes with the new page's "On Show" is queued
// after the change and is not part of its time. Each jump is set against
// one full repaint of the page it shows, in turn, and printed as a ratio to
// it: the floor of any page change is painting the new page once. Then
// 1,000 more changes between the pages of objects, with the engine's GDI
// objects, USER objects, handles and memory before and after.
//   page_bench runtime.exe [Kind,Kind... [changes]]
// given kinds, runs just the long run on pages of those kinds; given none
// ("") it times the jumps between the pages of every kind first, and with 0
// changes it does only that.
//   page_bench runtime.exe memory|memory-plain|memory-made [changes [Kind,Kind...]]
// changes the engine's pages of every kind (or of the kinds given) 2,000
// times (or as many as given) and, in turn with each change, the bare page
// of the control floor (control_floor page-window, beside this program, the
// same objects done without the engine), reading the memory of both at
// every quarter of the run; then the growth per change of each after the
// first quarter, and their ratio. What the system's controls and Wine keep
// grows in both; what grows in the engine alone is the engine's. "memory"
// runs it twice, without and then with a slide show and a grid that each
// visit's "On Show" makes with Page.CreateObject and its "On Close" deletes
// ("memory-plain" and "memory-made" run one of them). "memory-kinds" runs
// it on pages of one kind at a time, every kind (or each kind given) in
// turn, and prints a table of the growths by kind, with the threads and
// handles of both. A kind the pages do not hold is refused.
#include "tests/core/view/EveryKindProject.h"
#include "tests/driver/ProcessObjects.h"
#include "tools/bench/common/BenchPairs.h"
#include "tools/bench/common/DrivenProgram.h"
#include "tools/bench/common/KindList.h"
#include "tools/bench/common/RunStage.h"
#include "tools/bench/common/StageEngine.h"
#include "ui/messages/EngineMessages.h"

#include <png.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kJumps = 101;
const int kLongRun = 1000;
const int kMemoryRun = 2000;
const DWORD kIdleMs = 10000;
const DWORD kSettleMs = 400;

// A colourful picture, so that stretching it is real work.
bool WritePng(const std::string& path, int width, int height, int seed)
{
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            png_byte* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<png_byte>(x * seed + y);
            p[1] = static_cast<png_byte>(y * 3 + seed * 40);
            p[2] = static_cast<png_byte>((x ^ y) + seed);
        }
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

const char* kProject = R"lua(return {
  ProjectFolder = "Bench",
  Settings = { Title = "Page Bench" },
  Pages = {
    { Name = "One", UseCustomSettings = true, BackgroundType = 2, ImageFilename = "Bench\\one.png" },
    { Name = "Two", UseCustomSettings = true, BackgroundType = 2, ImageFilename = "Bench\\two.png" },
  },
})lua";

std::string FolderOf(const char* path)
{
    const std::string text = path;
    return text.substr(0, text.find_last_of("\\/"));
}

// The page-jump request is sent, so it returns once the view has changed
// the page and painted it; what the new page's controls still have to paint
// is painted before the time ends. The repaint is asked to paint at once,
// so it returns once the view has painted the whole page again.
bool Jump(HWND view, int page)
{
    SendMessageA(view, WM_QZ_JUMPTOPAGE, static_cast<WPARAM>(page), 1);
    return RedrawWindow(view, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN) != FALSE;
}

BenchPairs TimeJumps(HWND view, int pages)
{
    BenchPairs jumps;
    for (int i = 0; i < kJumps; ++i) {
        const double jump = BenchPairs::Time([&] { return Jump(view, (i + 1) % pages); });
        // The new page's "On Show" and its redraw come next, from the
        // engine's queue; they are not part of either time. They take up to
        // a repaint's time and more: a repaint asked for sooner waits for
        // them and times their tail as well (95 ms a repaint where a quiet
        // engine takes 40).
        Sleep(kSettleMs);
        const double repaint = BenchPairs::Time([&] {
            return RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW) !=
                   FALSE;
        });
        jumps.Add(jump * 1e3, repaint * 1e3);
        Sleep(50);
    }
    return jumps;
}

double ProcessorMs(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// A running engine of a project staged in a folder of the run's own beside
// the benchmark: <name>.exe and its data file in the folder Quorvela.
struct Engine
{
    DrivenProgram program;
    HWND view = nullptr;

    bool Start(const std::string& stage, const std::string& name, const char* title)
    {
        if (!program.Start(stage + "\\" + name + ".exe", "", stage, title))
            return false;
        view = GetWindow(program.Frame(), GW_CHILD);
        if (view == nullptr)
            std::fprintf(stderr, "the engine showed no page\n");
        Sleep(1000);
        return view != nullptr;
    }
};

int BackgroundPages(const char* engineExe, const std::string& folder)
{
    const RunStage run(folder + "\\stage", "page");
    const std::string& stage = run.Folder();
    if (!run.Made() || !StageEngine(engineExe, stage, "Bench", kProject, "Bench") ||
        !WritePng(stage + "\\Bench\\one.png", 1024, 768, 1) || !WritePng(stage + "\\Bench\\two.png", 1024, 768, 2))
        return 1;
    Engine engine;
    if (!engine.Start(stage, "Bench", "Page Bench"))
        return 1;
    std::printf("page jump to end of painting, 790 x 545 stretched PNG backgrounds, %d jumps\n", kJumps);
    TimeJumps(engine.view, 2).Print("page jump", "full repaint", "ms");

    Sleep(1000);
    const double before = ProcessorMs(engine.program.Process());
    Sleep(kIdleMs);
    const double idle = ProcessorMs(engine.program.Process()) - before;
    std::printf("processor time while idle for %.0f s: %.1f ms\n", kIdleMs / 1000.0, idle);
    return 0;
}

void PrintObjects(const char* when, const qzdrv::ProcessObjects& objects)
{
    std::printf("%-28s GDI %6zu  USER %5zu  handles %5zu  resident %7zu KiB\n", when, objects.gdi, objects.user,
                objects.handles, objects.residentKiB);
}

// `changes` more page changes, with what the process holds before and after.
void LongRun(const Engine& engine, int changes)
{
    // On the page where the long run ends.
    Jump(engine.view, changes % 3);
    Sleep(1000);
    const qzdrv::ProcessObjects before = qzdrv::ProcessObjects::Of(engine.program.Process());
    // Each change is let finish: controls given up inside their own
    // handlers go with messages the engine posts itself.
    std::printf("the process over %d more page changes (GDI objects: the handle table's; USER: its windows)\n",
                changes);
    PrintObjects("before", before);
    // A leak grows with every fifth of the run; a heap that settles does not.
    BenchPairs times;
    for (int i = 0; i < changes; ++i) {
        times.Add(BenchPairs::Time([&] { return Jump(engine.view, (i + 1) % 3); }) * 1e3, 1);
        Sleep(30);
        if ((i + 1) % (changes / 5 > 0 ? changes / 5 : 1) == 0 && i + 1 < changes)
            PrintObjects(("after " + std::to_string(i + 1)).c_str(),
                         qzdrv::ProcessObjects::Of(engine.program.Process()));
    }
    Sleep(3000);
    PrintObjects("after", qzdrv::ProcessObjects::Of(engine.program.Process()));
    times.Print("page jump of the long run", "-", "ms");
}

// With `onlyKinds`, the pages hold only those kinds and just the long run
// is made: what grows is narrowed down kind by kind.
int ObjectPages(const char* engineExe, const std::string& folder, const std::string& onlyKinds, int changes)
{
    const RunStage run(folder + "\\stage", "every");
    const std::string& stage = run.Folder();
    if (!run.Made() ||
        !StageEngine(engineExe, stage, "Every", EveryKindProject("Every Bench", "", onlyKinds), "Every") ||
        !WriteEveryKindFiles(stage + "\\Every"))
        return 1;
    Engine engine;
    if (!engine.Start(stage, "Every", "Every Bench"))
        return 1;
    if (onlyKinds.empty()) {
        std::printf("page jump to end of painting, three pages of 42 objects of every kind but video, %d jumps\n",
                    kJumps);
        TimeJumps(engine.view, 3).Print("page jump", "full repaint", "ms");
    } else {
        std::printf("pages of 42 objects of %s\n", onlyKinds.c_str());
    }
    LongRun(engine, changes);
    return 0;
}

// The control floor's bare page in a process of its own, changed by its
// private message as the engine is by its page-jump request.
struct FloorPage
{
    static constexpr UINT kChange = WM_APP + 1;

    DrivenProgram program;
    HWND view = nullptr;

    bool Start(const std::string& folder, const std::string& arguments)
    {
        if (!program.Start(folder + "\\control_floor.exe", arguments, "", "Control Floor Page"))
            return false;
        view = GetWindow(program.Frame(), GW_CHILD);
        return view != nullptr;
    }

    bool Change() const
    {
        SendMessageA(view, kChange, 0, 0);
        return RedrawWindow(view, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN) != FALSE;
    }
};

// The memory of one process read along the run, and its growth per change
// between two readings. A reading is the least of three a little apart: a
// thread passing through or a paint's bitmap alive at the moment of one
// reading is not what the process keeps.
struct MemoryTrack
{
    static const int kSamples = 3;
    static const DWORD kSampleGapMs = 400;

    std::vector<qzdrv::ProcessObjects> readings;

    static qzdrv::ProcessObjects Least(const std::vector<qzdrv::ProcessObjects>& samples)
    {
        qzdrv::ProcessObjects least = samples.front();
        for (const qzdrv::ProcessObjects& sample : samples) {
            least.residentKiB = std::min(least.residentKiB, sample.residentKiB);
            least.privateKiB = std::min(least.privateKiB, sample.privateKiB);
            least.handles = std::min(least.handles, sample.handles);
            least.threads = std::min(least.threads, sample.threads);
        }
        return least;
    }

    double GrowthPerChange(size_t qzdrv::ProcessObjects::*figure, size_t from, int changesBetween) const
    {
        return (static_cast<double>(readings.back().*figure) - static_cast<double>(readings[from].*figure)) /
               changesBetween;
    }
};

// Both processes sampled in turn, so that what the machine does meanwhile
// falls on both alike.
void ReadBoth(HANDLE engine, HANDLE floor, MemoryTrack& engineTrack, MemoryTrack& floorTrack)
{
    std::vector<qzdrv::ProcessObjects> engineSamples;
    std::vector<qzdrv::ProcessObjects> floorSamples;
    for (int i = 0; i < MemoryTrack::kSamples; ++i) {
        if (i > 0)
            Sleep(MemoryTrack::kSampleGapMs);
        engineSamples.push_back(qzdrv::ProcessObjects::Of(engine));
        floorSamples.push_back(qzdrv::ProcessObjects::Of(floor));
    }
    engineTrack.readings.push_back(MemoryTrack::Least(engineSamples));
    floorTrack.readings.push_back(MemoryTrack::Least(floorSamples));
}

struct Growth
{
    double engine;
    double floor;

    double Ratio() const { return floor > 0 ? engine / floor : -1; }
};

// A count of each process after the first quarter and at the end.
struct Span
{
    size_t engineFrom, engineTo, floorFrom, floorTo;
};

// What one run found: the growth a change of resident memory and of private
// bytes, and the threads and handles of both.
struct RunFigures
{
    Growth resident, privateBytes;
    Span threads, handles;
};

void PrintGrowth(const char* figure, const Growth& growth)
{
    std::printf("%-9s engine %+7.3f KiB a change, floor %+7.3f KiB a change, ", figure, growth.engine, growth.floor);
    if (growth.floor > 0)
        std::printf("ratio %.2f\n", growth.Ratio());
    else
        std::printf("ratio - (the floor did not grow)\n");
}

// Each visit's "On Show" makes a slide show and a grid with
// Page.CreateObject, and its "On Close" deletes them again.
const char kMadeObjects[] = R"lua(
function PageShown(page)
  Page.CreateObject(16, "MadeShow", { X = 10, Y = 455, Width = 104, Height = 60, ImageFiles = { "Every\\pic.bmp" } })
  Page.CreateObject(17, "MadeGrid", { X = 120, Y = 455, Width = 104, Height = 60, Rows = 4, Columns = 3 })
end
function PageClosed(page)
  Page.DeleteObject("MadeShow")
  Page.DeleteObject("MadeGrid")
end
)lua";

// One run of `changes` changes of the engine's pages and of the floor's, in
// turn; the growth per change of each after the first quarter, by resident
// memory and by private bytes, and their threads and handles then and at
// the end (nothing when the run is too short).
bool MemoryRun(const char* engineExe, const std::string& folder, int changes, const std::string& onlyKinds,
               bool madeObjects, std::vector<RunFigures>& figures)
{
    const RunStage run(folder + "\\stage", "every");
    const std::string& stage = run.Folder();
    const std::string pictures = stage + "\\Every";
    if (!run.Made() ||
        !StageEngine(engineExe, stage, "Every",
                     EveryKindProject("Every Bench", madeObjects ? kMadeObjects : "", onlyKinds), "Every") ||
        !WriteEveryKindFiles(pictures))
        return false;
    Engine engine;
    FloorPage floor;
    const std::string floorArguments =
        "page-window \"" + pictures + "\" " + (onlyKinds.empty() ? "-" : onlyKinds) + (madeObjects ? " made" : "");
    if (!engine.Start(stage, "Every", "Every Bench") || !floor.Start(folder, floorArguments))
        return false;
    const int quarter = changes / 4 > 0 ? changes / 4 : 1;
    std::printf("memory over %d page changes between the pages of %s%s, engine and control floor in turn "
                "(KiB, working set / private bytes, each the least of %d readings %u ms apart)\n",
                changes, onlyKinds.empty() ? "every kind" : onlyKinds.c_str(),
                madeObjects ? ", a slide show and a grid made and deleted on each visit" : "", MemoryTrack::kSamples,
                static_cast<unsigned>(MemoryTrack::kSampleGapMs));
    // The engine's GDI objects, windows and handles too: objects made at run
    // time and deleted again must leave none of them behind.
    std::printf("%8s %21s %21s %22s %14s %14s\n", "changes", "engine", "floor", "engine GDI/USER/handles",
                "floor handles", "threads e / f");
    MemoryTrack engineTrack;
    MemoryTrack floorTrack;
    auto read = [&](int done) {
        // What each has queued (the new page's "On Show" and redraw) is done first.
        Sleep(1000);
        ReadBoth(engine.program.Process(), floor.program.Process(), engineTrack, floorTrack);
        const qzdrv::ProcessObjects& e = engineTrack.readings.back();
        const qzdrv::ProcessObjects& f = floorTrack.readings.back();
        std::printf("%8d %10zu / %8zu %10zu / %8zu %8zu /%5zu /%5zu %14zu %6zu / %5zu\n", done, e.residentKiB,
                    e.privateKiB, f.residentKiB, f.privateKiB, e.gdi, e.user, e.handles, f.handles, e.threads,
                    f.threads);
        std::fflush(stdout);
    };
    read(0);
    for (int i = 0; i < changes; ++i) {
        if (!Jump(engine.view, (i + 1) % 3) || !floor.Change()) {
            std::fprintf(stderr, "page change %d failed\n", i + 1);
            return false;
        }
        Sleep(30);
        if ((i + 1) % quarter == 0)
            read(i + 1);
    }
    if (engineTrack.readings.size() < 3) {
        std::printf("too few changes for a growth after the first quarter\n");
        return true;
    }
    const int after = changes / quarter * quarter - quarter;
    std::printf("growth per change after the first %d changes:\n", quarter);
    auto growth = [&](size_t qzdrv::ProcessObjects::*figure) {
        return Growth{engineTrack.GrowthPerChange(figure, 1, after), floorTrack.GrowthPerChange(figure, 1, after)};
    };
    auto span = [&](size_t qzdrv::ProcessObjects::*figure) {
        return Span{engineTrack.readings[1].*figure, engineTrack.readings.back().*figure,
                    floorTrack.readings[1].*figure, floorTrack.readings.back().*figure};
    };
    figures.push_back({growth(&qzdrv::ProcessObjects::residentKiB), growth(&qzdrv::ProcessObjects::privateKiB),
                       span(&qzdrv::ProcessObjects::threads), span(&qzdrv::ProcessObjects::handles)});
    PrintGrowth("resident", figures.back().resident);
    PrintGrowth("private", figures.back().privateBytes);
    return true;
}

// Without and with objects made at run time, one after the other, each
// engine beside a floor of its own; `ways` chooses one of them.
int MemoryRuns(const char* engineExe, const std::string& folder, const std::string& ways, int changes,
               const std::string& onlyKinds)
{
    std::vector<std::vector<RunFigures>> runs;
    for (bool made : {false, true}) {
        if (ways != "memory" && (ways == "memory-made") != made)
            continue;
        runs.emplace_back();
        if (!MemoryRun(engineExe, folder, changes, onlyKinds, made, runs.back()))
            return 1;
        std::printf("\n");
    }
    for (size_t i = 0; i < runs.size() && runs.size() > 1; ++i)
        if (!runs[i].empty())
            std::printf("engine / floor %s run-time objects: resident %.2f, private %.2f\n",
                        i == 0 ? "without" : "with", runs[i][0].resident.Ratio(), runs[i][0].privateBytes.Ratio());
    return 0;
}

// The kinds one at a time: each page 42 objects of one kind, the engine's
// pages against the floor's page of the same kind, each pair in processes
// of its own; then a line a kind with each one's growth per change, their
// difference and their ratio, by working set and by private bytes, and the
// threads and handles of each after the first quarter and at the end.
int MemoryByKind(const char* engineExe, const std::string& folder, int changes, std::vector<std::string> kinds)
{
    if (kinds.empty())
        kinds = EveryKindTypes();
    std::vector<std::vector<RunFigures>> runs;
    for (const std::string& kind : kinds) {
        runs.emplace_back();
        if (!MemoryRun(engineExe, folder, changes, kind, false, runs.back()))
            return 1;
        std::printf("\n");
    }
    std::printf("memory by kind, 42 objects of one kind a page, %d changes: KiB a change after the first quarter\n",
                changes);
    std::printf("%-12s %-31s %-31s %-23s %-23s\n", "", "working set", "private bytes", "threads", "handles");
    std::printf("%-12s %7s %7s %7s %6s  %7s %7s %7s %6s  %11s %11s %11s %11s\n", "kind", "engine", "floor", "diff",
                "ratio", "engine", "floor", "diff", "ratio", "engine", "floor", "engine", "floor");
    for (size_t k = 0; k < kinds.size(); ++k) {
        std::printf("%-12s", kinds[k].c_str());
        if (runs[k].empty()) {
            std::printf(" too few changes\n");
            continue;
        }
        const RunFigures& run = runs[k].front();
        for (const Growth& growth : {run.resident, run.privateBytes}) {
            std::printf(" %+7.3f %+7.3f %+7.3f ", growth.engine, growth.floor, growth.engine - growth.floor);
            // A floor that did not grow has no ratio.
            if (growth.floor > 0)
                std::printf("%6.2f ", growth.Ratio());
            else
                std::printf("%6s ", "-");
        }
        for (const Span& span : {run.threads, run.handles})
            std::printf(" %5zu>%-5zu %5zu>%-5zu", span.engineFrom, span.engineTo, span.floorFrom, span.floorTo);
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 2 ? argv[2] : "";
    const bool memory = mode == "memory" || mode == "memory-plain" || mode == "memory-made" || mode == "memory-kinds";
    if (argc < 2 || argc > (memory ? 5 : 4)) {
        std::fprintf(stderr,
                     "usage: %s runtime.exe [Kind,Kind... [changes]]\n"
                     "       %s runtime.exe memory|memory-plain|memory-made|memory-kinds [changes [Kind,Kind...]]\n",
                     argv[0], argv[0]);
        return 2;
    }
    // Refused before anything starts: the engine's pages would hold other
    // kinds than asked for.
    const std::string kindList = memory ? (argc > 4 ? argv[4] : "") : mode;
    std::vector<std::string> kinds;
    std::string unknown;
    if (!ReadKindList(kindList, EveryKindTypes(), kinds, unknown)) {
        std::fprintf(stderr, "%s: no kind \"%s\" on the pages\n", argv[0], unknown.c_str());
        return 2;
    }
    const std::string folder = FolderOf(argv[0]);
    const int changes = argc > 3 ? std::atoi(argv[3]) : kMemoryRun;
    if (mode == "memory-kinds")
        return MemoryByKind(argv[1], folder, changes, kinds);
    if (memory)
        return MemoryRuns(argv[1], folder, mode, changes, kindList);
    if (argc > 2)
        return ObjectPages(argv[1], folder, kindList, argc > 3 ? std::atoi(argv[3]) : kLongRun);
    if (BackgroundPages(argv[1], folder) != 0)
        return 1;
    return ObjectPages(argv[1], folder, "", kLongRun);
}
