// What the engine adds to a script's own run time: a loop of 3,000,000
// iterations run by the engine with the trace off, against the same loop
// run by Lua with no line hook at all (the ratio should stay at 1.2 or
// less), and the same loop, shorter, with the trace on, where every executed
// line is printed.
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"

#include <lua.hpp>

#include <chrono>
#include <cstdio>

namespace {

const int kIterations = 3000000;
const int kTracedIterations = 100000;
const int kRepeats = 5;

const char kLoop[] = "--@@Bench -> On Click\r\n"
                     "local x = 0\r\n"
                     "for i = 1, n do\r\n"
                     "  x = x + i\r\n"
                     "end";

long g_printedLines = 0;

int CountPrint(lua_State*)
{
    ++g_printedLines;
    return 0;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The best of a few runs, as the machine may be busy with other work.
template <typename Run>
double Best(Run run)
{
    double best = 1e9;
    for (int i = 0; i < kRepeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double seconds = Seconds(start);
        best = seconds < best ? seconds : best;
    }
    return best;
}

}  // namespace

int main()
{
    CRuntimeDoc doc;
    CLUAEngine& engine = doc.GetScriptEngine();
    lua_State* L = doc.GetLuaState();
    lua_getglobal(L, "Debug");
    lua_pushcfunction(L, CountPrint);
    lua_setfield(L, -2, "Print");
    lua_pop(L, 1);

    lua_pushinteger(L, kIterations);
    lua_setglobal(L, "n");
    const double engineRun = Best([&] { engine.RunString(kLoop); });
    const double bareRun = Best([&] {
        lua_sethook(L, nullptr, 0, 0);
        luaL_loadstring(L, kLoop);
        lua_pcall(L, 0, 0, 0);
    });
    std::printf("loop of %d iterations: engine, trace off %.3f s, Lua without a hook %.3f s, ratio %.2f\n", kIterations,
                engineRun, bareRun, engineRun / bareRun);

    lua_pushinteger(L, kTracedIterations);
    lua_setglobal(L, "n");
    engine.SetTraceMode(TRUE);
    g_printedLines = 0;
    const auto start = std::chrono::steady_clock::now();
    engine.RunString(kLoop);
    const double traced = Seconds(start);
    engine.SetTraceMode(FALSE);
    // An empty line and the location, the first two lines, per iteration
    // the body and the loop's head again, and the closing "end".
    const long expected = 5 + 2L * kTracedIterations;
    std::printf("loop of %d iterations traced: %.3f s, %ld lines printed (%ld expected)\n", kTracedIterations, traced,
                g_printedLines, expected);
    return 0;
}
