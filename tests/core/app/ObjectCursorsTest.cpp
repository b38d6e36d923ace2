// The cursors page objects show are the engine's own: each a different
// picture, and none the same as a system cursor.
#include "tests/core/records/PaintCanvas.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const int kObjectCursors[] = {148, 150, 151, 156, 159, 162, 163, 164, 165, 166};
const LPCSTR kSystemCursors[] = {IDC_ARROW,    IDC_IBEAM,    IDC_WAIT,        IDC_CROSS,  IDC_UPARROW,
                                 IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,      IDC_SIZENS, IDC_SIZEALL,
                                 IDC_NO,       IDC_HAND,     IDC_APPSTARTING, IDC_HELP};

// What a cursor shows over white and over black, hot spot included.
std::vector<COLORREF> Picture(HCURSOR cursor)
{
    std::vector<COLORREF> picture;
    ICONINFO info = {};
    // A null cursor or a failed GetIconInfo gives an empty vector. A real picture holds the two
    // hot spot values and two drawings, 2 + 2 * 32 * 32 = 2050 values.
    if (!cursor || !GetIconInfo(cursor, &info))
        return picture;
    picture.push_back(info.xHotspot);
    picture.push_back(info.yHotspot);
    // GetIconInfo makes bitmaps that the caller must delete. A monochrome cursor has no colour
    // bitmap, only the mask.
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    // A transparent pixel takes the background's colour and a white one vanishes over white, so a
    // single background could make two different cursors look alike. Drawing over both tells them
    // apart.
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        PaintCanvas canvas(32, 32, background);
        DrawIconEx(canvas.dc, 0, 0, cursor, 32, 32, 0, nullptr, DI_NORMAL);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                picture.push_back(canvas.At(x, y));
    }
    return picture;
}

TEST(ObjectCursors, AreDistinctPicturesOfTheEngine)
{
    // As a data file the program only lends its resources; none of its code runs.
    HMODULE engine = LoadLibraryExA(TestPath(QZ_ENGINE_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(engine, nullptr);
    std::vector<std::vector<COLORREF>> seen;
    for (LPCSTR id : kSystemCursors)
        seen.push_back(Picture(LoadCursorA(nullptr, id)));
    for (int id : kObjectCursors) {
        HCURSOR cursor = static_cast<HCURSOR>(LoadImageA(engine, MAKEINTRESOURCEA(id), IMAGE_CURSOR, 32, 32, 0));
        ASSERT_NE(cursor, nullptr) << "cursor " << id;
        std::vector<COLORREF> picture = Picture(cursor);
        // The picture is already copied out as numbers. LoadImageA without LR_SHARED leaves the
        // cursor to the caller, while those from LoadCursorA are shared and must not be destroyed.
        DestroyCursor(cursor);
        // Something shows over white.
        EXPECT_GT(std::count(picture.begin() + 2, picture.begin() + 2 + 32 * 32, RGB(0, 0, 0)), 30) << "cursor " << id;
        for (const auto& other : seen)
            EXPECT_NE(picture, other) << "cursor " << id;
        // Added only after the comparison, or the picture would meet itself and fail.
        seen.push_back(picture);
    }
    FreeLibrary(engine);
}

}  // namespace
