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
#include "script/objects/PropertyFields.h"
#include "script/objects/RichTextLibrary.h"
#include "script/objects/VideoLibrary.h"

#include <lua.hpp>

namespace {

template <class T>
T& KindOf(PropertyApplication& app)
{
    return static_cast<T&>(*app.target.pObject);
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
const PropertyKey kButtonFile = FieldKey<&Button::m_strButtonFile, String>("ButtonFile");
const PropertyKey kButtonText = FieldKey<&Button::m_strText, String>("Text");
const PropertyKey kButtonXOffset = FieldKey<&Button::m_nXOffset, Integer>("XOffset");
const PropertyKey kButtonYOffset = FieldKey<&Button::m_nYOffset, Integer>("YOffset");
const PropertyKey kButtonAlignment = FieldKey<&Button::m_nAlignment, Range<0, 2>>("Alignment");
const PropertyKey kButtonStyle = FieldKey<&Button::m_nStyle, Range<0, 1>>("Style");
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
const PropertyKey kLabelText = FieldKey<&Label::m_strText, String>("Text");
const PropertyKey kLabelAlignment = FieldKey<&Label::m_nAlignment, Range<0, 2>>("Alignment");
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
const PropertyKey kParagraphText = FieldKey<&Paragraph::m_strText, String>("Text");
const PropertyKey kParagraphAlignment = FieldKey<&Paragraph::m_nAlignment, Range<0, 2>>("Alignment");
const PropertyKey kParagraphBGStyle = FieldKey<&Paragraph::m_nBackgroundStyle, Range<0, 1>>("BGStyle");
const PropertyKey kParagraphBGColor = FieldKey<&Paragraph::m_crBackground, Colour>("BGColor");
const PropertyKey kParagraphBorderStyle = FieldKey<&Paragraph::m_nBorderStyle, Range<0, 1>>("BorderStyle");
const PropertyKey kParagraphBorderColor = FieldKey<&Paragraph::m_crBorder, Colour>("BorderColor");
const PropertyKey kParagraphScrollStyle = FieldKey<&Paragraph::m_nScrollStyle, Range<0, 1>>("ScrollStyle");
const PropertyKey kParagraphSkinFile = Key("SkinFile", kString, KeepSkinFile);
const PropertyKey kParagraphScrollVertical = FieldKey<&Paragraph::m_nScrollVertical, Range<0, 2>>("ScrollVertical");
const PropertyKey kParagraphScrollHorizontal =
    FieldKey<&Paragraph::m_nScrollHorizontal, Range<0, 2>>("ScrollHorizontal");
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
const PropertyKey kImageFile = FieldKey<&Image::m_strImageFile, String>("ImageFile");
const PropertyKey kImageUseTransColor = FieldKey<&Image::m_bUseTransColor, Boolean>("UseTransColor");
const PropertyKey kImageTransparentColor = FieldKey<&Image::m_crTransparentColor, Colour>("TransparentColor");
const PropertyKey kImageTolerance = Key("Tolerance", kNumber, SetImageTolerance);
const PropertyKey kImageOpacity = Key("Opacity", kNumber, SetImageOpacity);
const PropertyKey kImageHitTest = FieldKey<&Image::m_nHitTest, Range<0, 1>>("HitTest");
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
const PropertyKey kFlashAlignment = FieldKey<&Flash::m_nAlignment, Range<0, 8>>("Alignment");
const PropertyKey kFlashMenu = FieldKey<&Flash::m_bMenu, OnForNumber>("Menu");
const PropertyKey kFlashQuality = FieldKey<&Flash::m_nQuality, Range<0, 3>>("Quality");
const PropertyKey kFlashScalingMode = FieldKey<&Flash::m_nScalingMode, Range<0, 2>>("ScalingMode");
const PropertyKey kFlashOverrideBackground = FieldKey<&Flash::m_bOverrideBackground, Boolean>("OverrideBackground");
const PropertyKey kFlashBGOverrideColor = FieldKey<&Flash::m_crBGOverrideColor, Colour>("BGOverrideColor");
const PropertyKey kFlashDeviceFont = FieldKey<&Flash::m_bDeviceFont, Boolean>("DeviceFont");
const PropertyKey kFlashAutoStart = FieldKey<&Flash::m_bAutoStart, Boolean>("AutoStart");
const PropertyKey kFlashLoop = FieldKey<&Flash::m_bLoop, Boolean>("Loop");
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
const PropertyKey kVideoFile = FieldKey<&Video::m_strVideoFile, String>("VideoFile");
const PropertyKey kVideoStageColor = FieldKey<&Video::m_crStageColor, Colour>("StageColor");
const PropertyKey kVideoScalingMode = FieldKey<&Video::m_nScalingMode, Range<0, 1>>("ScalingMode");
const PropertyKey kVideoCPStyle = FieldKey<&Video::m_nCPStyle, Range<0, 2>>("CPStyle");
const PropertyKey kVideoSkinFile = Key("SkinFile", kString, KeepSkinFile);
const PropertyKey kVideoCPTime = Key("CPTime", LUA_TNONE, ApplyField<&Video::m_nCPTime, Range<0, 3>>);
const PropertyKey kVideoPanelColor = FieldKey<&Video::m_crPanelColor, Colour>("PanelColor");
const PropertyKey kVideoTextColor = FieldKey<&Video::m_crTextColor, Colour>("TextColor");
const PropertyKey kVideoControlButtons = FieldKey<&Video::m_bControlButtons, Boolean>("ControlButtons");
const PropertyKey kVideoSlider = FieldKey<&Video::m_bSlider, Boolean>("Slider");
const PropertyKey kVideoAutoStart = FieldKey<&Video::m_bAutoStart, Boolean>("AutoStart");
const PropertyKey kVideoLoop = FieldKey<&Video::m_bLoop, Boolean>("Loop");
const PropertyKey kVideoBorder = FieldKey<&Video::m_bBorder, Boolean>("Border");
const PropertyKey kVideoMaskFile = FieldKey<&Video::m_strMaskFile, String>("MaskFile");
const PropertyKey kVideoApplyCustomMask = FieldKey<&Video::m_bApplyCustomMask, Boolean>("ApplyCustomMask");
const PropertyKey kVideoFitToObject = FieldKey<&Video::m_bFitToObject, Boolean>("FitToObject");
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
const PropertyKey kWebURL = FieldKey<&Web::m_strURL, String>("URL");
const PropertyKey kWebShowBorder = Key("ShowBorder", kBoolean, SetWebBorder);
const PropertyKey kWebShowScrollbars = Key("ShowScrollbars", kBoolean, SetWebScrollbars);
const PropertyKey* const kWebKeys[] = {
    &kWebURL,    &kWebShowBorder, &kWebShowScrollbars, &kKeyEnabled,   &kKeyVisible,      &kKeyX, &kKeyY, &kKeyWidth,
    &kKeyHeight, &kKeyResizeLeft, &kKeyResizeRight,    &kKeyResizeTop, &kKeyResizeBottom,
};

// 7 Input.
const PropertyKey kInputText = FieldKey<&Input::m_strText, String>("Text");
const PropertyKey kInputFontColor = FieldKey<&Input::m_crText, Colour>("FontColor");
const PropertyKey kInputMultiline = FieldKey<&Input::m_nMultiline, Boolean>("Multiline");
const PropertyKey kInputVScrollbar = FieldKey<&Input::m_bVScrollbar, Boolean>("VScrollbar");
const PropertyKey kInputHScrollbar = FieldKey<&Input::m_bHScrollbar, Boolean>("HScrollbar");
const PropertyKey kInputStyle = FieldKey<&Input::m_nInputStyle, Range<0, 2>>("InputStyle");
const PropertyKey kInputMaskText = FieldKey<&Input::m_strMaskText, String>("MaskText");
const PropertyKey kInputPlaceholder = FieldKey<&Input::m_strPlaceholder, String>("Placeholder");
const PropertyKey kInputMaskReturnMode = FieldKey<&Input::m_nMaskReturnMode, Range<0, 1>>("MaskReturnMode");
const PropertyKey kInputBorder = FieldKey<&Input::m_nBorder, Range<0, 2>>("Border");
const PropertyKey kInputReadOrder = FieldKey<&Input::m_nReadOrder, OnForNumber>("ReadOrder");
const PropertyKey kInputBackgroundColor = FieldKey<&Input::m_crBackground, Colour>("BackgroundColor");
const PropertyKey kInputReadOnly = FieldKey<&Input::m_bReadOnly, Boolean>("ReadOnly");
const PropertyKey kInputAlignment = FieldKey<&Input::m_nAlignment, Range<0, 2>>("Alignment");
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
const PropertyKey kListBoxMultipleSelection = FieldKey<&ListBox::m_bMultipleSelection, Boolean>("MultipleSelection");
const PropertyKey kListBoxSort = Key("Sort", kBoolean, SetListBoxSort);
const PropertyKey kListBoxVScrollbar = FieldKey<&ListBox::m_bVScrollbar, Boolean>("VScrollbar");
const PropertyKey kListBoxHScrollbar = FieldKey<&ListBox::m_bHScrollbar, Boolean>("HScrollbar");
const PropertyKey kListBoxBackgroundColor = FieldKey<&ListBox::m_crBackground, Colour>("BackgroundColor");
const PropertyKey kListBoxTextColor = FieldKey<&ListBox::m_crText, Colour>("TextColor");
const PropertyKey kListBoxBorder = FieldKey<&ListBox::m_nBorder, Range<0, 2>>("Border");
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
const PropertyKey kComboBoxStyle = FieldKey<&ComboBox::m_nComboStyle, Range<0, 1>>("ComboStyle");
const PropertyKey kComboBoxSort = Key("Sort", kBoolean, SetComboBoxSort);
const PropertyKey kComboBoxLines = FieldKey<&ComboBox::m_nLinesToDisplay, NotNegative>("LinesToDisplay");
const PropertyKey kComboBoxBackgroundColor = FieldKey<&ComboBox::m_crBackground, Colour>("BackgroundColor");
const PropertyKey kComboBoxTextColor = FieldKey<&ComboBox::m_crText, Colour>("TextColor");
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
const PropertyKey kProgressText = FieldKey<&Progress::m_strText, String>("Text");
const PropertyKey kProgressStyle = FieldKey<&Progress::m_nStyle, Range<0, 1>>("Style");
const PropertyKey kProgressOrientation = FieldKey<&Progress::m_nOrientation, Range<0, 1>>("Orientation");
const PropertyKey kProgressMinRange = FieldKey<&Progress::m_nMinRange, Integer>("MinRange");
const PropertyKey kProgressMaxRange = FieldKey<&Progress::m_nMaxRange, Integer>("MaxRange");
const PropertyKey kProgressStep = FieldKey<&Progress::m_nStep, Integer>("Step");
const PropertyKey kProgressUseCustomColors = FieldKey<&Progress::m_bUseCustomColors, Boolean>("UseCustomColors");
const PropertyKey kProgressBackgroundColor = FieldKey<&Progress::m_crBackgroundColor, Colour>("BackgroundColor");
const PropertyKey kProgressBarColor = FieldKey<&Progress::m_crBarColor, Colour>("BarColor");
const PropertyKey kProgressTextColor = FieldKey<&Progress::m_crTextColor, Colour>("TextColor");
const PropertyKey kProgressXPStyle = FieldKey<&Progress::m_bXPStyle, Boolean>("XPStyle");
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
const PropertyKey kTreeShowCheckBoxes = FieldKey<&Tree::m_bShowCheckBoxes, Boolean>("ShowCheckBoxes");
const PropertyKey kTreeHasLines = FieldKey<&Tree::m_bHasLines, Boolean>("HasLines");
const PropertyKey kTreeLinesAtRoot = FieldKey<&Tree::m_bLinesAtRoot, Boolean>("LinesAtRoot");
const PropertyKey kTreeHasButtons = FieldKey<&Tree::m_bHasButtons, Boolean>("HasButtons");
const PropertyKey kTreeEditLabels = FieldKey<&Tree::m_bEditLabels, Boolean>("EditLabels");
const PropertyKey kTreeAlwaysShowSelection = FieldKey<&Tree::m_bAlwaysShowSelection, Boolean>("AlwaysShowSelection");
const PropertyKey kTreeBackgroundColor = FieldKey<&Tree::m_crBackground, Colour>("BackgroundColor");
const PropertyKey kTreeTextColor = FieldKey<&Tree::m_crText, Colour>("TextColor");
const PropertyKey kTreeBorderMode = FieldKey<&Tree::m_nBorderMode, Range<0, 2>>("BorderMode");
const PropertyKey kTreeUseImageList = FieldKey<&Tree::m_bUseImageList, Boolean>("UseImageList");
const PropertyKey kTreeImageList = FieldKey<&Tree::m_strImageFile, String>("ImageList");
const PropertyKey kTreeImageListTransColor = FieldKey<&Tree::m_crImageMask, Colour>("ImageListTransColor");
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
const PropertyKey kRadioGroupID = FieldKey<&Radio::m_strGroupID, String>("GroupID");
const PropertyKey kRadioValue = FieldKey<&Radio::m_strValue, String>("Value");
const PropertyKey kCheckText = FieldKey<&Check::m_strText, String>("Text");
const PropertyKey kCheckChecked = Key("Checked", kBoolean, SetChecked);
const PropertyKey kCheckTextAlignment = FieldKey<&Check::m_nTextAlignment, Range<0, 2>>("TextAlignment");
const PropertyKey kCheckButtonAlignment = FieldKey<&Check::m_nButtonAlignment, Range<0, 1>>("ButtonAlignment");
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
const PropertyKey kRichTextVScrollbar = FieldKey<&RichText::m_bVScrollbar, Boolean>("VScrollbar");
const PropertyKey kRichTextHScrollbar = FieldKey<&RichText::m_bHScrollbar, Boolean>("HScrollbar");
const PropertyKey kRichTextTransparent = FieldKey<&RichText::m_bTransparent, Boolean>("Transparent");
const PropertyKey kRichTextBackgroundColor = FieldKey<&RichText::m_crBackground, Colour>("BackgroundColor");
const PropertyKey kRichTextBorder = FieldKey<&RichText::m_nBorder, Range<0, 2>>("Border");
const PropertyKey kRichTextReadOrder = FieldKey<&RichText::m_nReadingOrder, Integer>("ReadOrder");
const PropertyKey kRichTextReadOnly = FieldKey<&RichText::m_bReadOnly, Boolean>("ReadOnly");
const PropertyKey kRichTextAutoDetectURL = FieldKey<&RichText::m_bDetectLinks, Boolean>("AutoDetectURL");
const PropertyKey kRichTextShowContextMenu = FieldKey<&RichText::m_bShowContextMenu, Boolean>("ShowContextMenu");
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
