// The script library MSI: a thin layer over the Windows Installer. The
// engine never links to msi.dll: it is loaded on first use and each
// function looks its entry point up when it is called, so a system without
// the installer, or with one that lacks an entry point, only gives codes.
#include "script/system/MSILibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "support/msi/InstallerFolder.h"
#include "support/msi/MsiResults.h"
#include "support/process/RunProgram.h"
#include "support/system/CQZGetFileVersionInfo.h"

#include <lua.hpp>

#include <windows.h>

#include <vector>

namespace {

const int kErrorNoInstaller = 4200;
const int kErrorNoEntryPoint = 4201;
// These two come only from RunMsiexec, which starts a program and does not go through msi.dll.
const int kErrorRunFailed = 1013;
const int kErrorElevation = 1045;
const DWORD kElevationRequired = 740;

// The normal end of an enumeration: Enumerate stops there without counting it as an error.
const DWORD kNoMoreItems = 259;
// The installer's way of saying that a text is waiting for a larger buffer; the lengths it wrote
// are then valid.
const DWORD kMoreData = 234;
// MsiGetUserInfo answers with a state and not an error number, so its "more data" has a value of
// its own.
const int kUserInfoMoreData = -3;
const size_t kCodeBuffer = 39;  // a GUID text of 38 characters, or a feature name

// unsigned long is 32 bits wide on Windows, in 64-bit programs too, which is the size the
// installer uses for its handles.
typedef unsigned long MsiHandle;

// The installer's entry points, as the installer declares them.
typedef UINT(WINAPI* InstallProductFn)(LPCSTR, LPCSTR);
// FindEntryPoint casts a bare address to these types, so nothing checks them against the DLL. A
// wrong parameter or a missing WINAPI shows only when the call is made. The texts are ANSI,
// matching the entry points whose names end in A.
typedef UINT(WINAPI* GetProductInfoFn)(LPCSTR, LPCSTR, LPSTR, LPDWORD);
typedef int(WINAPI* QueryFeatureStateFn)(LPCSTR, LPCSTR);
typedef int(WINAPI* QueryProductStateFn)(LPCSTR);
typedef int(WINAPI* SetInternalUIFn)(int, HWND*);
typedef UINT(WINAPI* EnableLogFn)(DWORD, LPCSTR, DWORD);
typedef UINT(WINAPI* ReinstallProductFn)(LPCSTR, DWORD);
typedef UINT(WINAPI* ConfigureFeatureFn)(LPCSTR, LPCSTR, int);
typedef UINT(WINAPI* ReinstallFeatureFn)(LPCSTR, LPCSTR, DWORD);
typedef UINT(WINAPI* InstallMissingComponentFn)(LPCSTR, LPCSTR, int);
typedef UINT(WINAPI* InstallMissingFileFn)(LPCSTR, LPCSTR);
typedef int(WINAPI* GetComponentPathFn)(LPCSTR, LPCSTR, LPSTR, LPDWORD);
typedef int(WINAPI* LocateComponentFn)(LPCSTR, LPSTR, LPDWORD);
typedef UINT(WINAPI* GetProductCodeFn)(LPCSTR, LPSTR);
typedef UINT(WINAPI* EnumProductsFn)(DWORD, LPSTR);
typedef UINT(WINAPI* EnumRelatedProductsFn)(LPCSTR, DWORD, DWORD, LPSTR);
typedef UINT(WINAPI* EnumFeaturesFn)(LPCSTR, DWORD, LPSTR, LPSTR);
typedef UINT(WINAPI* EnumComponentsFn)(DWORD, LPSTR);
typedef UINT(WINAPI* EnumClientsFn)(LPCSTR, DWORD, LPSTR);
typedef UINT(WINAPI* GetFeatureUsageFn)(LPCSTR, LPCSTR, LPDWORD, LPWORD);
typedef int(WINAPI* GetUserInfoFn)(LPCSTR, LPSTR, LPDWORD, LPSTR, LPDWORD, LPSTR, LPDWORD);
typedef UINT(WINAPI* GetShortcutTargetFn)(LPCSTR, LPSTR, LPSTR, LPSTR);
typedef UINT(WINAPI* GetFeatureInfoFn)(MsiHandle, LPCSTR, LPDWORD, LPSTR, LPDWORD, LPSTR, LPDWORD);
typedef UINT(WINAPI* VerifyPackageFn)(LPCSTR);
typedef UINT(WINAPI* ApplyPatchFn)(LPCSTR, LPCSTR, int, LPCSTR);
typedef UINT(WINAPI* EnumPatchesFn)(LPCSTR, DWORD, LPSTR, LPSTR, LPDWORD);
typedef UINT(WINAPI* GetPatchInfoFn)(LPCSTR, LPCSTR, LPSTR, LPDWORD);
typedef UINT(WINAPI* GetFileVersionFn)(LPCSTR, LPSTR, LPDWORD, LPSTR, LPDWORD);
typedef UINT(WINAPI* CloseHandleFn)(MsiHandle);
typedef UINT(WINAPI* OpenProductFn)(LPCSTR, MsiHandle*);
typedef UINT(WINAPI* OpenPackageFn)(LPCSTR, MsiHandle*);
typedef UINT(WINAPI* ConfigureProductFn)(LPCSTR, int, int);
typedef UINT(WINAPI* ConfigureProductExFn)(LPCSTR, int, int, LPCSTR);
typedef UINT(WINAPI* GetProductPropertyFn)(MsiHandle, LPCSTR, LPSTR, LPDWORD);

// msi.dll lives in the registry as long as the engine's state and is freed
// with it; a failed load is tried again at the next use.
const char kModuleKey[] = "Quorvela.MsiModule";
const char kModuleMetatable[] = "Quorvela.MsiModule.Metatable";

// Receives the userdata that GetMsiModule keeps in the registry. The slot is still null when the
// library was never loaded, and then there is nothing to free.
int FreeMsiModule(lua_State* L)
{
    HMODULE module = *static_cast<HMODULE*>(lua_touserdata(L, 1));
    if (module != nullptr)
        ::FreeLibrary(module);
    return 0;
}

// Gives the module kept for this Lua state, loading it when the slot is empty. Callers must not
// free it, as the slot owns it.
HMODULE GetMsiModule(lua_State* L)
{
    auto* slot = static_cast<HMODULE*>(ScriptFindRegistryUserdata(L, kModuleKey, kModuleMetatable));
    if (slot == nullptr) {
        slot = static_cast<HMODULE*>(
            ScriptNewRegistryUserdata(L, kModuleKey, kModuleMetatable, sizeof(HMODULE), FreeMsiModule));
        *slot = nullptr;
    }
    // The slot is set to null when it is made, so a fresh slot and one left by a failed load take
    // the same path. A failure returns null and leaves the slot ready for another try.
    if (*slot == nullptr)
        *slot = ::LoadLibraryA(GetMsiDllPath());
    return *slot;
}

// The entry point of that name; null after setting 4200 or 4201.
template <typename Function>
Function FindEntryPoint(lua_State* L, const char* name)
{
    // The two failures are told apart by the code: 4200 when there is no library, 4201 when the
    // library is there but lacks this name. Callers then only push their own empty result and
    // leave the last error as it is.
    HMODULE module = GetMsiModule(L);
    if (module == nullptr) {
        ScriptSetLastError(L, kErrorNoInstaller);
        return nullptr;
    }
    const FARPROC entry = ::GetProcAddress(module, name);
    if (entry == nullptr) {
        ScriptSetLastError(L, kErrorNoEntryPoint);
        return nullptr;
    }
    // Going through void* avoids the warnings that a direct cast between unrelated function types
    // can give.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(entry));
}

int ArgInt(lua_State* L, int position)
{
    return ScriptToInt(L, position);
}

// A negative number is taken as its 32-bit pattern, so -1 becomes 4294967295.
MsiHandle ArgHandle(lua_State* L, int position)
{
    return static_cast<MsiHandle>(static_cast<uint32_t>(ScriptToInt(L, position)));
}

// Returns the 1 that Lua expects as the number of results, so that a function can push and return
// in one statement.
int PushBoolean(lua_State* L, bool value)
{
    lua_pushboolean(L, value);
    return 1;
}

int PushNil(lua_State* L)
{
    lua_pushnil(L);
    return 1;
}

// The installer's result as the last error; true when it succeeded.
bool Succeeded(lua_State* L, UINT result)
{
    const int code = MapMsiError(result);
    ScriptSetLastError(L, code);
    return code == 0;
}

// Calls the entry point of that name with the arguments and pushes whether
// the installer succeeded; false when there is no such entry point.
template <typename Function, typename... Args>
int PushCallSucceeded(lua_State* L, const char* name, Args... args)
{
    // The null test comes first and ends the expression, so the installer is not called and
    // Succeeded cannot overwrite the 4200 or 4201 just set. The arguments are passed on in order
    // and must fit the parameters of Function.
    auto function = FindEntryPoint<Function>(L, name);
    return PushBoolean(L, function != nullptr && Succeeded(L, function(args...)));
}

// Expects the table on top of the stack; once the value is pushed the table is at -2. Integers
// convert to double here, but a literal 0 would also fit the text overload and be ambiguous, so
// pass a typed variable.
void SetField(lua_State* L, const char* key, double value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

// Lua copies the text, so the caller's buffer may be reused or go out of scope afterwards. The
// text ends at its first zero byte.
void SetField(lua_State* L, const char* key, const char* text)
{
    lua_pushstring(L, text);
    lua_setfield(L, -2, key);
}

// A buffer for a text whose length the installer reported: length + 1
// zeroed characters, and the size to tell the installer.
struct TextBuffer
{
    // The installer's lengths leave out the closing zero, while the size it is told must include
    // it: a length of 5 gives 6 characters and a size of 6. TextBuffer(0) is one zero character
    // and so reads as an empty text.
    explicit TextBuffer(DWORD length) : text(static_cast<size_t>(length) + 1, '\0'), size(length + 1) {}
    std::vector<char> text;
    DWORD size;
};

// Texts the installer gives in two calls: the first, without buffers, for
// their lengths; the second, when `wantsBuffers` accepts the first answer and
// lengths, with buffers of those lengths. The installer's last answer.
template <typename Query, typename WantsBuffers>
UINT QueryTexts(TextBuffer& first, TextBuffer& second, Query query, WantsBuffers wantsBuffers)
{
    // Lengths of 0 go in with null buffers, so that the installer only writes the lengths back.
    DWORD firstLength = 0;
    DWORD secondLength = 0;
    const UINT result = query(nullptr, &firstLength, nullptr, &secondLength);
    // Without a second call the caller's buffers stay as they were passed in, and the first
    // answer, good or bad, is the result.
    if (!wantsBuffers(result, firstLength, secondLength))
        return result;
    first = TextBuffer(firstLength);
    second = TextBuffer(secondLength);
    // The sizes are in and out: they carry the room going in, and the installer may change them.
    // The texts are therefore read up to their closing zero and not by size.
    return query(first.text.data(), &first.size, second.text.data(), &second.size);
}

// One text the installer gives that way, or nil when it failed.
template <typename Query, typename WantsBuffer>
int PushQueriedText(lua_State* L, Query query, WantsBuffer wantsBuffer)
{
    // Starts as an empty text, so a query that succeeds without wanting a buffer gives the script
    // "" and not nil.
    TextBuffer value(0);
    TextBuffer unused(0);
    // The single text travels in the first pair; the wrapper drops the second pair of parameters,
    // so `unused` is never written to.
    const UINT result = QueryTexts(
        value, unused, [&](LPSTR text, LPDWORD length, LPSTR, LPDWORD) { return query(text, length); },
        [&](UINT answer, DWORD length, DWORD) { return wantsBuffer(answer, length); });
    if (!Succeeded(L, result))
        return PushNil(L);
    lua_pushstring(L, value.text.data());
    return 1;
}

// Two texts the installer gives that way, in a table under those keys, or nil
// when it failed.
template <typename Query, typename WantsBuffers>
int PushQueriedTexts(lua_State* L, const char* firstKey, const char* secondKey, Query query, WantsBuffers wantsBuffers)
{
    TextBuffer first(0);
    TextBuffer second(0);
    // The table is made only after success, so that on failure the nil is the one value pushed.
    if (!Succeeded(L, QueryTexts(first, second, query, wantsBuffers)))
        return PushNil(L);
    lua_newtable(L);
    SetField(L, firstKey, first.text.data());
    SetField(L, secondKey, second.text.data());
    return 1;
}

// Calls the enumeration with index 0, 1, 2 ... until it has no more items;
// each entry, pushed by `push`, is stored under its index. Nil when nothing
// was stored or the installer failed on the way.
template <typename Next, typename Push>
int Enumerate(lua_State* L, Next next, Push push)
{
    // `stored` also says whether a table is on the stack, which the clean-up after the loop
    // depends on.
    bool stored = false;
    int code = 0;
    // The loop has no end condition of its own: it stops only when `next` answers 259 or an error.
    // Three items end up under 0, 1 and 2, and the call with index 3 ends it. The first entry is
    // at 0, so a script that starts at 1 misses it.
    for (DWORD index = 0;; ++index) {
        const UINT result = next(index);
        if (result == kNoMoreItems)
            break;
        if (result != ERROR_SUCCESS) {
            code = MapMsiError(result);
            break;
        }
        // Made with the first item, so an enumeration without items leaves nothing on the stack
        // and ends as nil with a last error of 0.
        if (!stored)
            lua_newtable(L);
        stored = true;
        // `push` must leave exactly one value: lua_rawseti takes it from the top and expects the
        // table right below.
        push();
        lua_rawseti(L, -2, static_cast<int>(index));
    }
    ScriptSetLastError(L, code);
    // A failure after, say, two good items throws the half-filled table away, so the script gets
    // either the whole list or nil with the code.
    if (stored && code != 0)
        lua_pop(L, 1);
    if (!stored || code != 0)
        lua_pushnil(L);
    return 1;
}

// A table of one code per entry, for the enumerations that give only codes.
template <typename Next>
int EnumerateCodes(lua_State* L, Next next)
{
    // One buffer serves all rounds. `next` fills it and lua_pushstring copies it before the next
    // round overwrites it.
    char code[kCodeBuffer] = {};
    return Enumerate(
        L, [&](DWORD index) { return next(index, code); }, [&] { lua_pushstring(L, code); });
}

// The script gets true or false, and the last error has the installer's mapped result or the code
// for a missing library or entry point.
int msi_InstallProduct(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR package = ScriptCheckString(L, 1);
    LPCSTR commandLine = ScriptCheckString(L, 2);
    return PushCallSucceeded<InstallProductFn>(L, "MsiInstallProductA", package, commandLine);
}

int msi_GetProductInfo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR property = ScriptCheckString(L, 2);
    auto getInfo = FindEntryPoint<GetProductInfoFn>(L, "MsiGetProductInfoA");
    if (getInfo == nullptr)
        return PushNil(L);
    // This query answers a call without a buffer with success and the length, so success is what
    // asks for the second call. Any other answer ends as nil with its mapped code.
    return PushQueriedText(
        L, [&](LPSTR value, LPDWORD length) { return getInfo(product, property, value, length); },
        [](UINT result, DWORD) { return result == ERROR_SUCCESS; });
}

// Reads the version from the file itself, without loading the library or looking up an entry
// point.
int msi_GetMSIVersion(lua_State* L)
{
    ScriptResetLastError(L);
    CQZGetFileVersionInfo versionInfo;
    const CString version = versionInfo.GetFileVersion(GetMsiDllPath());
    // Set to 0 in both cases; that no version was found shows only in the nil.
    ScriptSetLastError(L, 0);
    if (version.IsEmpty())
        return PushNil(L);
    ScriptPushText(L, version);
    return 1;
}

int msi_QueryFeatureState(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR feature = ScriptCheckString(L, 2);
    auto query = FindEntryPoint<QueryFeatureStateFn>(L, "MsiQueryFeatureStateA");
    if (query == nullptr)
        return PushNil(L);
    const int state = query(product, feature);
    // The installer answers with a state and not with an error, so the state goes to the script
    // unmapped and the last error is 0 whatever it says.
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, state);
    return 1;
}

