// Page changes and idling of the engine: the time from a page-jump request
// to the end of painting the new page, between two pages with stretched
// image backgrounds, and the processor time the engine takes while it shows
// a page and nothing happens. The redraw that comes with the new page's
// "On Show" is queued after the change and is not part of its time. Each
// jump is set against one full repaint of the page it shows, in turn, and
// printed as a ratio to it: the floor of any page change is painting the
// new page once.
#include "tools/bench/common/BenchPairs.h"
#include "tools/projwriter/CProjectWriter.h"
#include "ui/messages/EngineMessages.h"

#include <png.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kJumps = 101;
const DWORD kIdleMs = 10000;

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

struct FindFrame
{
    DWORD pid;
    HWND frame;
};

BOOL CALLBACK MatchFrame(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindFrame*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof(title));
    if (pid != find->pid || !IsWindowVisible(hwnd) || std::string(title) != "Page Bench")
        return TRUE;
    find->frame = hwnd;
    return FALSE;
}

HWND WaitForFrame(DWORD pid)
{
    FindFrame find = {pid, nullptr};
    for (int i = 0; i < 300 && find.frame == nullptr; ++i) {
        Sleep(50);
        EnumWindows(MatchFrame, reinterpret_cast<LPARAM>(&find));
    }
    return find.frame;
}

// The page-jump request is sent, so it returns once the view has changed
// the page and painted it; the repaint is asked to paint at once, so it
// returns once the view has painted the whole page again.
BenchPairs TimeJumps(HWND view)
{
    BenchPairs jumps;
    for (int i = 0; i < kJumps; ++i) {
        const double jump = BenchPairs::Time([&] {
            SendMessageA(view, WM_QZ_JUMPTOPAGE, static_cast<WPARAM>(i % 2 == 0 ? 1 : 0), 1);
            return true;
        });
        // The new page's "On Show" and its redraw come next, from the
        // engine's queue; they are not part of either time.
        Sleep(50);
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s runtime.exe\n", argv[0]);
        return 2;
    }
    const std::string stage = FolderOf(argv[0]) + "\\page-stage";
    CreateDirectoryA(stage.c_str(), nullptr);
    CreateDirectoryA((stage + "\\Quorvela").c_str(), nullptr);
    CreateDirectoryA((stage + "\\Bench").c_str(), nullptr);
    const std::string engine = stage + "\\Bench.exe";
    CString error;
    if (!CopyFileA(argv[1], engine.c_str(), FALSE) || !WritePng(stage + "\\Bench\\one.png", 1024, 768, 1) ||
        !WritePng(stage + "\\Bench\\two.png", 1024, 768, 2) ||
        !CProjectWriter::WriteFromText(kProject, "bench.lua", stage.c_str(), (stage + "\\Quorvela\\Bench.cdd").c_str(),
                                       error)) {
        std::fprintf(stderr, "cannot stage the engine: %s\n", error.GetString());
        return 1;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + engine + "\"";
    if (!CreateProcessA(engine.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, stage.c_str(), &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start the engine\n");
        return 1;
    }
    const HWND frame = WaitForFrame(process.dwProcessId);
    const HWND view = frame != nullptr ? GetWindow(frame, GW_CHILD) : nullptr;
    if (view == nullptr) {
        std::fprintf(stderr, "the engine showed no page\n");
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    Sleep(1000);
    std::printf("page jump to end of painting, 790 x 545 stretched PNG backgrounds, %d jumps\n", kJumps);
    TimeJumps(view).Print("page jump", "full repaint", "ms");

    Sleep(1000);
    const double before = ProcessorMs(process.hProcess);
    Sleep(kIdleMs);
    const double idle = ProcessorMs(process.hProcess) - before;
    std::printf("processor time while idle for %.0f s: %.1f ms\n", kIdleMs / 1000.0, idle);

    PostMessageA(frame, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
