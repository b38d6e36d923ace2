// The kit on its null output, which keeps real time: streams play, end when
// they are heard, loop, pause, seek and report their channel's state; an end
// callback withdrawn never runs again. A loaded machine may hold the mixer
// back for any time, so the tests wait for each state and bound positions
// and ends only by the clock read around the calls: the kit may run late,
// never ahead.
#include "platform/soundkit/SoundKit.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kFixtures = TestPath(QZ_BUILD_DIR "/sound-fixtures/");
const unsigned kMode = 0x2130;
const std::chrono::seconds kPatience(20);
// How far a position may lead the clock: the mixer works 100 ms ahead in
// blocks of 10 ms, and a position is rounded to the millisecond.
const int kMixAheadMs = 100 + 10 + 1;

// Polls until done() holds, for a time no starved mixer should reach.
bool WaitUntil(const std::function<bool()>& done)
{
    const Clock::time_point until = Clock::now() + kPatience;
    for (;;) {
        if (done())
            return true;
        if (Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(5ms);
    }
}

// The furthest a stream can have played by now from `startMs` at `from`:
// called after the position is read, so the interval covers the reading.
int FurthestSince(Clock::time_point from, int startMs)
{
    return startMs + static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(Clock::now() - from).count()) +
           kMixAheadMs;
}

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct EndLog
{
    std::atomic<int> calls{0};
    std::atomic<bool> nullBuffer{true};
    Clock::time_point at;
    // When set, the callback keeps running until the test has seen it
    // running, and then for this long.
    std::chrono::milliseconds hold{0};
    std::atomic<bool> running{false};
    std::atomic<bool> seen{false};
};

int RecordEnd(SoundKitStream*, void* buffer, int, void* userData)
{
    EndLog& log = *static_cast<EndLog*>(userData);
    log.running = true;
    log.at = Clock::now();
    log.nullBuffer = log.nullBuffer && buffer == nullptr;
    if (log.hold > 0ms) {
        WaitUntil([&log] { return log.seen.load(); });
        std::this_thread::sleep_for(log.hold);
    }
    ++log.calls;
    log.running = false;
    return 1;
}

class SoundKitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SoundKit_SetOutput(SOUNDKIT_OUTPUT_NULL));
        ASSERT_TRUE(SoundKit_Init(44100, 11, 0));
    }

    void TearDown() override
    {
        SoundKit_Close();
        SoundKit_SetOutput(SOUNDKIT_OUTPUT_DEFAULT);
    }

    SoundKitStream* Open(const std::string& name, unsigned mode = kMode)
    {
        return SoundKit_StreamOpen((kFixtures + name).c_str(), mode, 0, 0);
    }
};

TEST_F(SoundKitFixture, AStreamEndsWhenItIsHeardAndReportsOnce)
{
    SoundKitStream* stream = Open("tone-1.5s-22050.wav");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(SoundKit_StreamGetLengthMs(stream), 1500);
    EXPECT_EQ(SoundKit_StreamGetTime(stream), 0);
    EXPECT_EQ(SoundKit_GetError(), SOUNDKIT_ERR_NONE);
    EndLog log;
    ASSERT_TRUE(SoundKit_StreamSetEndCallback(stream, RecordEnd, &log));
    const Clock::time_point beforePlay = Clock::now();
    ASSERT_NE(SoundKit_StreamPlay(2, stream), 0);
    ASSERT_TRUE(WaitUntil([stream] { return SoundKit_StreamGetTime(stream) > 0; }));
    const bool playing = SoundKit_ChannelIsPlaying(2);
    const bool anyPlaying = SoundKit_ChannelIsPlaying(SOUNDKIT_ALL_CHANNELS);
    const int position = SoundKit_StreamGetTime(stream);
    EXPECT_LE(position, FurthestSince(beforePlay, 0));
    // Read before its length can have passed, the channel must be playing
    // (a thread held back past that has nothing left to see).
    if (Clock::now() - beforePlay < 1499ms) {
        EXPECT_TRUE(playing);
        EXPECT_TRUE(anyPlaying);
    }
    ASSERT_TRUE(WaitUntil([&log] { return log.calls >= 1; }));
    // Not before the whole stream can have been heard; how late depends on
    // the load. The mixer stops a frame and a half short of the end.
    EXPECT_GE(MsBetween(beforePlay, log.at), 1499.0);
    EXPECT_TRUE(log.nullBuffer);
    EXPECT_FALSE(SoundKit_ChannelIsPlaying(2));
    EXPECT_EQ(SoundKit_StreamGetTime(stream), 1500);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(log.calls, 1);
    // Played again after its end, it starts from the beginning.
    const Clock::time_point beforeReplay = Clock::now();
    ASSERT_NE(SoundKit_StreamPlay(2, stream), 0);
    const int replayed = SoundKit_StreamGetTime(stream);
    EXPECT_LE(replayed, FurthestSince(beforeReplay, 0));
    EXPECT_TRUE(SoundKit_StreamClose(stream));
    EXPECT_FALSE(SoundKit_ChannelIsPlaying(2));
}

