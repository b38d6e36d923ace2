// The keys object creation reads for the kinds 0 to 15: for each kind, its
// keys with their value rules, whether the table is walked in its own order
// or looked up key by key in the kind's fixed order, and what the kind does
// once the table has been applied. The kinds from 16 on hand the table to
// their library's applier instead.
#pragma once

#include "script/objects/ObjectProperties.h"

struct CreationKind
{
    PropertyKind kind;  // the fields the keys reach, the keys, the finishing
    PropertiesWay way;
};

// Null for a type code that has no key table here.
const CreationKind* FindCreationKind(int nType);
