// What RichText.SetText, RichText.GetText, RichText.LoadFromFile and
// RichText.SaveToFile cost on large documents: a shown RichText object takes
// RTF texts of 1, 2, 4 and 8 MB, each in place of the one before, gives
// them back as RTF and as plain text, loads them from a file and saves them
// to one, as the script functions do. Each is printed as time per MB;
// the goal is a flat figure (the largest within 1.5 times the smallest),
// where a cost that grows with the square would double with each size.
#include "objects/CQuorvelaRichTextObject.h"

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

struct Times
{
    double set, get, plain, load, save;
};

Times RoundTrip(CQuorvelaRichTextObject& richText, const CString& rtf, const std::string& file)
{
    Times times = {};
    LARGE_INTEGER start, set, got, plain, loaded, saved;
    QueryPerformanceCounter(&start);
    richText.SetDocument(rtf, TRUE);
    QueryPerformanceCounter(&set);
    const CString back = richText.GetLiveControl()->GetRTF();
    QueryPerformanceCounter(&got);
    const CString text = richText.GetLiveControl()->GetWindowText();
    QueryPerformanceCounter(&plain);
    HANDLE hFile = ::CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    richText.LoadDocument(hFile);
    QueryPerformanceCounter(&loaded);
    ::CloseHandle(hFile);
    hFile = ::CreateFileA((file + ".out").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    richText.GetLiveControl()->StreamOutToFile(hFile);
    QueryPerformanceCounter(&saved);
    ::CloseHandle(hFile);
    times.set = Milliseconds(start, set);
    times.get = back.GetLength() > 0 ? Milliseconds(set, got) : -1;
    times.plain = text.GetLength() > 0 ? Milliseconds(got, plain) : -1;
    times.load = Milliseconds(plain, loaded);
    times.save = Milliseconds(loaded, saved);
    return times;
}

bool WriteText(const std::string& path, const CString& text)
{
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD nWritten = 0;
    const bool bDone = hFile != INVALID_HANDLE_VALUE &&
                       ::WriteFile(hFile, text.GetString(), DWORD(text.GetLength()), &nWritten, nullptr) &&
                       nWritten == DWORD(text.GetLength());
    ::CloseHandle(hFile);
    return bDone;
}

void PrintSpread(const char* what, const double (&perMB)[4])
{
    double low = perMB[0], high = perMB[0];
    for (double figure : perMB) {
        low = figure < low ? figure : low;
        high = figure > high ? figure : high;
    }
    std::printf("%-26s ms per MB at 1/2/4/8 MB: %7.1f %7.1f %7.1f %7.1f   largest / smallest %5.2f\n", what, perMB[0],
                perMB[1], perMB[2], perMB[3], high / low);
}

}  // namespace

int main()
{
    CWnd parent;
    if (!parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr))
        return 1;
    CQuorvelaRichTextObject richText;
    richText.m_rcRect = {0, 0, 400, 300};
    richText.Draw(&parent, nullptr, nullptr, 0);
    if (richText.GetLiveControl() == nullptr) {
        std::printf("no rich edit control\n");
        return 1;
    }
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string file = std::string(temp) + "qz-richtext-bench.rtf";
    // A small document first, so that no size pays for what the first use
    // of the control costs; then each size in turn, twice, its least time
    // counted, so that the machine's other load weighs less.
    if (!WriteText(file, MakeRTF(size_t(1) << 18)))
        return 1;
    RoundTrip(richText, MakeRTF(size_t(1) << 18), file);
    const double kNone = 1e300;
    double set[4] = {kNone, kNone, kNone, kNone}, get[4] = {kNone, kNone, kNone, kNone},
           plain[4] = {kNone, kNone, kNone, kNone}, load[4] = {kNone, kNone, kNone, kNone},
           save[4] = {kNone, kNone, kNone, kNone};
    auto keepLeast = [](double& least, double figure) { least = figure < least ? figure : least; };
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (int i = 0; i < 4; ++i) {
            const CString rtf = MakeRTF(size_t(1) << (20 + i));
            if (!WriteText(file, rtf))
                return 1;
            const Times times = RoundTrip(richText, rtf, file);
            const double megabytes = double(size_t(1) << i);
            keepLeast(set[i], times.set / megabytes);
            keepLeast(get[i], times.get / megabytes);
            keepLeast(plain[i], times.plain / megabytes);
            keepLeast(load[i], times.load / megabytes);
            keepLeast(save[i], times.save / megabytes);
        }
    }
    ::DeleteFileA(file.c_str());
    ::DeleteFileA((file + ".out").c_str());
    PrintSpread("RichText.SetText", set);
    PrintSpread("RichText.GetText", get);
    PrintSpread("RichText.GetText, plain", plain);
    PrintSpread("RichText.LoadFromFile", load);
    PrintSpread("RichText.SaveToFile", save);
    std::printf("goal: each largest / smallest at most 1.50\n");
    richText.DestroyControl();
    parent.DestroyWindow();
    return 0;
}
