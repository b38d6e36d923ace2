// The writer where an allocation fails: this program's own operator new
// fails the one allocation it is told to, counted from when it is armed.
#include "tools/projwriter/CProjectWriter.h"

#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>
#include <string>

namespace {

// The allocation to fail, counted down; none while it is 0.
long g_nAllocationsToFailure = 0;

void* Allocate(size_t nSize)
{
    if (g_nAllocationsToFailure > 0 && --g_nAllocationsToFailure == 0)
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

bool Exists(const std::string& path)
{
    FILE* pFile = fopen(path.c_str(), "rb");
    if (pFile)
        fclose(pFile);
    return pFile != nullptr;
}

}  // namespace

// Whichever allocation fails, from the description's run to the data file's
// packing, the writer tells that memory ran out and what it was at, and
// writes nothing; it never ends the program.
TEST(ProjectWriterOutOfMemory, AFailedAllocationAnywhereIsAFindingAndNothingIsWritten)
{
    const std::string folder = TestPath(QZ_BUILD_DIR "/tests/tools/projwriter/");
    const std::string dataFile = folder + "OutOfMemory.cdd";
    const std::string start = "test.lua: memory ran out while ";
    std::set<std::string> steps;
    for (long nAllocation = 1;; nAllocation += nAllocation / 64 + 1) {
        SCOPED_TRACE(nAllocation);
        remove(dataFile.c_str());
        CString strError;
        CString strWarnings;
        g_nAllocationsToFailure = nAllocation;
        const BOOL bWritten = CProjectWriter::WriteFromText(kDescription, "test.lua", folder.c_str(), dataFile.c_str(),
                                                            strError, &strWarnings);
        const bool bFailed = g_nAllocationsToFailure == 0;
        g_nAllocationsToFailure = 0;
        if (!bFailed) {
            EXPECT_TRUE(bWritten) << strError.GetString();
            break;
        }
        ASSERT_FALSE(bWritten);
        const std::string error = strError.GetString();
        const std::string end = "; nothing was written";
        ASSERT_EQ(error.substr(0, start.size()), start) << error;
        ASSERT_GT(error.size(), start.size() + end.size()) << error;
        EXPECT_EQ(error.substr(error.size() - end.size()), end) << error;
        steps.insert(error.substr(start.size(), error.size() - start.size() - end.size()));
        EXPECT_FALSE(Exists(dataFile)) << error;
    }
    EXPECT_EQ(steps, (std::set<std::string>{"reading the description's text", "reading the description",
                                            "checking the description", "writing the data file"}));
}
