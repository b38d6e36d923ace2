// The writer where an allocation fails: this program's own operator new
// fails the one allocation it is told to, counted from when it is armed.
// Lua takes its memory through the non-throwing form, which marks a failure
// of its own as Lua's.
#include "tools/projwriter/CProjectWriter.h"

#include "tests/testpaths/TestPaths.h"
#include "tests/tools/projwriter/FolderNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

// The allocation to fail, counted down; none while it is 0.
long g_nAllocationsToFailure = 0;
// Set when the allocation failed was one of the non-throwing form.
bool g_bFailedWithoutThrowing = false;
// The blocks given and not yet freed.
long g_nLive = 0;

bool FailsNow()
{
    return g_nAllocationsToFailure > 0 && --g_nAllocationsToFailure == 0;
}

void* Allocate(size_t nSize)
{
    if (FailsNow())
        throw std::bad_alloc();
    void* p = std::malloc(nSize ? nSize : 1);
    if (!p)
        throw std::bad_alloc();
    ++g_nLive;
    return p;
}

}  // namespace

void* operator new(size_t nSize)
{
    return Allocate(nSize);
}

void* operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    if (FailsNow()) {
        g_bFailedWithoutThrowing = true;
        return nullptr;
    }
    void* p = std::malloc(nSize ? nSize : 1);
    g_nLive += p != nullptr;
    return p;
}

void* operator new[](size_t nSize)
{
    return Allocate(nSize);
}

void operator delete(void* p) noexcept
{
    g_nLive -= p != nullptr;
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    g_nLive -= p != nullptr;
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    g_nLive -= p != nullptr;
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    g_nLive -= p != nullptr;
    std::free(p);
}

namespace {

const char kDescription[] = R"lua(local ev = { ["On Click"] = "Page.Jump('Two')\nDebug.Print(1)\n" }
return { Settings = { Title = "T", Menu = { Items = { { Text = "a", SubMenu = { { Text = "b" } } } } } },
         Pages = { { Name = "One", Objects = { { Type = "Label", Events = ev }, { Type = "ListBox", Events = { ["On Select"] = ev["On Click"] },
                      Items = { { Text = "x" }, { Text = "y" } } } } },
                   { Name = "Two", Objects = { { Type = "Tree", Nodes = { { Text = "n", Nodes = { { Text = "m" } } } } } } } } }
)lua";

std::vector<char> Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct Outcome
{
    BOOL bWritten = FALSE;
    bool bFailed = false;
    long nUnfreed = 0;
    std::string error;
};

// Writes the description with the nAllocation-th allocation failing: what
// came of it, and how many of the blocks the writing took it did not free.
Outcome WriteFailing(long nAllocation, const std::string& folder, const std::string& dataFile)
{
    Outcome outcome;
    char szError[1024] = "";
    const long nLive = g_nLive;
    {
        CString strError;
        CString strWarnings;
        g_nAllocationsToFailure = nAllocation;
        g_bFailedWithoutThrowing = false;
        outcome.bWritten = CProjectWriter::WriteFromText(kDescription, "test.lua", folder.c_str(), dataFile.c_str(),
                                                         strError, &strWarnings);
        outcome.bFailed = g_nAllocationsToFailure == 0;
        g_nAllocationsToFailure = 0;
        snprintf(szError, sizeof szError, "%s", strError.GetString());
    }
    outcome.nUnfreed = g_nLive - nLive;
    outcome.error = szError;
    return outcome;
}

}  // namespace

// Whichever allocation fails, from the description's run to the data file's
// packing, Lua's own among them, the writer tells that memory ran out and
// what it was at, and writes nothing: an older data file stays as it was
// and nothing else is left beside it; the packing frees what it took. It
// never ends the program. Each allocation is failed in turn, after a
// writing that makes what is made once.
TEST(ProjectWriterOutOfMemory, AFailedAllocationAnywhereIsAFindingAndNothingIsWritten)
{
    const std::string folder = TestPath(QZ_BUILD_DIR "/tests/tools/projwriter/OutOfMemory/");
    const std::string dataFile = folder + "t.cdd";
    const std::string older = "an older build of the project";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string start = "test.lua: memory ran out while ";
    const std::string end = "; nothing was written";
    std::set<std::string> steps;
    std::set<std::string> luaSteps;
    size_t nPacking = 0;
    CString strFirst;
    ASSERT_TRUE(CProjectWriter::WriteFromText(kDescription, "test.lua", folder.c_str(), dataFile.c_str(), strFirst))
        << strFirst.GetString();
    long nAllocation = 1;
    for (;; ++nAllocation) {
        SCOPED_TRACE(nAllocation);
        std::ofstream(dataFile, std::ios::binary) << older;
        const Outcome outcome = WriteFailing(nAllocation, folder, dataFile);
        if (!outcome.bFailed) {
            EXPECT_TRUE(outcome.bWritten) << outcome.error;
            EXPECT_EQ(outcome.nUnfreed, 0);
            EXPECT_NE(Bytes(dataFile), std::vector<char>(older.begin(), older.end()));
            break;
        }
        // A sort does without the buffer it asked for.
        if (outcome.bWritten && g_bFailedWithoutThrowing)
            continue;
        ASSERT_FALSE(outcome.bWritten);
        const std::string& error = outcome.error;
        ASSERT_EQ(error.substr(0, start.size()), start) << error;
        ASSERT_GT(error.size(), start.size() + end.size()) << error;
        EXPECT_EQ(error.substr(error.size() - end.size()), end) << error;
        const std::string step = error.substr(start.size(), error.size() - start.size() - end.size());
        steps.insert(step);
        if (g_bFailedWithoutThrowing)
            luaSteps.insert(step);
        if (step == "writing the data file") {
            ++nPacking;
            EXPECT_EQ(outcome.nUnfreed, 0) << error;
        }
        EXPECT_EQ(Bytes(dataFile), std::vector<char>(older.begin(), older.end())) << error;
        EXPECT_EQ(FolderNames(folder), std::set<std::string>{"t.cdd"}) << error;
    }
    EXPECT_EQ(steps,
              (std::set<std::string>{"reading the description's text", "running the description",
                                     "reading the description", "checking the description", "writing the data file"}));
    EXPECT_EQ(luaSteps, (std::set<std::string>{"running the description", "reading the description",
                                               "checking the description"}));
    EXPECT_GT(nPacking, 100u);
    std::printf("%zu of %ld failed allocations reached the packing\n", nPacking, nAllocation - 1);
}