// The one state query that answers with a number even when the entry point is missing.
int msi_QueryProductState(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR product = ScriptCheckString(L, 1);
    auto query = FindEntryPoint<QueryProductStateFn>(L, "MsiQueryProductStateA");
    if (query == nullptr) {
        // Only the last error tells this 0 from a state of 0 given by the installer: here it is
        // 4200 or 4201.
        lua_pushnumber(L, 0);
        return 1;
    }
    const int state = query(product);
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, state);
    return 1;
}

int msi_RunMsiexec(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const CString commandLine = ScriptCheckString(L, 1);
    // Waits for the program unless the script says otherwise.
    const BOOL wait = ScriptOptBooleanNilRefused(L, 2, TRUE);
    DWORD exitCode = 0;
    const DWORD result = RunProgram(GetMsiexecPath(), commandLine, CString(), wait, 0, &exitCode);
    // Only a failed start counts as an error: 740, which asks for elevation, becomes 1045 and
    // every other failure 1013. An installer run that itself ends badly still gives 0 here and
    // shows in the number returned.
    ScriptSetLastError(L, result == 0 ? 0 : result == kElevationRequired ? kErrorElevation : kErrorRunFailed);
    lua_pushnumber(L, result == 0 ? exitCode : 0);
    return 1;
}

