// Stores one text of growing length through an archive into a growing memory
// file (as the records of a project with a long script are written) and
// prints the time per MB, which must stay flat: the file's buffer grows by a
// share of itself, so each byte is copied a bounded number of times. The
// floor appends the same bytes to a std::string in the archive's pieces.
#include "platform/afx/Afx.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The archive hands the file its buffer's worth at a time.
const size_t kPiece = 4096;

// Least of three runs of work, in milliseconds.
double LeastMillis(const std::function<void()>& work)
{
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
    }
    return best;
}

void Store(const CString& text)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << text;
        ar.Close();
    }
    std::free(file.Detach());
}

void Append(const std::string& text)
{
    std::string copy;
    for (size_t i = 0; i < text.size(); i += kPiece)
        copy.append(text, i, kPiece);
}

}  // namespace

int main()
{
    std::printf("%8s %12s %12s %8s\n", "MB", "ours ms/MB", "floor ms/MB", "ratio");
    for (int nMegabytes : {1, 4, 16}) {
        const std::string text(static_cast<size_t>(nMegabytes) << 20, 'x');
        const CString strText(text.c_str());
        const double ours = LeastMillis([&] { Store(strText); }) / nMegabytes;
        const double floor = LeastMillis([&] { Append(text); }) / nMegabytes;
        std::printf("%8d %12.2f %12.2f %8.1f\n", nMegabytes, ours, floor, ours / floor);
    }
    return 0;
}
