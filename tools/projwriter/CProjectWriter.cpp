#include "tools/projwriter/CProjectWriter.h"

#include "core/document/CProjectDataFile.h"
#include "core/records/CQZRecordStream.h"
#include "platform/afx/DeviceName.h"
#include "tools/projwriter/CDataFilePacker.h"
#include "tools/projwriter/CProjectChecks.h"
#include "tools/projwriter/CProjectDescription.h"
#include "tools/projwriter/CWriterLua.h"
#include "tools/projwriter/FolderOf.h"
#include "tools/projwriter/LongStringHint.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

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
BOOL ReadDescription(lua_State* L, const std::string& text, LPCSTR pszName, LPCSTR pszBaseFolder, UINT nCodePage,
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
    description.Read(L, text, pszName, pszBaseFolder, nCodePage);
    pszDoing = "checking the description";
    return CheckDescription(L, description, pszName, pszBaseFolder, strError, pWarnings);
}

// The data file's lock taken into packer, its name checked first: a
// writing takes it as it starts, so that a second writer of the same data
// file started with it is refused before either reads its description.
BOOL Locked(LPCSTR pszDataFile, CDataFilePacker& packer, CString& strError)
{
    return NamesAFile(pszDataFile, pszDataFile, "data file", strError) && packer.Lock(pszDataFile, strError);
}

// Runs the description and builds the data file from the table it returns,
// with packer, which holds the data file's lock. A UTF-8 byte order mark,
// which an editor may write first and Lua would not read, is skipped; then
// a first line starting with '#' (a "#!" line) as Lua's file loader skips
// it, its line end kept so that lines are counted as in the file. pszName
// names the text in every message. pszDoing says what the writer is at, for
// a failure to allocate.
BOOL WriteText(std::string text, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile, UINT nCodePage,
               CDataFilePacker& packer, CString& strError, CString* pWarnings, const char*& pszDoing)
{
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    if (!text.empty() && text[0] == '#')
        text.erase(0, std::min(text.find('\n'), text.size()));
    pszDoing = "running the description";
    CWriterLua lua;
    CProjectDescription description;
    BOOL bRead = FALSE;
    auto read = [&] {
        bRead = ReadDescription(lua.State(), text, pszName, pszBaseFolder, nCodePage, description, strError, pWarnings,
                                pszDoing);
    };
    if (!lua.OpenLibraries() || !lua.Protected(read)) {
        strError = LuaFailure(lua.State(), pszName);
        return FALSE;
    }
    if (!bRead)
        return FALSE;
    // The records are all the writing needs: Lua's tables, as large again,
    // go before the streams are made.
    lua.Close();
    pszDoing = "writing the data file";
    return PackStreams(description, pszName, packer, strError) && packer.Write(pszDataFile, strError);
}

// The C++ run-time makes a thread's exception state at the thread's first
// throw, in memory it allocates then (thread-local data is emulated,
// allocated on first use, behind a once-only setup of the threads
// library's): where that throw is memory running out there is none, and the
// program ends without a word, or faults. A throw as the writing starts
// makes the state while there is memory.
void MakeExceptionState()
{
    try {
        throw 0;
    } catch (int) {
    }
}

// Memory held while a writing runs and freed at its first failure to
// allocate, before that failure is thrown: throwing takes memory (the
// exception; and the run-time's emergency store for exceptions, there for
// when there is none, sets up its lock in memory of its own at its first
// use, failing which it throws again and again until the stack runs out),
// and so do the cleanups on the way out and the telling of the failure.
// Freed, a block this large is the system's again (a mapping of its own),
// for Wine's needs as well as the writer's. Held through a volatile
// pointer, which the compiler cannot find unused and leave out.
void* volatile g_pReserve = nullptr;

void FreeReserve()
{
    std::free(g_pReserve);
    g_pReserve = nullptr;
}

// operator new's handler while a writing runs: the allocation fails, with
// the reserve freed for what follows.
void FailWithReserveFreed()
{
    FreeReserve();
    throw std::bad_alloc();
}

// The reserve and the handler that frees it, for the writing in its scope;
// a failure that operator new does not report (the zip kit's) calls the
// handler before its throw, as operator new does.
class Reserve
{
public:
    Reserve() : m_previous(std::set_new_handler(FailWithReserveFreed)) { g_pReserve = std::malloc(kBytes); }
    ~Reserve()
    {
        FreeReserve();
        std::set_new_handler(m_previous);
    }
    Reserve(const Reserve&) = delete;
    Reserve& operator=(const Reserve&) = delete;

    // Whether it was had: without it, memory is short already, and the
    // first failure to allocate would find none to throw with.
    bool Held() const { return g_pReserve != nullptr; }

private:
    static constexpr size_t kBytes = 1 << 20;
    const std::new_handler m_previous;
};

// Runs write, which sets pszDoing to what it is at; where an allocation
// fails, or the reserve cannot be had, FALSE with what it was at, and
// nothing written. The failure comes as the engine's class library throws
// it (CMemoryException) or as the standard library does.
template <class Write>
BOOL Guarded(LPCSTR pszName, CString& strError, const Write& write)
{
    MakeExceptionState();
    const char* pszDoing = "reading the description's text";
    try {
        const Reserve reserve;
        if (reserve.Held())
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
                                   LPCSTR pszName, UINT nCodePage)
{
    const LPCSTR pszShown = pszName ? pszName : pszDescription;
    return Guarded(pszShown, strError, [&](const char*& pszDoing) {
        const CString strName = pszShown;
        CDataFilePacker packer;
        if (!NamesAFile(pszDescription, strName, "description", strError) || !Locked(pszDataFile, packer, strError))
            return FALSE;
        std::ifstream file(pszDescription, std::ios::binary);
        if (!file) {
            const DWORD dwAttributes = GetFileAttributesA(pszDescription);
            const bool bFolder = dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
            strError = "cannot open " + strName + (bFolder ? ": it is a folder" : "");
            return FALSE;
        }
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return WriteText(std::move(text), strName, FolderOf(pszDescription), pszDataFile, nCodePage, packer, strError,
                         pWarnings, pszDoing);
    });
}

BOOL CProjectWriter::WriteFromText(LPCSTR pszText, LPCSTR pszName, LPCSTR pszBaseFolder, LPCSTR pszDataFile,
                                   CString& strError, CString* pWarnings, UINT nCodePage)
{
    return Guarded(pszName, strError, [&](const char*& pszDoing) {
        CDataFilePacker packer;
        return Locked(pszDataFile, packer, strError) && WriteText(pszText, pszName, pszBaseFolder, pszDataFile,
                                                                  nCodePage, packer, strError, pWarnings, pszDoing);
    });
}
