// Sound in the published engine over the harness's null sound device: the
// page hears "On Audio" for every channel but 0, the background music walks
// its playlist from one track's end to the next, and a Hotspot's click sound
// loads on channel 0.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string>
#include <thread>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;
const std::string kSounds = TestPath(QZ_BUILD_DIR "/sound-fixtures/");

std::string Project(const std::string& settings, const std::string& page)
{
    return "return { Settings = { Title = \"Sound\", " + settings + " GlobalFunctions = [[" +
           EngineStage::kLogFunction + " S = [=[" + kSounds + "]=] ]] }, Pages = { { Name = \"Page1\", " + page +
           " } } }";
}

// Starts the engine on the project and waits for its window.
HWND Start(const EngineStage& stage, Program& engine)
{
    engine = Program::Start(stage.Executable());
    return WaitForWindow(engine.Pid(), nullptr, "Sound");
}

void Close(HWND frame, Program& engine)
{
    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}

size_t Count(const std::string& log, const std::string& line)
{
    size_t count = 0;
    for (size_t at = log.find(line + "\n"); at != std::string::npos; at = log.find(line + "\n", at + 1))
        if (at == 0 || log[at - 1] == '\n')
            ++count;
    return count;
}

// The page logs what it hears; e_Channel -3 and 0 would show as lines too.
const char kLogAudio[] = "[\"On Audio\"] = [[log(e_Channel .. \" \" .. e_State)]]";

}  // namespace

