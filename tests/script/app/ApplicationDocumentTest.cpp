// The Application functions inside a document, without a main window: the
// page and dialog definitions, the keyword index, the value store, waiting
// and script files, through the Lua check file. The document holds the
// pages "Home" (keywords "Lua, Menus, Lua"), "Archive" (keywords "lua,Tools,Lua")
// and "Plain" (none), and the dialog "Options"; none is current.
#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <windows.h>

#include <memory>
#include <string>

namespace {

CQuorvelaMenuPage* AddPage(CRuntimeDoc& doc, const char* name, const char* keywords)
{
    doc.GetProject().m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    CQuorvelaMenuPage* page = doc.GetProject().m_pages.back().get();
    page->m_strName = name;
    page->m_strKeywords = keywords;
    return page;
}

// A folder of its own for the script files the checks write.
std::string MakeScratchFolder()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "qz_app_scripts_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

TEST(ApplicationDocument, Checks)
{
    CRuntimeDoc doc;
    doc.m_bAutoDelete = FALSE;
    CQuorvelaMenuPage* home = AddPage(doc, "Home", "Lua, Menus, Lua");
    home->m_strDescription = "The first page";
    home->FindEvent("On Show")->m_strScript = "shown = true";
    AddPage(doc, "Archive", "lua,Tools,Lua");
    AddPage(doc, "Plain", "");
    CQuorvelaMenuDialog* dialog = new CQuorvelaMenuDialog;
    dialog->m_strName = "Options";
    doc.GetProject().m_dialogs.AddTail(dialog);

    const std::string folder = MakeScratchFolder();
    lua_pushlstring(doc.GetLuaState(), folder.c_str(), folder.size());
    lua_setglobal(doc.GetLuaState(), "scratchFolder");
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ApplicationLibrary.lua"));
    EXPECT_EQ("shown = false", std::string(home->GetEventScript("On Show").GetString()));
    // The check file removes what it wrote.
    EXPECT_TRUE(::RemoveDirectoryA(folder.c_str()));
}

}  // namespace