// Sets the level of the installer's own interface, with an optional owner window, and reports what
// was in force before.
int msi_SetInternalUI(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const int level = ArgInt(L, 1);
    // Remembered separately, since `window` is overwritten by the call below and 0 is also a
    // number a script can pass.
    const bool windowGiven = ScriptIsArgGiven(L, 2);
    // Window numbers are 32-bit values; a negative one names the same
    // window as its unsigned reading.
    HWND window = windowGiven ? reinterpret_cast<HWND>(static_cast<intptr_t>(ArgInt(L, 2))) : nullptr;
    auto setUI = FindEntryPoint<SetInternalUIFn>(L, "MsiSetInternalUI");
    if (setUI == nullptr)
        return PushNil(L);
    // `window` goes in as the new owner and comes back as the previous one, hence the pointer.
    const int previous = setUI(level, &window);
    ScriptSetLastError(L, 0);
    lua_newtable(L);
    SetField(L, "PreviousInterface", previous);
    if (windowGiven)
        SetField(L, "PreviousWindowHandle", static_cast<int32_t>(reinterpret_cast<intptr_t>(window)));
    return 1;
}

int msi_EnableLog(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    // The cast keeps the bits, so a mask given as a negative number reaches the installer
    // unchanged.
    const DWORD mode = static_cast<DWORD>(ArgInt(L, 1));
    // Without a file the installer gets a null pointer and not an empty name; the two mean
    // different things to it.
    LPCSTR file = ScriptOptString(L, 2, nullptr);
    // Two booleans make one bit mask: the third argument gives 1, the fourth 2, both together 3.
    const DWORD attributes = (ScriptOptBoolean(L, 3, FALSE) ? 1 : 0) | (ScriptOptBoolean(L, 4, FALSE) ? 2 : 0);
    return PushCallSucceeded<EnableLogFn>(L, "MsiEnableLogA", mode, file, attributes);
}

