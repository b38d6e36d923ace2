// The script library Label. A label's rectangle is tied to its text: a new
// text may resize it to the text, a new size refits the font.
#include "script/objects/LabelLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaTextObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

namespace {

// Lets scripts read and change text labels while keeping text, font and rectangle in step. SetText
// stores the text and, for an auto-sized label, measures it into the label's rectangle before
// redrawing. SetProperties walks the keys with an application object that also remembers requested
// sizes and what kind of change was made. Only after the walk does the finishing step settle the
// size, redraw the old and new areas together and save the anchor reference.
const ObjectLibrary kLabel = {CQuorvelaBaseObject::typeLabel, nullptr, TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

CQuorvelaTextObject& Label(const PropertyApplication& app)
{
    return static_cast<CQuorvelaTextObject&>(*app.target.pObject);
}

// A table applied to a label: Width and Height wait for the end of the walk
// and are dropped when a font key came with them.
struct LabelApplication : PropertyApplication
{
    using PropertyApplication::PropertyApplication;
    BOOL bWidthGiven = FALSE;
    BOOL bHeightGiven = FALSE;
    int nWidth = 0;
    int nHeight = 0;
    BOOL bFontApplied = FALSE;
    BOOL bTextMeasureChanged = FALSE;  // Text or FontSize: the anchor reference follows
};

LabelApplication& Of(PropertyApplication& app)
{
    // The cast is unchecked. The label's marks and its Width, Height and font keys end up here, so
    // the label's key list may be applied only with a LabelApplication, as label_SetProperties
    // does; a plain PropertyApplication would be written past its end.
    return static_cast<LabelApplication&>(app);
}

// What a label's keys leave for the end of the walk.
struct FontApplied
{
    static void Mark(PropertyApplication& app) { Of(app).bFontApplied = TRUE; }
};
struct TextMeasured
{
    static void Mark(PropertyApplication& app) { Of(app).bTextMeasureChanged = TRUE; }
};

void ApplyOrientation(lua_State* L, int nValue, PropertyApplication& app)
{
    const int nOrientation = ScriptToInt(L, nValue);
    CQuorvelaTextObject& label = Label(app);
    // Only quarter turns count: 45 or 360 is ignored without an error. Setting the present
    // orientation again is ignored as well, so it causes no redraw.
    if ((nOrientation != 0 && nOrientation != 90 && nOrientation != 180 && nOrientation != 270) ||
        nOrientation == label.m_nOrientation)
        return;
    label.SetOrientation(label.m_nOrientation, nOrientation);
    app.bChanged = TRUE;
}

// A size of at least 0 that differs from the present one, kept for the end.
void RememberSize(lua_State* L, int nValue, BOOL& bGiven, int& nSize, long long nPresent)
{
    // A refused value leaves the flag as it was, so a table that repeats the present width of 100
    // changes nothing. The present size comes in as 64 bits because the difference of two int
    // edges may not fit an int.
    const int nNew = ScriptToInt(L, nValue);
    if (nNew < 0 || nNew == nPresent)
        return;
    bGiven = TRUE;
    nSize = nNew;
}

void ApplyWidth(lua_State* L, int nValue, PropertyApplication& app)
{
    const RECT& r = Label(app).m_rcRect;
    RememberSize(L, nValue, Of(app).bWidthGiven, Of(app).nWidth, static_cast<long long>(r.right) - r.left);
}

void ApplyHeight(lua_State* L, int nValue, PropertyApplication& app)
{
    const RECT& r = Label(app).m_rcRect;
    RememberSize(L, nValue, Of(app).bHeightGiven, Of(app).nHeight, static_cast<long long>(r.bottom) - r.top);
}

typedef CQuorvelaTextObject TextObject;

// Every key but the name, the tooltip, the cursor, the sounds and the
// anchors changes the look; a font key also drops a size in the same table.
const PropertyKey kText = FieldKey<&TextObject::m_strText, Text, Changed, TextMeasured>("Text");
const PropertyKey kOrientation = {"Orientation", LUA_TNUMBER, PushField<&TextObject::m_nOrientation, Integer>,
                                  ApplyOrientation};
// Reading is shared with the general Width key; only the applying function differs, since the
// general one would not wait for the end of the walk.
const PropertyKey kWidth = {"Width", LUA_TNUMBER, kKeyWidth.pfnPush, ApplyWidth};
const PropertyKey kHeight = {"Height", LUA_TNUMBER, kKeyHeight.pfnPush, ApplyHeight};
// The shared keys know nothing of labels, so wrapping them adds the marks that the finishing step
// looks at. A new key that alters the look needs Changed, or the label is not redrawn for it.
constexpr auto kLabelKeys = JoinKeys(
    &kText, &kMarkedKey<kKeyFontName, Changed, FontApplied>,
    &kMarkedKey<kKeyFontSize, Changed, FontApplied, TextMeasured>, kMarkedFontLookKeys<Changed, FontApplied>,
    &kKeyLabelAlignment, &kOrientation, &kMarkedKey<kKeyColorNormal, Changed>, &kMarkedKey<kKeyColorHighlight, Changed>,
    &kMarkedKey<kKeyColorDisabled, Changed>, &kMarkedKey<kKeyColorDown, Changed>, &kKeyObjectName,
    &kMarkedKey<kKeyEnabled, Changed>, &kMarkedKey<kKeyVisible, Changed>, &kMarkedKey<kKeyX, Changed>,
    &kMarkedKey<kKeyY, Changed>, &kWidth, &kHeight, &kKeyTooltipText, kMouseKeys, kAnchorKeys);
const PropertyKeyList kLabelKeyList = MakePropertyKeyList(kLabelKeys);

void Redraw(const RECT& rect)
{
    RedrawActiveWindow(&rect, nullptr, kRedrawFlags);
}

RECT UnionOf(const RECT& a, const RECT& b)
{
    // The result is the smallest rectangle around both: left to right 0 to 100 and 50 to 160 give
    // 0 to 160. An empty rectangle adds nothing, and two empty ones give an empty result.
    RECT both;
    ::UnionRect(&both, &a, &b);
    return both;
}

// After the walk: sound files, the remembered size with the font refitted,
// the area the text needs redrawn, the anchor reference.
void FinishLabel(LabelApplication& app, BOOL bRedraw)
{
    CQuorvelaTextObject& label = Label(app);
    ApplyDeferredSoundFiles(app);
    RECT& r = label.m_rcRect;
    // The font flag is tested only now, after the whole walk, so it makes no difference whether
    // the size or the font key was applied first.
    if ((app.bWidthGiven || app.bHeightGiven) && !app.bFontApplied) {
        // The size is counted from the present top and left, which a Y or X in the same table may
        // already have moved: a top moved to 40 and a height of 25 give a bottom of 65. Both edges
        // are set before the font is fitted, so it is fitted once to the final rectangle.
        if (app.bHeightGiven)
            r.bottom = ClampCoordinate(static_cast<long long>(r.top) + app.nHeight);
        if (app.bWidthGiven)
            r.right = ClampCoordinate(static_cast<long long>(r.left) + app.nWidth);
        label.RecalcRect();
        // Width and Height leave no mark during the walk, so the change is noted here for the
        // redraw below.
        app.bChanged = TRUE;
    }
    if (app.bChanged && bRedraw && GetActiveWindowOrFrameHandle() != nullptr) {
        // Measured into a local rectangle, so the label's own one stays as it is. The area before
        // the walk is included to clear what was drawn there.
        RECT text;
        label.CalcTextRect(text);
        Redraw(UnionOf(app.rcBefore, text));
    }
    if (app.RectChanged() || app.bTextMeasureChanged)
        label.SaveAnchorReference();
}

// Used for reading alone. Writing takes the key list directly, because FinishLabel also needs the
// redraw flag and a LabelApplication.
const PropertyKind kLabelKind = {LabelPropertyTarget, kLabelKeyList, FinishNothing};

int label_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kLabel, kLabelKind);
}

