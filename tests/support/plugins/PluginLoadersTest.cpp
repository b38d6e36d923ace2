// The three plug-in loaders against the test plug-ins (fixtures/): which
// DLLs they take, what they ask of them and what they refuse.
#include "core/script/CLUAEngine.h"
#include "support/plugins/CQZDLLPluginManager.h"
#include "support/plugins/CQZLUALoadModule.h"
#include "support/plugins/CQZTransitionDLLManager.h"
#include "support/plugins/PluginExport.h"
#include "support/plugins/QZPluginApi.h"
#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Copies ready-made plug-ins into a temporary folder, runs the three loaders on them and checks
// both the answers and the log the plug-ins write. The log shows what the return values cannot:
// whether an export was called, with which size and in what order. PluginFolder holds the folder
// and the environment variable that leads the plug-ins to the log; the three aliases just name the
// tests after the loader they cover. Fixture finds the originals, which are never loaded from
// their own place.
std::string Fixture(const char* name)
{
    return TestPath(QZ_PLUGIN_FIXTURES) + "/" + name;
}

// A Plugins folder of copies of the fixtures; the plug-ins log to log.txt.
class PluginFolder : public ::testing::Test
{
protected:
    // Set before a test loads anything, so the first call into a plug-in is already logged.
    void SetUp() override { ::SetEnvironmentVariableA("QZ_PLUGIN_LOG", m_folder.Path("log.txt").c_str()); }
    void TearDown() override { ::SetEnvironmentVariableA("QZ_PLUGIN_LOG", nullptr); }

