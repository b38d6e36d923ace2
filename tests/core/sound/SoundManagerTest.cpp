// The document's sound channels over the kit on its null output: results,
// remembered volumes and mute flags, Ogg comments, the background music's
// walk through its playlist, and the application's three tries to start.
#include "core/sound/SoundSystemStart.h"
#include "tests/core/sound/SoundTestStage.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Pins the numeric results and the channel state that the sound code gives its callers. The start
// test puts recording fakes in place of the kit's calls and compares the call list; one test runs
// a manager in an application whose sound flag is 0; the others use fixtures that start the kit,
// then build a document and drive its manager. Steps within a test build on each other, since a
// channel keeps its file, volume and mute flag between calls. The channel number -3 stands for all
// channels, and its result differs from operation to operation.
std::vector<std::string> g_calls;
// How many of the coming FakeInit calls must fail; set anew in each round of the start test, as it
// outlives a round like g_calls.
int g_initsToFail = 0;

// The count before the decrement decides: from 1 the first call fails and leaves 0, so the second
// succeeds; from 0 the first succeeds.
bool FakeInit(int nRate, int nChannels, unsigned)
{
    g_calls.push_back("init " + std::to_string(nRate) + " " + std::to_string(nChannels));
    return g_initsToFail-- <= 0;
}
void FakeClose()
{
    g_calls.push_back("close");
}
bool FakeSetOutput(int nOutput)
{
    g_calls.push_back("output " + std::to_string(nOutput));
    return true;
}

TEST(SoundSystemStart, TriesTheDefaultThenTheWaveOutputThenDirectSound)
{
    const SoundStartCalls fake = {FakeInit, FakeClose, FakeSetOutput};
    const std::vector<std::string> all = {"init 44100 11", "close",    "output 1",     "init 44100 11",
                                          "close",         "output 2", "init 44100 11"};
    for (int failures = 0; failures <= 3; ++failures) {
        SCOPED_TRACE(failures);
        g_calls.clear();
        g_initsToFail = failures;
        EXPECT_EQ(StartSoundSystem(fake), failures < 3);
        // The expected calls are a prefix of the list: 0 failures give 1 entry, 1 gives 4, 2 give
        // 7. With 3 failures min keeps it at 7, as there is neither a fourth try nor a close after
        // the last one.
        EXPECT_EQ(g_calls, std::vector<std::string>(all.begin(), all.begin() + 1 + 3 * std::min(failures, 2)));
    }
}

// Operations with a result code answer 3, save ToggleMute with 1. A failing call must also leave
// its output argument alone, so nValue is still -5 at the end.
TEST(SoundManager, WithoutTheSoundSystemEveryOperationFails)
{
    CRuntimeApp app;
    app.m_bSoundInitialized = 0;
    CQZSoundManager sound;
    int nValue = -5;
    COggTagList tags;
    EXPECT_EQ(sound.Load(0, SoundFixture("short-a.ogg").c_str(), FALSE), 3);
    EXPECT_EQ(sound.Play(0), 3);
    EXPECT_EQ(sound.Stop(-3), 3);
    EXPECT_EQ(sound.Pause(1, TRUE, TRUE), 3);
    EXPECT_EQ(sound.TogglePlay(0), 3);
    EXPECT_EQ(sound.SetVolume(0, 10), 3);
    EXPECT_EQ(sound.GetVolume(0, nValue), 3);
    EXPECT_EQ(sound.ToggleMute(0), 1);
    EXPECT_FALSE(sound.SetLooping(0, TRUE));
    EXPECT_FALSE(sound.IsLooping(0));
    EXPECT_EQ(sound.GetLength(0), 0);
    EXPECT_EQ(sound.GetCurrentPos(0, nValue), 3);
    EXPECT_EQ(sound.Seek(0, 10), 3);
    EXPECT_EQ(sound.GetFilename(0), "");
    EXPECT_EQ(sound.GetOggTags(0, tags), 3);
    EXPECT_EQ(nValue, -5);
}

// Members are built in the order they are declared: the kit has started before doc makes its sound
// manager, and doc is destroyed before the kit closes. Swapping the two would break both ends.
class SoundManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(kit.IsStarted()); }

    int Load(int nChannel, const std::string& name, BOOL bLoop = FALSE)
    {
        return sound().Load(nChannel, SoundFixture(name).c_str(), bLoop);
    }
    int Volume(int nChannel)
    {
        // Stays -1 when GetVolume writes nothing, so such a case cannot pass for a muted channel's
        // 0.
        int nVolume = -1;
        sound().GetVolume(nChannel, nVolume);
        return nVolume;
    }
    CQZSoundManager& sound() { return doc.GetSoundManager(); }

    SoundKitOnNullOutput kit;
    CRuntimeDoc doc;
};

