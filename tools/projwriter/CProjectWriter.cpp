#include "tools/projwriter/CProjectWriter.h"

#include "core/document/CProjectDataFile.h"
#include "core/records/CQZRecordStream.h"
#include "platform/afx/DeviceName.h"
#include "tools/projwriter/CDataFilePacker.h"
#include "tools/projwriter/CProjectChecks.h"
#include "tools/projwriter/CProjectDescription.h"
#include "tools/projwriter/FolderOf.h"
#include "tools/projwriter/LongStringHint.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

struct LuaCloser
{
    void operator()(lua_State* L) const { lua_close(L); }
};

// Lua takes its memory through operator new, as the rest of the writer
// does, so that Lua wanting memory is the same finding as the writer
// wanting it. A block that shrinks stays where it is: only growing fails.
void* LuaAllocate(void*, void* pBlock, size_t nOld, size_t nNew)
{
    if (nNew == 0) {
        ::operator delete(pBlock);
        return nullptr;
    }
    if (pBlock && nNew <= nOld)
        return pBlock;
    void* pGrown = ::operator new(nNew, std::nothrow);
    if (pGrown && pBlock) {
        memcpy(pGrown, pBlock, nOld);
        ::operator delete(pBlock);
    }
    return pGrown;
}

// FALSE with the reason where the last part of the path is a device name,
// for which Windows opens the device instead of a file, whatever the
// extension (an empty description from "nul.lua", a wait for a serial
// line from "com1.lua"). pszShown names the file, pszWhat says what it is.
BOOL NamesAFile(LPCSTR pszPath, LPCSTR pszShown, LPCSTR pszWhat, CString& strError)
{
    const std::string path = pszPath;
    const std::string part = path.substr(path.find_last_of("/\\") + 1);
    if (!IsDeviceName(part))
        return TRUE;
    CString strDevice = part.substr(0, part.find('.')).c_str();
    strDevice.TrimRight();
    strDevice.MakeUpper();
    strError.Format("%s: Windows opens its device %s for this name, never a file: the %s needs another name", pszShown,
                    static_cast<LPCSTR>(strDevice), pszWhat);
    return FALSE;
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

// The project's streams into the packer; FALSE, with the reason, when the
// project stream is larger than the engine reads.
BOOL PackStreams(CProjectDescription& description, LPCSTR pszName, CDataFilePacker& packer, CString& strError)
{
    std::vector<BYTE> project = CQZRecordStream::Write(description.m_stream);
    if (project.size() > CProjectDataFile::kMaxStreamSize) {
        strError = CString(pszName) + ": the project stream would hold " + CString(std::to_string(project.size())) +
                   " bytes, and the engine reads at most " +
                   CString(std::to_string(static_cast<size_t>(CProjectDataFile::kMaxStreamSize)));
        return FALSE;
    }
    packer.Add("_proj.dat", std::move(project));
    packer.Add("_detect.dat", CQZRecordStream::Write(description.m_detection));
    packer.Add("_fonts.dat", CQZRecordStream::Write(description.m_fonts));
    for (auto& entry : description.m_entries)
        packer.Add(entry.first, std::move(entry.second));
    return TRUE;
}

// Runs the description in L, its text as Lua's own file loader reads it, and
// reads and checks the table it returns into description. pszName names the
// text in every message; pszDoing says what the writer is at. Lua running
// out of memory, for the description too, throws std::bad_alloc.
BOOL ReadDescription(lua_State* L, const std::string& text, LPCSTR pszName, LPCSTR pszBaseFolder,
                     CProjectDescription& description, CString& strError, CString* pWarnings, const char*& pszDoing)
{
    int nLoad = luaL_loadbuffer(L, text.data(), text.size(), (std::string("=") + kDescriptionChunk).c_str());
    if (nLoad == 0)
        nLoad = lua_pcall(L, 0, 1, 0);
    if (nLoad == LUA_ERRMEM)
        throw std::bad_alloc();
    if (nLoad != 0) {
        strError = LuaFailure(L, pszName);
        if (nLoad == LUA_ERRSYNTAX)
            strError += LongStringHint(text, lua_tostring(L, -1)).c_str();
        return FALSE;
    }
    if (!lua_istable(L, -1)) {
        strError.Format("%s: the description must return a table", pszName);
        return FALSE;
    }
    pszDoing = "reading the description";
    description.Read(L, text, pszName, pszBaseFolder);
    pszDoing = "checking the description";
    return CheckDescription(L, description, pszName, pszBaseFolder, strError, pWarnings);
}

// Runs read in a protected call of L: outside one, an error Lua raises ends
// the program. Lua running out of memory there, or read's own allocation
// failing, throws std::bad_alloc; any other error is FALSE with Lua's
// message.
template <class Read>
BOOL Protected(lua_State* L, LPCSTR pszName, CString& strError, Read& read)
{
    const int nStatus = lua_cpcall(
        L,
        [](lua_State* L) {
            try {
                (*static_cast<Read*>(lua_touserdata(L, 1)))();
            } catch (CMemoryException* pException) {
                pException->Delete();
                throw std::bad_alloc();
            }
            return 0;
        },
        &read);
    if (nStatus == LUA_ERRMEM)
        throw std::bad_alloc();
    if (nStatus != 0) {
        strError = LuaFailure(L, pszName);
        return FALSE;
    }
    return TRUE;
}

// A file handle of Lua's io library closes its file when it is collected,
// and the library makes the standard files' handles keep their files only
// once each is whole: where opening the libraries failed, stdout would
// close with the state. The file handles of such a state are never
// collected (a failure here leaves them so; the program lives on without
// its output).
void KeepStandardFiles(lua_State* L)
{
    lua_cpcall(
        L,
        [](lua_State* L) {
            luaL_getmetatable(L, LUA_FILEHANDLE);
            if (lua_istable(L, -1)) {
                lua_pushnil(L);
                lua_setfield(L, -2, "__gc");
            }
            return 0;
        },
        nullptr);
}

// Opens Lua's libraries in L; FALSE with Lua's message where they fail.
BOOL OpenLibraries(lua_State* L, LPCSTR pszName, CString& strError)
{
    auto open = [L] { luaL_openlibs(L); };
    try {
        return Protected(L, pszName, strError, open);
    } catch (...) {
        KeepStandardFiles(L);
        throw;
    }
}

// Runs the description and builds the data file from the table it returns.
// A first line starting with '#' (a "#!" line) is skipped as Lua's file
// loader skips it, its line end kept so that lines are counted as in the
// file. pszName names the text in every message. pszDoing says what the
// writer is at, for a failure to allocate.
BOOL WriteText(std::string text, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile, CString& strError,
               CString* pWarnings, const char*& pszDoing)
{
    if (!NamesAFile(pszDataFile, pszDataFile, "data file", strError))
        return FALSE;
    if (!text.empty() && text[0] == '#')
        text.erase(0, std::min(text.find('\n'), text.size()));
    pszDoing = "running the description";
    std::unique_ptr<lua_State, LuaCloser> owner(lua_newstate(LuaAllocate, nullptr));
    lua_State* L = owner.get();
    if (!L)
        throw std::bad_alloc();
    if (!OpenLibraries(L, pszName, strError))
        return FALSE;
    CProjectDescription description;
    BOOL bRead = FALSE;
    auto read = [&] {
        bRead = ReadDescription(L, text, pszName, pszBaseFolder, description, strError, pWarnings, pszDoing);
    };
    if (!Protected(L, pszName, strError, read) || !bRead)
        return FALSE;
    // The records are all the writing needs: Lua's tables, as large again,
    // go before the streams are made.
    owner.reset();
    pszDoing = "writing the data file";
    CDataFilePacker packer;
    return PackStreams(description, pszName, packer, strError) && packer.Write(pszDataFile, strError);
}

// Runs write, which sets pszDoing to what it is at; where an allocation
// fails, FALSE with what it was at, and nothing written. The failure comes
// as the engine's class library throws it (CMemoryException) or as the
// standard library does.
template <class Write>
BOOL Guarded(LPCSTR pszName, CString& strError, const Write& write)
{
    const char* pszDoing = "reading the description's text";
    try {
        return write(pszDoing);
    } catch (CMemoryException* pException) {
        pException->Delete();
    } catch (const std::bad_alloc&) {
    }
    strError.Format("%s: memory ran out while %s; nothing was written", pszName, pszDoing);
    return FALSE;
}

}  // namespace

BOOL CProjectWriter::WriteFromFile(LPCSTR pszDescription, LPCSTR pszDataFile, CString& strError, CString* pWarnings,
                                   LPCSTR pszName)
{
    const LPCSTR pszShown = pszName ? pszName : pszDescription;
    return Guarded(pszShown, strError, [&](const char*& pszDoing) {
        const CString strName = pszShown;
        if (!NamesAFile(pszDescription, strName, "description", strError))
            return FALSE;
        std::ifstream file(pszDescription, std::ios::binary);
        if (!file) {
            const DWORD dwAttributes = GetFileAttributesA(pszDescription);
            const bool bFolder = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
            strError = "cannot open " + strName + (bFolder ? ": it is a folder" : "");
            return FALSE;
        }
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return WriteText(std::move(text), strName, FolderOf(pszDescription), pszDataFile, strError, pWarnings,
                         pszDoing);
    });
}

BOOL CProjectWriter::WriteFromText(LPCSTR pszText, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile,
                                   CString& strError, CString* pWarnings)
{
    return Guarded(pszName, strError, [&](const char*& pszDoing) {
        return WriteText(pszText, pszName, pszBaseFolder, pszDataFile, strError, pWarnings, pszDoing);
    });
}
