// The writer where an allocation fails: this program's own operator new
// fails the one allocation it is told to, counted from when it is armed,
// and calls the new handler then, as the standard one does. Where the heap
// is made to run out there instead, the C run-time's malloc (which
// operator new and the run-time's own allocations at a throw come to)
// gives from then on no more than what has been freed since, as under a
// data limit. The program is linked with the linker's --wrap for malloc,
// calloc, realloc and free, and for lua_newstate and lua_close: the
// allocator Lua is given is wrapped in one that marks a failure inside it
// as Lua's, and one while Lua closes its state as such.
#include "tools/projwriter/CProjectWriter.h"

#include "tests/testpaths/TestPaths.h"
#include "tests/tools/projwriter/FolderNames.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The allocation to fail, counted down; none while it is 0.
long g_nAllocationsToFailure = 0;
// Whether the heap runs out at that allocation, rather than it alone failing.
bool g_bHeapRunsOut = false;
// Set when the allocation failed was one of the non-throwing form.
bool g_bFailedWithoutThrowing = false;
// Set when the allocation failed was Lua's, and when Lua made it closing
// its state.
bool g_bFailedInLua = false;
bool g_bFailedClosingLua = false;
// The blocks given and not yet freed.
long g_nLive = 0;

// While the heap is out: the bytes freed since and not taken again.
bool g_bHeapOut = false;
size_t g_nHeadroom = 0;

// Set while the writer's allocator for Lua runs, and while Lua closes its
// state.
bool g_bInLua = false;
bool g_bClosingLua = false;
lua_Alloc g_writersLuaAllocate = nullptr;

bool FailsNow()
{
    if (g_nAllocationsToFailure == 0 || --g_nAllocationsToFailure > 0)
        return false;
    g_bFailedInLua = g_bInLua;
    g_bFailedClosingLua = g_bClosingLua;
    g_bHeapOut = g_bHeapRunsOut;
    g_nHeadroom = 0;
    return true;
}

// Whether the heap has nBytes for the caller; takes them if so.
bool HeapGives(size_t nBytes)
{
    if (!g_bHeapOut)
        return true;
    if (nBytes > g_nHeadroom)
        return false;
    g_nHeadroom -= nBytes;
    return true;
}