int msi_ReinstallProduct(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR product = ScriptCheckString(L, 1);
    // A bit mask like the one in EnableLog, passed on without a check of its bits.
    const DWORD mode = static_cast<DWORD>(ArgInt(L, 2));
    return PushCallSucceeded<ReinstallProductFn>(L, "MsiReinstallProductA", product, mode);
}

int msi_ConfigureFeature(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR feature = ScriptCheckString(L, 2);
    // The wanted state goes to the installer as it is; a value it does not know comes back as a
    // failure in the last error.
    const int state = ArgInt(L, 3);
    return PushCallSucceeded<ConfigureFeatureFn>(L, "MsiConfigureFeatureA", product, feature, state);
}

int msi_ReinstallFeature(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR feature = ScriptCheckString(L, 2);
    // Same mask as in ReinstallProduct, here for a single feature.
    const DWORD mode = static_cast<DWORD>(ArgInt(L, 3));
    return PushCallSucceeded<ReinstallFeatureFn>(L, "MsiReinstallFeatureA", product, feature, mode);
}

int msi_InstallMissingComponent(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR component = ScriptCheckString(L, 2);
    const int state = ArgInt(L, 3);
    // The order matters: product and component are both plain texts, so swapping them would
    // compile and only fail in the installer.
    return PushCallSucceeded<InstallMissingComponentFn>(L, "MsiInstallMissingComponentA", product, component, state);
}

