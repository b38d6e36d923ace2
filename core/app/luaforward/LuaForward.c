/* lua5.1.dll of the engine: plug-ins built against Lua import its functions
 * from here, and each is a jump to the function of the same name that the
 * running executable exports. The executable is looked up as the process's
 * own module, so a renamed engine works too. A jump leaves the caller's
 * arguments as they are, which forwards the variadic functions as well, and
 * leaves no frame of its own for a script error to unwind. */
#include <windows.h>

#ifdef _WIN64
#define QZ_SYMBOL(name) #name
#define QZ_JUMP(slot) "jmp *" slot "(%rip)\n\t"
#else
#define QZ_SYMBOL(name) "_" #name
#define QZ_JUMP(slot) "jmp *" slot "\n\t"
#endif

/* One slot per function, filled when the DLL is loaded. */
#define QZ_LUA_API(name) void* qz_to_##name;
#include "support/plugins/LuaApiNames.h"
#undef QZ_LUA_API

#define QZ_LUA_API(name)                                                                  \
    __asm__(".text\n\t.globl " QZ_SYMBOL(name) "\n" QZ_SYMBOL(name) ":\n\t" QZ_JUMP(      \
        QZ_SYMBOL(qz_to_##name)) ".section .drectve\n\t.ascii \" -export:" #name "\"\n\t" \
                                 ".text\n");
#include "support/plugins/LuaApiNames.h"
#undef QZ_LUA_API

/* FALSE when the executable lacks a function: the DLL, and every plug-in
 * that imports it, then fails to load instead of jumping nowhere. */
static BOOL FillSlots(void)
{
    HMODULE hExecutable = GetModuleHandleA(NULL);
    BOOL bComplete = TRUE;
#define QZ_LUA_API(name)                                      \
    qz_to_##name = (void*)GetProcAddress(hExecutable, #name); \
    bComplete = bComplete && qz_to_##name != NULL;
#include "support/plugins/LuaApiNames.h"
#undef QZ_LUA_API
    return bComplete;
}

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD nReason, LPVOID pReserved)
{
    (void)hInstance;
    (void)pReserved;
    return nReason == DLL_PROCESS_ATTACH ? FillSlots() : TRUE;
}
