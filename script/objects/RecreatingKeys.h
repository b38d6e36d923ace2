// Keys of a properties table whose change needs the object's control made
// again: the shared key, applied as it is, and a mark for the kind's
// finishing.
#pragma once

#include "core/script/ScriptFunctionHelpers.h"
#include "script/objects/ObjectProperties.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

#include <cstdint>

template <const PropertyKey* Key>
void PushSharedKey(lua_State* L, const PropertyTarget& target)
{
    Key->pfnPush(L, target);
}

template <const PropertyKey* Key>
void ApplyRecreating(lua_State* L, int nValue, PropertyApplication& app)
{
    Key->pfnApply(L, nValue, app);
    app.nKindMarks |= kMarkRecreate;
}

// The shared font keys, each also marking the control to be made again.
extern const PropertyKey kKeyRecreatingFontName;
inline constexpr const PropertyKey& kKeyRecreatingFontSize = kMarkedKey<kKeyFontSize, Recreates>;
inline constexpr const PropertyKey& kKeyRecreatingFontStrikeout = kMarkedKey<kKeyFontStrikeout, Recreates>;
inline constexpr const PropertyKey& kKeyRecreatingFontUnderline = kMarkedKey<kKeyFontUnderline, Recreates>;
inline constexpr const PropertyKey& kKeyRecreatingFontItalic = kMarkedKey<kKeyFontItalic, Recreates>;
inline constexpr const PropertyKey& kKeyRecreatingFontAntiAlias = kMarkedKey<kKeyFontAntiAlias, Recreates>;
inline constexpr const PropertyKey& kKeyRecreatingFontWeight = kMarkedKey<kKeyFontWeight, Recreates>;
inline constexpr const PropertyKey& kKeyRecreatingFontScript = kMarkedKey<kKeyFontScript, Recreates>;
constexpr KeyGroup<8> kRecreatingFontKeys =
    JoinKeys(&kKeyRecreatingFontName, &kKeyRecreatingFontSize, kMarkedFontLookKeys<Recreates>);

// Keys over a field of the kind's object T that make the control again.
template <class T>
T& KindObject(const PropertyTarget& target)
{
    return static_cast<T&>(*target.pObject);
}

// Colours: the number in 64 bits, its low 32 bits kept.
template <class T, COLORREF T::*Field>
void PushColorField(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, static_cast<uint32_t>(KindObject<T>(t).*Field));
}
template <class T, COLORREF T::*Field>
void ApplyColorField(lua_State* L, int nValue, PropertyApplication& app)
{
    KindObject<T>(app.target).*Field =
        static_cast<COLORREF>(static_cast<uint32_t>(static_cast<long long>(lua_tonumber(L, nValue))));
    app.nKindMarks |= kMarkRecreate;
}

template <class T, int T::*Field>
void PushFlagField(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, KindObject<T>(t).*Field);
}
template <class T, int T::*Field>
void ApplyFlagField(lua_State* L, int nValue, PropertyApplication& app)
{
    KindObject<T>(app.target).*Field = lua_toboolean(L, nValue) ? 1 : 0;
    app.nKindMarks |= kMarkRecreate;
}

template <class T, int T::*Field>
void PushIntField(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, KindObject<T>(t).*Field);
}
template <class T, int T::*Field>
void ApplyIntField(lua_State* L, int nValue, PropertyApplication& app)
{
    KindObject<T>(app.target).*Field = ScriptToInt(L, nValue);
    app.nKindMarks |= kMarkRecreate;
}