int label_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    auto* label = static_cast<CQuorvelaTextObject*>(ObjectFind(L, kLabel, name, FALSE));
    ScriptSetLastError(L, label != nullptr ? 0 : kErrorObjectNotFound);
    ScriptPushText(L, label != nullptr ? label->m_strText : CString());
    return 1;
}

int label_SetProperties(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    const BOOL bRedraw = IsRedrawEnabled(RuntimeDocOf(L));
    CQuorvelaBaseObject* object = ObjectFind(L, kLabel, name, TRUE);
    if (object == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    LabelApplication app(LabelPropertyTarget(*object));
    WalkProperties(L, 2, kLabelKeyList, app);
    FinishLabel(app, bRedraw);
    return ObjectNoResult(L, app.nCode);
}

int label_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    auto* label = static_cast<CQuorvelaTextObject*>(ObjectFind(L, kLabel, name, FALSE));
    if (label == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    label->m_strText = text;
    // Without a window the text is stored and the call succeeds, but the label is neither measured
    // nor redrawn.
    if (GetActiveWindowOrFrameHandle() == nullptr)
        return ObjectNoResult(L, 0);
    // The old rectangle is copied before measuring overwrites it. If the right edge shrinks from
    // 200 to 120, the union still reaches 200, so the end of the longer old text is cleared.
    RECT area = label->m_rcRect;
    if (label->m_bAutoSize) {
        label->CalcTextRect(label->m_rcRect);
        label->SaveAnchorReference();
        area = UnionOf(area, label->m_rcRect);
    }
    // Only the painting depends on this flag; the new size and anchor reference are already in
    // place when redrawing is off.
    if (IsRedrawEnabled(RuntimeDocOf(L)))
        Redraw(area);
    return ObjectNoResult(L, 0);
}

const luaL_Reg kLabelFunctions[] = {{"GetProperties", label_GetProperties},
                                    {"GetText", label_GetText},
                                    {"SetProperties", label_SetProperties},
                                    {"SetText", label_SetText},
                                    {nullptr, nullptr}};

}  // namespace

const PropertyKey kKeyLabelAlignment = FieldKey<&TextObject::m_nAlignment, Range<0, 2>, Changed>("Alignment");

PropertyTarget LabelPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& label = static_cast<CQuorvelaTextObject&>(object);
    PropertyTarget target;
    target.pObject = &label;
    target.pHighlightSound = &label.m_nHighlightSound;
    target.pHighlightSoundFile = &label.m_strHighlightSoundFile;
    target.pClickSound = &label.m_nClickSound;
    target.pClickSoundFile = &label.m_strClickSoundFile;
    target.pFont = &label.m_font;
    // The label's font and colour keys write through these two pointers, so neither may be left
    // unset while the list has such keys.
    target.pColors = label.m_crColors;
    return target;
}

void RegisterLabelLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Label", kLabelFunctions, kLabel, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
