// The document in-process: reading the project stream into the page table,
// the lookups, the event-script frame, the built-in variables it can set
// without an application, and its id pools.
#include "core/document/CBuiltInVariableSetter.h"
#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CQZRecordStream.h"
#include "core/script/CLUAEngine.h"
#include "objects/CQuorvelaHotspotObject.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace {

// The document's script engine, with error boxes captured instead of shown.
std::string RunLua(CRuntimeDoc& doc, const char* text)
{
    // Only success or failure comes back from here. The text of a Lua error is not part of the
    // result.
    return doc.GetScriptEngine().RunString(text) == 0 ? "" : "failed";
}

std::string GlobalText(CRuntimeDoc& doc, const char* expression)
{
    lua_State* L = doc.GetLuaState();
    const std::string chunk = std::string("return ") + expression;
    // A failed load and a failed call both leave one message on the stack. It is popped after
    // copying, because tests check that the document's Lua stack is empty.
    if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return "error: " + error;
    }
    // Numbers convert to text, but a boolean or a table makes luaL_checkstring raise an error
    // outside any protected call. Callers therefore wrap such values in tostring() or type(). A
    // nil reads as "nil", which keeps it apart from an empty string.
    std::string value = lua_isnil(L, -1) ? "nil" : luaL_checkstring(L, -1);
    lua_pop(L, 1);
    return value;
}

// Writes a real project stream through the record writer, so the reading tests cover both
// directions. Each dialog gets the size 123 by 45 and one hotspot, which the tests look for after
// reading.
std::vector<BYTE> ProjectBytes(const std::vector<const char*>& pageNames, const std::vector<const char*>& dialogNames)
{
    CProjectStream stream;
    stream.m_strStartupScript = "x = 1";
    stream.m_strProjectFolder = "Tour";
    stream.SetRunMode(2);
    for (const char* name : pageNames) {
        stream.m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
        stream.m_pages.back()->m_strName = name;
    }
    for (const char* name : dialogNames) {
        auto* dialog = new CQuorvelaMenuDialog;
        dialog->m_strName = name;
        dialog->m_nWidth = 123;
        dialog->m_nHeight = 45;
        dialog->m_objects.AddTail(new CQuorvelaHotspotObject);
        stream.m_dialogs.AddTail(dialog);
    }
    return CQZRecordStream::Write(stream);
}

}  // namespace

TEST(RuntimeDoc, ReadsTheProjectStreamIntoThePageTableAndFindsPagesAndDialogs)
{
    CRuntimeDoc doc;
    ASSERT_EQ(g_pRuntimeDoc, &doc);
    // The names include pairs that differ only in case, because the lookups differ: pages are
    // found regardless of case and the first match wins, while a dialog must match exactly.
    const std::vector<BYTE> bytes = ProjectBytes({"Home", "About", "home"}, {"Ask", "ask"});
    CString error;
    ASSERT_TRUE(doc.ReadProjectStream(TRUE, bytes.data(), bytes.size(), error)) << error.GetString();

    EXPECT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.GetProject().m_strStartupScript, "x = 1");
    EXPECT_EQ(doc.GetProject().m_strProjectFolder, "Tour");
    EXPECT_EQ(doc.GetProject().GetRunMode(), 2);
    // Run mode 2 answers yes to both questions, so a single preview counts as a preview as well.
    EXPECT_TRUE(doc.IsPreviewMode());
    EXPECT_TRUE(doc.IsSinglePreview());

    EXPECT_EQ(doc.FindPageByName("ABOUT"), 1);
    EXPECT_EQ(doc.FindPageByName("HOME"), 0) << "the first of two names equal but for case";
    EXPECT_EQ(doc.FindPageByName("Missing"), -1);
    EXPECT_EQ(doc.GetPage(1)->m_strName, "About");
    EXPECT_EQ(doc.GetPage(3), nullptr);
    EXPECT_EQ(doc.GetPage(-1), nullptr);

    ASSERT_NE(doc.FindDialogByName("ask"), nullptr);
    EXPECT_EQ(doc.FindDialogByName("ask")->m_strName, "ask");
    EXPECT_EQ(doc.FindDialogByName("Ask")->m_strName, "Ask");
    EXPECT_EQ(doc.FindDialogByName("ASK"), nullptr) << "dialog names count case";
    const auto* object = static_cast<const CQuorvelaBaseObject*>(doc.FindDialogByName("ask")->m_objects.GetHead());
    // ProjectBytes sets no page size on the hotspot, so the 123 and 45 come from the dialog that
    // holds it.
    EXPECT_EQ(object->m_nPageWidth, 123) << "a dialog's objects anchor to the dialog";
    EXPECT_EQ(object->m_nPageHeight, 45);
}

