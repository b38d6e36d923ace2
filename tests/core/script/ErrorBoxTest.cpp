// The error box itself, read and closed by the GUI driver from a second
// thread while the engine waits in it.
#include "core/script/CLUAEngine.h"
#include "tests/core/script/BoxReader.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

qzdrv::MessageBoxInfo RunAndReadBox(CLUAEngine& engine, const char* script, int& status)
{
    return ReadBoxOf([&] { status = engine.RunString(script); });
}

TEST(ErrorBox, SyntaxErrorShowsLuasMessageWithoutItsPosition)
{
    CLUAEngine engine;
    int status = 0;
    qzdrv::MessageBoxInfo box = RunAndReadBox(engine, "local this=\"B\";--@@Page1 -> B -> On Click\r\nx = = 1", status);
    EXPECT_EQ(LUA_ERRSYNTAX, status);
    EXPECT_EQ("Error", box.caption);
    EXPECT_EQ("Error: unexpected symbol near '='", box.text);
}

TEST(ErrorBox, SyntaxErrorsOfEventScriptsCountTheScriptsOwnLines)
{
    const struct
    {
        const char* script;
        const char* text;
    } cases[] = {
        // The event's locals and location take the chunk's first line.
        {"local this=\"B\";--@@Page1 -> B -> On Click\r\nif x then\r\n",
         "Error: 'end' expected (to close 'if' at line 1) near '<eof>'"},
        {"local this=\"B\";--@@Page1 -> B -> On Click\r\na = 1\r\nfunction f()\r\n  if b then\r\n",
         "Error: 'end' expected (to close 'if' at line 3) near '<eof>'"},
        // A chunk without a location is counted as Lua counts it.
        {"a = 1\r\nif x then\r\n", "Error: 'end' expected (to close 'if' at line 2) near '<eof>'"},
    };
    CLUAEngine engine;
    for (const auto& c : cases) {
        int status = 0;
        qzdrv::MessageBoxInfo box = RunAndReadBox(engine, c.script, status);
        EXPECT_EQ(LUA_ERRSYNTAX, status) << c.script;
        EXPECT_EQ(c.text, box.text) << c.script;
    }
}

TEST(ErrorBox, RuntimeErrorShowsLocationLineAndTraceback)
{
    CLUAEngine engine;
    int status = 0;
    qzdrv::MessageBoxInfo box = RunAndReadBox(engine,
                                              "local this=\"B\";--@@Page1 -> B -> On Click\r\n"
                                              "local t = nil\r\n"
                                              "t.x = 1",
                                              status);
    EXPECT_EQ(LUA_ERRRUN, status);
    EXPECT_EQ("Error", box.caption);
    EXPECT_EQ("Error: attempt to index local 't' (a nil value)\n\nStack Traceback:\n\n"
              "1: [Page1 -> B -> On Click] Line: 2 in main chunk",
              box.text);
    // The engine goes on after the box.
    EXPECT_EQ(0, engine.RunString("ok = true"));
}

}  // namespace
