// Scrolling a long Paragraph: the time from one wheel line (the view's call
// to the object) to the end of painting a Paragraph of 20,000 characters
// with a skinned vertical bar, on a screen-compatible surface as the page
// view paints its objects. The skin strip is written here with libpng.
#include "objects/CQuorvelaParagraphObject.h"
#include "platform/afxwin/AfxWin.h"

#include <png.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kScrolls = 201;
const int kThickness = 20;
const int kTextLength = 20000;

// 19 cells of 20 x 20, each its own colour.
bool WriteStrip(const std::string& path)
{
    const int width = 19 * kThickness;
    std::vector<png_byte> pixels(static_cast<size_t>(width) * kThickness * 3);
    for (int y = 0; y < kThickness; ++y) {
        for (int x = 0; x < width; ++x) {
            png_byte* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            const int cell = x / kThickness;
            p[0] = static_cast<png_byte>(10 + 12 * cell);
            p[1] = static_cast<png_byte>(200 - 9 * cell);
            p[2] = static_cast<png_byte>(cell * 53 % 256);
        }
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = kThickness;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

CString LongText()
{
    std::string text;
    for (int word = 0; static_cast<int>(text.size()) < kTextLength; ++word)
        text += (word % 12 == 11) ? "paragraph\r\n" : "scrolling ";
    text.resize(kTextLength);
    return text.c_str();
}

}  // namespace

int main()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string strip = std::string(temp) + "qz_paragraph_bench_sb.png";
    if (!WriteStrip(strip)) {
        std::fprintf(stderr, "cannot write the skin strip %s\n", strip.c_str());
        return 1;
    }
    CQuorvelaParagraphObject paragraph;
    paragraph.m_rcRect = {20, 20, 420, 320};
    paragraph.m_strText = LongText();
    paragraph.m_nScrollStyle = 1;
    paragraph.m_strSkinFile = strip.c_str();

    HDC screen = GetDC(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(screen, 640, 480);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), surface);
    paragraph.Draw(nullptr, &dc, nullptr, 0);
    if (!paragraph.IsSkinLoaded() || !paragraph.m_bars.m_bVShown) {
        std::fprintf(stderr, "the paragraph shows no skinned bar\n");
        return 1;
    }

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < kScrolls; ++i) {
        // Down through the text and back, so most paints move it.
        const int lines = (i / 50) % 2 == 0 ? 1 : -1;
        QueryPerformanceCounter(&start);
        paragraph.ScrollByLine(lines);
        paragraph.Draw(nullptr, &dc, nullptr, 0);
        GdiFlush();
        QueryPerformanceCounter(&end);
        times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                        static_cast<double>(frequency.QuadPart));
    }
    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(surface);
    ReleaseDC(nullptr, screen);
    DeleteFileA(strip.c_str());
    std::sort(times.begin(), times.end());
    std::printf("wheel line to end of painting, %d characters, skinned bar: median %.2f ms, min %.2f, max %.2f"
                " (goal: under 16.7 ms)\n",
                kTextLength, times[times.size() / 2], times.front(), times.back());
    return 0;
}