TEST(AudioEngine, ThePageHearsEveryChannelButTheObjectsOne)
{
    EngineStage stage("OnAudio");
    const std::string steps =
        "[[Audio.Load(2, S .. 'short-a.ogg') Audio.Load(0, S .. 'short-b.ogg')]], "
        "[\"On Audio\"] = [[log(e_Channel .. ' ' .. e_State)"
        " if e_Channel == 2 and e_State == 'Finish' and not stepped then stepped = true"
        "  Audio.Load(2, S .. 'five-seconds.ogg', false) Audio.Play(2) Audio.Pause(2) Audio.Stop(-3)"
        "  Audio.Play(2) Audio.Play(2)"
        "  Audio.SetVolume(2, 200) Audio.ToggleMute(2) Audio.Pause(2) Audio.Play(2)"
        "  log('volume ' .. Audio.GetVolume(2)) Audio.ToggleMute(2) log('volume ' .. Audio.GetVolume(2))"
        "  Audio.Stop(2) log('done') end]]";
    stage.WriteProject(Project("", "Events = { [\"On Show\"] = " + steps + " }").c_str());
    Program engine;
    HWND frame = Start(stage, engine);
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("done");
    // The channel's news comes after the handler: wait for all of it, then
    // a while for any line too many.
    EXPECT_TRUE(WaitUntil([&stage] {
        const std::string text = stage.Log();
        return Count(text, "2 Play") >= 5 && Count(text, "2 Pause") >= 2 && Count(text, "2 Stop") >= 1;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const std::string log = stage.Log();
    // The first sound: played, finished, each heard once; channel 0 silent.
    EXPECT_EQ(log.rfind("2 Play\n2 Finish\nvolume 0\nvolume 200\ndone\n", 0), 0u) << log;
    // Then: Play, Pause, (Stop of all: nothing), Play, restart, Pause, Play,
    // Stop. The view handles waiting messages first, so only the counts hold.
    EXPECT_EQ(Count(log, "2 Play"), 5u) << log;
    EXPECT_EQ(Count(log, "2 Pause"), 2u) << log;
    EXPECT_EQ(Count(log, "2 Stop"), 1u) << log;
    EXPECT_EQ(Count(log, "2 Finish"), 1u) << log;
    EXPECT_EQ(log.find("\n0 "), std::string::npos) << log;
    EXPECT_EQ(log.find("-3 "), std::string::npos) << log;
    Close(frame, engine);
}

TEST(AudioEngine, OperationsOnAllChannelsAreNotHeard)
{
    EngineStage stage("OnAudioAll");
    // Two channels loaded, not playing; only the last Play names one channel.
    const std::string steps =
        "[[Audio.Load(2, S .. 'five-seconds.ogg', false) Audio.Load(3, S .. 'five-seconds.ogg', false)"
        "  for _, all in ipairs{-1, -3} do Audio.Play(all) Audio.Pause(all) Audio.Play(all) Audio.Stop(all) end"
        "  Audio.Play(3) Audio.Stop(3) log('done')]], " +
        std::string(kLogAudio);
    stage.WriteProject(Project("", "Events = { [\"On Show\"] = " + steps + " }").c_str());
    Program engine;
    HWND frame = Start(stage, engine);
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("3 Stop");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The view handles waiting messages first, so only the lines hold.
    const std::string log = stage.Log();
    EXPECT_EQ(Count(log, "3 Play"), 1u) << log;
    EXPECT_EQ(Count(log, "3 Stop"), 1u) << log;
    EXPECT_EQ(Count(log, "done"), 1u) << log;
    EXPECT_EQ(log.size(), std::string("done\n3 Play\n3 Stop\n").size()) << log;
    Close(frame, engine);
}

struct MusicCase
{
    const char* name;
    const char* settings;
    const char* lastFinish;  // what GetFilename(5) gives at the last end
};

TEST(AudioEngine, TheMusicPlaysItsTracksFromEndToEnd)
{
    const MusicCase cases[] = {
        {"InOrder", "Random = false, Loop = false", ""},
        {"Random", "Random = true, Loop = false", ""},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineStage stage(std::string("Music") + c.name);
        // "On Audio" reads the track's name when it runs, which a loaded
        // machine may put off: tracks of five seconds leave it that long.
        const std::string music = std::string("Music = { Playlist = { [=[") + kSounds + "five-seconds.ogg]=], [=[" +
                                  kSounds + "five-seconds.wav]=] }, " + c.settings + " },";
        stage.WriteProject(Project(music, "Events = { [\"On Audio\"] = [[log(e_Channel .. ' ' .. e_State .. ' ' .."
                                          " Audio.GetFilename(5):match('[^/\\\\]*$'))]] }")
                               .c_str());
        Program engine;
        HWND frame = Start(stage, engine);
        ASSERT_NE(frame, nullptr);
        stage.WaitForLog("5 Finish \n");
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        const std::string log = stage.Log();
        // The first track's start comes before the page: nobody hears it.
        EXPECT_EQ(Count(log, "5 Play five-seconds.ogg") + Count(log, "5 Play five-seconds.wav"), 1u) << log;
        EXPECT_EQ(Count(log, "5 Finish five-seconds.ogg") + Count(log, "5 Finish five-seconds.wav"), 1u) << log;
        EXPECT_EQ(Count(log, "5 Finish "), 1u) << log;
        Close(frame, engine);
    }
}

TEST(AudioEngine, LoopingMusicAlternatesItsTracks)
{
    EngineStage stage("MusicLoop");
    const std::string music = "Music = { Playlist = { [=[" + kSounds + "short-a.ogg]=], [=[" + kSounds +
                              "short-b.ogg]=] }, Random = false, Loop = true },";
    stage.WriteProject(Project(music, "Events = { [\"On Audio\"] = [[log(e_Channel .. ' ' .. e_State .. ' ' .."
                                      " Audio.GetFilename(5):match('[^/\\\\]*$'))]] }")
                           .c_str());
    Program engine;
    HWND frame = Start(stage, engine);
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("5 Finish short-a.ogg");
    const std::string log = stage.WaitForLog("5 Finish short-b.ogg");
    EXPECT_GE(Count(log, "5 Play short-b.ogg"), 1u) << log;
    EXPECT_EQ(log.find("5 Finish \n"), std::string::npos) << log;
    Close(frame, engine);
}

// A hotspot's click is the page's, a skinned button's its control's: both
// load the click sound on the object channel before "On Click" runs.
TEST(AudioEngine, ClickSoundsLoadOnTheObjectChannel)
{
    EngineStage stage("ClickSound");
    const std::string object = "{ Type = \"%s\", ObjectName = \"%s\", X = %d, Y = 20, Width = 60, Height = 60,"
                               " ClickSound = 2, ClickSoundFile = [[%s]],"
                               " Events = { [\"On Click\"] = [=[log('click ' .. Audio.GetFilename(0))]=] } }";
    char ok[1024], missing[1024], skinned[1024];
    snprintf(ok, sizeof(ok), object.c_str(), "Hotspot", "Ok", 20, (kSounds + "short-a.ogg").c_str());
    snprintf(missing, sizeof(missing), object.c_str(), "Hotspot", "Missing", 120, (kSounds + "missing.ogg").c_str());
    snprintf(skinned, sizeof(skinned), object.c_str(), "xButton", "Skinned", 220, (kSounds + "short-b.ogg").c_str());
    stage.WriteProject(Project("PageWidth = 320, PageHeight = 240,",
                               std::string("Objects = { ") + ok + ", " + missing + ", " + skinned + " }, Events = { " +
                                   kLogAudio + ", [\"On Show\"] = [[log('shown')]] }")
                           .c_str());
    Program engine;
    HWND frame = Start(stage, engine);
    ASSERT_NE(frame, nullptr);
    stage.WaitForLog("shown");
    HWND view = FindChild(frame, nullptr, nullptr);
    Click(view, 50, 50);
    stage.WaitForLog("click " + kSounds + "short-a.ogg");
    Click(view, 150, 50);
    stage.WaitForLog("click " + kSounds + "missing.ogg");
    ClickHeld(view, 250, 50);
    stage.WaitForLog("click " + kSounds + "short-b.ogg");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(stage.Log().find("0 "), std::string::npos) << stage.Log();
    Close(frame, engine);
}
