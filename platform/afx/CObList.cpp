/*
 * Defines the list's run-time class with schema 0 and its archive reading operator.
 */
#include "platform/afx/CObList.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)
