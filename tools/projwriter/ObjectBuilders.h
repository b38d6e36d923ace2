// The page objects of a description: the head every kind shares and one
// builder per kind, registered with the description by the kind's type name
// (the name of its script library).
#pragma once

#include "tools/projwriter/CDescriptionTable.h"

class CQuorvelaBaseObject;

// The head's keys: the properties-table names ("ObjectName", "Enabled",
// "X", "Y", "Width", "Height", "TooltipText", "Cursor", "ResizeLeft",
// "ResizeRight", "ResizeTop", "ResizeBottom") plus "TabIndex", "Visible" and
// "Events" (a table of scripts keyed by event name).
void ReadObjectHead(CDescriptionTable& table, CQuorvelaBaseObject& object);

// Registers the builder of every kind that has one; a new kind adds its line.
void RegisterObjectBuilders();
