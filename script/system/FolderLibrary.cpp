// The script library Folder.
#include "script/system/FolderLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/system/CLUAFolderDelete.h"
#include "script/system/CLUAFolderSearch.h"
#include "script/system/FoundPaths.h"
#include "support/files/CQZFolder.h"
#include "support/files/RenameFileOrFolder.h"

#include <lua.hpp>

#include <windows.h>

namespace {

// Gives Lua scripts a table of folder operations. The functions take their arguments from the Lua
// stack, pass the work to the folder, search, delete and rename helpers, and turn the outcome into
// a code, where 0 means success. Functions that act on the disk return through ScriptReportCode,
// while those that answer a question set the last error themselves and push their own value. No
// state is kept here between calls.
const int kErrorAccessDenied = 1020;
const int kErrorInvalidSource = 1019;
const int kErrorDeleteFailed = 1024;
const int kErrorOtherRenameFailure = 1034;
const int kErrorCreate = 2200;
const int kErrorNotFound = 2201;
const int kErrorNotAFolder = 2202;
const int kErrorRemove = 2203;
const int kErrorSetCurrent = 2204;
const int kErrorTargetExists = 2205;
const int kErrorInvalidName = 2206;
// Used when the last step of folder_DeleteTree fails; folder_Delete reports 2203 instead.
const int kErrorRemoveEmptied = 2207;

const int kProgressTextLength = 47;

// Removes every trailing backslash, so callers can append exactly one: "C:\Temp\\" becomes
// "C:\Temp". A path of backslashes alone becomes empty.
CString WithoutTrailingBackslashes(const CString& path)
{
    CString trimmed = path;
    trimmed.TrimRight('\\');
    return trimmed;
}

int folder_Create(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    return ScriptReportCode(L, CQZFolder().Create(path) ? 0 : kErrorCreate);
}

int folder_Delete(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    CQZFolder folder;
    // Tested before DoesExist so that a missing path gives 2201 and a path that is there but is no
    // folder gives 2202.
    if (!folder.PathExists(path))
        return ScriptReportCode(L, kErrorNotFound);
    if (!folder.DoesExist(path))
        return ScriptReportCode(L, kErrorNotAFolder);
    return ScriptReportCode(L, folder.Remove(path) ? 0 : kErrorRemove);
}

// The engine's result when the hook did not stop it: its own failure, or
// the removal of the emptied folder itself.
int DeleteTreeCode(int engineResult, const CString& folder)
{
    switch (engineResult) {
    case CQZLUADeleteFiles::resultInvalidSource: return kErrorInvalidSource;
    case CQZLUADeleteFiles::resultFailed: return kErrorDeleteFailed;
    // RemoveDirectoryA fails on a folder that still holds anything, so a leftover entry ends as
    // 2207.
    default: return ::RemoveDirectoryA(folder) ? 0 : kErrorRemoveEmptied;
    }
}

// The callback stays where the script put it, the top of the stack, while
// the engine runs: nothing is pushed above it before the engine returns.
int folder_DeleteTree(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString folder = WithoutTrailingBackslashes(ScriptCheckPath(L, 1));
    const DWORD attributes = ::GetFileAttributesA(folder);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so it needs its own
    // test. A missing path and a plain file both give 2202 here, unlike in folder_Delete.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return ScriptReportCode(L, kErrorNotAFolder);
    CLUAFolderDelete engine(L, 2);
    engine.m_source = folder + "\\*.*";
    engine.m_bRecurse = TRUE;
    engine.m_bContinueAfterFailure = TRUE;
    // A hidden or system file left behind would keep the folder from being removed afterwards.
    engine.m_bIncludeHiddenSystem = TRUE;
    engine.m_nProgressTextLength = kProgressTextLength;
    const int result = engine.Run(TRUE);
    const int hookCode = engine.m_callback.GetResultCode();
    // A nonzero hook code wins, and DeleteTreeCode is then not called, so the folder itself stays.
    return ScriptReportCode(L, hookCode != 0 ? hookCode : DeleteTreeCode(result, folder));
}

int folder_DoesExist(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    CQZFolder folder;
    const BOOL exists = folder.PathExists(path);
    const BOOL isFolder = exists && folder.DoesExist(path);
    // A folder gives true and 0, a missing path false and 0, and anything else that exists false
    // and 2202, so a script can tell the last two apart.
    ScriptSetLastError(L, exists && !isFolder ? kErrorNotAFolder : 0);
    lua_pushboolean(L, isFolder);
    return 1;
}

int folder_Find(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString folder = WithoutTrailingBackslashes(ScriptCheckString(L, 1));
    const CString mask = ScriptCheckString(L, 2);
    const BOOL recurse = ScriptOptBoolean(L, 3, FALSE);
    CLUAFolderSearch search(L, 4);
    // An empty folder names no folder (not the root of the current drive).
    if (!folder.IsEmpty())
        search.SearchFolders(folder + "\\", mask, recurse, sortAsFound, FALSE, nullptr, nullptr);
    // Finding nothing is no error: the last error is 0 even when the search was skipped.
    ScriptSetLastError(L, 0);
    ScriptPushFoundPaths(L, search);
    return 1;
}

int folder_GetCurrent(lua_State* L)
{
    ScriptResetLastError(L);
    const CString current = CQZFolder().GetCurrent();
    ScriptSetLastError(L, 0);
    // Lua makes its own copy of the text, so the local string may go when the function returns.
    lua_pushstring(L, current);
    return 1;
}

// Filled by position, and all the values are plain ints, so the compiler would not notice two
// swapped codes.
const RenameCodes kRenameCodes = {kErrorAccessDenied, kErrorNotFound, kErrorInvalidName, kErrorTargetExists,
                                  kErrorOtherRenameFailure};

// Works on files as well as folders; MapRenameResult turns the helper's result into one of the
// codes in kRenameCodes.
int folder_Rename(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString oldPath = ScriptCheckPath(L, 1);
    const CString newPath = ScriptCheckPath(L, 2);
    return ScriptReportCode(L, MapRenameResult(RenameFileOrFolder(oldPath, newPath), kRenameCodes));
}

int folder_SetCurrent(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString path = ScriptCheckPath(L, 1);
    return ScriptReportCode(L, CQZFolder().SetCurrent(path) ? 0 : kErrorSetCurrent);
}

// The null pair marks the end for luaL_register, so new entries must go before it.
const luaL_Reg kFolderFunctions[] = {{"Create", folder_Create},
                                     {"Delete", folder_Delete},
                                     {"DeleteTree", folder_DeleteTree},
                                     {"DoesExist", folder_DoesExist},
                                     {"Find", folder_Find},
                                     {"GetCurrent", folder_GetCurrent},
                                     {"Rename", folder_Rename},
                                     {"SetCurrent", folder_SetCurrent},
                                     {nullptr, nullptr}};

}  // namespace

// luaL_register leaves the library table on top of the Lua stack, and it is not popped here.
void RegisterFolderLib(lua_State* L)
{
    luaL_register(L, "Folder", kFolderFunctions);
}
