// The Audio library in-process, in a document whose application started the
// sound kit on its null output.
#include "core/script/CLUAEngine.h"
#include "tests/core/sound/SoundTestStage.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

namespace {

// Checks the Audio library twice: through its check file with a started sound kit, and through a
// short inline script in an application whose sound flag is cleared.
TEST(AudioLibrary, Checks)
{
    SoundKitOnNullOutput kit;
    // Without a started kit the check file would only report follow-on errors, so the test ends
    // here.
    ASSERT_TRUE(kit.IsStarted());
    CRuntimeDoc doc;
    doc.GetScriptEngine().SetGlobalString("Sounds", SoundFixture("").c_str());
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/AudioLibrary.lua"));
}

TEST(AudioLibrary, WithoutTheSoundSystem)
{
    CRuntimeApp app;
    app.m_bSoundInitialized = 0;
    CRuntimeDoc doc;
    // The fourth entry is the last error the call must leave: Audio.GetLength returns 0 with error
    // 0, Audio.Seek returns nothing with 1208.
    EXPECT_TRUE(luacheck::RunText(doc.GetScriptEngine().GetState(), "no sound", R"(
        check{"Audio.Load", {0, "a.ogg"}, {}, 1001}
        check{"Audio.Play", {0}, {}, 1101}
        check{"Audio.TogglePlay", {0}, {}, 3}
        check{"Audio.ToggleMute", {0}, {}, 1}
        check{"Audio.GetLength", {0}, {0}, 0}
        check{"Audio.Seek", {0, 0}, {}, 1208}
        check{"Audio.GetOggTags", {0}, {nil}, 1211}
    )"));
}

}  // namespace
