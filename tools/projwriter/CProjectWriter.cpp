#include "tools/projwriter/CProjectWriter.h"

#include "core/records/CQZRecordStream.h"
#include "tools/projwriter/CDataFilePacker.h"
#include "tools/projwriter/CProjectChecks.h"
#include "tools/projwriter/CProjectDescription.h"

#include <algorithm>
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

// What the reading refused and, with pWarnings, what the checks of the
// description find: FALSE with all the errors in strError when there are
// any. A reading stopped at a bound read the description in part: the
// checks would tell of what it did not read.
BOOL CheckDescription(lua_State* L, const CProjectDescription& description, LPCSTR pszName, LPCSTR pszBaseFolder,
                      CString& strError, CString* pWarnings)
{
    std::vector<DescriptionFinding> errors = description.m_notes.errors;
    if (pWarnings && !description.m_notes.stopped) {
        CProjectChecks checks(description, pszName, pszBaseFolder);
        checks.Run(L);
        std::vector<DescriptionFinding> warnings = description.m_notes.warnings;
        warnings.insert(warnings.end(), checks.m_warnings.begin(), checks.m_warnings.end());
        *pWarnings = CDescriptionLines::InLineOrder(warnings);
        errors.insert(errors.end(), checks.m_errors.begin(), checks.m_errors.end());
    }
    strError = CDescriptionLines::InLineOrder(errors);
    return errors.empty();
}

// The chunk name the description runs under. Lua cuts a long chunk name in
// its messages, and at one length in a syntax error's and at another in a
// run-time error's: the description runs under this marker instead, which
// its name replaces whole in what Lua says. No description writes the
// marker's first character by chance.
const char kDescriptionChunk[] = "\001description";

// The message with the name wherever Lua named the chunk.
std::string Named(const std::string& message, const std::string& name)
{
    const std::string marker = kDescriptionChunk;
    std::string named;
    size_t nDone = 0;
    for (size_t nAt = message.find(marker); nAt != std::string::npos; nAt = message.find(marker, nDone)) {
        named.append(message, nDone, nAt - nDone).append(name);
        nDone = nAt + marker.size();
    }
    return named.append(message, nDone, std::string::npos);
}

// What Lua said when the description did not load or run, with the
// description's name where Lua named the chunk, and in front where Lua gave
// its message no place (error(s, 0), an error of a library function); or
// what the description raised where that is no text (error({}), error()).
CString LuaFailure(lua_State* L, const std::string& name)
{
    if (!lua_isstring(L, -1))
        return CString(name + ": the description raised an error that is not a text: ") +
               (lua_isnil(L, -1) ? "nil" : CString("a ") + luaL_typename(L, -1));
    size_t nLength = 0;
    const char* pszMessage = lua_tolstring(L, -1, &nLength);
    std::string message(pszMessage, nLength);
    const std::string place = kDescriptionChunk + std::string(":");
    if (message.compare(0, place.size(), place) != 0)
        message = std::string(kDescriptionChunk) + ": " + message;
    const std::string named = Named(message, name);
    return CString(named.data(), static_cast<int>(named.size()));
}

// Runs the description, its text as Lua's own file loader reads it, and
// builds the data file from the table it returns. A first line starting
// with '#' (a "#!" line) is skipped as that loader skips it, its line end
// kept so that lines are counted as in the file. pszName names the text in
// every message.
BOOL WriteText(std::string text, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile, CString& strError,
               CString* pWarnings)
{
    if (!text.empty() && text[0] == '#')
        text.erase(0, std::min(text.find('\n'), text.size()));
    std::unique_ptr<lua_State, LuaCloser> owner(luaL_newstate());
    lua_State* L = owner.get();
    luaL_openlibs(L);
    int nLoad = luaL_loadbuffer(L, text.data(), text.size(), (std::string("=") + kDescriptionChunk).c_str());
    if (nLoad == 0)
        nLoad = lua_pcall(L, 0, 1, 0);
    if (nLoad != 0) {
        strError = LuaFailure(L, pszName);
        return FALSE;
    }
    if (!lua_istable(L, -1)) {
        strError.Format("%s: the description must return a table", pszName);
        return FALSE;
    }
    CProjectDescription description;
    description.Read(L, text, pszName, pszBaseFolder);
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
    return WriteText(text, strName, FolderOf(pszDescription), pszDataFile, strError, pWarnings);
}

BOOL CProjectWriter::WriteFromText(LPCSTR pszText, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile,
                                   CString& strError, CString* pWarnings)
{
    return WriteText(pszText, pszName, pszBaseFolder, pszDataFile, strError, pWarnings);
}