int msi_InstallMissingFile(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR file = ScriptCheckString(L, 2);
    // True when the installer succeeded; otherwise the reason is in the last error.
    return PushCallSucceeded<InstallMissingFileFn>(L, "MsiInstallMissingFileA", product, file);
}

// {InstallState, ComponentPath} of a path query: asked once for the length,
// and again for the path when there is one.
template <typename Query>
int PushComponentPath(lua_State* L, Query query)
{
    // A length of 0 with a null buffer makes this first call a mere question for the length.
    DWORD length = 0;
    int state = query(nullptr, &length);
    lua_newtable(L);
    // A length of 0 leaves ComponentPath out of the table altogether, so the script reads nil
    // there and not an empty text.
    if (length > 0) {
        TextBuffer buffer(length);
        // Replaces the state of the first call, so that state and path come from the same answer.
        state = query(buffer.text.data(), &buffer.size);
        SetField(L, "ComponentPath", buffer.text.data());
    }
    SetField(L, "InstallState", state);
    // The entry point was found by now, so the last error is 0; whether the component is in place
    // is told by InstallState alone.
    ScriptSetLastError(L, 0);
    return 1;
}

int msi_GetComponentPath(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR component = ScriptCheckString(L, 2);
    auto getPath = FindEntryPoint<GetComponentPathFn>(L, "MsiGetComponentPathA");
    if (getPath == nullptr)
        return PushNil(L);
    // The lambda binds product and component and leaves the buffer and length, the only things
    // that differ between the two calls.
    return PushComponentPath(L, [&](LPSTR path, LPDWORD length) { return getPath(product, component, path, length); });
}

int msi_LocateComponent(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR component = ScriptCheckString(L, 1);
    auto locate = FindEntryPoint<LocateComponentFn>(L, "MsiLocateComponentA");
    if (locate == nullptr)
        return PushNil(L);
    // Shares all of PushComponentPath with GetComponentPath, but asks by the component alone, for
    // any product that has it.
    return PushComponentPath(L, [&](LPSTR path, LPDWORD length) { return locate(component, path, length); });
}

int msi_GetProductCode(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR component = ScriptCheckString(L, 1);
    // Zeroed at the start, so that a missing entry point gives the script an empty text.
    char product[kCodeBuffer] = {};
    auto getCode = FindEntryPoint<GetProductCodeFn>(L, "MsiGetProductCodeA");
    // Runs only with an entry point; without one the code set by FindEntryPoint stays as the last
    // error.
    if (getCode != nullptr)
        ScriptSetLastError(L, MapMsiError(getCode(component, product)));
    lua_pushstring(L, product);
    return 1;
}

int msi_EnumProducts(lua_State* L)
{
    ScriptResetLastError(L);
    auto enumProducts = FindEntryPoint<EnumProductsFn>(L, "MsiEnumProductsA");
    if (enumProducts == nullptr)
        return PushNil(L);
    // The lambda puts index and buffer into the order this entry point wants. It takes no
    // arguments from the script, hence no count check above.
    return EnumerateCodes(L, [&](DWORD index, LPSTR code) { return enumProducts(index, code); });
}

int msi_EnumRelatedProducts(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR upgradeCode = ScriptCheckString(L, 1);
    auto enumRelated = FindEntryPoint<EnumRelatedProductsFn>(L, "MsiEnumRelatedProductsA");
    if (enumRelated == nullptr)
        return PushNil(L);
    // The 0 fills a parameter the installer reserves; the index comes after it, unlike in the
    // other enumerations.
    return EnumerateCodes(L, [&](DWORD index, LPSTR code) { return enumRelated(upgradeCode, 0, index, code); });
}

