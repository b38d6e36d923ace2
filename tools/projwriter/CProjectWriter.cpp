#include "tools/projwriter/CProjectWriter.h"

#include "core/records/CQZRecordStream.h"
#include "tools/projwriter/CDataFilePacker.h"
#include "tools/projwriter/CProjectChecks.h"
#include "tools/projwriter/CProjectDescription.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LuaCloser
{
    void operator()(lua_State* L) const { lua_close(L); }
};

// The folder part of a path, with its trailing separator; empty for none.
CString FolderOf(const CString& strPath)
{
    int nSlash = strPath.ReverseFind('\\');
    int nForward = strPath.ReverseFind('/');
    return strPath.Left((nSlash > nForward ? nSlash : nForward) + 1);
}

// The findings, one a line.
CString JoinLines(const std::vector<CString>& lines)
{
    CString strText;
    for (const CString& strLine : lines)
        strText += (strText.IsEmpty() ? "" : "\n") + strLine;
    return strText;
}

// What the reading refused and, with pWarnings, what the checks of the
// description find: FALSE with all the errors in strError when there are
// any.
BOOL CheckDescription(lua_State* L, const CProjectDescription& description, LPCSTR pszName, LPCSTR pszBaseFolder,
                      CString& strError, CString* pWarnings)
{
    std::vector<CString> errors = description.m_notes.errors;
    if (pWarnings) {
        CProjectChecks checks(description, pszName, pszBaseFolder);
        checks.Run(L);
        *pWarnings = JoinLines(checks.m_warnings);
        errors.insert(errors.end(), checks.m_errors.begin(), checks.m_errors.end());
    }
    strError = JoinLines(errors);
    return errors.empty();
}

// Runs the loaded chunk of a description (its text as given) and builds the
// data file from the table it returns.
BOOL WriteLoaded(lua_State* L, int nLoad, const std::string& text, LPCSTR pszName, LPCSTR pszBaseFolder,
                 LPCSTR pszDataFile, CString& strError, CString* pWarnings)
{
    if (nLoad == 0)
        nLoad = lua_pcall(L, 0, 1, 0);
    if (nLoad != 0) {
        strError = lua_tostring(L, -1);
        return FALSE;
    }
    if (!lua_istable(L, -1)) {
        strError.Format("%s: the description must return a table", pszName);
        return FALSE;
    }
    CProjectDescription description;
    description.m_notes.lines = CDescriptionLines(text);
    description.Read(L, pszName, pszBaseFolder);
    if (!CheckDescription(L, description, pszName, pszBaseFolder, strError, pWarnings))
        return FALSE;
    CDataFilePacker packer;
    packer.Add("_proj.dat", CQZRecordStream::Write(description.m_stream));
    packer.Add("_detect.dat", CQZRecordStream::Write(description.m_detection));
    packer.Add("_fonts.dat", CQZRecordStream::Write(description.m_fonts));
    for (auto& entry : description.m_entries)
        packer.Add(entry.first, std::move(entry.second));
    return packer.Write(pszDataFile, strError);
}

}  // namespace

BOOL CProjectWriter::WriteFromFile(LPCSTR pszDescription, LPCSTR pszDataFile, CString& strError, CString* pWarnings,
                                   LPCSTR pszName)
{
    const CString strName = pszName ? pszName : pszDescription;
    std::ifstream file(pszDescription, std::ios::binary);
    if (!file) {
        strError = "cannot open " + strName;
        return FALSE;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::unique_ptr<lua_State, LuaCloser> L(luaL_newstate());
    luaL_openlibs(L.get());
    // "@": Lua names the file in its messages as a file, keeping the end of
    // a long path.
    int nLoad = luaL_loadbuffer(L.get(), text.data(), text.size(), "@" + strName);
    return WriteLoaded(L.get(), nLoad, text, strName, FolderOf(pszDescription), pszDataFile, strError, pWarnings);
}

BOOL CProjectWriter::WriteFromText(LPCSTR pszText, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile,
                                   CString& strError, CString* pWarnings)
{
    std::unique_ptr<lua_State, LuaCloser> L(luaL_newstate());
    luaL_openlibs(L.get());
    int nLoad = luaL_loadbuffer(L.get(), pszText, strlen(pszText), (CString("=") + pszName));
    return WriteLoaded(L.get(), nLoad, pszText, pszName, pszBaseFolder, pszDataFile, strError, pWarnings);
}
