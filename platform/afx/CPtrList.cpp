/*
 * Defines the pointer list's run-time class description, with CObject as its base.
 */
#include "platform/afx/CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
