// The script library Math: Lua's math functions, looked up by name at each
// call, with result codes instead of errors, and the system's own colour
// numbers, hexadecimal numbers and rounding.
#include "script/system/MathLibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "script/system/LuaLibraryCall.h"
#include "support/strings/Rounding.h"

#include <lua.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Gives scripts a table of math functions that report failure through the last error code and
// still return a value. Most entries copy their arguments and hand them to the function of that
// name in Lua's own math table, and the shared helpers turn the outcome into one number plus the
// code. The colour, hexadecimal and rounding functions do their work without Lua's math table. The
// only state kept between calls is a flag in the Lua registry: registration sets it, and the first
// random draw or an explicit seed clears it.
const int kOutsideTheRange = 3300;

// Set for each run when the library is registered: the first Math.Random
// seeds Lua's generator from the clock, unless Math.RandomSeed came first.
const char kSeedPendingKey[] = "Quorvela.MathSeedPending";

void SetSeedPending(lua_State* L, bool pending)
{
    // The flag sits in the Lua registry, so each Lua state has its own. lua_setfield pops the
    // pushed value, which leaves the stack as it was.
    lua_pushboolean(L, pending);
    lua_setfield(L, LUA_REGISTRYINDEX, kSeedPendingKey);
}

bool IsSeedPending(lua_State* L)
{
    // A field that was never set reads as nil and so as false: without registration no clock
    // seeding happens.
    lua_getfield(L, LUA_REGISTRYINDEX, kSeedPendingKey);
    const bool pending = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return pending;
}

// Pushes the number result of a forwarded call, 0 when it failed.
int PushMathResult(lua_State* L, int code)
{
    double value = 0;
    // A result is read and popped only on success. After a failure the stack is left alone and 0
    // goes on top of it.
    if (code == kLuaCallOK) {
        value = lua_tonumber(L, -1);
        lua_pop(L, 1);
    }
    ScriptSetLastError(L, code);
    lua_pushnumber(L, value);
    return 1;
}

// math.<name> with copies of the script's first argumentCount arguments.
int ForwardMath(lua_State* L, const char* name, int argumentCount)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, argumentCount);
    // Only copies are passed, so the script's own arguments keep their places. Arguments beyond
    // argumentCount are ignored.
    for (int i = 1; i <= argumentCount; ++i)
        lua_pushvalue(L, i);
    return PushMathResult(L, CallLuaLibraryFunction(L, "math", name, argumentCount, 1));
}

// The inverse sines and cosines only for -1 to 1 (NaN is outside).
int ForwardInUnitRange(lua_State* L, const char* name)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const double x = ScriptToNumber(L, 1);
    // The test is negated on purpose: every comparison with NaN is false, so x < -1 || x > 1 would
    // let NaN through. Math.Acos(1.5) ends here with 0 and code 3300, and Lua's acos is not
    // called.
    if (!(x >= -1 && x <= 1)) {
        ScriptSetLastError(L, kOutsideTheRange);
        lua_pushnumber(L, 0);
        return 1;
    }
    lua_pushvalue(L, 1);
    return PushMathResult(L, CallLuaLibraryFunction(L, "math", name, 1, 1));
}

// The low 8 bits of the number truncated toward zero, exact for any size.
DWORD LowByte(double value)
{
    // Infinity and NaN have no remainder, and casting the resulting NaN to an integer would be
    // undefined.
    if (!std::isfinite(value))
        return 0;
    // fmod keeps the sign of its first operand, so a negative remainder is moved up by 256. 300.7
    // becomes 300 and then 44; -1.5 becomes -1 and then 255.
    double low = std::fmod(std::trunc(value), 256.0);
    if (low < 0)
        low += 256.0;
    return static_cast<DWORD>(low);
}

int math_Abs(lua_State* L)
{
    return ForwardMath(L, "abs", 1);
}

int math_Acos(lua_State* L)
{
    return ForwardInUnitRange(L, "acos");
}

int math_Asin(lua_State* L)
{
    return ForwardInUnitRange(L, "asin");
}

int math_Atan(lua_State* L)
{
    return ForwardMath(L, "atan", 1);
}

int math_Atan2(lua_State* L)
{
    return ForwardMath(L, "atan2", 2);
}

int math_Ceil(lua_State* L)
{
    return ForwardMath(L, "ceil", 1);
}

int math_Cos(lua_State* L)
{
    return ForwardMath(L, "cos", 1);
}

int math_Deg(lua_State* L)
{
    return ForwardMath(L, "deg", 1);
}

