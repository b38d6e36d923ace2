// Keys of a properties table over one field of the kind's object, each
// written as one line: a name, a field, a value rule and the marks applying
// it leaves, e.g.
//     FieldKey<&CQuorvelaTextObject::m_nAlignment, Range<0, 2>, Changed>("Alignment")
// A rule says how a value is stored in the field (and whether it was taken)
// and how the field is read back; a mark is what a taken value leaves for
// the kind's finishing. Keys with more to them than a field stay functions.
#pragma once

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "script/objects/ObjectProperties.h"

#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The field of the target's object that a member pointer names.
template <class>
struct FieldOf;
template <class T, class V>
struct FieldOf<V T::*>
{
    using Object = T;
};

template <auto Field>
auto& FieldIn(const PropertyTarget& target)
{
    using Object = typename FieldOf<decltype(Field)>::Object;
    return static_cast<Object&>(*target.pObject).*Field;
}

// Value rules.

// A string, or a number as its text; an embedded zero ends it.
struct String
{
    static constexpr int kLuaType = LUA_TSTRING;
    static bool Store(lua_State* L, int nValue, CString& field)
    {
        field = lua_tostring(L, nValue);
        return true;
    }
    static void Push(lua_State* L, const CString& field) { lua_pushstring(L, field); }
};

// A path stored as given and read back resolved against the project.
struct SourcePath : String
{
    static void Push(lua_State* L, const CString& field) { lua_pushstring(L, ResolveSourcePath(field)); }
};

// A string kept whole, embedded zeros included.
struct Text
{
    static constexpr int kLuaType = LUA_TSTRING;
    static bool Store(lua_State* L, int nValue, CString& field)
    {
        size_t nLength = 0;
        const char* pszText = lua_tolstring(L, nValue, &nLength);
        field = CString(pszText, static_cast<int>(nLength));
        return true;
    }
    static void Push(lua_State* L, const CString& field) { ScriptPushText(L, field); }
};

// The flag and number rules below take the field's type from the key; they
// keep their values in integer fields only. Any other field would build:
// a text field takes the number as a character and compares itself with 0
// as a null pointer.
template <class F>
constexpr void RequireIntegerField()
{
    static_assert(std::is_integral_v<F>, "a Boolean or Integer rule needs a field of an integer type");
}

// A flag: only true booleans reach it, and it keeps 1 or 0.
struct Boolean
{
    static constexpr int kLuaType = LUA_TBOOLEAN;
    template <class F>
    static bool Store(lua_State* L, int nValue, F& field)
    {
        RequireIntegerField<F>();
        field = lua_toboolean(L, nValue) ? 1 : 0;
        return true;
    }
    template <class F>
    static void Push(lua_State* L, const F& field)
    {
        RequireIntegerField<F>();
        lua_pushboolean(L, field != 0);
    }
};

// A number or numeric text, truncated toward zero and held in 32 bits.
struct Integer
{
    static constexpr int kLuaType = LUA_TNUMBER;
    template <class F>
    static bool Store(lua_State* L, int nValue, F& field)
    {
        RequireIntegerField<F>();
        field = ScriptToInt(L, nValue);
        return true;
    }
    template <class F>
    static void Push(lua_State* L, const F& field)
    {
        RequireIntegerField<F>();
        lua_pushnumber(L, field);
    }
};

// As an integer, then only First to Last; other values are skipped.
template <int First, int Last>
struct Range : Integer
{
    template <class F>
    static bool Store(lua_State* L, int nValue, F& field)
    {
        RequireIntegerField<F>();
        const int value = ScriptToInt(L, nValue);
        if (value < First || value > Last)
            return false;
        field = value;
        return true;
    }
};

// As an integer, brought into First to Last.
template <int First, int Last>
struct Clamped : Integer
{
    template <class F>
    static bool Store(lua_State* L, int nValue, F& field)
    {
        RequireIntegerField<F>();
        field = std::clamp(ScriptToInt(L, nValue), First, Last);
        return true;
    }
};

// A number of at least 0; smaller ones are skipped.
struct NotNegative : Integer
{
    template <class F>
    static bool Store(lua_State* L, int nValue, F& field)
    {
        RequireIntegerField<F>();
        const int value = ScriptToInt(L, nValue);
        if (value < 0)
            return false;
        field = value;
        return true;
    }
};

// Any number switches the flag on, 0 included: the number is taken for its
// Lua truth.
struct OnForNumber : Integer
{
    template <class F>
    static bool Store(lua_State*, int, F& field)
    {
        RequireIntegerField<F>();
        field = 1;
        return true;
    }
};

// A colour number of any size, kept in 32 bits and read back unsigned.
struct Colour
{
    static constexpr int kLuaType = LUA_TNUMBER;
    static bool Store(lua_State* L, int nValue, COLORREF& field)
    {
        field = PropertyColorValue(L, nValue);
        return true;
    }
    static void Push(lua_State* L, COLORREF field) { lua_pushnumber(L, static_cast<uint32_t>(field)); }
};