// Load answers 2 for a file that is not there, 3 for one that is there but does not open, 4 for
// all channels and 1 for a channel number out of range, such as 7 or -1.
TEST_F(SoundManagerFixture, LoadTellsMissingFilesFromOnesThatDoNotOpen)
{
    EXPECT_EQ(Load(1, "missing.ogg"), 2);
    // A failed load still leaves its name on the channel, though Play then answers 2 as for an
    // empty one.
    EXPECT_EQ(sound().GetFilename(1), SoundFixture("missing.ogg").c_str());
    EXPECT_EQ(sound().Play(1), 2);
    EXPECT_EQ(sound().Load(1, CString(TestPath(QZ_BUILD_DIR)), FALSE), 3);  // a folder
    EXPECT_EQ(Load(1, ".complete"), 3);                                     // not a sound
    EXPECT_EQ(Load(-3, "short-a.ogg"), 4);
    EXPECT_EQ(Load(7, "short-a.ogg"), 1);
    EXPECT_EQ(Load(-1, "short-a.ogg"), 1);
    ASSERT_EQ(Load(1, "five-seconds.ogg"), 0);
    EXPECT_EQ(sound().GetLength(1), 5000);
    int nPosition = -1;
    EXPECT_EQ(sound().GetCurrentPos(1, nPosition), 0);
    EXPECT_EQ(nPosition, 0);
    EXPECT_EQ(sound().Seek(1, 2000), 0);
    // A seek before the start is refused without moving the sound: the position read below is
    // still 2000.
    EXPECT_EQ(sound().Seek(1, -1000), 3);
    EXPECT_EQ(sound().Seek(-3, 0), 1);
    EXPECT_EQ(sound().GetCurrentPos(-3, nPosition), 4);
    EXPECT_EQ(sound().GetCurrentPos(1, nPosition), 0);
    EXPECT_EQ(nPosition, 2000);
    EXPECT_TRUE(sound().SetLooping(1, TRUE));
    EXPECT_TRUE(sound().IsLooping(1));
    EXPECT_FALSE(sound().SetLooping(2, TRUE));
    // Succeeds though just channel 1 holds a sound, and clears the flag set there; the call on the
    // empty channel 2 alone fails.
    EXPECT_TRUE(sound().SetLooping(-3, FALSE));
    EXPECT_FALSE(sound().IsLooping(1));
    sound().CloseChannel(1);
    EXPECT_EQ(sound().GetFilename(1), "");
    EXPECT_EQ(sound().GetLength(1), 0);
}

// While muted the channel reads 0, and the 200 comes back at the second ToggleMute. In between,
// Play is reached as a first start, a resume, a restart and through -3, since each way could put
// the remembered volume back too early.
TEST_F(SoundManagerFixture, EveryPlayOfAMutedChannelKeepsItSilent)
{
    ASSERT_EQ(Load(2, "five-seconds.ogg"), 0);
    ASSERT_EQ(sound().SetVolume(2, 200), 0);
    ASSERT_EQ(sound().ToggleMute(2), 0);
    EXPECT_EQ(sound().Play(2), 0);
    EXPECT_EQ(Volume(2), 0);
    sound().Pause(2, TRUE, TRUE);
    EXPECT_EQ(sound().Play(2), 0);  // resumed
    EXPECT_EQ(Volume(2), 0);
    EXPECT_EQ(sound().Play(2), 0);  // restarted
    EXPECT_EQ(Volume(2), 0);
    sound().Pause(2, TRUE, FALSE);
    EXPECT_EQ(sound().Play(-3), 0);
    EXPECT_EQ(Volume(2), 0);
    // Loaded again, the channel keeps both its volume and its silence.
    ASSERT_EQ(Load(2, "short-a.ogg"), 0);
    EXPECT_EQ(sound().Play(2), 0);
    EXPECT_EQ(Volume(2), 0);
    EXPECT_EQ(sound().ToggleMute(2), 0);
    EXPECT_EQ(Volume(2), 200);
    EXPECT_EQ(sound().ToggleMute(9), 1);
    EXPECT_EQ(sound().ToggleMute(-3), 0);
    EXPECT_EQ(Volume(2), 0);
}

