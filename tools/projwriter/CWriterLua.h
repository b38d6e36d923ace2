// A Lua state of the project writer's: the one it runs a description in,
// and those it measures the records in. Lua takes its memory through
// operator new, as the rest of the writer does, so that Lua wanting memory
// is the same finding as the writer wanting it: a protected call in which
// Lua ran short throws std::bad_alloc, also where the description caught
// Lua's error itself (pcall) and went on without what Lua could not make.
#pragma once

#include "platform/afx/Afx.h"

#include <lua.hpp>
#include <new>

class CWriterLua
{
public:
    // Throws std::bad_alloc where Lua cannot make its state.
    CWriterLua();
    ~CWriterLua();
    CWriterLua(const CWriterLua&) = delete;
    CWriterLua& operator=(const CWriterLua&) = delete;

    lua_State* State() const { return m_L; }

    // Opens Lua's libraries; FALSE with Lua's message on top of the stack
    // where they fail.
    BOOL OpenLibraries();

    // Runs run in a protected call: outside one, an error Lua raises ends
    // the program. Lua running short of memory there, or run's own
    // allocation failing, throws std::bad_alloc; any other error is FALSE
    // with Lua's message on top of the stack.
    template <class Run>
    BOOL Protected(Run& run);

    // Closes the state and gives back its memory; nothing may run after.
    void Close();

private:
    static void* Allocate(void* pThis, void* pBlock, size_t nOld, size_t nNew);
    BOOL Call(lua_CFunction function, void* pArgument);
    void KeepStandardFiles();

    lua_State* m_L = nullptr;
    // Set once an allocation of Lua's failed, whatever Lua then did.
    bool m_bRanShort = false;
};

template <class Run>
BOOL CWriterLua::Protected(Run& run)
{
    return Call(
        [](lua_State* L) {
            try {
                (*static_cast<Run*>(lua_touserdata(L, 1)))();
            } catch (CMemoryException* pException) {
                pException->Delete();
                throw std::bad_alloc();
            }
            return 0;
        },
        &run);
}
