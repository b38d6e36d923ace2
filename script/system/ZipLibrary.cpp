// The script library Zip.
#include "script/system/ZipLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/system/CLUAZip.h"
#include "support/files/CreateFolderPath.h"
#include "support/zip/CQZUnzipFiles.h"

#include <lua.hpp>

#include <windows.h>

namespace {

const int kZipCodeBase = 2599;  // zip results 1 to 21 become 2600 to 2620
const int kLastZipResult = 21;
const int kErrorDestination = 2641;

const int kAddCallbackArgument = 6;
const int kExtractCallbackArgument = 8;

struct UnzipCode
{
    int result;
    int code;
};

const UnzipCode kUnzipCodes[] = {{2, 2621},  {3, 2622},  {4, 2623},  {5, 2623},  {9, 2624},  {11, 2625}, {12, 2626},
                                 {25, 2627}, {28, 2628}, {29, 2629}, {39, 2630}, {40, 2631}, {41, 2632}, {42, 2633},
                                 {44, 2634}, {45, 2635}, {46, 2636}, {47, 2637}, {48, 2638}, {49, 2639}, {50, 2640}};

// Searches the rows in turn and hands back what it does not find, so success stays 0: 9 gives
// 2624, while 10 stays 10.
int MapUnzipResult(int result)
{
    for (const UnzipCode& entry : kUnzipCodes)
        if (entry.result == result)
            return entry.code;
    return result;
}

// Adds the base only inside the range 1 to 21, so 5 becomes 2604, while 0 and 22 come back
// unchanged.
int MapZipResult(int result)
{
    return result >= 1 && result <= kLastZipResult ? kZipCodeBase + result : result;
}

// The table's strings and numbers in traversal order; other values are
// skipped and keys ignored.
void CheckNameList(lua_State* L, int position, CStringList& names)
{
    ScriptCheckTable(L, position);
    // The nil is the key that starts the traversal. During the loop a key and a value lie on top
    // of the stack, so the position must be counted from the bottom. The pop below drops the value
    // only, since lua_next needs the key.
    lua_pushnil(L);
    while (lua_next(L, position) != 0) {
        const int type = lua_type(L, -1);
        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            size_t length = 0;
            // Turns a number into a string in its stack slot. That does no harm to the value, but
            // the same call on the key would confuse lua_next.
            const char* name = lua_tolstring(L, -1, &length);
            names.AddTail(CString(name, static_cast<int>(length)));
        }
        lua_pop(L, 1);
    }
}

// A run that failed: the code of the hook that stopped it wins over the
// kit's own.
int ReportRun(lua_State* L, int result, const CLUAProgressCallback& hook, int mappedResult)
{
    // Success is decided by the run alone: a code held by the hook counts only when the result is
    // not 0.
    if (result == 0)
        return ScriptReportCode(L, 0);
    return ScriptReportCode(L, hook.GetResultCode() != 0 ? hook.GetResultCode() : mappedResult);
}

// The callback stays at its argument position while the kit runs: nothing
// above it is removed before the run returns.
int zip_Add(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    const CString archive = ScriptCheckTextPath(L, 1);
    CStringList files;
    CheckNameList(L, 2, files);
    const BOOL folderNames = ScriptOptBooleanNilRefused(L, 3, FALSE);
    const CString password = ScriptOptTextNilRefused(L, 4);
    const int level = ScriptOptIntNilIsZero(L, 5, 5);
    const BOOL recurse = ScriptOptBooleanNilRefused(L, 7, FALSE);

    CLUAZip zip(L, kAddCallbackArgument);
    zip.SetZipFile(archive);
    zip.ClearFileList();
    zip.SetStoreFolderNames(folderNames);
    if (!password.IsEmpty())
        zip.SetPassword(TRUE, password);
    zip.SetCompressionLevel(level);
    zip.SetRecurse(recurse);
    zip.AddFileList(files);
    const int result = zip.Run();
    return ReportRun(L, result, zip.m_callback, MapZipResult(result));
}

