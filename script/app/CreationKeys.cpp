// The key tables of object creation, composed of the shared groups and the
// kinds' own keys: the libraries' keys where creation applies a key by the
// same rule, its own where the rule differs or the library has none.
#include "script/app/CreationKeys.h"

#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaButtonObject.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "objects/CQuorvelaEditFieldObject.h"
#include "objects/CQuorvelaFlashObject.h"
#include "objects/CQuorvelaParagraphObject.h"
#include "objects/CQuorvelaRichTextObject.h"
#include "objects/CQuorvelaTextObject.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "script/objects/ButtonLibrary.h"
#include "script/objects/CheckBoxLibrary.h"
#include "script/objects/ComboBoxLibrary.h"
#include "script/objects/FlashLibrary.h"
#include "script/objects/HotspotLibrary.h"
#include "script/objects/ImageLibrary.h"
#include "script/objects/InputLibrary.h"
#include "script/objects/LabelLibrary.h"
#include "script/objects/ListBoxLibrary.h"
#include "script/objects/ParagraphLibrary.h"
#include "script/objects/ProgressLibrary.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"
#include "script/objects/RadioButtonLibrary.h"
#include "script/objects/RichTextLibrary.h"
#include "script/objects/TreeLibrary.h"
#include "script/objects/VideoLibrary.h"
#include "script/objects/WebLibrary.h"

#include <lua.hpp>

