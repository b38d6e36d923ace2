// The input as the Lua text of a project description, run as the writer runs
// it but within a budget of instructions and memory and without the
// libraries that reach files and processes, then read into the records as
// the writer reads it, and its scripts' library calls found as the writer's
// checks find them. Whatever the reading takes without a refusal gives
// records that the engine's reader reads back to the same bytes.
#include "core/records/CDetectionList.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "tools/projwriter/CLibraryCalls.h"
#include "tools/projwriter/CProjectDescription.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A description's own code runs this many instructions and takes this much
// memory at most: an endless loop or a growing table is its own, not the
// writer's fault.
const int kMaxInstructions = 200000;
const int kHookInterval = 1000;
const size_t kMaxLuaBytes = 32 << 20;

struct Budget
{
    size_t nBytes = 0;
    size_t nLimit = kMaxLuaBytes;
    int nInstructions = 0;
};

void* Allocate(void* pBudget, void* p, size_t nOld, size_t nNew)
{
    Budget& budget = *static_cast<Budget*>(pBudget);
    if (nNew == 0) {
        free(p);
        budget.nBytes -= nOld;
        return nullptr;
    }
    if (nNew > nOld && budget.nBytes + (nNew - nOld) > budget.nLimit)
        return nullptr;
    void* pNew = realloc(p, nNew);
    if (pNew)
        budget.nBytes = budget.nBytes - nOld + nNew;
    return pNew;
}

Budget* BudgetOf(lua_State* L)
{
    void* pBudget = nullptr;
    lua_getallocf(L, &pBudget);
    return static_cast<Budget*>(pBudget);
}

void CountInstructions(lua_State* L, lua_Debug*)
{
    Budget& budget = *BudgetOf(L);
    budget.nInstructions += kHookInterval;
    if (budget.nInstructions > kMaxInstructions)
        luaL_error(L, "the description runs too long");
}

struct LuaCloser
{
    void operator()(lua_State* L) const { lua_close(L); }
};

void OpenLibrary(lua_State* L, lua_CFunction pfnOpen)
{
    lua_pushcfunction(L, pfnOpen);
    lua_call(L, 0, 0);
}

// A few registered names, so that calls of a known library are looked up
// and a misspelt one is measured against them.
const char* const kRegistered[] = {"Dialog.Message", "Page.Jump", "Page.Navigate", nullptr};

// Finds the library calls of every script the reading kept as the writer
// does: what each defines read first, its tokens dropped, then each one's
// calls.
void CheckLibraryCalls(const CProjectDescription& description)
{
    CHintBudget hints;
    CLibraryCalls calls(kRegistered, hints);
    for (const auto& script : description.m_notes.scripts)
        calls.ReadDefinitions(LuaTokens(script.second->Bytes()));
    for (const auto& script : description.m_notes.scripts)
        calls.ForEachUnknownCall(LuaTokens(script.second->Bytes()), [](const UnknownCall&) {});
}

template <class Record>
void ExpectReadBack(Record& record)
{
    const std::vector<BYTE> written = CQZRecordStream::Write(record);
    Record again;
    CString strError;
    if (!CQZRecordStream::Read(again, "fuzz", written.data(), written.size(), strError) ||
        CQZRecordStream::Write(again) != written)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Budget budget;
    std::unique_ptr<lua_State, LuaCloser> state(lua_newstate(Allocate, &budget));
    lua_State* L = state.get();
    OpenLibrary(L, luaopen_base);
    OpenLibrary(L, luaopen_table);
    OpenLibrary(L, luaopen_math);
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, kHookInterval);
    if (luaL_loadbuffer(L, text.data(), text.size(), "=fuzz.lua") != 0 || lua_pcall(L, 0, 1, 0) != 0 ||
        !lua_istable(L, -1))
        return 0;
    // The reading runs no code of the description; what it pushes must not
    // fail for want of the memory the description used up.
    lua_sethook(L, nullptr, 0, 0);
    budget.nLimit = SIZE_MAX;
    CProjectDescription description;
    description.Read(L, text, "fuzz.lua", "/nonexistent/");
    CheckLibraryCalls(description);
    if (!description.m_notes.errors.empty())
        return 0;
    ExpectReadBack(description.m_stream);
    ExpectReadBack(description.m_detection);
    return 0;
}
