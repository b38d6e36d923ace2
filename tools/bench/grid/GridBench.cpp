// The data grid: loading a 10,000 x 10 grid text file into the page's grid
// with and without an owner that hears every cell's change, against the
// floor of reading the same file into the bare model; and painting the grid
// at 100 and at 100,000 rows, against the paint at 100 rows (painting looks
// at the rows in view only, so the ratio should stay near 1).
#include "platform/gridkit/GridTextFile.h"
#include "ui/grid/CGridOwner.h"
#include "ui/grid/CQVSGridCtrl.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Builds the locals of every change, as the object does before it runs the
// event's script.
class CountingOwner : public CGridOwner
{
public:
    void OnGridEvent(LPCTSTR, const CString& strLocals) override { nBytes += strLocals.GetLength(); }
    void OnGridTab(BOOL) override {}
    long long nBytes = 0;
};

std::string WriteFile()
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "qz_grid_bench.txt";
    FILE* pFile = std::fopen(path.c_str(), "wb");
    for (int r = 0; r <= 10000 && pFile != nullptr; ++r) {
        for (int c = 0; c < 10; ++c)
            std::fprintf(pFile, c == 0 ? "r%dc%d" : ",r%dc%d", r, c);
        std::fputs("\r\n", pFile);
    }
    if (pFile != nullptr)
        std::fclose(pFile);
    return path;
}

double PaintMilliseconds(CQVSGridCtrl& grid, int nRows)
{
    grid.SetRowCount(nRows);
    grid.ResetScrollBars();
    RECT client;
    grid.GetClientRect(&client);
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, client.right, client.bottom);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    const double ms = Milliseconds([&] {
                          for (int i = 0; i < 20; ++i)
                              grid.DrawGrid(CDC::FromHandle(hMemory));
                      }) /
                      20;
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
    return ms;
}

}  // namespace

int main()
{
    const std::string path = WriteFile();
    CWnd page;
    if (!page.CreateEx(0, nullptr, "page", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr))
        return 1;

    GridModel model;
    const double floor = Milliseconds([&] {
        FILE* pFile = std::fopen(path.c_str(), "rb");
        GridFileSource source(pFile);
        GridTextFile::Read(model, source, ',', FALSE);
        std::fclose(pFile);
    });
    std::printf("10,000 x 10 into the bare model (floor): %.1f ms\n", floor);

    CountingOwner owner;
    for (CGridOwner* pOwner : {static_cast<CGridOwner*>(nullptr), static_cast<CGridOwner*>(&owner)}) {
        CQVSGridCtrl* grid = new CQVSGridCtrl(pOwner);
        grid->Create({0, 0, 780, 580}, &page, 8179);
        const double ms = Milliseconds([&] { grid->LoadTextFile(path.c_str(), ',', TRUE); });
        std::printf("10,000 x 10 into the grid, %s: %.1f ms, %.2f x the floor\n",
                    pOwner != nullptr ? "every change heard" : "no listener", ms, ms / floor);
        grid->Release();
    }
    CQVSGridCtrl* unsized = new CQVSGridCtrl(nullptr);
    unsized->Create({0, 0, 780, 580}, &page, 8179);
    const double plain = Milliseconds([&] { unsized->LoadTextFile(path.c_str(), ',', FALSE); });
    std::printf("10,000 x 10 into the grid, no listener, columns not sized: %.1f ms, %.2f x the floor\n", plain,
                plain / floor);
    unsized->Release();

    CQVSGridCtrl* grid = new CQVSGridCtrl(nullptr);
    grid->Create({0, 0, 780, 580}, &page, 8179);
    grid->SetColumnCount(10);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    const double small = PaintMilliseconds(*grid, 100);
    const double large = PaintMilliseconds(*grid, 100000);
    std::printf("paint at 100 rows: %.2f ms; at 100,000 rows: %.2f ms, %.2f x\n", small, large, large / small);
    grid->Release();
    ::DeleteFileA(path.c_str());
    return 0;
}
