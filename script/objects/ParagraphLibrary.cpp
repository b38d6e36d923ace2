// The script library Paragraph. Scroll positions are stored as scripts give
// them; the paragraph's next paint keeps them in range, so the setters that
// move them repaint at once whatever the redraw switch says.
#include "script/objects/ParagraphLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"

#include <lua.hpp>

namespace {

typedef CQuorvelaParagraphObject Paragraph;

const ObjectLibrary kParagraph = {CQuorvelaBaseObject::typeParagraph, RUNTIME_CLASS(CQuorvelaParagraphObject), TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

Paragraph& Of(const PropertyTarget& target)
{
    return static_cast<Paragraph&>(*target.pObject);
}

void RedrawNow(const Paragraph& paragraph)
{
    RedrawActiveWindow(&paragraph.m_rcRect, nullptr, kRedrawFlags);
}

// The kind's own keys.

void PushText(lua_State* L, const PropertyTarget& t)
{
    ScriptPushText(L, Of(t).m_strText);
}
void PushAlignment(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Of(t).m_nAlignment);
}
void PushBGStyle(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Of(t).m_nBackgroundStyle != 0 ? 1 : 0);
}
void PushBGColor(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, static_cast<DWORD>(Of(t).m_crBackground));
}
void PushBorderStyle(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Of(t).m_nBorderStyle != 0 ? 1 : 0);
}
void PushBorderColor(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, static_cast<DWORD>(Of(t).m_crBorder));
}
void PushScrollStyle(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Of(t).m_nScrollStyle);
}
void PushSkinFile(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Of(t).m_strSkinFile);
}
void PushScrollVertical(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Of(t).m_nScrollVertical);
}
void PushScrollHorizontal(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Of(t).m_nScrollHorizontal);
}

void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    size_t nLength = 0;
    const char* pszText = lua_tolstring(L, nValue, &nLength);
    Of(app.target).m_strText = CString(pszText, static_cast<int>(nLength));
}

// A number key taken only from 0 to its highest value.
template <int Paragraph::*Field, int Highest>
void ApplyChoice(lua_State* L, int nValue, PropertyApplication& app)
{
    const int nChoice = ScriptToInt(L, nValue);
    if (nChoice >= 0 && nChoice <= Highest)
        Of(app.target).*Field = nChoice;
}

void ApplyAlignment(lua_State* L, int nValue, PropertyApplication& app)
{
    const int nAlignment = ScriptToInt(L, nValue);
    if (nAlignment >= 0 && nAlignment <= 2)
        Of(app.target).m_nAlignment = nAlignment;
}

template <COLORREF Paragraph::*Field>
void ApplyColour(lua_State* L, int nValue, PropertyApplication& app)
{
    Of(app.target).*Field = PropertyColorValue(L, nValue);
}

// Waits for the scroll style the whole table leaves.
void ApplySkinFile(lua_State* L, int nValue, PropertyApplication& app)
{
    app.bDeferredGiven = TRUE;
    app.strDeferred = lua_tostring(L, nValue);
}

const PropertyKey kText = {"Text", LUA_TSTRING, PushText, ApplyText};
const PropertyKey kAlignment = {"Alignment", LUA_TNUMBER, PushAlignment, ApplyAlignment};
const PropertyKey kBGStyle = {"BGStyle", LUA_TNUMBER, PushBGStyle, ApplyChoice<&Paragraph::m_nBackgroundStyle, 1>};
const PropertyKey kBGColor = {"BGColor", LUA_TNUMBER, PushBGColor, ApplyColour<&Paragraph::m_crBackground>};
const PropertyKey kBorderStyle = {"BorderStyle", LUA_TNUMBER, PushBorderStyle,
                                  ApplyChoice<&Paragraph::m_nBorderStyle, 1>};
const PropertyKey kBorderColor = {"BorderColor", LUA_TNUMBER, PushBorderColor, ApplyColour<&Paragraph::m_crBorder>};
const PropertyKey kScrollStyle = {"ScrollStyle", LUA_TNUMBER, PushScrollStyle,
                                  ApplyChoice<&Paragraph::m_nScrollStyle, 1>};
const PropertyKey kSkinFile = {"SkinFile", LUA_TSTRING, PushSkinFile, ApplySkinFile};
const PropertyKey kScrollVertical = {"ScrollVertical", LUA_TNUMBER, PushScrollVertical,
                                     ApplyChoice<&Paragraph::m_nScrollVertical, 2>};
const PropertyKey kScrollHorizontal = {"ScrollHorizontal", LUA_TNUMBER, PushScrollHorizontal,
                                       ApplyChoice<&Paragraph::m_nScrollHorizontal, 2>};

