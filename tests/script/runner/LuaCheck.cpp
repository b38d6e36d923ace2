// Lua check files run in-process, and the judgement of their reports.
#include "tests/script/runner/LuaCheck.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "tests/testpaths/TestPaths.h"

#include <lua.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>

namespace luacheck {

namespace {

// Runs Lua check texts in a given Lua state and turns the report that comes back into a gtest
// result. The RunFile overloads lead to RunText, which loads the runner afresh, passes it the text
// and hands its report to JudgeReport. Unreadable files and Lua errors come back as assertion
// failures that name the cause. Files are read in binary mode, so Lua sees their bytes and line
// ends unchanged.
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// Runs a chunk of text with the arguments (an empty one is nil) and leaves
// its string result in `result`: the result, or the error when it raised.
bool CallChunk(lua_State* L, const std::string& chunk, const char* chunkName,
               std::initializer_list<std::string> arguments, std::string& result)
{
    const int top = lua_gettop(L);
    bool ok = luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName) == 0;
    if (ok) {
        for (const std::string& argument : arguments) {
            if (argument.empty())
                lua_pushnil(L);
            else
                lua_pushlstring(L, argument.data(), argument.size());
        }
        ok = lua_pcall(L, static_cast<int>(arguments.size()), 1, 0) == 0;
    }
    // The top of the stack is the chunk's one result, or the message of a failed load or call, so
    // one read serves all three. The text is copied before lua_settop, because Lua may free the
    // string once it is off the stack.
    const char* value = lua_tostring(L, -1);
    result = value != nullptr ? value : "(no text)";
    lua_settop(L, top);
    return ok;
}

}  // namespace

std::string Prelude()
{
    std::string prelude;
    // The answer can be ignored: a failed read leaves the text empty, which is what RunText tests
    // for.
    ReadText(TestPath(QZ_LUACHECK_PRELUDE), prelude);
    return prelude;
}

bool ReadCheckFile(const std::string& path, std::string& text)
{
    return ReadText(path, text);
}

std::string FileName(const std::string& path)
{
    // Accepts both separators, as paths here can mix them: "C:\data/a.lua" gives "a.lua".
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

::testing::AssertionResult JudgeReport(const std::string& name, const std::string& report)
{
    const std::string head = "LUACHECK " + name + ": ";
    const std::string end = "LUACHECK " + name + " END";
    // Searching from the end judges the latest run when the text holds several. An end before the
    // last head belongs to an earlier run, so the latest has not finished and counts as no report.
    const size_t headAt = report.rfind(head);
    const size_t endAt = report.rfind(end);
    if (headAt == std::string::npos || endAt == std::string::npos || endAt < headAt)
        return ::testing::AssertionFailure() << "no report of " << name << " in:\n" << report;
    const size_t firstLineEnd = report.find('\n', headAt);
    const std::string summary = report.substr(headAt + head.size(), firstLineEnd - headAt - head.size());
    // The lines between the summary and the end mark are the failures. For "LUACHECK a.lua: S", a
    // line break and "LUACHECK a.lua END", the break is at 17 and the end mark at 18, so the
    // length is 18 - 17 - 1 = 0 and the checks pass.
    const std::string failures = report.substr(firstLineEnd + 1, endAt - firstLineEnd - 1);
    if (failures.empty())
        return ::testing::AssertionSuccess() << name << ": " << summary;
    return ::testing::AssertionFailure() << name << ": " << summary << "\n" << failures;
}

::testing::AssertionResult RunText(lua_State* L, const std::string& name, const std::string& text,
                                   const std::string& location)
{
    const std::string prelude = Prelude();
    if (prelude.empty())
        return ::testing::AssertionFailure() << "cannot read the runner's " << TestPath(QZ_LUACHECK_PRELUDE);
    std::string result;
    if (!CallChunk(L, prelude, "=LuaCheck.lua", {}, result))
        return ::testing::AssertionFailure() << "the runner does not load: " << result;
    // Name, text and location travel as arguments through "...", so they need no quoting whatever
    // they contain. An empty location arrives as nil.
    if (!CallChunk(L, "return luacheck.run(...)", "=luacheck", {name, text, location}, result))
        return ::testing::AssertionFailure() << "the runner failed on " << name << ": " << result;
    return JudgeReport(name, result);
}

namespace {

::testing::AssertionResult RunFileAt(lua_State* L, const std::string& path, const std::string& location)
{
    std::string text;
    if (!ReadCheckFile(path, text))
        return ::testing::AssertionFailure() << "cannot read the check file " << path;
    return RunText(L, FileName(path), text, location);
}

}  // namespace

::testing::AssertionResult RunFile(lua_State* L, const std::string& path)
{
    return RunFileAt(L, path, "");
}

::testing::AssertionResult RunFile(CLUAEngine& engine, const std::string& path)
{
    return RunFile(engine.GetState(), path);
}

::testing::AssertionResult RunFile(CRuntimeDoc& doc, const std::string& path, const std::string& location)
{
    const std::string running = location.empty() ? FileName(path) : location;
    CLUAEngine& engine = doc.GetScriptEngine();
    // Held as a copy, so it outlasts the change on the next line and can be put back after the
    // run, whether the checks pass or fail.
    const CString previous = engine.GetRunningLocation();
    engine.SetRunningLocation(running.c_str());
    ::testing::AssertionResult result = RunFileAt(doc.GetLuaState(), path, running);
    engine.SetRunningLocation(previous);
    return result;
}

std::string LuaLiteral(const std::string& text)
{
    std::string level;
    // The closing bracket must first occur right after the text. Searching the text with the
    // bracket added also catches a text that ends in "]": for "a]" the search in "a]]]" finds "]]"
    // at 1, not 2, so the level grows to "=".
    while ((text + "]" + level + "]").find("]" + level + "]") != text.size())
        level += "=";
    // A long string drops a line break right after its opening bracket.
    return "[" + level + "[\n" + text + "]" + level + "]";
}

}  // namespace luacheck