TEST_F(SoundManagerFixture, VolumesAreRememberedPerChannel)
{
    // Set before the first load on channel 0, which takes this 100; once SetVolume has given 30,
    // the next load keeps 30 instead.
    doc.GetProjectInfo().m_music.m_nObjectSoundVolume = 100;
    ASSERT_EQ(Load(0, "short-a.ogg"), 0);
    EXPECT_EQ(Volume(0), 100);  // the first object sound of the run
    sound().SetVolume(0, 30);
    ASSERT_EQ(Load(0, "short-b.ogg"), 0);
    sound().Play(0);
    EXPECT_EQ(Volume(0), 30);
    // All channels take the volume, loaded or not.
    EXPECT_EQ(sound().SetVolume(-3, 77), 0);
    // An empty channel addressed alone refuses the volume and does not remember it: channel 4
    // later plays at 77, not at 10.
    EXPECT_EQ(sound().SetVolume(4, 10), 2);
    ASSERT_EQ(Load(4, "short-a.ogg"), 0);
    sound().Play(4);
    EXPECT_EQ(Volume(4), 77);
    int nVolume = 0;
    EXPECT_EQ(sound().GetVolume(-3, nVolume), 4);
    EXPECT_EQ(sound().GetVolume(6, nVolume), 2);
}

// Playback is read from the kit itself, not from the manager's results. TogglePlay takes channel 3
// from stopped to playing to paused, and through -3 back to playing.
TEST_F(SoundManagerFixture, PlayStopPauseAndToggleFollowTheChannelsState)
{
    ASSERT_EQ(Load(3, "five-seconds.ogg"), 0);
    EXPECT_EQ(sound().Stop(3), 0);
    EXPECT_EQ(sound().TogglePlay(3), 0);
    EXPECT_TRUE(SoundKit_ChannelIsPlaying(3));
    EXPECT_EQ(sound().TogglePlay(3), 0);
    EXPECT_TRUE(SoundKit_ChannelGetPaused(3));
    EXPECT_EQ(sound().TogglePlay(-3), 0);
    EXPECT_FALSE(SoundKit_ChannelGetPaused(3));
    EXPECT_EQ(sound().Stop(-3), 0);
    EXPECT_FALSE(SoundKit_ChannelIsPlaying(3));
    EXPECT_EQ(sound().Play(-3), 0);
    EXPECT_TRUE(SoundKit_ChannelIsPlaying(3));
    // Channel 6 is valid but empty, hence 2, while 8 below is out of range, hence 1. Calls with -3
    // answer 0 in spite of the empty channels.
    EXPECT_EQ(sound().Stop(6), 2);
    EXPECT_EQ(sound().Pause(6, TRUE, TRUE), 2);
    EXPECT_EQ(sound().Pause(-3, TRUE, TRUE), 0);
    EXPECT_TRUE(SoundKit_ChannelGetPaused(3));
    EXPECT_EQ(sound().TogglePlay(8), 1);
}

std::map<std::string, std::string> Tags(CQZSoundManager& sound, int nChannel, int& nResult)
{
    COggTagList tags;
    nResult = sound.GetOggTags(nChannel, tags);
    std::map<std::string, std::string> named;
    for (const auto& pTag : tags)
        named[pTag->m_strName.GetString()] = pTag->m_strValue.GetString();
    // A name that came twice would collapse into one map entry, so equal sizes show that the names
    // are unique.
    if (nResult == 0) {
        EXPECT_EQ(tags.size(), named.size());
    }
    return named;
}

// The sizes add up from 15 standard names, present even when empty, RAWTAGS if the file has
// comments, and one entry for each comment under another name: 15 + 1 = 16, then 15 + 1 + 1 = 17
// with the lower-case artist, then 15 alone.
TEST_F(SoundManagerFixture, OggTagsKeepTheFifteenStandardNamesAndTheRawText)
{
    int nResult = -1;
    ASSERT_EQ(Load(1, "five-seconds.ogg"), 0);
    auto tags = Tags(sound(), 1, nResult);
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(tags.size(), 16u);
    EXPECT_EQ(tags["TITLE"], "a");
    EXPECT_EQ(tags["VERSION"], "b");
    EXPECT_EQ(tags["ALBUM"], "");
    EXPECT_EQ(tags["RAWTAGS"], "TITLE=a,VERSION=b");
    ASSERT_EQ(Load(1, "lower-case.ogg"), 0);
    tags = Tags(sound(), 1, nResult);
    // Every comment is kept under its own spelling; ARTIST is another name.
    EXPECT_EQ(tags["ARTIST"], "");
    EXPECT_EQ(tags["artist"], "x");
    EXPECT_EQ(tags.size(), 17u);
    EXPECT_EQ(tags["RAWTAGS"], "artist=x");
    ASSERT_EQ(Load(1, "no-comments.ogg"), 0);
    tags = Tags(sound(), 1, nResult);
    EXPECT_EQ(tags.size(), 15u);
    EXPECT_EQ(tags.count("RAWTAGS"), 0u);
    ASSERT_EQ(Load(1, "tagged.mp3"), 0);
    Tags(sound(), 1, nResult);
    EXPECT_EQ(nResult, 2);
    Tags(sound(), 2, nResult);
    EXPECT_EQ(nResult, 5);
    Tags(sound(), -3, nResult);
    EXPECT_EQ(nResult, 4);
    Tags(sound(), 7, nResult);
    EXPECT_EQ(nResult, 1);
}