TEST(RuntimeDoc, RefusesADamagedStreamWithATextForTheUser)
{
    CRuntimeDoc doc;
    std::vector<BYTE> bytes = ProjectBytes({"Home", "About"}, {});
    // Half of the bytes leaves the stream ending before its data does, which the reader must
    // report as a failure and not as a shorter project.
    bytes.resize(bytes.size() / 2);
    CString error;
    EXPECT_FALSE(doc.ReadProjectStream(TRUE, bytes.data(), bytes.size(), error));
    // Find giving 0 means that the text starts with these words. What follows them is left open.
    EXPECT_EQ(error.Find("Failed to read _proj.dat"), 0) << error.GetString();

    CString storing;
    // FALSE selects the storing direction. There is nothing to read then, so null with a length of
    // 0 is accepted and the call succeeds.
    EXPECT_TRUE(doc.ReadProjectStream(FALSE, nullptr, 0, storing));
}

TEST(RuntimeDoc, RunsAnEventScriptUnderItsLocationWithThePrefixOnTheHeaderLine)
{
    CRuntimeDoc doc;
    // An empty script counts as a success, and the location passed along with it is ignored.
    EXPECT_EQ(doc.RunEventScript("", "Home -> On Show", "local this=\"Home\";"), 0);
    EXPECT_EQ(doc.GetScriptEngine().GetRunningLocation(), "") << "an empty script leaves the location alone";

    // The prefix takes the first line of the chunk and the script starts on the second, hence
    // "Button1:2". Being in the same chunk is also what lets the script see the local variable
    // "this".
    ASSERT_EQ(doc.RunEventScript("seen = this .. ':' .. debug.getinfo(1, 'l').currentline",
                                 "Home -> Button1 -> On Click", "local this=\"Button1\";"),
              0);
    EXPECT_EQ(GlobalText(doc, "seen"), "Button1:2");
    EXPECT_EQ(doc.GetScriptEngine().GetRunningLocation(), "Home -> Button1 -> On Click");
    // The nesting count must return to 0 after a script, whereas the location stays set to the
    // last one run.
    EXPECT_EQ(doc.GetScriptEngine().GetScriptNesting(), 0);
}

TEST(RuntimeDoc, SetsTheBuiltInVariablesInTheirOrder)
{
    CRuntimeDoc doc;
    SetSourceFolder("C:\\Games\\Tour\\");
    doc.GetDetectionList().m_strTitle = "";
    doc.GetDetectionList().m_strMessage = "Something is missing";
    doc.GetDetectionList().m_strHelpTarget = "http://example.invalid/help";
    // Seeds an old error code, so that the nil expected below proves that the startup step clears
    // it.
    RunLua(doc, "_LastErrorCode = 5");
    // The current directory belongs to the whole process. It is saved and put back around the call
    // so that a change made there cannot reach later tests.
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    doc.SetStartupGlobals();
    SetCurrentDirectoryA(current);

    EXPECT_EQ(GlobalText(doc, "_LastErrorCode"), "nil");
    EXPECT_EQ(GlobalText(doc, "_LastErrorMessage"), "");
    // The folder was set with a trailing backslash, and the variable must come without it, so that
    // scripts can append "\\name" themselves.
    EXPECT_EQ(GlobalText(doc, "_SourceFolder"), "C:\\Games\\Tour");
    EXPECT_EQ(GlobalText(doc, "_SourceDrive"), "C:");
    EXPECT_EQ(GlobalText(doc, "_QZ_ProductID"), "QVS8");
    EXPECT_EQ(GlobalText(doc, "tostring(_NoExitScriptOnPageJump)"), "false");
    EXPECT_EQ(GlobalText(doc, "type(_CommandLineArgs)"), "table");
    // In Lua, "and" gives its second operand when the first is true, so the text "true" needs both
    // variables to be set.
    EXPECT_EQ(GlobalText(doc, "tostring(_ShowIntroVideo and _AutoTabOrder)"), "true");
    EXPECT_EQ(GlobalText(doc, "tostring(_SoundInitialized)"), "false");
    EXPECT_EQ(GlobalText(doc, "_tblNotificationMessages.MissingAXTitle"), "");
    EXPECT_EQ(GlobalText(doc, "_tblNotificationMessages.MissingAXMessage"), "Something is missing");
    EXPECT_EQ(GlobalText(doc, "_tblNotificationMessages.MissingAXHelpURL"), "http://example.invalid/help");
    const std::string temp = GlobalText(doc, "_TempFolder");
    EXPECT_FALSE(temp.empty());
    EXPECT_NE(temp.back(), '\\');
    EXPECT_NE(GlobalText(doc, "_WindowsFolder"), "");
}