int msi_EnumFeatures(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR product = ScriptCheckString(L, 1);
    auto enumFeatures = FindEntryPoint<EnumFeaturesFn>(L, "MsiEnumFeaturesA");
    if (enumFeatures == nullptr)
        return PushNil(L);
    // Both buffers are shared by the two lambdas: the first fills them, the second copies them
    // into a table before the next index overwrites them.
    char feature[kCodeBuffer] = {};
    char parent[kCodeBuffer] = {};
    return Enumerate(
        L, [&](DWORD index) { return enumFeatures(product, index, feature, parent); },
        [&] {
            // This table lies on top of the one Enumerate fills, which then takes it as a single
            // entry {Feature, ParentFeature}.
            lua_newtable(L);
            SetField(L, "Feature", feature);
            SetField(L, "ParentFeature", parent);
        });
}

int msi_EnumComponents(lua_State* L)
{
    ScriptResetLastError(L);
    auto enumComponents = FindEntryPoint<EnumComponentsFn>(L, "MsiEnumComponentsA");
    if (enumComponents == nullptr)
        return PushNil(L);
    // Lists the components of all products; EnumClients then tells who uses one of them.
    return EnumerateCodes(L, [&](DWORD index, LPSTR code) { return enumComponents(index, code); });
}

int msi_EnumClients(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR component = ScriptCheckString(L, 1);
    auto enumClients = FindEntryPoint<EnumClientsFn>(L, "MsiEnumClientsA");
    if (enumClients == nullptr)
        return PushNil(L);
    // The component stays the same for the whole run and only the index moves on.
    return EnumerateCodes(L, [&](DWORD index, LPSTR code) { return enumClients(component, index, code); });
}

int msi_GetFeatureUsage(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR product = ScriptCheckString(L, 1);
    LPCSTR feature = ScriptCheckString(L, 2);
    auto getUsage = FindEntryPoint<GetFeatureUsageFn>(L, "MsiGetFeatureUsageA");
    if (getUsage == nullptr)
        return PushNil(L);
    // Zeroed so that both have a value even if the installer writes just one of them.
    DWORD count = 0;
    WORD date = 0;
    if (!Succeeded(L, getUsage(product, feature, &count, &date)))
        return PushNil(L);
    // The installer packs day, month and year into one 16-bit word; the script gets them as three
    // numbers.
    const MsiUsageDate used = DecodeMsiUsageDate(date);
    lua_newtable(L);
    SetField(L, "UsageCount", count);
    SetField(L, "Day", used.day);
    SetField(L, "Month", used.month);
    SetField(L, "Year", used.year);
    return 1;
}

int msi_GetUserInfo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR product = ScriptCheckString(L, 1);
    auto getUserInfo = FindEntryPoint<GetUserInfoFn>(L, "MsiGetUserInfoA");
    if (getUserInfo == nullptr)
        return PushNil(L);
    DWORD userLength = 0;
    DWORD companyLength = 0;
    DWORD serialLength = 0;
    // Asks for all three lengths at once. Each text has its own length, so none of the buffers can
    // be sized before this call.
    int state = getUserInfo(product, nullptr, &userLength, nullptr, &companyLength, nullptr, &serialLength);
    TextBuffer user(0);
    TextBuffer company(0);
    TextBuffer serial(0);
    // Every other state skips the second call. The buffers then remain empty texts, and the table
    // is still returned, with UserInfoState telling why.
    if (state == kUserInfoMoreData) {
        user = TextBuffer(userLength);
        company = TextBuffer(companyLength);
        serial = TextBuffer(serialLength);
        state = getUserInfo(product, user.text.data(), &user.size, company.text.data(), &company.size,
                            serial.text.data(), &serial.size);
    }
    // The outcome is a state and not an error, so the last error is 0 even when no user
    // information was found.
    ScriptSetLastError(L, 0);
    lua_newtable(L);
    SetField(L, "UserName", user.text.data());
    SetField(L, "CompanyName", company.text.data());
    SetField(L, "SerialNumber", serial.text.data());
    SetField(L, "UserInfoState", state);
    return 1;
}

int msi_GetShortcutTarget(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR shortcut = ScriptCheckString(L, 1);
    auto getTarget = FindEntryPoint<GetShortcutTargetFn>(L, "MsiGetShortcutTargetA");
    if (getTarget == nullptr)
        return PushNil(L);
    // These have a fixed size because the installer takes no lengths here: each must hold 38
    // characters and the closing zero.
    char product[kCodeBuffer] = {};
    char feature[kCodeBuffer] = {};
    char component[kCodeBuffer] = {};
    if (!Succeeded(L, getTarget(shortcut, product, feature, component)))
        return PushNil(L);
    lua_newtable(L);
    SetField(L, "ProductCode", product);
    SetField(L, "FeatureId", feature);
    SetField(L, "ComponentCode", component);
    return 1;
}