TEST_F(SoundKitFixture, TheOutputOpensWithTheFirstPlayNotAtTheStart)
{
    EXPECT_FALSE(SoundKit_IsOutputOpen());
    SoundKitStream* stream = Open("short-a.wav");
    ASSERT_NE(stream, nullptr);
    // Volumes, pauses and positions are kept without a device.
    EXPECT_TRUE(SoundKit_ChannelSetVolume(0, 90));
    EXPECT_TRUE(SoundKit_StreamSetTime(stream, 100));
    EXPECT_FALSE(SoundKit_IsOutputOpen());
    ASSERT_NE(SoundKit_StreamPlay(0, stream), 0);
    EXPECT_TRUE(SoundKit_IsOutputOpen());
    EXPECT_EQ(SoundKit_ChannelGetVolume(0), 90);
    EXPECT_GE(SoundKit_StreamGetTime(stream), 100);
    SoundKit_Close();
    EXPECT_FALSE(SoundKit_IsOutputOpen());
}

#ifndef _WIN32
TEST(SoundKit, AnOutputThisSystemLacksFailsTheStart)
{
    for (int output : {SOUNDKIT_OUTPUT_WAVE, SOUNDKIT_OUTPUT_DSOUND, SOUNDKIT_OUTPUT_DEFAULT}) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(SoundKit_SetOutput(output));
        EXPECT_FALSE(SoundKit_Init(44100, 11, 0));
        EXPECT_EQ(SoundKit_GetError(), SOUNDKIT_ERR_INIT);
    }
    SoundKit_SetOutput(SOUNDKIT_OUTPUT_DEFAULT);
}
#endif

TEST_F(SoundKitFixture, LoopingStreamsPlayOnUntilTheLoopIsTurnedOff)
{
    SoundKitStream* stream = Open("short-a.ogg", kMode | SOUNDKIT_LOOP_NORMAL);
    ASSERT_NE(stream, nullptr);
    EndLog log;
    SoundKit_StreamSetEndCallback(stream, RecordEnd, &log);
    const int length = SoundKit_StreamGetLengthMs(stream);
    const Clock::time_point beforePlay = Clock::now();
    SoundKit_StreamPlay(0, stream);
    // The position comes round to the start without passing the end (which
    // a reading just before the wrap may round to).
    int highest = 0;
    int position = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const int before = position;
        position = SoundKit_StreamGetTime(stream);
        highest = std::max(highest, position);
        return position < before;
    }));
    EXPECT_LE(highest, length);
    EXPECT_LE(length + position, FurthestSince(beforePlay, 0));
    EXPECT_EQ(log.calls, 0);
    EXPECT_TRUE(SoundKit_ChannelIsPlaying(0));
    ASSERT_TRUE(SoundKit_StreamSetMode(stream, 0x22131));
    EXPECT_TRUE(WaitUntil([&log] { return log.calls >= 1; }));
    SoundKit_StreamClose(stream);
}

TEST_F(SoundKitFixture, PauseHoldsThePositionAndChannelsKeepTheirVolume)
{
    SoundKitStream* stream = Open("five-seconds.ogg");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(SoundKit_ChannelSetVolume(SOUNDKIT_ALL_CHANNELS, 40));
    EXPECT_TRUE(SoundKit_ChannelSetVolume(3, 200));
    SoundKit_StreamPlay(3, stream);
    ASSERT_TRUE(WaitUntil([stream] { return SoundKit_StreamGetTime(stream) > 0; }));
    ASSERT_TRUE(SoundKit_ChannelSetPaused(3, true));
    EXPECT_TRUE(SoundKit_ChannelGetPaused(3));
    const int held = SoundKit_StreamGetTime(stream);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(SoundKit_StreamGetTime(stream), held);
    EXPECT_TRUE(SoundKit_ChannelIsPlaying(3));
    EXPECT_EQ(SoundKit_ChannelGetVolume(3), 200);
    EXPECT_EQ(SoundKit_ChannelGetVolume(10), 40);
    // Back to the start, then the stream moves on once resumed.
    ASSERT_TRUE(SoundKit_ChannelSetPosition(3, 0));
    EXPECT_EQ(SoundKit_StreamGetTime(stream), 0);
    const Clock::time_point beforeResume = Clock::now();
    SoundKit_ChannelSetPaused(SOUNDKIT_ALL_CHANNELS, false);
    EXPECT_TRUE(WaitUntil([stream] { return SoundKit_StreamGetTime(stream) > 0; }));
    const int resumed = SoundKit_StreamGetTime(stream);
    EXPECT_LE(resumed, FurthestSince(beforeResume, 0));
    // Seeks inside the stream only.
    EXPECT_TRUE(SoundKit_StreamSetTime(stream, 4999));
    EXPECT_FALSE(SoundKit_StreamSetTime(stream, 5001));
    EXPECT_FALSE(SoundKit_StreamSetTime(stream, -1));
    EXPECT_EQ(SoundKit_GetError(), SOUNDKIT_ERR_INVALID_PARAM);
    // Stopped, the stream leaves its channel and rewinds.
    EXPECT_TRUE(SoundKit_StreamStop(stream));
    EXPECT_FALSE(SoundKit_ChannelIsPlaying(3));
    EXPECT_EQ(SoundKit_StreamGetTime(stream), 0);
    SoundKit_StreamClose(stream);
}

