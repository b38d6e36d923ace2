// Every Windows test program leaves this mark as its own code starts, before
// main and its first line of output. Wine now and then fails a start before
// the program's code runs, ending the process with 1 and not a word; the Wine
// harness tells that from a test program that failed before its first line by
// the mark, and starts only the former once more. The harness names the file
// in QZ_STARTED_MARK; run by hand, without it, the program leaves nothing.
#include <cstdio>
#include <cstdlib>

namespace {

struct StartMark
{
    StartMark()
    {
        const char* path = std::getenv("QZ_STARTED_MARK");
        if (path == nullptr || *path == '\0')
            return;
        if (FILE* file = std::fopen(path, "w"))
            std::fclose(file);
    }
};

const StartMark g_startMark;

}  // namespace
