#include "tools/projwriter/CWriterLua.h"

#include <cstring>

CWriterLua::CWriterLua() : m_L(lua_newstate(Allocate, this))
{
    if (!m_L)
        throw std::bad_alloc();
}

CWriterLua::~CWriterLua()
{
    Close();
}

void CWriterLua::Close()
{
    if (m_L)
        lua_close(m_L);
    m_L = nullptr;
}

// A block that shrinks stays where it is: only growing fails.
void* CWriterLua::Allocate(void* pThis, void* pBlock, size_t nOld, size_t nNew)
{
    if (nNew == 0) {
        ::operator delete(pBlock);
        return nullptr;
    }
    if (pBlock && nNew <= nOld)
        return pBlock;
    void* pGrown = ::operator new(nNew, std::nothrow);
    if (!pGrown) {
        static_cast<CWriterLua*>(pThis)->m_bRanShort = true;
        return nullptr;
    }
    if (pBlock) {
        memcpy(pGrown, pBlock, nOld);
        ::operator delete(pBlock);
    }
    return pGrown;
}

BOOL CWriterLua::Call(lua_CFunction function, void* pArgument)
{
    const int nStatus = lua_cpcall(m_L, function, pArgument);
    if (nStatus == LUA_ERRMEM || m_bRanShort)
        throw std::bad_alloc();
    return nStatus == 0;
}

// A file handle of Lua's io library closes its file when it is collected,
// and the library makes the standard files' handles keep their files only
// once each is whole: where opening the libraries failed, stdout would
// close with the state. The file handles of such a state are never
// collected (a failure here leaves them so; the program lives on without
// its output).
void CWriterLua::KeepStandardFiles()
{
    lua_cpcall(
        m_L,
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

BOOL CWriterLua::OpenLibraries()
{
    auto open = [this] { luaL_openlibs(m_L); };
    try {
        return Protected(open);
    } catch (...) {
        KeepStandardFiles();
        throw;
    }
}
