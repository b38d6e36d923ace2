/*
 * Defines the string list's serial class description, with schema 0.
 */
#include "platform/afx/CStringList.h"

IMPLEMENT_SERIAL(CStringList, CObject, 0)
