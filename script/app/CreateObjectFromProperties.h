// Object creation from a properties table, for Page.CreateObject and
// DialogEx.CreateObject: an object of the type with its class's defaults,
// the table's keys applied, appended on top of the container's objects, its
// tooltip registered and its area redrawn. Its control window is made when
// the container is next painted, as for every object.
#pragma once

#include "platform/afx/Afx.h"

class CMFCToolTipCtrl;
class CQuorvelaMenuPage;
class CWnd;
struct lua_State;

// Where the object goes and how it is announced.
struct CreationPlace
{
    CQuorvelaMenuPage* pContainer = nullptr;
    BOOL bRedraw = TRUE;
    // The tooltip control and the window that owns the object's tool: the
    // page view or the dialog's client window. A RichText is repainted
    // there first.
    CMFCToolTipCtrl* pToolTip = nullptr;
    CWnd* pToolOwner = nullptr;
    // Where the object's area is redrawn: the main window for a page, the
    // dialog's client window for a dialog; null for nowhere.
    CWnd* pRedrawWnd = nullptr;
};

const int kErrorCreationNameTaken = 1120;
const int kErrorCreationBadType = 1123;
const int kErrorCreationFailed = 1126;

// The properties table is argument 3 of the calling script function, which
// has checked it. X and Y are page coordinates, as GetPos and SetPos read
// them. Returns 0, 1120 (the container has an object of that exact name),
// 1123 (no type from 0 to 20), 1126 (the object could not be made) or the
// code of the kind's property applier, which discards the object.
int CreateObjectFromProperties(lua_State* L, const CreationPlace& place, LPCTSTR pszName, int nType);
