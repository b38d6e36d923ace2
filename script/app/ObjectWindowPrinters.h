// The printers of the windowed kinds whose windows do not print themselves
// as they show: each paints its object into the off-screen picture of the
// parent's client area. FALSE ends the object pass.
#pragma once

#include "platform/afx/Afx.h"

class CDC;
class CQuorvelaBaseObject;
class CWnd;

BOOL PrintFlashObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintVideoObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintWebObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintRichTextObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
BOOL PrintGridObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent);