TEST(RuntimeDoc, ReadsNotificationMessagesAsTextOnly)
{
    CRuntimeDoc doc;
    EXPECT_EQ(doc.GetNotificationMessage("MissingAXTitle"), "") << "no table yet";
    RunLua(doc, "_tblNotificationMessages = { Text = 'abc', Number = 42, Flag = true, Table = {} }");
    EXPECT_EQ(doc.GetNotificationMessage("Text"), "abc");
    // A Lua number converts to a string, so 42 reads as "42". Booleans and tables have no such
    // conversion and read as empty, just like an absent key.
    EXPECT_EQ(doc.GetNotificationMessage("Number"), "42");
    EXPECT_EQ(doc.GetNotificationMessage("Flag"), "");
    EXPECT_EQ(doc.GetNotificationMessage("Table"), "");
    EXPECT_EQ(doc.GetNotificationMessage("Absent"), "");
    doc.SetNotificationMessage("Absent", "now here");
    EXPECT_EQ(doc.GetNotificationMessage("Absent"), "now here");
    // Scripts can assign anything to this global, so the lookup has to check that it is a table
    // before indexing it.
    RunLua(doc, "_tblNotificationMessages = 'not a table'");
    EXPECT_EQ(doc.GetNotificationMessage("Text"), "");
    // The calls above left by different ways, with a value, without one and without a table. Each
    // must have popped what it pushed.
    EXPECT_EQ(lua_gettop(doc.GetLuaState()), 0);
}

TEST(RuntimeDoc, AsksTheProjectWhetherItMayClose)
{
    // Only a function that returns the boolean false keeps the project open. A missing function, a
    // nil result, an error and a plain false in place of the function all allow closing, and so
    // does 0, which counts as true in Lua.
    const struct
    {
        const char* script;
        BOOL allowed;
    } cases[] = {
        {"QueryAllowProjectClose = nil", TRUE},
        {"function QueryAllowProjectClose() return false end", FALSE},
        {"function QueryAllowProjectClose() return true end", TRUE},
        {"function QueryAllowProjectClose() return nil end", TRUE},
        {"function QueryAllowProjectClose() return 0 end", TRUE},
        {"function QueryAllowProjectClose() error('boom') end", TRUE},
        {"QueryAllowProjectClose = false", TRUE},
    };
    CRuntimeDoc doc;
    for (const auto& c : cases) {
        // One document serves all cases because each script assigns the same global and so
        // replaces the one before it.
        RunLua(doc, c.script);
        EXPECT_EQ(doc.CallQueryAllowProjectClose(), c.allowed) << c.script;
        EXPECT_EQ(lua_gettop(doc.GetLuaState()), 0) << c.script;
    }
}

TEST(EscapeLuaString, EscapesEachSpecialCharacterOnce)
{
    // In the second row a backslash followed by a quote becomes two backslashes, then a backslash
    // and the quote. Escaping backslashes in a later pass than quotes would double the one just
    // added, which is why each character may be handled only once.
    const struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {"C:\\dir\\\"q\"\r\n", "C:\\\\dir\\\\\\\"q\\\"\\r\\n"},
        {"it's", "it\\'s"},
        {"a\tb\ac\bd", "a\\tb\\ac\\bd"},
        {"lone\rcr and lone\nlf", "lone\\rcr and lone\\nlf"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLuaString(c.text), c.escaped) << c.text;
}

TEST(EscapeLuaString, GivesALiteralLuaReadsBackAsTheText)
{
    CRuntimeDoc doc;
    const CString text = "back\\slash \"double\" 'single'\r\ntab\tbell\a bs\b lone\rcr lone\nlf";
    // Unescaped, the double quote or a line break would end this literal early and the chunk would
    // not compile. The single quote needs no escape between double quotes, but Lua reads the
    // escaped form back as the same character.
    ASSERT_EQ(RunLua(doc, "back = \"" + EscapeLuaString(text) + "\""), "");
    EXPECT_EQ(GlobalText(doc, "back"), text.GetString());
}

