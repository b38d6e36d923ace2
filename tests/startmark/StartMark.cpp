// Every Windows test program leaves this mark as its own code starts, before
// main, before any other static constructor (ours, GoogleTest's, the C++
// library's; only the compiler runtime's registration of its unwind tables
// comes first) and before its first line of output. By it the Wine harness
// tells a start Wine failed before the program's code ran from a test program
// that failed before its first line (README.md, "Starts tried once more").
// The harness names the file in QZ_STARTED_MARK; run by hand, without it, the
// program leaves nothing.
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

// Without a priority the mark would run last, after every library's static
// constructors, any of which can end the program first; 101 is the first
// priority a program's own code may take (the constructor list of a test
// program shows it second to run, after the unwind tables' registration).
__attribute__((init_priority(101))) const StartMark g_startMark;

}  // namespace