int math_Exp(lua_State* L)
{
    return ForwardMath(L, "exp", 1);
}

int math_Floor(lua_State* L)
{
    return ForwardMath(L, "floor", 1);
}

// Returns both results of frexp in one table, so 8 gives Mantissa 0.5 and Exponent 4. A failure
// returns nil, not the 0 of the other forwarded functions.
int math_Frexp(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    lua_pushvalue(L, 1);
    const int code = CallLuaLibraryFunction(L, "math", "frexp", 1, 2);
    if (code != kLuaCallOK) {
        ScriptSetLastError(L, code);
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    // The stack now ends in mantissa, exponent, table. Each setfield pops its copy, so the offsets
    // -3 and -2 hold only in this order.
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "Mantissa");
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "Exponent");
    // Moves the table into the mantissa's slot; the pop then drops the exponent and leaves the
    // table on top as the single result.
    lua_replace(L, -3);
    lua_pop(L, 1);
    ScriptSetLastError(L, code);
    return 1;
}

int math_HexColorToNumber(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const char* text = ScriptCheckString(L, 1);
    // Read as a signed 32-bit number, saturating as the C runtime does there.
    const long long read = std::strtoll(text, nullptr, 16);
    // Clamping comes before the bytes are swapped: "FFFFFFFF" becomes 0x7FFFFFFF, and the colour
    // is then 0xFFFFFF.
    const int32_t value = read > INT32_MAX ? INT32_MAX : read < INT32_MIN ? INT32_MIN : static_cast<int32_t>(read);
    const uint32_t bits = static_cast<uint32_t>(value);
    // Swaps the first and third byte and drops the top one, turning RRGGBB text into a number with
    // red lowest. "FF8000" gives 0x0080FF, which is 33023.
    const uint32_t colour = ((bits >> 16) & 0xFF) | (bits & 0xFF00) | ((bits & 0xFF) << 16);
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, colour);
    return 1;
}

// The text as a 32-bit strtoul reads it in base 16: a magnitude above
// 0xFFFFFFFF saturates, and a minus sign negates modulo 2^32 ("-2" is
// 0xFFFFFFFE).
uint32_t ReadHexUnsigned32(const char* text)
{
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would otherwise look
    // like one from this call.
    errno = 0;
    const unsigned long long read = std::strtoull(text, nullptr, 16);
    // strtoull returns a negated value without saying so, so the sign is looked up in the text,
    // after the same white space that strtoull skips.
    const bool negative = text[std::strspn(text, " \t\n\v\f\r")] == '-';
    const unsigned long long magnitude = negative ? 0 - read : read;
    // Both tests are needed. On overflow strtoull returns its maximum even after a minus sign, and
    // undoing the negation would turn that into a magnitude of 1.
    if (errno == ERANGE || magnitude > UINT32_MAX)
        return UINT32_MAX;
    const uint32_t value = static_cast<uint32_t>(magnitude);
    return negative ? 0u - value : value;
}

int math_HexToNumber(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    // No bytes are swapped here, unlike in Math.HexColorToNumber: "FF8000" gives 16744448.
    const uint32_t value = ReadHexUnsigned32(ScriptCheckString(L, 1));
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, value);
    return 1;
}

// Not sent through ForwardMath because the exponent goes through PushIntArgument instead of being
// copied as it stands. 0.5 and 4 give 8.
int math_Ldexp(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    lua_pushvalue(L, 1);
    PushIntArgument(L, 2);
    return PushMathResult(L, CallLuaLibraryFunction(L, "math", "ldexp", 2, 1));
}

int math_Log(lua_State* L)
{
    return ForwardMath(L, "log", 1);
}

int math_Log10(lua_State* L)
{
    return ForwardMath(L, "log10", 1);
}

// Compares exactly two numbers: Math.Max(1, 5, 9) gives 5, as the third is not passed on.
int math_Max(lua_State* L)
{
    return ForwardMath(L, "max", 2);
}

int math_Min(lua_State* L)
{
    return ForwardMath(L, "min", 2);
}

// Lua's math.mod follows C's fmod, so the result takes the sign of the dividend: -5 and 3 give -2,
// where the % operator gives 1.
int math_Mod(lua_State* L)
{
    return ForwardMath(L, "mod", 2);
}

int math_Pow(lua_State* L)
{
    return ForwardMath(L, "pow", 2);
}

int math_Rad(lua_State* L)
{
    return ForwardMath(L, "rad", 1);
}