// A flag read back as the number 1 or 0 rather than as a boolean; the rule
// it is built on stores it.
template <class Rule>
struct NumberedFlag : Rule
{
    template <class F>
    static void Push(lua_State* L, const F& field)
    {
        RequireIntegerField<F>();
        lua_pushnumber(L, field != 0 ? 1 : 0);
    }
};

// Marks, left only when the rule took the value.

// The object is drawn again after the table.
struct Changed
{
    static void Mark(PropertyApplication& app) { app.bChanged = TRUE; }
};

// Bits of the kind's own for its finishing.
template <UINT Bits>
struct KindMark
{
    static void Mark(PropertyApplication& app) { app.nKindMarks |= Bits; }
};

// The control takes the value only when it is made: the kind makes it again.
const UINT kMarkRecreate = 1;
using Recreates = KindMark<kMarkRecreate>;

// Members reached through a pointer: a field, a const getter or a setter of
// one argument.
template <class>
struct MemberOf;
template <class T, class V>
struct MemberOf<V T::*>
{
    using Object = T;
    using Value = V;
};
template <class T, class R>
struct MemberOf<R (T::*)() const>
{
    using Object = T;
};
template <class T, class A>
struct MemberOf<void (T::*)(A)>
{
    using Object = T;
    using Value = std::decay_t<A>;
};

// A setter that answers whether it took the value (the grid's counts and
// switches); the key does not need the answer.
template <class T, class R, class A>
struct MemberOf<R (T::*)(A)>
{
    using Object = T;
    using Value = std::decay_t<A>;
};

template <auto Member>
auto& ObjectOf(const PropertyTarget& target)
{
    return static_cast<typename MemberOf<decltype(Member)>::Object&>(*target.pObject);
}

// The key over a field, or over a getter and a setter.
template <auto Get, class Rule>
void PushField(lua_State* L, const PropertyTarget& target)
{
    if constexpr (std::is_member_function_pointer_v<decltype(Get)>)
        Rule::Push(L, (ObjectOf<Get>(target).*Get)());
    else
        Rule::Push(L, FieldIn<Get>(target));
}

template <auto Set, class Rule>
bool StoreField(lua_State* L, int nValue, const PropertyTarget& target)
{
    if constexpr (std::is_member_function_pointer_v<decltype(Set)>) {
        typename MemberOf<decltype(Set)>::Value value{};
        if (!Rule::Store(L, nValue, value))
            return false;
        (ObjectOf<Set>(target).*Set)(value);
        return true;
    } else {
        return Rule::Store(L, nValue, FieldIn<Set>(target));
    }
}

template <auto Set, class Rule, class... Marks>
void ApplyField(lua_State* L, int nValue, PropertyApplication& app)
{
    if (StoreField<Set, Rule>(L, nValue, app.target))
        (Marks::Mark(app), ...);
}

template <auto Field, class Rule, class... Marks>
constexpr PropertyKey FieldKey(LPCSTR pszName)
{
    return {pszName, Rule::kLuaType, PushField<Field, Rule>, ApplyField<Field, Rule, Marks...>};
}

template <auto Get, auto Set, class Rule, class... Marks>
constexpr PropertyKey AccessorKey(LPCSTR pszName)
{
    return {pszName, Rule::kLuaType, PushField<Get, Rule>, ApplyField<Set, Rule, Marks...>};
}

// A value that waits for the whole table: the kind's finishing takes it.
template <class Rule>
void ApplyDeferred(lua_State* L, int nValue, PropertyApplication& app)
{
    bool taken = false;
    if constexpr (Rule::kLuaType == LUA_TSTRING)
        taken = Rule::Store(L, nValue, app.strDeferred);
    else
        taken = Rule::Store(L, nValue, app.nDeferred);
    if (taken)
        app.bDeferredGiven = TRUE;
}

template <auto Get, class Rule>
constexpr PropertyKey DeferredKey(LPCSTR pszName)
{
    return {pszName, Rule::kLuaType, PushField<Get, Rule>, ApplyDeferred<Rule>};
}

// A shared key whose application also leaves the kind's marks (always: the
// shared rules do not tell whether they took the value).
template <const PropertyKey& Key, class... Marks>
void ApplyMarked(lua_State* L, int nValue, PropertyApplication& app)
{
    Key.pfnApply(L, nValue, app);
    (Marks::Mark(app), ...);
}

template <const PropertyKey& Key, class... Marks>
PropertyKey MarkedKey()
{
    return {Key.pszName, Key.nLuaType, Key.pfnPush, ApplyMarked<Key, Marks...>};
}

// That key, one for each set of marks, so that lists can name it in place.
template <const PropertyKey& Key, class... Marks>
inline const PropertyKey kMarkedKey = MarkedKey<Key, Marks...>();

// A shared key that GetProperties reads and SetProperties never applies.
template <const PropertyKey& Key>
PropertyKey ReadOnlyKey()
{
    return {Key.pszName, Key.nLuaType, Key.pfnPush, nullptr};
}
