// The script library PDF: loads documents into the PDF objects of the page
// or dialog and steers their view and printing through the reader's
// control. Without the control (no reader, page not shown) the calls set
// 8000; a call the control refuses sets 1115.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaBaseObject;
struct lua_State;

void RegisterPDFLib(lua_State* L);
// The PDF kind's properties applier: the keys looked up in the kind's
// order, then the view and its offset handed over once when either
// changed. Live (SetProperties), each setting goes to the control and the
// code of the last step that made one is the result (8000 without the
// control, 1115 when refused), Enabled and Visible through the document.
// Not live (object creation, before any control exists), everything is
// only stored, for the control made later, and the result is 0. 1126
// without an object or a state. Changed is set by File, ShowBorder and
// Visible.
int ApplyPDFProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed, BYTE& moved,
                       BYTE& resized, BYTE& rectChanged);