TEST_F(SoundKitFixture, AWithdrawnCallbackIsNotRunningAndNeverRunsAgain)
{
    // Withdrawn before the end: the end passes in silence.
    SoundKitStream* quiet = Open("short-a.wav");
    EndLog quietLog;
    SoundKit_StreamSetEndCallback(quiet, RecordEnd, &quietLog);
    SoundKit_StreamPlay(1, quiet);
    SoundKit_StreamSetEndCallback(quiet, nullptr, nullptr);
    EXPECT_TRUE(WaitUntil([] { return !SoundKit_ChannelIsPlaying(1); }));
    EXPECT_EQ(quietLog.calls, 0);
    SoundKit_StreamClose(quiet);

    // Closed while its callback runs: the close waits for it to finish.
    SoundKitStream* slow = Open("short-a.wav");
    EndLog slowLog;
    slowLog.hold = 300ms;
    SoundKit_StreamSetEndCallback(slow, RecordEnd, &slowLog);
    SoundKit_StreamPlay(1, slow);
    ASSERT_TRUE(WaitUntil([&slowLog] { return slowLog.running.load(); }));
    slowLog.seen = true;
    EXPECT_TRUE(SoundKit_StreamClose(slow));
    EXPECT_FALSE(slowLog.running);
    EXPECT_EQ(slowLog.calls, 1);
}

TEST_F(SoundKitFixture, BadStreamsChannelsAndFilesAreRefusedWithTheirError)
{
    struct Case
    {
        const char* path;
        int error;
    };
    const Case files[] = {
        {"missing.ogg", SOUNDKIT_ERR_FILE_NOTFOUND},
        {"", SOUNDKIT_ERR_FILE_NOTFOUND},
        {"../sound-fixtures", SOUNDKIT_ERR_FILE_NOTFOUND},
        {".complete", SOUNDKIT_ERR_FILE_FORMAT},
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Open(c.path), nullptr);
        EXPECT_EQ(SoundKit_GetError(), c.error);
    }
    EXPECT_EQ(SoundKit_StreamOpen((kFixtures + "short-a.ogg").c_str(), kMode, 10, 0), nullptr);
    SoundKitStream* stream = Open("short-a.ogg");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(SoundKit_StreamPlay(11, stream), 0);
    EXPECT_EQ(SoundKit_StreamPlay(-3, stream), 0);
    EXPECT_FALSE(SoundKit_ChannelSetVolume(0, 256));
    EXPECT_EQ(SoundKit_ChannelGetVolume(11), 0);
    EXPECT_EQ(SoundKit_GetError(), SOUNDKIT_ERR_INVALID_PARAM);
    EXPECT_EQ(SoundKit_ChannelGetVolume(0), 255);
    EXPECT_EQ(SoundKit_GetError(), SOUNDKIT_ERR_NONE);
    EXPECT_FALSE(SoundKit_ChannelSetPosition(4, 0));
    SoundKit_StreamClose(stream);
    EXPECT_FALSE(SoundKit_StreamClose(stream));
    EXPECT_EQ(SoundKit_StreamGetTime(stream), -1);
    // Started once only, and the output is chosen before the start.
    EXPECT_FALSE(SoundKit_Init(44100, 11, 0));
    EXPECT_EQ(SoundKit_GetError(), SOUNDKIT_ERR_BUSY);
    EXPECT_FALSE(SoundKit_SetOutput(SOUNDKIT_OUTPUT_WAVE));
}

TEST(SoundKit, NothingWorksBeforeTheStartOrAfterTheClose)
{
    EXPECT_EQ(SoundKit_StreamOpen((kFixtures + "short-a.ogg").c_str(), kMode, 0, 0), nullptr);
    EXPECT_EQ(SoundKit_GetError(), SOUNDKIT_ERR_UNINITIALIZED);
    EXPECT_FALSE(SoundKit_ChannelSetVolume(0, 10));
    EXPECT_FALSE(SoundKit_ChannelIsPlaying(SOUNDKIT_ALL_CHANNELS));
    EXPECT_FALSE(SoundKit_SetOutput(7));
    // A stream left open is closed with the kit.
    ASSERT_TRUE(SoundKit_SetOutput(SOUNDKIT_OUTPUT_NULL));
    ASSERT_TRUE(SoundKit_Init(44100, 11, 0));
    SoundKitStream* stream = SoundKit_StreamOpen((kFixtures + "short-a.ogg").c_str(), kMode, 0, 0);
    SoundKit_StreamPlay(0, stream);
    SoundKit_Close();
    EXPECT_FALSE(SoundKit_ChannelIsPlaying(0));
    SoundKit_SetOutput(SOUNDKIT_OUTPUT_DEFAULT);
}

}  // namespace