    std::string Place(const char* fixture, const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(m_folder.Path(name)).parent_path());
        // The copy may take another name or extension, which lets one fixture serve several
        // loaders. The check is not fatal because a fatal one cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(::CopyFileA(Fixture(fixture).c_str(), m_folder.Path(name).c_str(), FALSE)) << fixture;
        return m_folder.Path(name);
    }
    std::string PlaceText(const std::string& name)
    {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before a loader opens it. No folder is created here: a Place into the same folder has to
        // come first.
        std::ofstream(m_folder.Path(name)) << "not a DLL";
        return m_folder.Path(name);
    }
    std::string Log() const
    {
        // A log that does not exist yet reads as an empty text, which suits the checks that
        // something was not called.
        std::ifstream file(m_folder.Path("log.txt"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempFolder m_folder;
};

using TransitionListing = PluginFolder;

TEST_F(TransitionListing, ListsTheTransitionsOfTheFolderTreeInSearchOrderAndPassesOverTheRest)
{
    Place("wipe.tns", "Plugins/wipe.tns");
    std::string sub = Place("wipe.tns", "Plugins/fx/wipe.tns");
    // The loader reports Windows paths, while Place returns the name with the forward slashes it
    // was given.
    std::replace(sub.begin(), sub.end(), '/', '\\');
    Place("longname.tns", "Plugins/longname.tns");
    Place("nosettings.tns", "Plugins/nosettings.tns");
    Place("otherarch.tns", "Plugins/otherarch.tns");
    Place("object.dll", "Plugins/object.tns");
    PlaceText("Plugins/text.tns");
    CQZTransitionDLLManager manager;
    // Two backslashes at the end on purpose: the path compared below has single separators, so the
    // surplus must not reach the listed paths. The next test passes the folder without any.
    manager.LoadTransitionPlugins(CString(m_folder.Path("Plugins").c_str()) + "\\\\");

    // Seven .tns files are in the tree and three are listed. A fatal check, as the lines below
    // index up to 2.
    ASSERT_EQ(manager.GetCount(), 3u);
    EXPECT_EQ(manager.GetAt(0).m_strPath.CompareNoCase(sub.c_str()), 0) << manager.GetAt(0).m_strPath.GetString();
    EXPECT_STREQ(manager.GetAt(0).m_strName, "Wipe");
    // Of the two "Wipe" the one found first is the one chosen.
    EXPECT_EQ(manager.FindByName("Wipe"), &manager.GetAt(0));
    // Names are compared with their case, unlike the paths of the other two loaders.
    EXPECT_EQ(manager.FindByName("wipe"), nullptr);
    // Sub-folders come first, then the folder's own files in the order the
    // file system lists them.
    const int nLong = manager.GetAt(1).m_strName.GetLength() == 20000 ? 1 : 2;
    EXPECT_EQ(manager.GetAt(nLong).m_strName, CString(std::string(20000, 'W').c_str()));
    // The long name is at 1 or 2, so 3 - nLong is the other of the two.
    EXPECT_STREQ(manager.GetAt(3 - nLong).m_strName, "Wipe");
    // The long name was asked for twice: the second time with room for it.
    EXPECT_NE(Log().find("longname.tns: name 10000\nlongname.tns: name 20001\n"), std::string::npos) << Log();
}

TEST_F(TransitionListing, AFolderThatIsMissingListsNothingAndEachLoadStartsAfresh)
{
    Place("wipe.tns", "Plugins/wipe.tns");
    CQZTransitionDLLManager manager;
    manager.LoadTransitionPlugins(m_folder.Path("Plugins").c_str());
    EXPECT_EQ(manager.GetCount(), 1u);
    // The list is emptied even though the folder cannot be read; the entry of the first load must
    // not linger.
    manager.LoadTransitionPlugins(m_folder.Path("Missing").c_str());
    EXPECT_EQ(manager.GetCount(), 0u);
    EXPECT_EQ(manager.FindByName("Wipe"), nullptr);
}

using ObjectPlugins = PluginFolder;

TEST_F(ObjectPlugins, APathInAnyCaseLoadsOnceAndAnOldSDKMakesNoInstance)
{
    const std::string path = Place("object.dll", "Plugins/object.dll");
    const std::string old = Place("object_sdk1.dll", "Plugins/old.dll");
    CQZDLLPluginManager manager(2);
    CQZDLLPlugin* pPlugin = manager.LoadPlugin(path.c_str());
    ASSERT_NE(pPlugin, nullptr);
    CString upper(path.c_str());
    upper.MakeUpper();
    // The same pointer and a count of 1 show that the path was recognised, not loaded a second
    // time.
    EXPECT_EQ(manager.LoadPlugin(upper), pPlugin);
    EXPECT_EQ(manager.GetCount(), 1u);
    EXPECT_EQ(manager.LoadPlugin(m_folder.Path("Plugins/none.dll").c_str()), nullptr);
    EXPECT_EQ(manager.LoadPlugin(PlaceText("Plugins/text.dll").c_str()), nullptr);

    void* pInstance = pPlugin->CreateObject();
    ASSERT_NE(pInstance, nullptr);
    // An address above 4 GB proves that the pointer came through with its full 64 bits; one cut to
    // 32 could not exceed 0xFFFFFFFF.
    EXPECT_GT(reinterpret_cast<uintptr_t>(pInstance), 0xFFFFFFFFull);
    pPlugin->DeleteObject(pInstance);
    pPlugin->DeleteObject(nullptr);

    CQZDLLPlugin* pOld = manager.LoadPlugin(old.c_str());
    // An old plug-in is still loaded and can be asked for its version. The refusal comes at
    // CreateObject, and the log shows that its create function was not even called.
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(CQZDLLPlugin::GetSDKVersion(pOld->GetModule()), 1);
    EXPECT_FALSE(pOld->IsSDKVersionSupported());
    EXPECT_EQ(pOld->CreateObject(), nullptr);
    EXPECT_EQ(Log().find("old.dll: create"), std::string::npos);
}

TEST_F(ObjectPlugins, EveryMessageIsOfferedAndAPluginWithoutTheExportIsLeftAlone)
{
    CQZDLLPluginManager manager(2);
    CQZDLLPlugin* pPlugin = manager.LoadPlugin(Place("object.dll", "Plugins/object.dll").c_str());
    CQZDLLPlugin* pSilent = manager.LoadPlugin(Place("act.dll", "Plugins/act.dll").c_str());
    ASSERT_NE(pPlugin, nullptr);
    ASSERT_NE(pSilent, nullptr);
    // The plug-in's own counter is read through an export, since the manager's answer of 0 does
    // not tell whether the message arrived.
    auto pfnCount = FindPluginExport<long(__cdecl*)()>(pPlugin->GetModule(), "qzTest_MessageCount");
    ASSERT_NE(pfnCount, nullptr);
    // The counter lives in the DLL and need not start at 0, so the difference is checked.
    const long nBefore = pfnCount();
    MSG msg = {};
    msg.message = WM_NULL;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager.TranslateMessage(&msg), 0);
    EXPECT_EQ(pfnCount(), nBefore + 3);
    // Its own answer (1) is never passed on; the DLL without the export says 0.
    EXPECT_EQ(pSilent->TranslateMessage(&msg), 0);
    EXPECT_EQ(pSilent->TranslateMessage(&msg), 0);
}

using ActionPlugins = PluginFolder;

TEST_F(ActionPlugins, EachResultOfTheLoaderAndTheFunctionsOfALoadedPlugin)
{
    const std::string act = Place("act.dll", "Plugins/act.dll");
    CLUAEngine engine;
    CQZLUALoadModule& loader = engine.GetModuleLoader();
    // The rows are built in order before the first load, so the fixtures are all in place by then.
    // act.dll comes twice because loading it again is a success, not an error.
    const struct
    {
        std::string path;
        int nResult;
    } kCases[] = {
        {act, CQZLUALoadModule::loaded},
        {act, CQZLUALoadModule::loaded},
        {"", CQZLUALoadModule::noFile},
        {m_folder.Path("Plugins/missing.dll"), CQZLUALoadModule::noFile},
        {PlaceText("Plugins/text.dll"), CQZLUALoadModule::notLoadable},
        {Place("otherarch.tns", "Plugins/otherarch.dll"), CQZLUALoadModule::notLoadable},
        {Place("act_noregister.dll", "Plugins/noregister.dll"), CQZLUALoadModule::exportMissing},
        {Place("object.dll", "Plugins/object.dll"), CQZLUALoadModule::exportMissing},
        {Place("act_sdk1.dll", "Plugins/old.dll"), CQZLUALoadModule::versionTooOld},
    };
    for (const auto& test : kCases)
        EXPECT_EQ(loader.LoadModule(test.path.c_str()), test.nResult) << test.path;
    CString upper(act.c_str());
    upper.MakeUpper();
    EXPECT_EQ(loader.LoadModule(upper), CQZLUALoadModule::loaded);
    // Neither the repeated loads nor the refused files add an entry.
    EXPECT_EQ(loader.GetCount(), 1u);

    lua_State* L = engine.GetState();
    // Leaves four values on an empty stack: the sum, the number of registrations, and the false
    // and message of pcall. The indexes below count from the bottom and rely on that.
    ASSERT_EQ(luaL_dostring(L, "return TestAction.Add(2, 3), TestAction.Registrations(), pcall(TestAction.Fail)"), 0)
        << lua_tostring(L, -1);
    EXPECT_EQ(lua_tonumber(L, 1), 5);
    // Three successful loads of act.dll, one under its upper-case path, registered its functions
    // once.
    EXPECT_EQ(lua_tonumber(L, 2), 1);
    EXPECT_FALSE(lua_toboolean(L, 3));
    // An error raised inside the DLL reaches the script as an ordinary Lua error that pcall can
    // catch.
    EXPECT_NE(std::string(lua_tostring(L, 4)).find("failed in the plug-in with 42"), std::string::npos);
    lua_settop(L, 0);
}

TEST_F(ActionPlugins, TheStateClosesBeforeThePluginsAreFreed)
{
    // Declared outside the inner block so that object.dll outlives the engine.
    CQZDLLPluginManager manager(2);
    CQZDLLPlugin* pPlugin = manager.LoadPlugin(Place("object.dll", "Plugins/object.dll").c_str());
    ASSERT_NE(pPlugin, nullptr);
    auto* pInstance = static_cast<IQZPluginObject*>(pPlugin->CreateObject());
    ASSERT_NE(pInstance, nullptr);
    {
        CLUAEngine engine;
        engine.GetModuleLoader().LoadModule(Place("act.dll", "Plugins/act.dll").c_str());
        // The plug-in puts a userdata into this state whose collector is code in object.dll. The
        // state closes at the end of the block and runs it; with the DLL already freed, that call
        // would jump into unmapped memory.
        pInstance->SetLuaState(engine.GetState());
    }
    pPlugin->DeleteObject(pInstance);
    // The userdata the plug-in made was collected while its code was there.
    EXPECT_NE(Log().find("object.dll: gc\n"), std::string::npos) << Log();
}

}  // namespace