// Needs the table on top of the stack and leaves it there. The name is stored with backslashes, so
// an entry docs/a.txt is listed as docs\a.txt.
void PushEntryName(lua_State* L, const UNZIPENTRYINFO& info, int key)
{
    CString name = info.szName;
    name.Replace('/', '\\');
    lua_pushstring(L, name);
    lua_rawseti(L, -2, key);
}

// Keys are the entries' positions plus 1: skipped folders leave gaps.
int zip_GetContents(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString archive = ScriptCheckTextPath(L, 1);
    const BOOL includeFolders = ScriptOptBooleanNilRefused(L, 2, TRUE);

    CQZUnzipFiles unzip;
    unzip.SetZipFile(archive);
    unzip.m_cmd.quietFlag = 1;
    // The count must be fetched first, because the same command block is then switched to stepping
    // through the entries, one per call. A failed count gives 0 entries and leaves its error in
    // result.
    unzip.m_cmd.Function = UNZIP_COUNTALLZIPMEMBERS;
    int result = UnzipExecute(&unzip.m_cmd);
    const int count = result == 0 ? unzip.m_cmd.returnCount : 0;
    UNZIPENTRYINFO info;
    unzip.m_cmd.Function = UNZIP_GETNEXTZIPINFO;
    unzip.m_cmd.zInfo = &info;
    bool listed = false;
    for (int position = 0; position < count && result == 0; ++position) {
        result = UnzipExecute(&unzip.m_cmd);
        // On failure the continue leads to the loop test, which ends the loop; the names listed so
        // far are still returned, with the error set below. With folders left out, a folder at
        // position 0 and a file at 1 give a table whose only key is 2.
        if (result != 0 || (!includeFolders && (info.dwAttributes & ZIPKIT_ATTR_FOLDER) != 0))
            continue;
        // The table is made with the first name, so an archive without listed entries gives nil
        // and not an empty table.
        if (!listed)
            lua_newtable(L);
        listed = true;
        PushEntryName(L, info, position + 1);
    }
    ScriptSetLastError(L, MapUnzipResult(result));
    if (!listed)
        lua_pushnil(L);
    return 1;
}

// The destination folder exists afterwards, with every missing parent.
bool MakeDestination(const CString& folder)
{
    // A path that exists is accepted only if it is a folder; a file of that name makes the
    // extraction fail with 2641. CreateFolderPath runs only when no attributes could be read.
    const DWORD attributes = ::GetFileAttributesA(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return CreateFolderPath(folder) != FALSE;
}

// Every argument is checked before anything is made, so an argument error
// leaves no folder behind.
int zip_Extract(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    const CString archive = ScriptCheckTextPath(L, 1);
    CStringList names;
    CheckNameList(L, 2, names);
    const CString destination = ScriptCheckTextPath(L, 3);
    const BOOL recurse = ScriptOptBooleanNilRefused(L, 4, TRUE);
    const BOOL useFolderNames = ScriptOptBooleanNilRefused(L, 5, TRUE);
    const CString password = ScriptOptTextNilRefused(L, 6);
    const int overwriteMode = ScriptOptIntNilIsZero(L, 7, 0);
    if (!MakeDestination(destination))
        return ScriptReportCode(L, kErrorDestination);

    CLUAUnZip unzip(L, kExtractCallbackArgument);
    unzip.SetZipFile(archive);
    unzip.SetDestination(destination);
    unzip.AddFileList(names);
    unzip.SetRecurse(recurse);
    unzip.SetUseFolderNames(useFolderNames);
    unzip.SetOverwriteMode(overwriteMode);
    if (!password.IsEmpty())
        unzip.SetPassword(TRUE, password);
    const int result = unzip.Run();
    return ReportRun(L, result, unzip.m_callback, MapUnzipResult(result));
}

const luaL_Reg kZipFunctions[] = {
    {"Add", zip_Add}, {"GetContents", zip_GetContents}, {"Extract", zip_Extract}, {nullptr, nullptr}};

}  // namespace

void RegisterZipLib(lua_State* L)
{
    // luaL_register puts the functions into the global table Zip and stops at the null pair of the
    // list.
    luaL_register(L, "Zip", kZipFunctions);
}