// Takes a product handle, as OpenProduct or OpenPackage gives it, and not a product code.
int msi_GetFeatureInfo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    const MsiHandle product = ArgHandle(L, 1);
    LPCSTR feature = ScriptCheckString(L, 2);
    // Not const, as the installer gets its address and may write to it. What it writes is not
    // given back to the script.
    DWORD attributes = static_cast<DWORD>(ArgInt(L, 3));
    auto getInfo = FindEntryPoint<GetFeatureInfoFn>(L, "MsiGetFeatureInfoA");
    if (getInfo == nullptr)
        return PushNil(L);
    return PushQueriedTexts(
        L, "Title", "Description",
        [&](LPSTR title, LPDWORD titleLength, LPSTR help, LPDWORD helpLength) {
            return getInfo(product, feature, &attributes, title, titleLength, help, helpLength);
        },
        [](UINT result, DWORD titleLength, DWORD helpLength) {
            // Either answer can come with lengths, so both are accepted. When both lengths are 0
            // there is nothing to fetch, and a success then gives two empty texts.
            return (result == ERROR_SUCCESS || result == kMoreData) && (titleLength > 0 || helpLength > 0);
        });
}

int msi_VerifyPackage(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR package = ScriptCheckString(L, 1);
    // True only when the installer accepts the package; every other answer is false with its code.
    return PushCallSucceeded<VerifyPackageFn>(L, "MsiVerifyPackageA", package);
}

int msi_ApplyPatch(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCSTR patch = ScriptCheckString(L, 1);
    LPCSTR package = ScriptCheckString(L, 2);
    const int installType = ArgInt(L, 3);
    // An empty command line stands in when the fourth argument is left out, so the installer gets
    // a text in either case.
    LPCSTR commandLine = ScriptOptString(L, 4, "");
    return PushCallSucceeded<ApplyPatchFn>(L, "MsiApplyPatchA", patch, package, installType, commandLine);
}

int msi_EnumPatches(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR product = ScriptCheckString(L, 1);
    auto enumPatches = FindEntryPoint<EnumPatchesFn>(L, "MsiEnumPatchesA");
    if (enumPatches == nullptr)
        return PushNil(L);
    char patch[kCodeBuffer] = {};
    // Lives outside the lambdas, because the query fills it and the push reads it afterwards.
    TextBuffer transforms(0);
    return Enumerate(
        L,
        [&](DWORD index) {
            // Starts each item with an empty buffer. The size left by the item before would no
            // longer match what is asked.
            transforms = TextBuffer(0);
            UINT result = enumPatches(product, index, patch, transforms.text.data(), &transforms.size);
            if (result == kMoreData) {
                // The installer has written the needed length into `size`, without the closing
                // zero: 20 gives a buffer of 21. The same index is asked again, so no patch is
                // skipped.
                transforms = TextBuffer(transforms.size);
                result = enumPatches(product, index, patch, transforms.text.data(), &transforms.size);
            }
            return result;
        },
        [&] {
            lua_newtable(L);
            SetField(L, "PatchCode", patch);
            SetField(L, "TransformList", transforms.text.data());
        });
}

int msi_GetPatchInfo(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    LPCSTR patch = ScriptCheckString(L, 1);
    LPCSTR property = ScriptCheckString(L, 2);
    auto getInfo = FindEntryPoint<GetPatchInfoFn>(L, "MsiGetPatchInfoA");
    if (getInfo == nullptr)
        return PushNil(L);
    // The second call is made only on "more data", not on success as in GetProductInfo. A plain
    // success without a buffer therefore gives an empty text.
    return PushQueriedText(
        L, [&](LPSTR value, LPDWORD length) { return getInfo(patch, property, value, length); },
        [](UINT result, DWORD) { return result == kMoreData; });
}

int msi_GetFileVersion(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR path = ScriptCheckString(L, 1);
    auto getVersion = FindEntryPoint<GetFileVersionFn>(L, "MsiGetFileVersionA");
    if (getVersion == nullptr)
        return PushNil(L);
    // Both texts come from one call, so they share one answer: if it fails, the script gets nil
    // and not half a table.
    return PushQueriedTexts(
        L, "Version", "Language",
        [&](LPSTR version, LPDWORD versionLength, LPSTR language, LPDWORD languageLength) {
            return getVersion(path, version, versionLength, language, languageLength);
        },
        [](UINT result, DWORD, DWORD) { return result == kMoreData; });
}

// Ends a handle that OpenProduct or OpenPackage gave to the script. Nothing here closes one on its
// own, so each opened handle needs this call.
int msi_CloseHandle(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const MsiHandle handle = ArgHandle(L, 1);
    return PushCallSucceeded<CloseHandleFn>(L, "MsiCloseHandle", handle);
}

// The shared end of OpenProduct and OpenPackage, whose entry points take a name and write a
// handle.
template <typename Open>
int PushOpened(lua_State* L, Open open, LPCSTR name)
{
    MsiHandle handle = 0;
    if (!Succeeded(L, open(name, &handle)))
        return PushNil(L);
    // Pushed as an unsigned 32-bit value, so a handle with its top bit set does not turn negative;
    // a Lua number holds all of them exactly.
    lua_pushnumber(L, static_cast<uint32_t>(handle));
    return 1;
}