class MusicFixture : public SoundManagerFixture
{
protected:
    void Playlist(std::initializer_list<const char*> tracks, BOOL bRandom, BOOL bLoop)
    {
        // Emptied first, because a test may set a second playlist on the same document.
        music().m_playlist.RemoveAll();
        for (const char* track : tracks)
            music().m_playlist.AddTail(SoundFixture(track).c_str());
        music().m_bRandom = bRandom;
        music().m_bLoop = bLoop;
        music().FillTrackPool();
    }
    // The track after each end, as the main window's end handler plays it.
    std::string Next(BOOL bFirst = FALSE)
    {
        music().PlayNextTrack(sound(), bFirst);
        const CString strFile = sound().GetFilename(CQZSoundManager::kMusicChannel);
        // An empty name means the channel was closed. Without a slash ReverseFind gives -1, and
        // Mid(0) keeps the whole name.
        return strFile.IsEmpty() ? "closed" : strFile.Mid(strFile.ReverseFind('/') + 1).GetString();
    }
    CAudioBGMusic& music() { return doc.GetProjectInfo().m_music; }
};

TEST_F(MusicFixture, InOrderTheTracksFollowEachOtherAndLoopOrStop)
{
    Playlist({"short-a.ogg", "short-b.ogg"}, FALSE, TRUE);
    music().m_nMusicVolume = 90;
    EXPECT_EQ(Next(TRUE), "short-a.ogg");
    EXPECT_TRUE(SoundKit_ChannelIsPlaying(5));
    EXPECT_EQ(Volume(5), 90);
    EXPECT_EQ(Next(), "short-b.ogg");
    EXPECT_EQ(Next(), "short-a.ogg");
    // Takes effect at the end of the list, not at once: short-b still follows short-a before the
    // channel closes.
    music().m_bLoop = FALSE;
    EXPECT_EQ(Next(), "short-b.ogg");
    EXPECT_EQ(Next(), "closed");
}

TEST_F(MusicFixture, ARandomPassPlaysEachTrackOnceThenStops)
{
    Playlist({"short-a.ogg", "short-b.ogg", "five-seconds.ogg"}, TRUE, FALSE);
    // The braces guarantee evaluation from left to right, so Next(TRUE) runs first. A random order
    // cannot be foreseen, hence the sort.
    std::vector<std::string> played = {Next(TRUE), Next(), Next()};
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<std::string>{"five-seconds.ogg", "short-a.ogg", "short-b.ogg"}));
    EXPECT_EQ(Next(), "closed");
    // Looping, a new pass begins when the pool is empty; the track the
    // closed channel last held loads again.
    Playlist({"short-a.ogg"}, TRUE, TRUE);
    music().m_strCurrentTrack = SoundFixture("short-a.ogg").c_str();
    EXPECT_EQ(Next(), "short-a.ogg");
    EXPECT_EQ(Next(), "short-a.ogg");
}

TEST_F(MusicFixture, MissingTracksLeaveTheMusicSilentAndOneTrackRestartsWithoutReload)
{
    Playlist({"missing-1.ogg", "missing-2.ogg"}, FALSE, TRUE);
    Next(TRUE);
    Next();
    EXPECT_FALSE(SoundKit_ChannelIsPlaying(5));
    EXPECT_EQ(music().m_strCurrentTrack, "");
    Playlist({"short-a.ogg"}, FALSE, TRUE);
    Next(TRUE);
    // Stopped first, so that the playing state seen below comes from Next.
    sound().Stop(5);
    EXPECT_EQ(Next(), "short-a.ogg");
    EXPECT_TRUE(SoundKit_ChannelIsPlaying(5));
}

}  // namespace
