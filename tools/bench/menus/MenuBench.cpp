// Opening a long drop-down: the time from the request to open the menu
// bar's drop-down to the end of painting it, in the engine (a project whose
// bar holds one drop-down of owner-drawn entries, which the engine updates
// one by one as it opens) and in a bare program's owner-drawn menu of the
// same entries (menu_floor, beside the benchmark), taking turns. Both are
// driven from here as a user would: the drop-down's mnemonic opens it and
// a cancel closes it.
//   menu_bench runtime.exe [entries]
#include "tools/bench/common/BenchPairs.h"
#include "tools/bench/common/DrivenProgram.h"
#include "tools/bench/common/RunStage.h"
#include "tools/bench/common/StageEngine.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kEntries = 2000;
const int kRounds = 11;
const int kWarmUp = 2;
const DWORD kOpenLimitMs = 120000;
const DWORD kSettleMs = 300;

std::string Description(int entries)
{
    std::string text = "return { ProjectFolder = \"MenuBench\", Settings = { Title = \"Menu Bench\",\n"
                       "  Menu = { ShowMenuBar = true, UseIcons = true,\n"
                       "    Items = { { Text = \"&Entries\", SubMenu = {\n";
    for (int i = 1; i <= entries; ++i)
        text += "      { Text = \"Entry " + std::to_string(i) + "\", ID = " + std::to_string(i) + " },\n";
    return text + "} } } } },\n  Pages = { { Name = \"One\" } } }";
}

struct FindPopup
{
    DWORD pid;
    HWND popup;
};

BOOL CALLBACK MatchPopup(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindPopup*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    if (pid != find->pid || !IsWindowVisible(hwnd) || std::string(name) != "#32768")
        return TRUE;
    find->popup = hwnd;
    return FALSE;
}

// The program's shown drop-down; null when none shows.
HWND ShownPopup(const DrivenProgram& program)
{
    FindPopup find = {program.Id(), nullptr};
    EnumWindows(MatchPopup, reinterpret_cast<LPARAM>(&find));
    return find.popup;
}

// The drop-down opens as its mnemonic opens it; the time ends once it
// shows and has painted.
bool Open(const DrivenProgram& program)
{
    PostMessageA(program.Frame(), WM_SYSCOMMAND, SC_KEYMENU, 'e');
    HWND popup = nullptr;
    const DWORD start = GetTickCount();
    while ((popup = ShownPopup(program)) == nullptr && GetTickCount() - start < kOpenLimitMs)
        Sleep(1);
    return popup != nullptr && RedrawWindow(popup, nullptr, nullptr, RDW_UPDATENOW) != FALSE;
}

void Close(const DrivenProgram& program)
{
    PostMessageA(program.Frame(), WM_CANCELMODE, 0, 0);
    for (int i = 0; i < 1000 && ShownPopup(program) != nullptr; ++i)
        Sleep(5);
    SendMessageA(program.Frame(), WM_NULL, 0, 0);
    Sleep(kSettleMs);
}

double TimeOpen(const DrivenProgram& program)
{
    const double seconds = BenchPairs::Time([&] { return Open(program); });
    Close(program);
    return seconds * 1e3;
}

std::string FolderOf(const char* path)
{
    const std::string text = path;
    return text.substr(0, text.find_last_of("\\/"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s runtime.exe [entries]\n", argv[0]);
        return 2;
    }
    const int entries = argc > 2 ? std::atoi(argv[2]) : kEntries;
    if (entries < 1) {
        std::fprintf(stderr, "entries: at least 1\n");
        return 2;
    }
    const std::string folder = FolderOf(argv[0]);
    const RunStage run(folder + "\\stage", "menu");
    const std::string& stage = run.Folder();
    if (!run.Made() || !StageEngine(argv[1], stage, "MenuBench", Description(entries), "MenuBench"))
        return 1;
    DrivenProgram engine, floor;
    if (!engine.Start(stage + "\\MenuBench.exe", "", stage, "Menu Bench") ||
        !floor.Start(folder + "\\menu_floor.exe", std::to_string(entries), "", "Menu Floor"))
        return 1;
    Sleep(1000);
    for (int i = 0; i < kWarmUp; ++i) {
        TimeOpen(engine);
        TimeOpen(floor);
    }
    BenchPairs opens;
    for (int i = 0; i < kRounds; ++i) {
        const double ours = TimeOpen(engine);
        opens.Add(ours, TimeOpen(floor));
    }
    std::printf("opening a drop-down of %d owner-drawn entries to the end of painting it, %d rounds\n", entries,
                kRounds);
    opens.Print("drop-down open", "bare owner-drawn", "ms");
    std::printf("goal: ratio at most 1.50\n");
    return opens.Failed() ? 1 : 0;
}
