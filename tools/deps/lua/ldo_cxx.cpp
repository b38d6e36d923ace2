// Lua's protected calls, compiled with a handler of ours for C++ exceptions
// that are not Lua's own. Lua's handler leaves such an exception with the
// status -1 and whatever value is on top as the message; here it becomes a
// script error carrying the exception's text (memory exhaustion stays Lua's
// memory error), so the script that called the native function reports it
// like any other error.
#include <cstring>
#include <exception>
#include <new>

#include "luaconf.h"

struct lua_State;
struct lua_longjmp;
static void luacxx_caught(struct lua_State* L, struct lua_longjmp* c);

#undef LUAI_TRY
#define LUAI_TRY(L, c, a)    \
    try {                    \
        a                    \
    } catch (...) {          \
        luacxx_caught(L, c); \
    }

#include "ldo.c"

#include "luacxx.h"

static lua_CxxExceptionText cxxExceptionText = NULL;

LUA_API void lua_setcxxexceptiontext(lua_CxxExceptionText f)
{
    cxxExceptionText = f;
}

// The engine's describer may let an exception it does not know leave it.
static int luacxx_ask(char* text, size_t size)
{
    try {
        return cxxExceptionText(text, size);
    } catch (...) {
        return 0;
    }
}

// Called inside the handler: `throw;` looks at the exception being handled.
static int luacxx_describe(char* text, size_t size)
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return LUA_ERRMEM;
    } catch (const std::exception& e) {
        std::strncpy(text, e.what(), size - 1);
    } catch (...) {
        if (!cxxExceptionText || !luacxx_ask(text, size))
            std::strncpy(text, "unknown C++ exception", size - 1);
    }
    return LUA_ERRRUN;
}

static void luacxx_caught(lua_State* L, struct lua_longjmp* c)
{
    if (c->status != 0)  // Lua's own error: status and message are set
        return;
    char text[1024] = "";
    c->status = luacxx_describe(text, sizeof text);
    if (c->status != LUA_ERRRUN)
        return;
    // Pushing the text may itself run out of memory; Lua then throws to
    // this same jump buffer with its memory error, which stands.
    try {
        luaD_checkstack(L, 1);
        setsvalue2s(L, L->top, luaS_new(L, text));
        incr_top(L);
    } catch (...) {
        if (c->status == LUA_ERRRUN)
            c->status = LUA_ERRMEM;
    }
}
