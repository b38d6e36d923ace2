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
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

namespace {

// Gives Lua scripts access to paragraph objects. A script function reads its arguments, finds the
// object by name through the shared library frame, works directly on the object's fields and
// leaves an error code for the script. Whole property tables take another path: the kind's keys
// write the fields one by one, and FinishParagraph then settles what depends on several of them.
// Registration adds the shared common and visibility functions to the ones defined here.
typedef CQuorvelaParagraphObject Paragraph;

// FindParagraph casts what is found under this entry without a check, so the type and class named
// here must stay those of CQuorvelaParagraphObject.
const ObjectLibrary kParagraph = {CQuorvelaBaseObject::typeParagraph, RUNTIME_CLASS(CQuorvelaParagraphObject), TRUE};
// RDW_UPDATENOW asks for painting before the call returns; RDW_ERASE works only together with
// RDW_INVALIDATE.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The cast is unchecked: the target must come from ParagraphPropertyTarget or point to a paragraph
// in some other way.
Paragraph& Of(const PropertyTarget& target)
{
    return static_cast<Paragraph&>(*target.pObject);
}

void RedrawNow(const Paragraph& paragraph)
{
    RedrawActiveWindow(&paragraph.m_rcRect, nullptr, kRedrawFlags);
}

// A style read back as 0 or 1, whatever the data file gave.
using Style = NumberedFlag<Range<0, 1>>;

// Uses the Text rule rather than String so that embedded zeros survive: "a", a zero and "b" stay
// three characters, where String would keep only "a".
const PropertyKey kText = FieldKey<&Paragraph::m_strText, Text>("Text");

// Only the addresses of the keys are needed, so the list can be constant although the
// kKeyParagraph keys are defined further down.
constexpr auto kParagraphKeys = JoinKeys(
    &kText, kFontKeys, &kKeyParagraphAlignment, &kKeyParagraphBGStyle, &kKeyParagraphBGColor, &kKeyParagraphBorderStyle,
    &kKeyParagraphBorderColor, &kKeyParagraphScrollStyle, &kKeyParagraphSkinFile, &kKeyParagraphScrollVertical,
    &kKeyParagraphScrollHorizontal, kColourKeys, kHeadKeys, kMouseKeys, kAnchorKeys);

// After the walk: the skin (only under the skinned style), the sound files
// and the anchor reference of a moved or resized paragraph.
void FinishParagraph(PropertyApplication& app)
{
    Paragraph& paragraph = Of(app.target);
    // Tests the style after all keys are applied, so ScrollStyle = 1 and SkinFile work in either
    // order within one table. Under style 0 a given skin path is dropped and the stored one stays.
    if (app.bDeferredGiven && paragraph.m_nScrollStyle == 1) {
        // The resolved path is stored, so GetProperties returns that and not the script's
        // spelling. It has to be set before the load, which takes no path of its own.
        paragraph.m_strSkinFile = ResolveSourcePath(app.strDeferred);
        paragraph.LoadScrollbarSkin();
    }
    ApplyDeferredSoundFiles(app);
    if (app.RectChanged())
        paragraph.SaveAnchorReference();
}

const PropertyKind kParagraphKind = {ParagraphPropertyTarget, MakePropertyKeyList(kParagraphKeys), FinishParagraph};

// Null when the name finds no paragraph, so callers test the result before they touch a field.
Paragraph* FindParagraph(lua_State* L, LPCTSTR pszName)
{
    return static_cast<Paragraph*>(ObjectFind(L, kParagraph, pszName, TRUE));
}

int paragraph_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kParagraph, kParagraphKind);
}

// Returns -1 for a missing object. A script can also have stored -1 as a position, so only the
// last error tells the two apart.
int paragraph_GetScrollPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // Left out, the argument selects the vertical bar.
    const BOOL bVertical = ScriptOptBooleanNilRefused(L, 2, TRUE);
    const Paragraph* paragraph = FindParagraph(L, name);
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
    const Paragraph* paragraph = FindParagraph(L, name);
    if (paragraph == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    // Reads the bounds kept in the object's scroll bar data; no window is asked.
    const ScrollAxis& axis = bVertical ? paragraph->m_bars.m_v : paragraph->m_bars.m_h;
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 2);
    // Each lua_setfield pops the number just pushed, so the table is again on top for the next
    // pair and is the one value returned.
    lua_pushnumber(L, axis.nMin);
    lua_setfield(L, -2, "Min");
    lua_pushnumber(L, axis.nMax);
    lua_setfield(L, -2, "Max");
    return 1;
}

// A missing object yields an empty text, the same as an empty paragraph; the last error separates
// them.
int paragraph_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const Paragraph* paragraph = FindParagraph(L, name);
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
    Paragraph* paragraph = FindParagraph(L, name);
    if (paragraph == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    (bVertical ? paragraph->m_bars.m_v : paragraph->m_bars.m_h).nPos = nPos;
    // The paint both shows the new position and brings it into range, so a GetScrollPos after it
    // may return another number than the one set.
    RedrawNow(*paragraph);
    return ObjectNoResult(L, 0);
}

int paragraph_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    Paragraph* paragraph = FindParagraph(L, name);
    if (paragraph == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The scroll positions are left alone here; the repaint that follows fits them to the new
    // text.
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

// The extern declarations in the header give these constants external linkage; without them a
// namespace-scope const would be private to this file. The range takes 0, 1 and 2, while 3 is
// skipped and the old alignment stays.
const PropertyKey kKeyParagraphAlignment = FieldKey<&Paragraph::m_nAlignment, Range<0, 2>>("Alignment");
// Stores only 0 or 1, but a field that already holds 5 reads back as 1.
const PropertyKey kKeyParagraphBGStyle = FieldKey<&Paragraph::m_nBackgroundStyle, Style>("BGStyle");
const PropertyKey kKeyParagraphBGColor = FieldKey<&Paragraph::m_crBackground, Colour>("BGColor");
const PropertyKey kKeyParagraphBorderStyle = FieldKey<&Paragraph::m_nBorderStyle, Style>("BorderStyle");
const PropertyKey kKeyParagraphBorderColor = FieldKey<&Paragraph::m_crBorder, Colour>("BorderColor");
// Plain Range, not Style: the field is read back as it stands, and FinishParagraph compares it
// with exactly 1.
const PropertyKey kKeyParagraphScrollStyle = FieldKey<&Paragraph::m_nScrollStyle, Range<0, 1>>("ScrollStyle");
// Waits for the scroll style the whole table leaves.
const PropertyKey kKeyParagraphSkinFile = DeferredKey<&Paragraph::m_strSkinFile, String>("SkinFile");
const PropertyKey kKeyParagraphScrollVertical = FieldKey<&Paragraph::m_nScrollVertical, Range<0, 2>>("ScrollVertical");
const PropertyKey kKeyParagraphScrollHorizontal =
    FieldKey<&Paragraph::m_nScrollHorizontal, Range<0, 2>>("ScrollHorizontal");

// The object must be a paragraph. The target holds pointers into it, so it must not outlive the
// object; a shared key group added to kParagraphKeys needs its pointers filled in here.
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
