// Key lists composed of groups: a kind's list is its own keys and the
// shared groups joined in the kind's order, made when the program is built.
#pragma once

#include "script/objects/ObjectProperties.h"
#include "script/objects/PropertyFields.h"

#include <array>
#include <cstddef>

template <size_t N>
using KeyGroup = std::array<const PropertyKey*, N>;

// How many keys a part of a list adds: a group its size, a key one.
template <class Part>
struct KeyCountOf
{
    static constexpr size_t value = 1;
};
template <size_t N>
struct KeyCountOf<KeyGroup<N>>
{
    static constexpr size_t value = N;
};

template <size_t N>
constexpr void AppendKeys(KeyGroup<N>& joined, size_t& next, const PropertyKey* key)
{
    joined[next++] = key;
}
template <size_t N, size_t M>
constexpr void AppendKeys(KeyGroup<N>& joined, size_t& next, const KeyGroup<M>& group)
{
    for (const PropertyKey* key : group)
        joined[next++] = key;
}

// Keys and groups, one after the other.
template <class... Parts>
constexpr KeyGroup<(KeyCountOf<Parts>::value + ...)> JoinKeys(const Parts&... parts)
{
    KeyGroup<(KeyCountOf<Parts>::value + ...)> joined = {};
    size_t next = 0;
    (AppendKeys(joined, next, parts), ...);
    return joined;
}

template <size_t N>
PropertyKeyList MakePropertyKeyList(const KeyGroup<N>& keys)
{
    return {keys.data(), N};
}

// The shared groups, in the order GetProperties reads them.
constexpr KeyGroup<2> kStateKeys = {&kKeyEnabled, &kKeyVisible};
constexpr KeyGroup<4> kRectKeys = {&kKeyX, &kKeyY, &kKeyWidth, &kKeyHeight};
// The sounds of the mouse over the object and of its click, and with the
// pointer before them.
constexpr KeyGroup<4> kSoundKeys = {&kKeyHighlightSound, &kKeyHighlightSoundFile, &kKeyClickSound, &kKeyClickSoundFile};
constexpr KeyGroup<5> kMouseKeys = JoinKeys(&kKeyCursor, kSoundKeys);
constexpr KeyGroup<4> kAnchorKeys = {&kKeyResizeLeft, &kKeyResizeRight, &kKeyResizeTop, &kKeyResizeBottom};
constexpr KeyGroup<4> kColourKeys = {&kKeyColorNormal, &kKeyColorHighlight, &kKeyColorDisabled, &kKeyColorDown};
constexpr KeyGroup<8> kFontKeys = {&kKeyFontName,   &kKeyFontSize,      &kKeyFontStrikeout, &kKeyFontUnderline,
                                   &kKeyFontItalic, &kKeyFontAntiAlias, &kKeyFontWeight,    &kKeyFontScript};
// The name, the state, the rectangle and the tooltip most kinds begin with.
constexpr KeyGroup<8> kHeadKeys = JoinKeys(&kKeyObjectName, kStateKeys, kRectKeys, &kKeyTooltipText);
// The font keys after the name and the size, each with the kind's marks.
template <class... Marks>
constexpr KeyGroup<6> kMarkedFontLookKeys = {
    &kMarkedKey<kKeyFontStrikeout, Marks...>, &kMarkedKey<kKeyFontUnderline, Marks...>,
    &kMarkedKey<kKeyFontItalic, Marks...>,    &kMarkedKey<kKeyFontAntiAlias, Marks...>,
    &kMarkedKey<kKeyFontWeight, Marks...>,    &kMarkedKey<kKeyFontScript, Marks...>};
