/*
 * Defines the map's run-time class, without creation by name or archive reading.
 */
#include "platform/afx/CMapStringToPtr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
