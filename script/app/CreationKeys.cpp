// The key tables of object creation. The shared groups come from the object
// libraries' records; each kind's own keys are a field and a value rule.
#include "script/app/CreationKeys.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaImageObject.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "objects/CQuorvelaProgressObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "objects/CQuorvelaTreeObject.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "script/objects/ButtonLibrary.h"
#include "script/objects/CheckBoxLibrary.h"
#include "script/objects/ComboBoxLibrary.h"
#include "script/objects/HotspotLibrary.h"
#include "script/objects/ImageLibrary.h"
#include "script/objects/InputLibrary.h"
#include "script/objects/LabelLibrary.h"
#include "script/objects/ListBoxLibrary.h"
#include "script/objects/ParagraphLibrary.h"
#include "script/objects/ProgressLibrary.h"
#include "script/objects/RichTextLibrary.h"
#include "script/objects/VideoLibrary.h"

#include <lua.hpp>

namespace {

// The value rules, each over one field of the kind's object.
template <class>
struct FieldOf;
template <class T, class V>
struct FieldOf<V T::*>
{
    using Object = T;
};

template <auto Field>
auto& FieldIn(PropertyApplication& app)
{
    using Object = typename FieldOf<decltype(Field)>::Object;
    return static_cast<Object&>(*app.target.pObject).*Field;
}

template <class T>
T& KindOf(PropertyApplication& app)
{
    return static_cast<T&>(*app.target.pObject);
}

// A string, or a number as its text.
template <auto Field>
void SetString(lua_State* L, int nValue, PropertyApplication& app)
{
    FieldIn<Field>(app) = lua_tostring(L, nValue);
}

template <auto Field>
void SetBoolean(lua_State* L, int nValue, PropertyApplication& app)
{
    FieldIn<Field>(app) = lua_toboolean(L, nValue) ? 1 : 0;
}

// A number or numeric text, truncated toward zero and held in 32 bits.
template <auto Field>
void SetInteger(lua_State* L, int nValue, PropertyApplication& app)
{
    FieldIn<Field>(app) = ScriptToInt(L, nValue);
}

// As an integer, then only First to Last; other values are skipped.
template <auto Field, int First, int Last>
void SetRange(lua_State* L, int nValue, PropertyApplication& app)
{
    const int value = ScriptToInt(L, nValue);
    if (value >= First && value <= Last)
        FieldIn<Field>(app) = value;
}

template <auto Field>
void SetColour(lua_State* L, int nValue, PropertyApplication& app)
{
    FieldIn<Field>(app) = PropertyColorValue(L, nValue);
}

// Any number switches the flag on, 0 included: the number is taken for its
// Lua truth.
template <auto Field>
void SetOnForNumber(lua_State*, int, PropertyApplication& app)
{
    FieldIn<Field>(app) = 1;
}

// A number of at least 0; smaller ones are skipped.
template <auto Field>
void SetNotNegative(lua_State* L, int nValue, PropertyApplication& app)
{
    const int value = ScriptToInt(L, nValue);
    if (value >= 0)
        FieldIn<Field>(app) = value;
}

// Rules with more to them than a field.
void KeepToggleState(lua_State* L, int nValue, PropertyApplication& app)
{
    app.bDeferredGiven = TRUE;
    app.nDeferred = ScriptToInt(L, nValue);
}

// Skin files wait for the style the whole table leaves.
void KeepSkinFile(lua_State* L, int nValue, PropertyApplication& app)
{
    app.bDeferredGiven = TRUE;
    app.strDeferred = lua_tostring(L, nValue);
}

void SetLabelOrientation(lua_State* L, int nValue, PropertyApplication& app)
{
    const int orientation = ScriptToInt(L, nValue);
    if (orientation != 0 && orientation != 90 && orientation != 180 && orientation != 270)
        return;
    auto& label = KindOf<CQuorvelaTextObject>(app);
    label.SetOrientation(label.m_nOrientation, orientation);
}

void SetFlashFile(lua_State* L, int nValue, PropertyApplication& app)
{
    KindOf<CQuorvelaFlashObject>(app).m_strFlashFile = ResolveSourcePath(lua_tostring(L, nValue));
}

void SetImageTolerance(lua_State* L, int nValue, PropertyApplication& app)
{
    const int tolerance = ScriptToInt(L, nValue);
    KindOf<CQuorvelaImageObject>(app).m_nTolerance = tolerance < 0 ? 0 : tolerance;
}

void SetImageOpacity(lua_State* L, int nValue, PropertyApplication& app)
{
    const int opacity = ScriptToInt(L, nValue);
    KindOf<CQuorvelaImageObject>(app).m_nOpacity = opacity < 0 ? 0 : (opacity > 100 ? 100 : opacity);
}

void SetWebBorder(lua_State* L, int nValue, PropertyApplication& app)
{
    KindOf<CQuorvelaWebObject>(app).SetShowBorder(lua_toboolean(L, nValue));
}

void SetWebScrollbars(lua_State* L, int nValue, PropertyApplication& app)
{
    KindOf<CQuorvelaWebObject>(app).SetShowScrollbars(lua_toboolean(L, nValue));
}

// The item lists are still empty; sorting them keeps them in step with the
// flag all the same.
void SetListBoxSort(lua_State* L, int nValue, PropertyApplication& app)
{
    auto& list = KindOf<CQuorvelaListBoxObject>(app);
    list.m_bSort = lua_toboolean(L, nValue) ? 1 : 0;
    if (list.m_bSort)
        list.m_items.SortItems();
}

void SetComboBoxSort(lua_State* L, int nValue, PropertyApplication& app)
{
    auto& combo = KindOf<CQuorvelaComboBoxObject>(app);
    combo.m_bSort = lua_toboolean(L, nValue) ? 1 : 0;
    if (combo.m_bSort)
        combo.m_items.SortItems();
}

void SetChecked(lua_State* L, int nValue, PropertyApplication& app)
{
    KindOf<CQuorvelaCheckObject>(app).SetChecked(lua_toboolean(L, nValue) ? 1 : 0);
}

void SetCheckReadOrder(lua_State* L, int nValue, PropertyApplication& app)
{
    KindOf<CQuorvelaCheckObject>(app).SetReadOrder(ScriptToInt(L, nValue));
}

void SetRadioReadOrder(lua_State* L, int nValue, PropertyApplication& app)
{
    const int order = ScriptToInt(L, nValue);
    if (order == 0 || order == 1)
        KindOf<CQuorvelaCheckObject>(app).SetReadOrder(order);
}

// RawRTF comes first in the fixed order; a plain Text counts only without it.
void SetRawRTF(lua_State* L, int nValue, PropertyApplication& app)
{
    auto& richText = KindOf<CQuorvelaRichTextObject>(app);
    richText.m_strRTFText = lua_tostring(L, nValue);
    richText.m_bTextIsRTF = 1;
    app.bDeferredGiven = TRUE;
}

void SetPlainText(lua_State* L, int nValue, PropertyApplication& app)
{
    if (app.bDeferredGiven)
        return;
    auto& richText = KindOf<CQuorvelaRichTextObject>(app);
    richText.m_strRTFText = lua_tostring(L, nValue);
    richText.m_bTextIsRTF = 0;
}

// A key that creation alone reads: no reader, as GetProperties is the
// libraries'.
constexpr PropertyKey Key(LPCSTR name, int luaType, void (*apply)(lua_State*, int, PropertyApplication&))
{
    return {name, luaType, nullptr, apply};
}
const int kString = LUA_TSTRING;
const int kNumber = LUA_TNUMBER;
const int kBoolean = LUA_TBOOLEAN;

typedef CQuorvelaButtonObject Button;
typedef CQuorvelaTextObject Label;
typedef CQuorvelaParagraphObject Paragraph;
typedef CQuorvelaImageObject Image;
typedef CQuorvelaFlashObject Flash;
typedef CQuorvelaVideoObject Video;
typedef CQuorvelaWebObject Web;
typedef CQuorvelaEditFieldObject Input;
typedef CQuorvelaListBoxObject ListBox;
typedef CQuorvelaComboBoxObject ComboBox;
typedef CQuorvelaProgressObject Progress;
typedef CQuorvelaTreeObject Tree;
typedef CQuorvelaRadioButtonObject Radio;
typedef CQuorvelaCheckObject Check;
typedef CQuorvelaRichTextObject RichText;

// 0 Button.
const PropertyKey kButtonFile = Key("ButtonFile", kString, SetString<&Button::m_strButtonFile>);
const PropertyKey kButtonText = Key("Text", kString, SetString<&Button::m_strText>);
const PropertyKey kButtonXOffset = Key("XOffset", kNumber, SetInteger<&Button::m_nXOffset>);
const PropertyKey kButtonYOffset = Key("YOffset", kNumber, SetInteger<&Button::m_nYOffset>);
const PropertyKey kButtonAlignment = Key("Alignment", kNumber, SetRange<&Button::m_nAlignment, 0, 2>);
const PropertyKey kButtonStyle = Key("Style", kNumber, SetRange<&Button::m_nStyle, 0, 1>);
const PropertyKey kButtonToggleState = Key("ToggleState", kNumber, KeepToggleState);
const PropertyKey* const kButtonKeys[] = {
    &kButtonFile,
    &kButtonText,
    &kButtonXOffset,
    &kButtonYOffset,
    &kButtonAlignment,
    &kButtonStyle,
    &kButtonToggleState,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyCursor,
    &kKeyHighlightSound,
    &kKeyHighlightSoundFile,
    &kKeyClickSound,
    &kKeyClickSoundFile,
    &kKeyColorNormal,
    &kKeyColorHighlight,
    &kKeyColorDisabled,
    &kKeyColorDown,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// A toggle button given a toggle state of 0 or 1 is shown up or down, and
// keeps that state (the state a script reads and the page's show restores).
void FinishButton(PropertyApplication& app)
{
    auto& button = KindOf<Button>(app);
    if (app.bDeferredGiven && button.m_nStyle == 1 && (app.nDeferred == 0 || app.nDeferred == 1)) {
        button.m_nToggleState = app.nDeferred;
        button.m_nVisualState = app.nDeferred == 0 ? Button::stateUpNormal : Button::stateDownNormal;
    }
    ApplyDeferredSoundFiles(app);
}

// 1 Label: no size keys, its rectangle follows its text.
const PropertyKey kLabelText = Key("Text", kString, SetString<&Label::m_strText>);
const PropertyKey kLabelAlignment = Key("Alignment", kNumber, SetRange<&Label::m_nAlignment, 0, 2>);
const PropertyKey kLabelOrientation = Key("Orientation", kNumber, SetLabelOrientation);
const PropertyKey* const kLabelKeys[] = {
    &kLabelText,
    &kLabelAlignment,
    &kLabelOrientation,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyCursor,
    &kKeyHighlightSound,
    &kKeyHighlightSoundFile,
    &kKeyClickSound,
    &kKeyClickSoundFile,
    &kKeyColorNormal,
    &kKeyColorHighlight,
    &kKeyColorDisabled,
    &kKeyColorDown,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

void FinishLabel(PropertyApplication& app)
{
    auto& label = KindOf<Label>(app);
    label.CalcTextRect(label.m_rcRect);
    ApplyDeferredSoundFiles(app);
    label.m_rcAnchored = label.m_rcRect;
}

// 2 Paragraph.
const PropertyKey kParagraphText = Key("Text", kString, SetString<&Paragraph::m_strText>);
const PropertyKey kParagraphAlignment = Key("Alignment", kNumber, SetRange<&Paragraph::m_nAlignment, 0, 2>);
const PropertyKey kParagraphBGStyle = Key("BGStyle", kNumber, SetRange<&Paragraph::m_nBackgroundStyle, 0, 1>);
const PropertyKey kParagraphBGColor = Key("BGColor", kNumber, SetColour<&Paragraph::m_crBackground>);
const PropertyKey kParagraphBorderStyle = Key("BorderStyle", kNumber, SetRange<&Paragraph::m_nBorderStyle, 0, 1>);
const PropertyKey kParagraphBorderColor = Key("BorderColor", kNumber, SetColour<&Paragraph::m_crBorder>);
const PropertyKey kParagraphScrollStyle = Key("ScrollStyle", kNumber, SetRange<&Paragraph::m_nScrollStyle, 0, 1>);
const PropertyKey kParagraphSkinFile = Key("SkinFile", kString, KeepSkinFile);
const PropertyKey kParagraphScrollVertical =
    Key("ScrollVertical", kNumber, SetRange<&Paragraph::m_nScrollVertical, 0, 2>);
const PropertyKey kParagraphScrollHorizontal =
    Key("ScrollHorizontal", kNumber, SetRange<&Paragraph::m_nScrollHorizontal, 0, 2>);
const PropertyKey* const kParagraphKeys[] = {
    &kParagraphText,
    &kParagraphAlignment,
    &kParagraphBGStyle,
    &kParagraphBGColor,
    &kParagraphBorderStyle,
    &kParagraphBorderColor,
    &kParagraphScrollStyle,
    &kParagraphSkinFile,
    &kParagraphScrollVertical,
    &kParagraphScrollHorizontal,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyCursor,
    &kKeyHighlightSound,
    &kKeyHighlightSoundFile,
    &kKeyClickSound,
    &kKeyClickSoundFile,
    &kKeyColorNormal,
    &kKeyColorHighlight,
    &kKeyColorDisabled,
    &kKeyColorDown,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// The skin file counts for the skinned bars only.
void FinishParagraph(PropertyApplication& app)
{
    auto& paragraph = KindOf<Paragraph>(app);
    if (app.bDeferredGiven && paragraph.m_nScrollStyle == 1)
        paragraph.m_strSkinFile = ResolveSourcePath(app.strDeferred);
    ApplyDeferredSoundFiles(app);
}

// 3 Image.
const PropertyKey kImageFile = Key("ImageFile", kString, SetString<&Image::m_strImageFile>);
const PropertyKey kImageUseTransColor = Key("UseTransColor", kBoolean, SetBoolean<&Image::m_bUseTransColor>);
const PropertyKey kImageTransparentColor = Key("TransparentColor", kNumber, SetColour<&Image::m_crTransparentColor>);
const PropertyKey kImageTolerance = Key("Tolerance", kNumber, SetImageTolerance);
const PropertyKey kImageOpacity = Key("Opacity", kNumber, SetImageOpacity);
const PropertyKey kImageHitTest = Key("HitTest", kNumber, SetRange<&Image::m_nHitTest, 0, 1>);
const PropertyKey* const kImageKeys[] = {
    &kImageFile,
    &kImageUseTransColor,
    &kImageTransparentColor,
    &kImageTolerance,
    &kImageOpacity,
    &kImageHitTest,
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

void FinishWithSounds(PropertyApplication& app)
{
    ApplyDeferredSoundFiles(app);
}

void FinishNothing(PropertyApplication&) {}

// 4 Flash.
const PropertyKey kFlashFile = Key("FlashFile", kString, SetFlashFile);
const PropertyKey kFlashAlignment = Key("Alignment", kNumber, SetRange<&Flash::m_nAlignment, 0, 8>);
const PropertyKey kFlashMenu = Key("Menu", kNumber, SetOnForNumber<&Flash::m_bMenu>);
const PropertyKey kFlashQuality = Key("Quality", kNumber, SetRange<&Flash::m_nQuality, 0, 3>);
const PropertyKey kFlashScalingMode = Key("ScalingMode", kNumber, SetRange<&Flash::m_nScalingMode, 0, 2>);
const PropertyKey kFlashOverrideBackground =
    Key("OverrideBackground", kBoolean, SetBoolean<&Flash::m_bOverrideBackground>);
const PropertyKey kFlashBGOverrideColor = Key("BGOverrideColor", kNumber, SetColour<&Flash::m_crBGOverrideColor>);
const PropertyKey kFlashDeviceFont = Key("DeviceFont", kBoolean, SetBoolean<&Flash::m_bDeviceFont>);
const PropertyKey kFlashAutoStart = Key("AutoStart", kBoolean, SetBoolean<&Flash::m_bAutoStart>);
const PropertyKey kFlashLoop = Key("Loop", kBoolean, SetBoolean<&Flash::m_bLoop>);
const PropertyKey* const kFlashKeys[] = {
    &kFlashFile,
    &kFlashAlignment,
    &kFlashMenu,
    &kFlashQuality,
    &kFlashScalingMode,
    &kFlashOverrideBackground,
    &kFlashBGOverrideColor,
    &kFlashDeviceFont,
    &kFlashAutoStart,
    &kFlashLoop,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// 5 Video. CPTime takes a value of any type, counted as a number.
const PropertyKey kVideoFile = Key("VideoFile", kString, SetString<&Video::m_strVideoFile>);
const PropertyKey kVideoStageColor = Key("StageColor", kNumber, SetColour<&Video::m_crStageColor>);
const PropertyKey kVideoScalingMode = Key("ScalingMode", kNumber, SetRange<&Video::m_nScalingMode, 0, 1>);
const PropertyKey kVideoCPStyle = Key("CPStyle", kNumber, SetRange<&Video::m_nCPStyle, 0, 2>);
const PropertyKey kVideoSkinFile = Key("SkinFile", kString, KeepSkinFile);
const PropertyKey kVideoCPTime = Key("CPTime", LUA_TNONE, SetRange<&Video::m_nCPTime, 0, 3>);
const PropertyKey kVideoPanelColor = Key("PanelColor", kNumber, SetColour<&Video::m_crPanelColor>);
const PropertyKey kVideoTextColor = Key("TextColor", kNumber, SetColour<&Video::m_crTextColor>);
const PropertyKey kVideoControlButtons = Key("ControlButtons", kBoolean, SetBoolean<&Video::m_bControlButtons>);
const PropertyKey kVideoSlider = Key("Slider", kBoolean, SetBoolean<&Video::m_bSlider>);
const PropertyKey kVideoAutoStart = Key("AutoStart", kBoolean, SetBoolean<&Video::m_bAutoStart>);
const PropertyKey kVideoLoop = Key("Loop", kBoolean, SetBoolean<&Video::m_bLoop>);
const PropertyKey kVideoBorder = Key("Border", kBoolean, SetBoolean<&Video::m_bBorder>);
const PropertyKey kVideoMaskFile = Key("MaskFile", kString, SetString<&Video::m_strMaskFile>);
const PropertyKey kVideoApplyCustomMask = Key("ApplyCustomMask", kBoolean, SetBoolean<&Video::m_bApplyCustomMask>);
const PropertyKey kVideoFitToObject = Key("FitToObject", kBoolean, SetBoolean<&Video::m_bFitToObject>);
const PropertyKey* const kVideoKeys[] = {
    &kVideoFile,
    &kVideoStageColor,
    &kVideoScalingMode,
    &kVideoCPStyle,
    &kVideoSkinFile,
    &kVideoCPTime,
    &kVideoPanelColor,
    &kVideoTextColor,
    &kVideoControlButtons,
    &kVideoSlider,
    &kVideoAutoStart,
    &kVideoLoop,
    &kVideoBorder,
    &kVideoMaskFile,
    &kVideoApplyCustomMask,
    &kVideoFitToObject,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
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

// The skin file counts for the skinned control panel only.
void FinishVideo(PropertyApplication& app)
{
    auto& video = KindOf<Video>(app);
    if (app.bDeferredGiven && video.m_nCPStyle == Video::panelSkinned)
        video.m_strSkinFile = ResolveSourcePath(app.strDeferred);
    ApplyDeferredSoundFiles(app);
}

// 6 Web.
const PropertyKey kWebURL = Key("URL", kString, SetString<&Web::m_strURL>);
const PropertyKey kWebShowBorder = Key("ShowBorder", kBoolean, SetWebBorder);
const PropertyKey kWebShowScrollbars = Key("ShowScrollbars", kBoolean, SetWebScrollbars);
const PropertyKey* const kWebKeys[] = {
    &kWebURL,    &kWebShowBorder, &kWebShowScrollbars, &kKeyEnabled,   &kKeyVisible,      &kKeyX, &kKeyY, &kKeyWidth,
    &kKeyHeight, &kKeyResizeLeft, &kKeyResizeRight,    &kKeyResizeTop, &kKeyResizeBottom,
};

// 7 Input.
const PropertyKey kInputText = Key("Text", kString, SetString<&Input::m_strText>);
const PropertyKey kInputFontColor = Key("FontColor", kNumber, SetColour<&Input::m_crText>);
const PropertyKey kInputMultiline = Key("Multiline", kBoolean, SetBoolean<&Input::m_nMultiline>);
const PropertyKey kInputVScrollbar = Key("VScrollbar", kBoolean, SetBoolean<&Input::m_bVScrollbar>);
const PropertyKey kInputHScrollbar = Key("HScrollbar", kBoolean, SetBoolean<&Input::m_bHScrollbar>);
const PropertyKey kInputStyle = Key("InputStyle", kNumber, SetRange<&Input::m_nInputStyle, 0, 2>);
const PropertyKey kInputMaskText = Key("MaskText", kString, SetString<&Input::m_strMaskText>);
const PropertyKey kInputPlaceholder = Key("Placeholder", kString, SetString<&Input::m_strPlaceholder>);
const PropertyKey kInputMaskReturnMode = Key("MaskReturnMode", kNumber, SetRange<&Input::m_nMaskReturnMode, 0, 1>);
const PropertyKey kInputBorder = Key("Border", kNumber, SetRange<&Input::m_nBorder, 0, 2>);
const PropertyKey kInputReadOrder = Key("ReadOrder", kNumber, SetOnForNumber<&Input::m_nReadOrder>);
const PropertyKey kInputBackgroundColor = Key("BackgroundColor", kNumber, SetColour<&Input::m_crBackground>);
const PropertyKey kInputReadOnly = Key("ReadOnly", kBoolean, SetBoolean<&Input::m_bReadOnly>);
const PropertyKey kInputAlignment = Key("Alignment", kNumber, SetRange<&Input::m_nAlignment, 0, 2>);
const PropertyKey* const kInputKeys[] = {
    &kInputText,
    &kInputFontColor,
    &kInputMultiline,
    &kInputVScrollbar,
    &kInputHScrollbar,
    &kInputStyle,
    &kInputMaskText,
    &kInputPlaceholder,
    &kInputMaskReturnMode,
    &kInputBorder,
    &kInputReadOrder,
    &kInputBackgroundColor,
    &kInputReadOnly,
    &kInputAlignment,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// 8 Hotspot: never hidden by its table.
const PropertyKey* const kHotspotKeys[] = {
    &kKeyEnabled,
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

// 9 ListBox.
const PropertyKey kListBoxMultipleSelection =
    Key("MultipleSelection", kBoolean, SetBoolean<&ListBox::m_bMultipleSelection>);
const PropertyKey kListBoxSort = Key("Sort", kBoolean, SetListBoxSort);
const PropertyKey kListBoxVScrollbar = Key("VScrollbar", kBoolean, SetBoolean<&ListBox::m_bVScrollbar>);
const PropertyKey kListBoxHScrollbar = Key("HScrollbar", kBoolean, SetBoolean<&ListBox::m_bHScrollbar>);
const PropertyKey kListBoxBackgroundColor = Key("BackgroundColor", kNumber, SetColour<&ListBox::m_crBackground>);
const PropertyKey kListBoxTextColor = Key("TextColor", kNumber, SetColour<&ListBox::m_crText>);
const PropertyKey kListBoxBorder = Key("Border", kNumber, SetRange<&ListBox::m_nBorder, 0, 2>);
const PropertyKey* const kListBoxKeys[] = {
    &kListBoxMultipleSelection,
    &kListBoxSort,
    &kListBoxVScrollbar,
    &kListBoxHScrollbar,
    &kListBoxBackgroundColor,
    &kListBoxTextColor,
    &kListBoxBorder,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// 10 ComboBox: its width is the class's, its height the drop-down's.
const PropertyKey kComboBoxStyle = Key("ComboStyle", kNumber, SetRange<&ComboBox::m_nComboStyle, 0, 1>);
const PropertyKey kComboBoxSort = Key("Sort", kBoolean, SetComboBoxSort);
const PropertyKey kComboBoxLines = Key("LinesToDisplay", kNumber, SetNotNegative<&ComboBox::m_nLinesToDisplay>);
const PropertyKey kComboBoxBackgroundColor = Key("BackgroundColor", kNumber, SetColour<&ComboBox::m_crBackground>);
const PropertyKey kComboBoxTextColor = Key("TextColor", kNumber, SetColour<&ComboBox::m_crText>);
const PropertyKey* const kComboBoxKeys[] = {
    &kComboBoxStyle,
    &kComboBoxSort,
    &kComboBoxLines,
    &kComboBoxBackgroundColor,
    &kComboBoxTextColor,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// 11 Progress.
const PropertyKey kProgressText = Key("Text", kString, SetString<&Progress::m_strText>);
const PropertyKey kProgressStyle = Key("Style", kNumber, SetRange<&Progress::m_nStyle, 0, 1>);
const PropertyKey kProgressOrientation = Key("Orientation", kNumber, SetRange<&Progress::m_nOrientation, 0, 1>);
const PropertyKey kProgressMinRange = Key("MinRange", kNumber, SetInteger<&Progress::m_nMinRange>);
const PropertyKey kProgressMaxRange = Key("MaxRange", kNumber, SetInteger<&Progress::m_nMaxRange>);
const PropertyKey kProgressStep = Key("Step", kNumber, SetInteger<&Progress::m_nStep>);
const PropertyKey kProgressUseCustomColors =
    Key("UseCustomColors", kBoolean, SetBoolean<&Progress::m_bUseCustomColors>);
const PropertyKey kProgressBackgroundColor = Key("BackgroundColor", kNumber, SetColour<&Progress::m_crBackgroundColor>);
const PropertyKey kProgressBarColor = Key("BarColor", kNumber, SetColour<&Progress::m_crBarColor>);
const PropertyKey kProgressTextColor = Key("TextColor", kNumber, SetColour<&Progress::m_crTextColor>);
const PropertyKey kProgressXPStyle = Key("XPStyle", kBoolean, SetBoolean<&Progress::m_bXPStyle>);
const PropertyKey* const kProgressKeys[] = {
    &kProgressText,
    &kProgressStyle,
    &kProgressOrientation,
    &kProgressMinRange,
    &kProgressMaxRange,
    &kProgressStep,
    &kProgressUseCustomColors,
    &kProgressBackgroundColor,
    &kProgressBarColor,
    &kProgressTextColor,
    &kProgressXPStyle,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// 12 Tree.
const PropertyKey kTreeShowCheckBoxes = Key("ShowCheckBoxes", kBoolean, SetBoolean<&Tree::m_bShowCheckBoxes>);
const PropertyKey kTreeHasLines = Key("HasLines", kBoolean, SetBoolean<&Tree::m_bHasLines>);
const PropertyKey kTreeLinesAtRoot = Key("LinesAtRoot", kBoolean, SetBoolean<&Tree::m_bLinesAtRoot>);
const PropertyKey kTreeHasButtons = Key("HasButtons", kBoolean, SetBoolean<&Tree::m_bHasButtons>);
const PropertyKey kTreeEditLabels = Key("EditLabels", kBoolean, SetBoolean<&Tree::m_bEditLabels>);
const PropertyKey kTreeAlwaysShowSelection =
    Key("AlwaysShowSelection", kBoolean, SetBoolean<&Tree::m_bAlwaysShowSelection>);
const PropertyKey kTreeBackgroundColor = Key("BackgroundColor", kNumber, SetColour<&Tree::m_crBackground>);
const PropertyKey kTreeTextColor = Key("TextColor", kNumber, SetColour<&Tree::m_crText>);
const PropertyKey kTreeBorderMode = Key("BorderMode", kNumber, SetRange<&Tree::m_nBorderMode, 0, 2>);
const PropertyKey kTreeUseImageList = Key("UseImageList", kBoolean, SetBoolean<&Tree::m_bUseImageList>);
const PropertyKey kTreeImageList = Key("ImageList", kString, SetString<&Tree::m_strImageFile>);
const PropertyKey kTreeImageListTransColor = Key("ImageListTransColor", kNumber, SetColour<&Tree::m_crImageMask>);
const PropertyKey* const kTreeKeys[] = {
    &kTreeShowCheckBoxes,
    &kTreeHasLines,
    &kTreeLinesAtRoot,
    &kTreeHasButtons,
    &kTreeEditLabels,
    &kTreeAlwaysShowSelection,
    &kTreeBackgroundColor,
    &kTreeTextColor,
    &kTreeBorderMode,
    &kTreeUseImageList,
    &kTreeImageList,
    &kTreeImageListTransColor,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// 13 RadioButton.
const PropertyKey kRadioGroupID = Key("GroupID", kString, SetString<&Radio::m_strGroupID>);
const PropertyKey kRadioValue = Key("Value", kString, SetString<&Radio::m_strValue>);
const PropertyKey kCheckText = Key("Text", kString, SetString<&Check::m_strText>);
const PropertyKey kCheckChecked = Key("Checked", kBoolean, SetChecked);
const PropertyKey kCheckTextAlignment = Key("TextAlignment", kNumber, SetRange<&Check::m_nTextAlignment, 0, 2>);
const PropertyKey kCheckButtonAlignment = Key("ButtonAlignment", kNumber, SetRange<&Check::m_nButtonAlignment, 0, 1>);
const PropertyKey kRadioReadOrder = Key("ReadOrder", kNumber, SetRadioReadOrder);
const PropertyKey* const kRadioKeys[] = {
    &kRadioGroupID,
    &kRadioValue,
    &kCheckText,
    &kCheckChecked,
    &kCheckTextAlignment,
    &kCheckButtonAlignment,
    &kRadioReadOrder,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontWeight,
    &kKeyFontItalic,
    &kKeyFontUnderline,
    &kKeyFontStrikeout,
    &kKeyFontAntiAlias,
    &kKeyFontScript,
    &kKeyHighlightSound,
    &kKeyHighlightSoundFile,
    &kKeyClickSound,
    &kKeyClickSoundFile,
    &kKeyColorNormal,
    &kKeyColorHighlight,
    &kKeyColorDisabled,
    &kKeyColorDown,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
    &kKeyCursor,
};

// 14 RichText, in its fixed order.
const PropertyKey kRichTextRawRTF = Key("RawRTF", kString, SetRawRTF);
const PropertyKey kRichTextText = Key("Text", kString, SetPlainText);
const PropertyKey kRichTextVScrollbar = Key("VScrollbar", kBoolean, SetBoolean<&RichText::m_bVScrollbar>);
const PropertyKey kRichTextHScrollbar = Key("HScrollbar", kBoolean, SetBoolean<&RichText::m_bHScrollbar>);
const PropertyKey kRichTextTransparent = Key("Transparent", kBoolean, SetBoolean<&RichText::m_bTransparent>);
const PropertyKey kRichTextBackgroundColor = Key("BackgroundColor", kNumber, SetColour<&RichText::m_crBackground>);
const PropertyKey kRichTextBorder = Key("Border", kNumber, SetRange<&RichText::m_nBorder, 0, 2>);
const PropertyKey kRichTextReadOrder = Key("ReadOrder", kNumber, SetInteger<&RichText::m_nReadingOrder>);
const PropertyKey kRichTextReadOnly = Key("ReadOnly", kBoolean, SetBoolean<&RichText::m_bReadOnly>);
const PropertyKey kRichTextAutoDetectURL = Key("AutoDetectURL", kBoolean, SetBoolean<&RichText::m_bDetectLinks>);
const PropertyKey kRichTextShowContextMenu =
    Key("ShowContextMenu", kBoolean, SetBoolean<&RichText::m_bShowContextMenu>);
const PropertyKey* const kRichTextKeys[] = {
    &kRichTextRawRTF,
    &kRichTextText,
    &kRichTextVScrollbar,
    &kRichTextHScrollbar,
    &kRichTextTransparent,
    &kRichTextBackgroundColor,
    &kRichTextBorder,
    &kRichTextReadOrder,
    &kRichTextReadOnly,
    &kRichTextAutoDetectURL,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kRichTextShowContextMenu,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// 15 CheckBox, in its fixed order.
const PropertyKey kCheckBoxReadOrder = Key("ReadOrder", kNumber, SetCheckReadOrder);
const PropertyKey* const kCheckBoxKeys[] = {
    &kCheckChecked,
    &kCheckText,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontStrikeout,
    &kKeyFontUnderline,
    &kKeyFontItalic,
    &kKeyFontAntiAlias,
    &kKeyFontWeight,
    &kKeyFontScript,
    &kCheckTextAlignment,
    &kCheckButtonAlignment,
    &kCheckBoxReadOrder,
    &kKeyColorNormal,
    &kKeyColorHighlight,
    &kKeyColorDisabled,
    &kKeyColorDown,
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

// Targets of the kinds whose libraries have none: the object alone, or with
// its font.
PropertyTarget ObjectTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    return target;
}

PropertyTarget TreeTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target = ObjectTarget(object);
    target.pFont = &static_cast<Tree&>(object).m_font;
    return target;
}

// By type code, from 0.
const CreationKind kCreationKinds[] = {
    {{ButtonPropertyTarget, MakePropertyKeyList(kButtonKeys), FinishButton}, byKeyWalk},
    {{LabelPropertyTarget, MakePropertyKeyList(kLabelKeys), FinishLabel}, byKeyWalk},
    {{ParagraphPropertyTarget, MakePropertyKeyList(kParagraphKeys), FinishParagraph}, byKeyWalk},
    {{ImagePropertyTarget, MakePropertyKeyList(kImageKeys), FinishWithSounds}, byKeyWalk},
    {{ObjectTarget, MakePropertyKeyList(kFlashKeys), FinishNothing}, byKeyWalk},
    {{VideoPropertyTarget, MakePropertyKeyList(kVideoKeys), FinishVideo}, byKeyWalk},
    {{ObjectTarget, MakePropertyKeyList(kWebKeys), FinishNothing}, byKeyWalk},
    {{InputPropertyTarget, MakePropertyKeyList(kInputKeys), FinishNothing}, byKeyWalk},
    {{HotspotPropertyTarget, MakePropertyKeyList(kHotspotKeys), FinishWithSounds}, byKeyWalk},
    {{ListBoxPropertyTarget, MakePropertyKeyList(kListBoxKeys), FinishNothing}, byKeyWalk},
    {{ComboBoxPropertyTarget, MakePropertyKeyList(kComboBoxKeys), FinishNothing}, byKeyWalk},
    {{ProgressPropertyTarget, MakePropertyKeyList(kProgressKeys), FinishNothing}, byKeyWalk},
    {{TreeTarget, MakePropertyKeyList(kTreeKeys), FinishNothing}, byKeyWalk},
    {{CheckPropertyTarget, MakePropertyKeyList(kRadioKeys), FinishWithSounds}, byKeyWalk},
    {{RichTextPropertyTarget, MakePropertyKeyList(kRichTextKeys), FinishNothing}, byKeyLookup},
    {{CheckPropertyTarget, MakePropertyKeyList(kCheckBoxKeys), FinishWithSounds}, byKeyLookup},
};

}  // namespace

const CreationKind* FindCreationKind(int nType)
{
    const int count = static_cast<int>(sizeof(kCreationKinds) / sizeof(kCreationKinds[0]));
    return nType >= 0 && nType < count ? &kCreationKinds[nType] : nullptr;
}
