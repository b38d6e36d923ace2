// The writer where an allocation fails: this program's own operator new
// fails the one allocation it is told to, counted from when it is armed.
// Lua takes its memory through the non-throwing form, which marks a failure
// of its own as Lua's.
#include "tools/projwriter/CProjectWriter.h"

#include "tests/testpaths/TestPaths.h"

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
    return std::malloc(nSize ? nSize : 1);
}

void* operator new[](size_t nSize)
{
    return Allocate(nSize);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept
{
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

// The names in a folder, "." and ".." left out.
std::set<std::string> FolderNames(const std::string& folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((folder + "*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.insert(name);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
    return names;
}

}  // namespace

// Whichever allocation fails, from the description's run to the data file's
// packing, Lua's own among them, the writer tells that memory ran out and
// what it was at, and writes nothing: an older data file stays as it was
// and nothing else is left beside it. It never ends the program. Each
// allocation is failed in turn.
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
    long nAllocation = 1;
    for (;; ++nAllocation) {
        SCOPED_TRACE(nAllocation);
        std::ofstream(dataFile, std::ios::binary) << older;
        CString strError;
        CString strWarnings;
        g_nAllocationsToFailure = nAllocation;
        g_bFailedWithoutThrowing = false;
        const BOOL bWritten = CProjectWriter::WriteFromText(kDescription, "test.lua", folder.c_str(), dataFile.c_str(),
                                                            strError, &strWarnings);
        const bool bFailed = g_nAllocationsToFailure == 0;
        g_nAllocationsToFailure = 0;
        if (!bFailed) {
            EXPECT_TRUE(bWritten) << strError.GetString();
            EXPECT_NE(Bytes(dataFile), std::vector<char>(older.begin(), older.end()));
            break;
        }
        // A sort does without the buffer it asked for.
        if (bWritten && g_bFailedWithoutThrowing)
            continue;
        ASSERT_FALSE(bWritten);
        const std::string error = strError.GetString();
        ASSERT_EQ(error.substr(0, start.size()), start) << error;
        ASSERT_GT(error.size(), start.size() + end.size()) << error;
        EXPECT_EQ(error.substr(error.size() - end.size()), end) << error;
        const std::string step = error.substr(start.size(), error.size() - start.size() - end.size());
        steps.insert(step);
        if (g_bFailedWithoutThrowing)
            luaSteps.insert(step);
        nPacking += step == "writing the data file" ? 1 : 0;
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
