// The script library TextFile: reading a text file whole, as one string or
// a table of lines, and writing one from a string or a table of lines.
#include "script/system/TextFileLibrary.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "support/textfiles/CQZTextFile.h"

#include <lua.hpp>

#include <windows.h>

namespace {

const int kErrorNoFile = 1000;
const int kErrorCannotRead = 1900;
const int kErrorTooLarge = 1901;
const int kErrorCannotWrite = 1902;

int GetReadError(int readResult)
{
    switch (readResult) {
    case CQZTextFile::readDone: return 0;
    case CQZTextFile::readCannotOpen: return kErrorCannotRead;
    case CQZTextFile::readTooLarge: return kErrorTooLarge;
    default: return kErrorNoFile;
    }
}

// Loads the file named by the first argument; the last error tells how.
bool LoadTextFile(lua_State* L, CQZTextFile& file)
{
    ScriptCheckArgCount(L, 1);
    CString path = ScriptCheckPath(L, 1);
    int code = ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES ? kErrorNoFile : GetReadError(file.Load(path));
    ScriptSetLastError(L, code);
    return code == 0;
}

// The text to append to: the old file when appending (a missing one counts
// as empty), else nothing. Only a file that exists but cannot be read stops
// the write, with its code.
bool GetOldText(lua_State* L, const CString& path, BOOL append, CString& text)
{
    text.Empty();
    if (!append)
        return true;
    int result = CQZTextFile::Read(path, text);
    if (result == CQZTextFile::readDone || result == CQZTextFile::readNoStatus)
        return true;
    ScriptSetLastError(L, GetReadError(result));
    return false;
}

int SaveText(lua_State* L, const CString& path, const CString& text)
{
    ScriptSetLastError(L, CQZTextFile::Write(path, text) == 0 ? 0 : kErrorCannotWrite);
    return 0;
}

int txt_ReadToString(lua_State* L)
{
    ScriptResetLastError(L);
    CQZTextFile file;
    LoadTextFile(L, file);
    lua_pushlstring(L, file.GetText().GetString(), file.GetText().GetLength());
    return 1;
}

int txt_ReadToTable(lua_State* L)
{
    ScriptResetLastError(L);
    CQZTextFile file;
    if (LoadTextFile(L, file))
        ScriptPushStringTable(L, file.GetLines());
    else
        lua_pushnil(L);
    return 1;
}

int txt_WriteFromString(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCTSTR file = ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    BOOL append = ScriptOptBooleanNilRefused(L, 3, FALSE);
    size_t length = 0;
    const char* added = lua_tolstring(L, 2, &length);
    CString path = ResolveSourcePath(file);
    CString text;
    if (!GetOldText(L, path, append, text))
        return 0;
    text.Append(added, static_cast<int>(length));
    return SaveText(L, path, text);
}

int txt_WriteFromTable(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCTSTR file = ScriptCheckString(L, 1);
    ScriptCheckTable(L, 2);
    BOOL append = ScriptOptBooleanNilRefused(L, 3, FALSE);
    CString path = ResolveSourcePath(file);
    CString text;
    if (!GetOldText(L, path, append, text))
        return 0;
    lua_pushnil(L);
    while (lua_next(L, 2) != 0) {
        size_t length = 0;
        const char* line =
            lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER ? lua_tolstring(L, -1, &length) : nullptr;
        if (line != nullptr)
            text.Append(line, static_cast<int>(length));
        text += "\r\n";
        lua_pop(L, 1);
    }
    // The file does not end with a line break.
    text.TrimRight("\r\n");
    return SaveText(L, path, text);
}

const luaL_Reg kTextFileFunctions[] = {{"ReadToString", txt_ReadToString},
                                       {"ReadToTable", txt_ReadToTable},
                                       {"WriteFromString", txt_WriteFromString},
                                       {"WriteFromTable", txt_WriteFromTable},
                                       {nullptr, nullptr}};

}  // namespace

void RegisterTextFileLib(lua_State* L)
{
    luaL_register(L, "TextFile", kTextFileFunctions);
}
