// What RichText.SetText and RichText.GetText cost on large documents: the
// rich edit control takes an RTF text of 1 MB and of 8 MB and gives it back
// as RTF. The text goes in from a moving offset and comes out appended with
// amortised growth, so the 8 MB run should take about eight times the 1 MB
// run; a quadratic hand-over would take about 64 times.
#include "ui/richedit/CQZRichEditCtrl.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Paragraphs of plain words with some bold, up to the size.
CString MakeRTF(size_t size)
{
    std::string text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    const std::string paragraph = "The quick brown fox jumps over the \\b lazy\\b0  dog.\\par\r\n";
    while (text.size() + paragraph.size() + 1 < size)
        text += paragraph;
    text += "}";
    return CString(text);
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds for one SetRTF and one GetRTF of the text.
double RoundTrip(CQZRichEditCtrl& edit, const CString& rtf, size_t& outSize)
{
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    edit.SetRTF(rtf);
    const CString back = edit.GetRTF();
    QueryPerformanceCounter(&end);
    outSize = static_cast<size_t>(back.GetLength());
    return Milliseconds(start, end);
}

}  // namespace

int main()
{
    CWnd parent;
    if (!parent.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr))
        return 1;
    auto* edit = new CQZRichEditCtrl(FALSE, nullptr);
    if (!edit->Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 400, 300), &parent, 1)) {
        std::printf("no rich edit control\n");
        return 1;
    }
    edit->LimitText(0x7FFFFFFF);
    double times[2] = {};
    const size_t sizes[2] = {1u << 20, 8u << 20};
    for (int i = 0; i < 2; ++i) {
        size_t outSize = 0;
        times[i] = RoundTrip(*edit, MakeRTF(sizes[i]), outSize);
        std::printf("RichText.SetText + GetText, %lu MB in: %.1f ms (%lu bytes out)\n",
                    static_cast<unsigned long>(sizes[i] >> 20), times[i], static_cast<unsigned long>(outSize));
    }
    std::printf("ratio 8 MB / 1 MB: %.2f\n", times[1] / times[0]);
    edit->Release();
    parent.DestroyWindow();
    return 0;
}