// math.random with the first argumentCount script arguments.
int CallRandom(lua_State* L, int argumentCount)
{
    // The arguments are pushed afresh from the script's slots on each call, which lets math_Random
    // draw twice with the same bounds.
    for (int i = 1; i <= argumentCount; ++i)
        PushIntArgument(L, i);
    return CallLuaLibraryFunction(L, "math", "random", argumentCount, 1);
}

int math_Random(lua_State* L)
{
    ScriptResetLastError(L);
    // A high bound without a low one is passed on for random to refuse.
    const int argumentCount = ScriptIsArgGiven(L, 2) ? 2 : ScriptIsArgGiven(L, 1) ? 1 : 0;
    if (IsSeedPending(L)) {
        // The seconds since 1970 as an unsigned 32-bit number, passed on in
        // the int that randomseed takes.
        lua_pushinteger(L, static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr))));
        // After seeding, one number is drawn and thrown away, so the script gets the second. The
        // pop runs only if both calls succeeded, since only then is there a number to drop.
        if (CallLuaLibraryFunction(L, "math", "randomseed", 1, 0) == kLuaCallOK &&
            CallRandom(L, argumentCount) == kLuaCallOK)
            lua_pop(L, 1);
        // Cleared even if seeding failed, so the clock is tried once and later draws continue the
        // same sequence.
        SetSeedPending(L, false);
    }
    return PushMathResult(L, CallRandom(L, argumentCount));
}

int math_RandomSeed(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    // Cleared before seeding, or the next Math.Random would replace the script's seed with the
    // clock and its sequence could not be repeated.
    SetSeedPending(L, false);
    PushIntArgument(L, 1);
    const int code = CallLuaLibraryFunction(L, "math", "randomseed", 1, 0);
    ScriptSetLastError(L, code);
    lua_pushnumber(L, 0);
    return 1;
}

int math_RGBToNumber(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    // Red ends up in the lowest byte: 255, 128, 0 give 255 + 32768 = 33023. Components outside 0
    // to 255 wrap, so 256 counts as 0.
    const DWORD colour =
        LowByte(ScriptToNumber(L, 1)) | LowByte(ScriptToNumber(L, 2)) << 8 | LowByte(ScriptToNumber(L, 3)) << 16;
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, colour);
    return 1;
}

int math_Round(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const double value = ScriptToNumber(L, 1);
    // The number of places may be left out, which is why only one argument is required above.
    const int places = ScriptOptInt(L, 2, 0);
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, RoundToPlaces(value, places));
    return 1;
}

int math_Sin(lua_State* L)
{
    return ForwardMath(L, "sin", 1);
}

int math_Sqrt(lua_State* L)
{
    return ForwardMath(L, "sqrt", 1);
}

int math_Tan(lua_State* L)
{
    return ForwardMath(L, "tan", 1);
}

// Maps the names scripts use to the functions above. The null pair must stay last, as
// luaL_register stops there.
const luaL_Reg kMathFunctions[] = {{"Abs", math_Abs},
                                   {"Acos", math_Acos},
                                   {"Asin", math_Asin},
                                   {"Atan", math_Atan},
                                   {"Atan2", math_Atan2},
                                   {"Ceil", math_Ceil},
                                   {"Cos", math_Cos},
                                   {"Deg", math_Deg},
                                   {"Exp", math_Exp},
                                   {"Floor", math_Floor},
                                   {"Frexp", math_Frexp},
                                   {"HexColorToNumber", math_HexColorToNumber},
                                   {"HexToNumber", math_HexToNumber},
                                   {"Ldexp", math_Ldexp},
                                   {"Log", math_Log},
                                   {"Log10", math_Log10},
                                   {"Max", math_Max},
                                   {"Min", math_Min},
                                   {"Mod", math_Mod},
                                   {"Pow", math_Pow},
                                   {"Rad", math_Rad},
                                   {"Random", math_Random},
                                   {"RandomSeed", math_RandomSeed},
                                   {"RGBToNumber", math_RGBToNumber},
                                   {"Round", math_Round},
                                   {"Sin", math_Sin},
                                   {"Sqrt", math_Sqrt},
                                   {"Tan", math_Tan},
                                   {nullptr, nullptr}};

}  // namespace

void RegisterMathLib(lua_State* L)
{
    // luaL_register leaves the library table on the stack, and setting the flag keeps it on top.
    // Registering again arms the clock seeding anew.
    luaL_register(L, "Math", kMathFunctions);
    SetSeedPending(L, true);
}
