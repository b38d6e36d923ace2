// The shared font keys of the kinds whose control takes its font only when
// it is made.
#include "script/objects/RecreatingKeys.h"

namespace {
// An empty face is ignored, and what is ignored changes nothing: the
// control stays.
void ApplyRecreatingFontName(lua_State* L, int nValue, PropertyApplication& app)
{
    if (*lua_tostring(L, nValue) != '\0')
        ApplyMarked<kKeyFontName, Recreates>(L, nValue, app);
}
}  // namespace

const PropertyKey kKeyRecreatingFontName = {kKeyFontName.pszName, LUA_TSTRING, kKeyFontName.pfnPush,
                                            ApplyRecreatingFontName};
