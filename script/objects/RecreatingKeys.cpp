// The shared font keys of the kinds whose control takes its font only when
// it is made.
#include "script/objects/RecreatingKeys.h"

#define QZ_RECREATING_KEY(name, key, type) \
    const PropertyKey name = {key.pszName, type, PushSharedKey<&key>, ApplyRecreating<&key>}

namespace {
// An empty face is ignored, and what is ignored changes nothing: the
// control stays.
void ApplyRecreatingFontName(lua_State* L, int nValue, PropertyApplication& app)
{
    if (*lua_tostring(L, nValue) != '\0')
        ApplyRecreating<&kKeyFontName>(L, nValue, app);
}
}  // namespace

const PropertyKey kKeyRecreatingFontName = {kKeyFontName.pszName, LUA_TSTRING, PushSharedKey<&kKeyFontName>,
                                            ApplyRecreatingFontName};
QZ_RECREATING_KEY(kKeyRecreatingFontSize, kKeyFontSize, LUA_TNUMBER);
QZ_RECREATING_KEY(kKeyRecreatingFontStrikeout, kKeyFontStrikeout, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontUnderline, kKeyFontUnderline, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontItalic, kKeyFontItalic, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontAntiAlias, kKeyFontAntiAlias, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kKeyRecreatingFontWeight, kKeyFontWeight, LUA_TNUMBER);
QZ_RECREATING_KEY(kKeyRecreatingFontScript, kKeyFontScript, LUA_TNUMBER);