TEST(BuiltInVariableSetter, SourceDriveOfDriveAndNetworkFolders)
{
    // A network folder gives the server name alone, without the share. "\\\\server" has no further
    // backslash to cut at and comes back whole, as "Z:" does.
    const struct
    {
        const char* folder;
        const char* drive;
    } cases[] = {
        {"C:\\Games\\Tour", "C:"},
        {"\\\\server\\share\\Tour", "\\\\server"},
        {"\\\\server", "\\\\server"},
        {"Z:", "Z:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBuiltInVariableSetter::GetSourceDrive(c.folder), c.drive) << c.folder;
}

// Both builds name the same folder: the 32-bit shipping build sees the
// registry's 32-bit view, so the x86_64 build reads that view too. A Wine
// without its 32-bit part has no value there: the test puts the one Windows
// has (the 64-bit view says "C:\Program Files").
TEST(BuiltInVariableSetter, ProgramFilesFolderComesFromThe32BitRegistryView)
{
    HKEY hKey = nullptr;
    // The flag for the 32-bit view must be given here, because the handle then keeps to that view
    // for the query, the write and the removal below. An existing key is opened rather than
    // replaced.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, nullptr, 0,
                                KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    // Asked before the value is written, since afterwards it would be there in any case. The
    // answer decides whether the test removes the value at the end.
    const bool bHadValue =
        ::RegQueryValueExA(hKey, "ProgramFilesDir", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    // An array rather than a pointer, so that sizeof gives the length with the closing zero, which
    // the size of a REG_SZ value has to include.
    const char szFolder[] = "C:\\Program Files (x86)";
    ::RegSetValueExA(hKey, "ProgramFilesDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(szFolder), sizeof(szFolder));

    CRuntimeDoc doc;
    CBuiltInVariableSetter(doc).SetAll();
    EXPECT_EQ(GlobalText(doc, "_ProgramFilesFolder"), szFolder);
    if (!bHadValue)
        ::RegDeleteValueA(hKey, "ProgramFilesDir");
    ::RegCloseKey(hKey);
}

TEST(RuntimeDoc, OwnsItsControlIdPoolsAndTheQuickTimeObjects)
{
    CRuntimeDoc doc;
    typedef CQuorvelaBaseObject B;
    CControlIdPools& ids = doc.GetControlIdPools();
    // Each range spans 200 ids, so Flash ends at 3199 and Web starts at 3200. A pool moved or
    // widened by one would run into its neighbour or fail the check of its last id.
    const struct
    {
        CUniqueWindowIDMgr* pool;
        int first;
    } pools[] = {
        {ids.GetPool(B::typeFlash), 3000},       {ids.GetPool(B::typeWeb), 3200},
        {ids.GetPool(B::typeVideo), 3400},       {ids.GetPool(B::typeListBox), 3600},
        {ids.GetPool(B::typeInput), 3800},       {ids.GetPool(B::typeComboBox), 4000},
        {ids.GetPool(B::typeProgress), 4200},    {ids.GetPool(B::typeTree), 4400},
        {ids.GetPool(B::typeRadioButton), 4600}, {ids.GetPool(B::typeRichText), 4800},
        {ids.GetPool(B::typeCheckBox), 5000},    {ids.GetPool(B::typeGrid), 5200},
        {ids.GetPool(B::typePDF), 7000},
    };
    for (const auto& p : pools) {
        ASSERT_NE(p.pool, nullptr) << p.first;
        EXPECT_EQ(p.pool->GetFirstID(), p.first);
        EXPECT_EQ(p.pool->GetLastID(), p.first + 199);
        EXPECT_EQ(p.pool->Allocate(), p.first);
    }

    // The players' events find their object by the id it took.
    CUniqueWindowIDMgr* quickTime = ids.GetPool(B::typeQuickTime);
    ASSERT_NE(quickTime, nullptr);
    // Any two distinct objects will do as owners here, since the pool is only asked to give back
    // the same pointer.
    CObject* const objects[] = {&doc, &doc.GetDetectionList()};
    EXPECT_EQ(quickTime->Allocate(objects[0]), 5600);
    EXPECT_EQ(quickTime->Allocate(objects[1]), 5601);
    EXPECT_EQ(quickTime->GetOwner(5601), objects[1]);
    // The released id is handed out again before 5602, so the pool looks for the lowest free id
    // and does not simply count on.
    quickTime->Release(5600);
    EXPECT_EQ(quickTime->GetOwner(5600), nullptr);
    EXPECT_EQ(quickTime->Allocate(objects[1]), 5600);
    // 5600 and 5601 are in use, so the loop takes the other 198 ids of the range. The next request
    // finds none free and gets -1.
    for (int id = 5602; id <= 5799; ++id)
        ASSERT_EQ(quickTime->Allocate(objects[0]), id);
    EXPECT_EQ(quickTime->Allocate(objects[0]), -1);
    EXPECT_EQ(quickTime->GetOwner(5599), nullptr);
    EXPECT_EQ(quickTime->GetOwner(5800), nullptr);
    // Id 5650 had the document as its owner from the loop above, so a null owner shows that the
    // reset dropped it.
    quickTime->ResetAll();
    EXPECT_EQ(quickTime->GetOwner(5650), nullptr);
}

TEST(RuntimeDoc, ClearsTheProcessWidePointerWhenItGoes)
{
    {
        // The inner block makes the document's destructor run before the pointer is checked again.
        CRuntimeDoc doc;
        EXPECT_EQ(g_pRuntimeDoc, &doc);
    }
    EXPECT_EQ(g_pRuntimeDoc, nullptr);
}
