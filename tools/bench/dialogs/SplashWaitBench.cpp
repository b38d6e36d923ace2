// The processor time of a 3 s splash window (an image with a time limit)
// and of a 3 s timed message's wait, each against a bare 3 s wait for
// messages: a wait that polls would take a whole core.
#include "objects/CIntroVideoWnd.h"
#include "support/process/RunProgram.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Measures how much processor time the main thread uses up while a wait lasts, not how long the
// wait takes. Each wait runs between two readings of that thread's kernel and user time, so sleep
// adds nothing and work on other threads is not counted. The picture is written once, named to the
// splash of both rounds and deleted at the end.
const DWORD kWaitMs = 3000;

double ProcessorMs()
{
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // FILETIME counts units of 100 ns, so 10,000 of them make a millisecond: 156,250 ticks give
    // 15.625 ms.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

template <typename Work>
double ProcessorMsOf(Work work)
{
    const double before = ProcessorMs();
    work();
    return ProcessorMs() - before;
}

void BareWait()
{
    const ULONGLONG deadline = ::GetTickCount64() + kWaitMs;
    // The time left is worked out anew on each pass, so a message that wakes the wait after 1,200
    // ms leaves 1,800 ms to go. Testing now < deadline first keeps the unsigned difference from
    // wrapping.
    for (ULONGLONG now = ::GetTickCount64(); now < deadline; now = ::GetTickCount64()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        MSG msg;
        // Empties the queue before the next wait, which would not wake for messages already looked
        // at and left there.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
}

// A 64 x 48 black bitmap file beside the benchmark.
std::string WritePicture()
{
    char path[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, path);
    const std::string file = std::string(path) + "splash_wait_bench.bmp";
    BITMAPFILEHEADER header = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = 64;
    info.biHeight = 48;
    info.biPlanes = 1;
    info.biBitCount = 24;
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info);
    // A row of 64 x 3 = 192 bytes is already a multiple of 4, so it needs no padding.
    header.bfSize = header.bfOffBits + 64 * 3 * 48;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(std::string(64 * 3 * 48, '\0').data(), 64 * 3 * 48);
    return file;
}

void Splash(const std::string& file)
{
    CIntroVideoWnd window;
    window.m_nKind = CIntroVideoWnd::kindImage;
    window.m_strFile = file.c_str();
    window.m_bTimeLimit = TRUE;
    window.m_nTimeLimit = kWaitMs / 1000;
    window.m_bClickToSkip = FALSE;
    if (!window.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 64, 48), nullptr, 0))
        return;
    window.Start();
}

}  // namespace

int main()
{
    const std::string file = WritePicture();
    for (int round = 0; round < 2; ++round) {
        const double bare = ProcessorMsOf(BareWait);
        const double timed = ProcessorMsOf([] { WaitPumping(kWaitMs); });
        const double splash = ProcessorMsOf([&] { Splash(file); });
        std::printf("processor time over 3 s: timed message %.1f ms, splash %.1f ms, bare wait %.1f ms\n", timed,
                    splash, bare);
    }
    ::DeleteFileA(file.c_str());
    return 0;
}
