// The script library RichText: rich-text documents of the current page or
// open dialog.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterRichTextLib(lua_State* L);
// The rich text's fields the shared key groups reach: the base.
PropertyTarget RichTextPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyRichTextVScrollbar, kKeyRichTextHScrollbar, kKeyRichTextTransparent,
    kKeyRichTextBackgroundColor, kKeyRichTextBorder, kKeyRichTextReadOrder, kKeyRichTextReadOnly,
    kKeyRichTextAutoDetectURL, kKeyRichTextShowContextMenu;
