// Lua check files for the script libraries: plain Lua run inside the engine's
// real Lua state, made of check{call, arguments, results, last error} lines
// and expect(actual, expected, what) (see LuaCheck.lua for the Lua side).
//
// In-process, against a state the test set up (a CRuntimeDoc with the pages
// it built, or a bare CLUAEngine):
//
//   EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/HotspotLibrary.lua"));
//   EXPECT_LUA_CHECKS(doc, path, "Page1 -> Go -> On Click");  // the location
//
// In the whole engine the project carries the runner in its global functions
// and the file in an event; the report comes back through the stage's log:
//
//   "Settings = { GlobalFunctions = " + luacheck::LuaLiteral(luacheck::GlobalScript()) + " }, ..."
//   "Events = { [\"On Click\"] = " + luacheck::LuaLiteral(luacheck::EventScript(path)) + " }"
//   ... the GUI driver clicks ...
//   EXPECT_LUA_REPORT(stage, path);
//
// A failure lists one line per failed check: "<file>:<line>: <call>:
// expected ..., got ...". A file that does not compile, raises outside a
// check or checks nothing fails.
#pragma once

#include <gtest/gtest.h>

#include <string>

class CLUAEngine;
class CRuntimeDoc;
class EngineStage;
struct lua_State;

namespace luacheck {

// Runs the check file in the state and judges its report. Argument errors
// carry the location and line only with a document: give the document to
// check them; its running location, and the location the file's chunk
// names, become `location` (by default the file name) for the run.
::testing::AssertionResult RunFile(lua_State* L, const std::string& path);
::testing::AssertionResult RunFile(CLUAEngine& engine, const std::string& path);
::testing::AssertionResult RunFile(CRuntimeDoc& doc, const std::string& path, const std::string& location = "");

// The same for a check text that needs no file of its own; `name` stands for
// the file name in the report. The text's chunk names `location` (by default
// `name`) on its first line, as an event's does: object lookups read it.
::testing::AssertionResult RunText(lua_State* L, const std::string& name, const std::string& text,
                                   const std::string& location = "");

// Whole engine. The project's global functions: log(text) of the stage and
// the runner. An event script that runs the file and logs its report.
std::string GlobalScript();
std::string EventScript(const std::string& path);
// The text as a Lua long string literal, for a project description.
std::string LuaLiteral(const std::string& text);
// Waits for the report of the file in the stage's log and judges it.
::testing::AssertionResult WaitForReport(const EngineStage& stage, const std::string& path);

// The runner's Lua text (LuaCheck.lua), empty when it cannot be read; a
// check file's text, false when it cannot be read.
std::string Prelude();
bool ReadCheckFile(const std::string& path, std::string& text);
// The judgement of a report text (what luacheck.run returns).
::testing::AssertionResult JudgeReport(const std::string& name, const std::string& report);
// The file name a report names a path by.
std::string FileName(const std::string& path);

}  // namespace luacheck

#define EXPECT_LUA_CHECKS(...) EXPECT_TRUE(::luacheck::RunFile(__VA_ARGS__))
#define ASSERT_LUA_CHECKS(...) ASSERT_TRUE(::luacheck::RunFile(__VA_ARGS__))
#define EXPECT_LUA_REPORT(stage, path) EXPECT_TRUE(::luacheck::WaitForReport(stage, path))