// An allocation as the standard operator new makes it: where memory fails,
// the new handler is called, which makes room or throws; without one,
// std::bad_alloc is thrown.
void* Allocate(size_t nSize, bool bThrows)
{
    for (;;) {
        const bool bFails = FailsNow();
        g_bFailedWithoutThrowing |= bFails && !bThrows;
        void* p = bFails ? nullptr : std::malloc(nSize ? nSize : 1);
        if (p) {
            ++g_nLive;
            return p;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* LuaAllocate(void* pData, void* pBlock, size_t nOld, size_t nNew)
{
    g_bInLua = true;
    void* p = g_writersLuaAllocate(pData, pBlock, nOld, nNew);
    g_bInLua = false;
    return p;
}

}  // namespace

extern "C" {

void* __real_malloc(size_t nSize);
void* __real_calloc(size_t nCount, size_t nSize);
void* __real_realloc(void* p, size_t nSize);
void __real_free(void* p);
lua_State* __real_lua_newstate(lua_Alloc allocate, void* pData);
void __real_lua_close(lua_State* L);

void* __wrap_malloc(size_t nSize)
{
    return HeapGives(nSize) ? __real_malloc(nSize) : nullptr;
}

void* __wrap_calloc(size_t nCount, size_t nSize)
{
    return HeapGives(nCount * nSize) ? __real_calloc(nCount, nSize) : nullptr;
}

void* __wrap_realloc(void* p, size_t nSize)
{
    const size_t nHeld = p ? _msize(p) : 0;
    return nSize <= nHeld || HeapGives(nSize - nHeld) ? __real_realloc(p, nSize) : nullptr;
}

void __wrap_free(void* p)
{
    if (p && g_bHeapOut)
        g_nHeadroom += _msize(p);
    __real_free(p);
}

lua_State* __wrap_lua_newstate(lua_Alloc allocate, void* pData)
{
    g_writersLuaAllocate = allocate;
    return __real_lua_newstate(LuaAllocate, pData);
}

void __wrap_lua_close(lua_State* L)
{
    g_bClosingLua = true;
    __real_lua_close(L);
    g_bClosingLua = false;
}

}  // extern "C"

void* operator new(size_t nSize)
{
    return Allocate(nSize, true);
}

void* operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(nSize, false);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](size_t nSize)
{
    return Allocate(nSize, true);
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

// A Label's text made in a protected call of the description's own, which
// would take Lua's memory error for the text.
const char kDescription[] = R"lua(local ev = { ["On Click"] = "Page.Jump('Two')\nDebug.Print(1)\n" }
return { Settings = { Title = "T", Menu = { Items = { { Text = "a", SubMenu = { { Text = "b" } } } } } },
         Pages = { { Name = "One", Objects = { { Type = "Label", Text = select(2, pcall(string.rep, "ab", 3)), Events = ev },
                                               { Type = "ListBox", Events = { ["On Select"] = ev["On Click"] },
                      Items = { { Text = "x" }, { Text = "y" } } } } },
                   { Name = "Two", Objects = { { Type = "Tree", Nodes = { { Text = "n", Nodes = { { Text = "m" } } } } } } } } }
)lua";

std::vector<char> Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What came of a writing with an allocation failing.
struct Outcome
{
    long nAllocation = 0;
    bool bFailed = false;
    BOOL bWritten = FALSE;
    bool bFailedWithoutThrowing = false;
    bool bFailedInLua = false;
    bool bFailedClosingLua = false;
    // How many of the blocks the writing took it did not free.
    long nUnfreed = 0;
    std::string error;
    // Whether the older data file stayed as it was, with nothing beside it.
    bool bOlderKept = false;
    bool bNothingBeside = false;
};

const std::string kOlder = "an older build of the project";

// Writes the description with the nAllocation-th allocation failing, or the
// heap running out there, over an older data file.
Outcome WriteFailing(long nAllocation, bool bHeapRunsOut, const std::string& folder, const std::string& dataFile)
{
    std::ofstream(dataFile, std::ios::binary) << kOlder;
    Outcome outcome;
    outcome.nAllocation = nAllocation;
    char szError[1024] = "";
    const long nLive = g_nLive;
    {
        CString strError;
        CString strWarnings;
        g_nAllocationsToFailure = nAllocation;
        g_bHeapRunsOut = bHeapRunsOut;
        g_bFailedWithoutThrowing = false;
        outcome.bWritten = CProjectWriter::WriteFromText(kDescription, "test.lua", folder.c_str(), dataFile.c_str(),
                                                         strError, &strWarnings);
        outcome.bFailed = g_nAllocationsToFailure == 0;
        g_nAllocationsToFailure = 0;
        g_bHeapOut = false;
        snprintf(szError, sizeof szError, "%s", strError.GetString());
    }
    outcome.nUnfreed = g_nLive - nLive;
    outcome.bFailedWithoutThrowing = g_bFailedWithoutThrowing;
    outcome.bFailedInLua = g_bFailedInLua;
    outcome.bFailedClosingLua = g_bFailedClosingLua;
    outcome.error = szError;
    outcome.bOlderKept = Bytes(dataFile) == std::vector<char>(kOlder.begin(), kOlder.end());
    outcome.bNothingBeside = FolderNames(folder) == std::set<std::string>{"t.cdd"};
    return outcome;
}

// Writes the description with each allocation failing in turn, after a
// writing that makes what is made once, until a writing in which none
// failed: what came of each, that one last. The failing writings run on a
// thread of their own, which never threw before the first of them: the
// thread's exception state, which the run-time makes at the thread's first
// throw, is the writer's to make while there is memory.
std::vector<Outcome> FailEachAllocation(bool bHeapRunsOut)
{
    // A folder each, as the two cases may run at once.
    const std::string folder = TestPath(bHeapRunsOut ? QZ_BUILD_DIR "/tests/tools/projwriter/HeapRunsOut/"
                                                     : QZ_BUILD_DIR "/tests/tools/projwriter/OutOfMemory/");
    const std::string dataFile = folder + "t.cdd";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<Outcome> outcomes;
    CString strFirst;
    if (!CProjectWriter::WriteFromText(kDescription, "test.lua", folder.c_str(), dataFile.c_str(), strFirst))
        return outcomes;
    std::thread([&] {
        for (long nAllocation = 1;; ++nAllocation) {
            outcomes.push_back(WriteFailing(nAllocation, bHeapRunsOut, folder, dataFile));
            if (!outcomes.back().bFailed)
                return;
        }
    }).join();
    return outcomes;
}

// Each failed allocation's outcome tells that memory ran out and what the
// writer was at, and nothing was written; they reach each step of the
// writing, Lua's failures those that run Lua, and the packing many times,
// where what it takes is freed. The writing without a failure wrote and
// freed what it took.
void ExpectFindings(std::vector<Outcome> outcomes)
{
    ASSERT_FALSE(outcomes.empty()) << "the writing without a failure failed";
    const Outcome last = outcomes.back();
    outcomes.pop_back();
    EXPECT_FALSE(last.bFailed);
    EXPECT_TRUE(last.bWritten) << last.error;
    EXPECT_EQ(last.nUnfreed, 0);
    EXPECT_FALSE(last.bOlderKept);
    const std::string start = "test.lua: memory ran out while ";
    const std::string end = "; nothing was written";
    std::set<std::string> steps;
    std::set<std::string> luaSteps;
    size_t nPacking = 0;
    for (const Outcome& outcome : outcomes) {
        SCOPED_TRACE(outcome.nAllocation);
        // Written where the failure lost nothing: a sort does without the
        // buffer it asked for, and Lua drops a finalizer's error as it
        // closes its state.
        if (outcome.bWritten && outcome.bFailedWithoutThrowing && (!outcome.bFailedInLua || outcome.bFailedClosingLua))
            continue;
        ASSERT_FALSE(outcome.bWritten) << "written, though an allocation "
                                       << (outcome.bFailedInLua ? "of Lua's" : "of the throwing form") << " failed";
        const std::string& error = outcome.error;
        ASSERT_EQ(error.substr(0, start.size()), start) << error;
        ASSERT_GT(error.size(), start.size() + end.size()) << error;
        EXPECT_EQ(error.substr(error.size() - end.size()), end) << error;
        const std::string step = error.substr(start.size(), error.size() - start.size() - end.size());
        steps.insert(step);
        if (outcome.bFailedInLua)
            luaSteps.insert(step);
        if (step == "writing the data file") {
            ++nPacking;
            EXPECT_EQ(outcome.nUnfreed, 0) << error;
        }
        EXPECT_TRUE(outcome.bOlderKept) << error;
        EXPECT_TRUE(outcome.bNothingBeside) << error;
    }
    EXPECT_EQ(steps,
              (std::set<std::string>{"reading the description's text", "running the description",
                                     "reading the description", "checking the description", "writing the data file"}));
    EXPECT_EQ(luaSteps, (std::set<std::string>{"running the description", "reading the description",
                                               "checking the description"}));
    EXPECT_GT(nPacking, 100u);
    std::printf("%zu of %zu failed allocations reached the packing\n", nPacking, outcomes.size());
}

}  // namespace

// Whichever allocation fails, from the description's run to the data file's
// packing, Lua's among them (also where the description itself takes Lua's
// memory error), the writer tells that memory ran out and what it was at,
// and writes nothing: an older data file stays as it was and nothing else
// is left beside it; the packing frees what it took. It never ends the
// program.
TEST(ProjectWriterOutOfMemory, AFailedAllocationAnywhereIsAFindingAndNothingIsWritten)
{
    ExpectFindings(FailEachAllocation(false));
}

// The same where the heap runs out at that allocation, as under a data
// limit, so that the run-time's own allocations fail with it: those it
// makes at a throw (the exception, and a thread's exception state at the
// thread's first throw, in memory it allocates then) among them.
TEST(ProjectWriterOutOfMemory, TheHeapRunningOutAnywhereIsAFindingAndNothingIsWritten)
{
    ExpectFindings(FailEachAllocation(true));
}
