#include "tests/driver/GuiDriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace qzdrv;

TEST(GuiDriver, KillsAProgramThatDoesNotEndAndReportsItsScreen)
{
    Program engine = Program::Start(QZ_ENGINE_EXE);
    ASSERT_NE(WaitForWindow(engine.Pid(), nullptr, "Runtime"), nullptr);

    long code = 0;
    EXPECT_NONFATAL_FAILURE(code = engine.WaitForExit(300), "\"Runtime\"");
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(engine.IsRunning());
}

TEST(GuiDriver, MissingWindowFailsAfterItsTimeout)
{
    Program engine = Program::Start(QZ_ENGINE_EXE);
    HWND none = reinterpret_cast<HWND>(1);
    EXPECT_NONFATAL_FAILURE(none = WaitForWindow(engine.Pid(), "NoSuchClass", nullptr, 300),
                            "no window (class NoSuchClass");
    EXPECT_EQ(none, nullptr);
}

TEST(GuiDriver, QuotesArgumentsAsTheRunTimeSplitsThem)
{
    const struct {
        const char* arg;
        const char* quoted;
    } cases[] = {
        {"plain", "plain"},
        {"", "\"\""},
        {"with space", "\"with space\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir with space\\", "\"C:\\dir with space\\\\\""},
        {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteArgument(c.arg), c.quoted) << c.arg;
}