const PropertyKey* const kParagraphKeys[] = {
    &kText,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontStrikeout,
    &kKeyFontUnderline,
    &kKeyFontItalic,
    &kKeyFontAntiAlias,
    &kKeyFontWeight,
    &kKeyFontScript,
    &kAlignment,
    &kBGStyle,
    &kBGColor,
    &kBorderStyle,
    &kBorderColor,
    &kScrollStyle,
    &kSkinFile,
    &kScrollVertical,
    &kScrollHorizontal,
    &kKeyColorNormal,
    &kKeyColorHighlight,
    &kKeyColorDisabled,
    &kKeyColorDown,
    &kKeyObjectName,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyCursor,
    &kKeyHighlightSound,
    &kKeyHighlightSoundFile,
    &kKeyClickSound,
    &kKeyClickSoundFile,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// After the walk: the skin (only under the skinned style), the sound files
// and the anchor reference of a moved or resized paragraph.
void FinishParagraph(PropertyApplication& app)
{
    Paragraph& paragraph = Of(app.target);
    if (app.bDeferredGiven && paragraph.m_nScrollStyle == 1) {
        paragraph.m_strSkinFile = ResolveSourcePath(app.strDeferred);
        paragraph.LoadScrollbarSkin();
    }
    ApplyDeferredSoundFiles(app);
    if (app.RectChanged())
        paragraph.SaveAnchorReference();
}

const PropertyKind kParagraphKind = {ParagraphPropertyTarget, MakePropertyKeyList(kParagraphKeys), FinishParagraph};

Paragraph* FindParagraph(LPCTSTR pszName)
{
    return static_cast<Paragraph*>(ObjectFind(kParagraph, pszName, TRUE));
}

int paragraph_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kParagraph, kParagraphKind);
}

int paragraph_GetScrollPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL bVertical = ScriptOptBooleanNilRefused(L, 2, TRUE);
    const Paragraph* paragraph = FindParagraph(name);
    ScriptSetLastError(L, paragraph != nullptr ? 0 : kErrorObjectNotFound);
    if (paragraph == nullptr)
        lua_pushnumber(L, -1);
    else
        lua_pushnumber(L, (bVertical ? paragraph->m_bars.m_v : paragraph->m_bars.m_h).nPos);
    return 1;
}

int paragraph_GetScrollRange(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL bVertical = ScriptOptBooleanNilRefused(L, 2, TRUE);
    const Paragraph* paragraph = FindParagraph(name);
    if (paragraph == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    const ScrollAxis& axis = bVertical ? paragraph->m_bars.m_v : paragraph->m_bars.m_h;
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, axis.nMin);
    lua_setfield(L, -2, "Min");
    lua_pushnumber(L, axis.nMax);
    lua_setfield(L, -2, "Max");
    return 1;
}

int paragraph_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const Paragraph* paragraph = FindParagraph(name);
    ScriptSetLastError(L, paragraph != nullptr ? 0 : kErrorObjectNotFound);
    ScriptPushText(L, paragraph != nullptr ? paragraph->m_strText : CString());
    return 1;
}

int paragraph_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kParagraph, byKeyWalk, kParagraphKind);
}

int paragraph_SetScrollPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int nPos = ScriptToInt(L, 2);
    const BOOL bVertical = ScriptOptBooleanNilRefused(L, 3, TRUE);
    Paragraph* paragraph = FindParagraph(name);
    if (paragraph == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    (bVertical ? paragraph->m_bars.m_v : paragraph->m_bars.m_h).nPos = nPos;
    RedrawNow(*paragraph);
    return ObjectNoResult(L, 0);
}

int paragraph_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    Paragraph* paragraph = FindParagraph(name);
    if (paragraph == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    paragraph->m_strText = text;
    RedrawNow(*paragraph);
    return ObjectNoResult(L, 0);
}

const luaL_Reg kParagraphFunctions[] = {{"GetProperties", paragraph_GetProperties},
                                        {"GetScrollPos", paragraph_GetScrollPos},
                                        {"GetScrollRange", paragraph_GetScrollRange},
                                        {"GetText", paragraph_GetText},
                                        {"SetProperties", paragraph_SetProperties},
                                        {"SetScrollPos", paragraph_SetScrollPos},
                                        {"SetText", paragraph_SetText},
                                        {nullptr, nullptr}};

}  // namespace

PropertyTarget ParagraphPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& paragraph = static_cast<Paragraph&>(object);
    PropertyTarget target;
    target.pObject = &paragraph;
    target.pHighlightSound = &paragraph.m_nHighlightSound;
    target.pHighlightSoundFile = &paragraph.m_strHighlightSoundFile;
    target.pClickSound = &paragraph.m_nClickSound;
    target.pClickSoundFile = &paragraph.m_strClickSoundFile;
    target.pFont = &paragraph.m_font;
    target.pColors = paragraph.m_crColors;
    return target;
}

void RegisterParagraphLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Paragraph", kParagraphFunctions, kParagraph,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
