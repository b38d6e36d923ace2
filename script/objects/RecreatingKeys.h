// The shared font keys of the kinds whose control takes its font only when
// it is made: each applies the shared key as it is and marks the control to
// be made again for the kind's finishing.
#pragma once

#include "script/objects/ObjectProperties.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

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