namespace {

template <class T>
T& KindOf(PropertyApplication& app)
{
    return static_cast<T&>(*app.target.pObject);
}

void SetLabelOrientation(lua_State* L, int nValue, PropertyApplication& app)
{
    const int orientation = ScriptToInt(L, nValue);
    if (orientation != 0 && orientation != 90 && orientation != 180 && orientation != 270)
        return;
    auto& label = KindOf<CQuorvelaTextObject>(app);
    label.SetOrientation(label.m_nOrientation, orientation);
}

// The items are still empty; sorting them keeps them in step with the flag
// all the same.
void SetComboBoxSort(lua_State* L, int nValue, PropertyApplication& app)
{
    auto& combo = KindOf<CQuorvelaComboBoxObject>(app);
    combo.m_bSort = lua_toboolean(L, nValue) ? 1 : 0;
    if (combo.m_bSort)
        combo.m_items.SortItems();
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
typedef CQuorvelaFlashObject Flash;
typedef CQuorvelaVideoObject Video;
typedef CQuorvelaWebObject Web;
typedef CQuorvelaEditFieldObject Input;
typedef CQuorvelaCheckObject Check;

// Where creation's rule for a kind's own key differs from its library's:
// texts end at an embedded zero and are not measured; an orientation is set
// even when it is the present one; any number sets the input's reading order;
// a combo box sorts its (still empty) items at once; a radio button is
// checked at once rather than through its group.
const PropertyKey kLabelText = FieldKey<&Label::m_strText, String>("Text");
const PropertyKey kLabelOrientation = Key("Orientation", kNumber, SetLabelOrientation);
const PropertyKey kParagraphText = FieldKey<&Paragraph::m_strText, String>("Text");
const PropertyKey kInputReadOrder = FieldKey<&Input::m_nReadOrder, OnForNumber>("ReadOrder");
const PropertyKey kComboBoxSort = Key("Sort", kBoolean, SetComboBoxSort);
const PropertyKey kRadioChecked = Key("Checked", kBoolean, ApplyField<&Check::SetChecked, Boolean>);
// A movie's settings are stored for the control still to be made, where the
// library hands them to the live control and skips them without one; its
// alignment is one of 0 to 8 and any number switches its menu on.
const PropertyKey kFlashAlignment = FieldKey<&Flash::m_nAlignment, Range<0, 8>>("Alignment");
const PropertyKey kFlashMenu = FieldKey<&Flash::m_bMenu, OnForNumber>("Menu");
const PropertyKey kFlashQuality = FieldKey<&Flash::m_nQuality, Range<0, 3>>("Quality");
const PropertyKey kFlashScalingMode = FieldKey<&Flash::m_nScalingMode, Range<0, 2>>("ScalingMode");
const PropertyKey kFlashOverrideBackground = FieldKey<&Flash::m_bOverrideBackground, Boolean>("OverrideBackground");
const PropertyKey kFlashBGOverrideColor = FieldKey<&Flash::m_crBGOverrideColor, Colour>("BGOverrideColor");
const PropertyKey kFlashDeviceFont = FieldKey<&Flash::m_bDeviceFont, Boolean>("DeviceFont");
const PropertyKey kFlashAutoStart = FieldKey<&Flash::m_bAutoStart, Boolean>("AutoStart");
const PropertyKey kFlashLoop = FieldKey<&Flash::m_bLoop, Boolean>("Loop");
// A video's skin file waits for the whole table's panel style, and its loop
// flag is stored without a player to take it.
const PropertyKey kVideoSkinFile = DeferredKey<&Video::m_strSkinFile, String>("SkinFile");
const PropertyKey kVideoLoop = FieldKey<&Video::m_bLoop, Boolean>("Loop");
// A web address is stored at once, up to an embedded zero.
const PropertyKey kWebURL = FieldKey<&Web::m_strURL, String>("URL");
// A rich text's RawRTF comes first in the fixed order, and its plain Text
// counts only without it.
const PropertyKey kRichTextRawRTF = Key("RawRTF", kString, SetRawRTF);
const PropertyKey kRichTextText = Key("Text", kString, SetPlainText);

// Creation reads the font keys in an order of its own.
constexpr KeyGroup<8> kCreationFontKeys = {&kKeyFontName,      &kKeyFontSize,      &kKeyFontWeight,    &kKeyFontItalic,
                                           &kKeyFontUnderline, &kKeyFontStrikeout, &kKeyFontAntiAlias, &kKeyFontScript};

// 0 Button.
constexpr auto kButtonKeys =
    JoinKeys(&kKeyButtonFile, &kKeyButtonText, &kKeyButtonXOffset, &kKeyButtonYOffset, &kKeyButtonAlignment,
             &kKeyButtonStyle, &kKeyButtonToggleState, kStateKeys, kRectKeys, kMouseKeys, kColourKeys,
             kCreationFontKeys, &kKeyTooltipText, kAnchorKeys);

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
constexpr auto kLabelKeys = JoinKeys(&kLabelText, &kKeyLabelAlignment, &kLabelOrientation, kStateKeys, &kKeyX, &kKeyY,
                                     kMouseKeys, kColourKeys, kCreationFontKeys, &kKeyTooltipText, kAnchorKeys);

void FinishLabel(PropertyApplication& app)
{
    auto& label = KindOf<Label>(app);
    label.CalcTextRect(label.m_rcRect);
    ApplyDeferredSoundFiles(app);
    label.m_rcAnchored = label.m_rcRect;
}

// 2 Paragraph.
constexpr auto kParagraphKeys =
    JoinKeys(&kParagraphText, &kKeyParagraphAlignment, &kKeyParagraphBGStyle, &kKeyParagraphBGColor,
             &kKeyParagraphBorderStyle, &kKeyParagraphBorderColor, &kKeyParagraphScrollStyle, &kKeyParagraphSkinFile,
             &kKeyParagraphScrollVertical, &kKeyParagraphScrollHorizontal, kStateKeys, kRectKeys, kMouseKeys,
             kColourKeys, kCreationFontKeys, &kKeyTooltipText, kAnchorKeys);

// The skin file counts for the skinned bars only.
void FinishParagraph(PropertyApplication& app)
{
    auto& paragraph = KindOf<Paragraph>(app);
    if (app.bDeferredGiven && paragraph.m_nScrollStyle == 1)
        paragraph.m_strSkinFile = ResolveSourcePath(app.strDeferred);
    ApplyDeferredSoundFiles(app);
}

// 3 Image.
constexpr auto kImageKeys =
    JoinKeys(&kKeyImageFile, &kKeyImageUseTransColor, &kKeyImageTransparentColor, &kKeyImageTolerance,
             &kKeyImageOpacity, &kKeyImageHitTest, kStateKeys, kRectKeys, &kKeyTooltipText, kMouseKeys, kAnchorKeys);

// 4 Flash.
constexpr auto kFlashKeys =
    JoinKeys(&kKeyFlashFile, &kFlashAlignment, &kFlashMenu, &kFlashQuality, &kFlashScalingMode,
             &kFlashOverrideBackground, &kFlashBGOverrideColor, &kFlashDeviceFont, &kFlashAutoStart, &kFlashLoop,
             kStateKeys, kRectKeys, &kKeyTooltipText, kAnchorKeys);

// 5 Video.
constexpr auto kVideoKeys =
    JoinKeys(&kKeyVideoFile, &kKeyVideoStageColor, &kKeyVideoScalingMode, &kKeyVideoCPStyle, &kVideoSkinFile,
             &kKeyVideoCPTime, &kKeyVideoPanelColor, &kKeyVideoTextColor, &kKeyVideoControlButtons, &kKeyVideoSlider,
             &kKeyVideoAutoStart, &kVideoLoop, &kKeyVideoBorder, &kKeyVideoMaskFile, &kKeyVideoApplyCustomMask,
             &kKeyVideoFitToObject, kStateKeys, kRectKeys, kMouseKeys, kAnchorKeys);

// The skin file counts for the skinned control panel only.
void FinishVideo(PropertyApplication& app)
{
    auto& video = KindOf<Video>(app);
    if (app.bDeferredGiven && video.m_nCPStyle == Video::panelSkinned)
        video.m_strSkinFile = ResolveSourcePath(app.strDeferred);
    ApplyDeferredSoundFiles(app);
}

// 6 Web.
constexpr auto kWebKeys =
    JoinKeys(&kWebURL, &kKeyWebShowBorder, &kKeyWebShowScrollbars, kStateKeys, kRectKeys, kAnchorKeys);

// 7 Input.
constexpr auto kInputKeys =
    JoinKeys(&kKeyInputText, &kKeyInputFontColor, &kKeyInputMultiline, &kKeyInputVScrollbar, &kKeyInputHScrollbar,
             &kKeyInputStyle, &kKeyInputMaskText, &kKeyInputPlaceholder, &kKeyInputMaskReturnMode, &kKeyInputBorder,
             &kInputReadOrder, &kKeyInputBackgroundColor, &kKeyInputReadOnly, &kKeyInputAlignment, kCreationFontKeys,
             kStateKeys, kRectKeys, &kKeyTooltipText, kAnchorKeys);

// 8 Hotspot: never hidden by its table.
constexpr auto kHotspotKeys = JoinKeys(&kKeyEnabled, kRectKeys, &kKeyTooltipText, kMouseKeys, kAnchorKeys);

// 9 ListBox.
constexpr auto kListBoxKeys =
    JoinKeys(&kKeyListBoxMultipleSelection, &kKeyListBoxSort, &kKeyListBoxVScrollbar, &kKeyListBoxHScrollbar,
             &kKeyListBoxBackgroundColor, &kKeyListBoxTextColor, &kKeyListBoxBorder, kCreationFontKeys, kStateKeys,
             kRectKeys, &kKeyTooltipText, kAnchorKeys);

// 10 ComboBox: its width is the class's, its height the drop-down's.
constexpr auto kComboBoxKeys =
    JoinKeys(&kKeyComboStyle, &kComboBoxSort, &kKeyComboLinesToDisplay, &kKeyComboBackgroundColor, &kKeyComboTextColor,
             kCreationFontKeys, kStateKeys, &kKeyX, &kKeyY, &kKeyHeight, &kKeyTooltipText, kAnchorKeys);

// 11 Progress.
constexpr auto kProgressKeys =
    JoinKeys(&kKeyProgressText, &kKeyProgressStyle, &kKeyProgressOrientation, &kKeyProgressMinRange,
             &kKeyProgressMaxRange, &kKeyProgressStep, &kKeyProgressUseCustomColors, &kKeyProgressBackgroundColor,
             &kKeyProgressBarColor, &kKeyProgressTextColor, &kKeyProgressXPStyle, kCreationFontKeys, kStateKeys,
             kRectKeys, &kKeyTooltipText, kAnchorKeys);

// 12 Tree.
constexpr auto kTreeKeys =
    JoinKeys(&kKeyTreeShowCheckBoxes, &kKeyTreeHasLines, &kKeyTreeLinesAtRoot, &kKeyTreeHasButtons, &kKeyTreeEditLabels,
             &kKeyTreeAlwaysShowSelection, &kKeyTreeBackgroundColor, &kKeyTreeTextColor, &kKeyTreeBorderMode,
             &kKeyTreeUseImageList, &kKeyTreeImageList, &kKeyTreeImageListTransColor, kCreationFontKeys, kStateKeys,
             kRectKeys, &kKeyTooltipText, kAnchorKeys);

// 13 RadioButton.
constexpr auto kRadioKeys =
    JoinKeys(&kKeyRadioGroupID, &kKeyRadioValue, &kKeyCheckText, &kRadioChecked, &kKeyRadioTextAlignment,
             &kKeyRadioButtonAlignment, &kKeyRadioReadOrder, kCreationFontKeys, kSoundKeys, kColourKeys, kStateKeys,
             kRectKeys, &kKeyTooltipText, kAnchorKeys, &kKeyCursor);

// 14 RichText, in its fixed order.
constexpr auto kRichTextKeys = JoinKeys(
    &kRichTextRawRTF, &kRichTextText, &kKeyRichTextVScrollbar, &kKeyRichTextHScrollbar, &kKeyRichTextTransparent,
    &kKeyRichTextBackgroundColor, &kKeyRichTextBorder, &kKeyRichTextReadOrder, &kKeyRichTextReadOnly,
    &kKeyRichTextAutoDetectURL, kStateKeys, kRectKeys, &kKeyTooltipText, &kKeyRichTextShowContextMenu, kAnchorKeys);

// 15 CheckBox, in its fixed order.
constexpr auto kCheckBoxKeys =
    JoinKeys(&kKeyCheckBoxChecked, &kKeyCheckText, kFontKeys, &kKeyCheckBoxTextAlignment, &kKeyCheckBoxButtonAlignment,
             &kKeyCheckBoxReadOrder, kColourKeys, kStateKeys, kRectKeys, &kKeyTooltipText, kMouseKeys, kAnchorKeys);

// The target of the kinds whose libraries have none: the object alone.
PropertyTarget ObjectTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    return target;
}

// By type code, from 0.
const CreationKind kCreationKinds[] = {
    {{ButtonPropertyTarget, MakePropertyKeyList(kButtonKeys), FinishButton}, byKeyWalk},
    {{LabelPropertyTarget, MakePropertyKeyList(kLabelKeys), FinishLabel}, byKeyWalk},
    {{ParagraphPropertyTarget, MakePropertyKeyList(kParagraphKeys), FinishParagraph}, byKeyWalk},
    {{ImagePropertyTarget, MakePropertyKeyList(kImageKeys), ApplyDeferredSoundFiles}, byKeyWalk},
    {{ObjectTarget, MakePropertyKeyList(kFlashKeys), FinishNothing}, byKeyWalk},
    {{VideoPropertyTarget, MakePropertyKeyList(kVideoKeys), FinishVideo}, byKeyWalk},
    {{ObjectTarget, MakePropertyKeyList(kWebKeys), FinishNothing}, byKeyWalk},
    {{InputPropertyTarget, MakePropertyKeyList(kInputKeys), FinishNothing}, byKeyWalk},
    {{HotspotPropertyTarget, MakePropertyKeyList(kHotspotKeys), ApplyDeferredSoundFiles}, byKeyWalk},
    {{ListBoxPropertyTarget, MakePropertyKeyList(kListBoxKeys), FinishNothing}, byKeyWalk},
    {{ComboBoxPropertyTarget, MakePropertyKeyList(kComboBoxKeys), FinishNothing}, byKeyWalk},
    {{ProgressPropertyTarget, MakePropertyKeyList(kProgressKeys), FinishNothing}, byKeyWalk},
    {{TreePropertyTarget, MakePropertyKeyList(kTreeKeys), FinishNothing}, byKeyWalk},
    {{CheckPropertyTarget, MakePropertyKeyList(kRadioKeys), ApplyDeferredSoundFiles}, byKeyWalk},
    {{RichTextPropertyTarget, MakePropertyKeyList(kRichTextKeys), FinishNothing}, byKeyLookup},
    {{CheckPropertyTarget, MakePropertyKeyList(kCheckBoxKeys), ApplyDeferredSoundFiles}, byKeyLookup},
};

}  // namespace

const CreationKind* FindCreationKind(int nType)
{
    const int count = static_cast<int>(sizeof(kCreationKinds) / sizeof(kCreationKinds[0]));
    return nType >= 0 && nType < count ? &kCreationKinds[nType] : nullptr;
}
