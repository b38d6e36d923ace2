// The shared font keys of the kinds whose control takes its font only when
// it is made.
#include "script/objects/RecreatingKeys.h"

#define QZ_RECREATING_KEY(name, key, type) \
    const PropertyKey name = {key.pszName, type, PushSharedKey<&key>, ApplyRecreating<&key>}

QZ_RECREATING_KEY(kKeyRecreatingFontName, kKeyFontName, LUA_TSTRING);
QZ_RECREATING_KEY(kKeyRecreatingFontSize, kKeyFontSize, LUA_TNUMBER);
QZ_RECREATING_KEY(kKeyRecreatingFontStrikeout, kKeyFontStrikeout, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontUnderline, kKeyFontUnderline, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontItalic, kKeyFontItalic, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontAntiAlias, kKeyFontAntiAlias, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontWeight, kKeyFontWeight, LUA_TNUMBER);
QZ_RECREATING_KEY(kKeyRecreatingFontScript, kKeyFontScript, LUA_TNUMBER);