int msi_OpenProduct(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR product = ScriptCheckString(L, 1);
    auto open = FindEntryPoint<OpenProductFn>(L, "MsiOpenProductA");
    // Without an entry point the nil goes with the 4200 or 4201 already set.
    return open ? PushOpened(L, open, product) : PushNil(L);
}

int msi_OpenPackage(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    LPCSTR package = ScriptCheckString(L, 1);
    auto open = FindEntryPoint<OpenPackageFn>(L, "MsiOpenPackageA");
    // Gives the same kind of handle as OpenProduct, but from a package, so GetProductProperty
    // takes either.
    return open ? PushOpened(L, open, package) : PushNil(L);
}

int msi_ConfigureProduct(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCSTR product = ScriptCheckString(L, 1);
    const int level = ArgInt(L, 2);
    const int state = ArgInt(L, 3);
    // Level and state are both plain integers, so only their order tells them apart.
    return PushCallSucceeded<ConfigureProductFn>(L, "MsiConfigureProductA", product, level, state);
}

int msi_ConfigureProductEx(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    LPCSTR product = ScriptCheckString(L, 1);
    const int level = ArgInt(L, 2);
    const int state = ArgInt(L, 3);
    // Left out, it is an empty text; this command line is all that differs from ConfigureProduct.
    LPCSTR commandLine = ScriptOptString(L, 4, "");
    return PushCallSucceeded<ConfigureProductExFn>(L, "MsiConfigureProductExA", product, level, state, commandLine);
}

int msi_GetProductProperty(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    // The handle is not checked here: one that is closed or was never opened is refused by the
    // installer and ends as nil with a code.
    const MsiHandle product = ArgHandle(L, 1);
    LPCSTR property = ScriptCheckString(L, 2);
    auto getProperty = FindEntryPoint<GetProductPropertyFn>(L, "MsiGetProductPropertyA");
    if (getProperty == nullptr)
        return PushNil(L);
    // Installers differ in what they answer a call without a buffer for a
    // property that has a value: success or "more data", both with its length.
    return PushQueriedText(
        L, [&](LPSTR value, LPDWORD length) { return getProperty(product, property, value, length); },
        [](UINT result, DWORD length) { return (result == ERROR_SUCCESS || result == kMoreData) && length > 0; });
}

// Names as the script sees them, each with its function. The pair of nulls at the end is how
// luaL_register finds the end of the list, so new entries go above it.
const luaL_Reg kMSIFunctions[] = {
    {"InstallProduct", msi_InstallProduct},
    {"GetProductInfo", msi_GetProductInfo},
    {"GetMSIVersion", msi_GetMSIVersion},
    {"QueryFeatureState", msi_QueryFeatureState},
    {"QueryProductState", msi_QueryProductState},
    {"RunMsiexec", msi_RunMsiexec},
    {"SetInternalUI", msi_SetInternalUI},
    {"EnableLog", msi_EnableLog},
    {"ReinstallProduct", msi_ReinstallProduct},
    {"ConfigureFeature", msi_ConfigureFeature},
    {"ReinstallFeature", msi_ReinstallFeature},
    {"InstallMissingComponent", msi_InstallMissingComponent},
    {"InstallMissingFile", msi_InstallMissingFile},
    {"GetComponentPath", msi_GetComponentPath},
    {"LocateComponent", msi_LocateComponent},
    {"GetProductCode", msi_GetProductCode},
    {"EnumProducts", msi_EnumProducts},
    {"EnumRelatedProducts", msi_EnumRelatedProducts},
    {"EnumFeatures", msi_EnumFeatures},
    {"EnumComponents", msi_EnumComponents},
    {"EnumClients", msi_EnumClients},
    {"GetFeatureUsage", msi_GetFeatureUsage},
    {"GetUserInfo", msi_GetUserInfo},
    {"GetShortcutTarget", msi_GetShortcutTarget},
    {"GetFeatureInfo", msi_GetFeatureInfo},
    {"VerifyPackage", msi_VerifyPackage},
    {"ApplyPatch", msi_ApplyPatch},
    {"EnumPatches", msi_EnumPatches},
    {"GetPatchInfo", msi_GetPatchInfo},
    {"GetFileVersion", msi_GetFileVersion},
    {"CloseHandle", msi_CloseHandle},
    {"OpenProduct", msi_OpenProduct},
    {"OpenPackage", msi_OpenPackage},
    {"ConfigureProduct", msi_ConfigureProduct},
    {"ConfigureProductEx", msi_ConfigureProductEx},
    {"GetProductProperty", msi_GetProductProperty},
    {nullptr, nullptr},
};

}  // namespace

// Registers the names only and does not touch msi.dll, so this works on a system without the
// installer too. The table stays on the stack.
void RegisterMSILib(lua_State* L)
{
    luaL_register(L, "MSI", kMSIFunctions);
}
