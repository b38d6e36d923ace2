// The page objects scripts name, where they look for them (the top dialog, else the current page) and what they do to them.
#pragma once

#include "platform/afx/Afx.h"

#include <cstdint>

class CQuorvelaBaseObject;
class CQuorvelaMenuDialog;
class CQuorvelaMenuPage;
class CRuntimeDoc;
class CWnd;

// The open-dialog stack (core/dialog/CPageDialogWndStack.h); every "is a
// dialog open" question asks these. The top dialog's client window; its
// definition (the one loading, else the one shown); null without a dialog.
CWnd* GetTopDialogWnd();
CQuorvelaMenuDialog* GetTopDialogDefinition();
// The open dialog window showing the definition of that name, as a definition.
CQuorvelaMenuDialog* FindOpenDialogDefinition(const CString& strName);

// The first object of the container with that exact name (any type, or the
// given type); null for none or a null container.
CQuorvelaBaseObject* FindObjectByNameAnyType(const CQuorvelaMenuPage* pContainer, LPCTSTR pszName);
CQuorvelaBaseObject* FindObjectByName(const CQuorvelaMenuPage* pContainer, LPCTSTR pszName, int nType);
// The same for Plugin objects (type 40).
CQuorvelaBaseObject* FindPluginObjectByName(const CQuorvelaMenuPage* pContainer, LPCTSTR pszName);

// The document is the one whose scripts ask (RuntimeDocOf); without one there
// is no current page, and only an open dialog is looked at.

// By name in the top dialog's definition, then on the document's current page.
CQuorvelaBaseObject* FindActiveObjectByName(const CRuntimeDoc* pDoc, LPCTSTR pszName);
CQuorvelaBaseObject* FindActivePluginObjectByName(const CRuntimeDoc* pDoc, LPCTSTR pszName,
                                                  CQuorvelaMenuPage** ppContainer);
// The Plugin object holding that plug-in instance, in the same order; every
// bit of the pointer counts. Null for a null instance.
CQuorvelaBaseObject* FindActivePluginObjectByPtr(const CRuntimeDoc* pDoc, uintptr_t nInstance,
                                                 CQuorvelaMenuPage** ppContainer);

// The top dialog's definition, else the document's current page; null
// without either.
CQuorvelaMenuPage* GetActiveContainer(const CRuntimeDoc* pDoc);
// The top dialog's client window, else the page view.
CWnd* GetActiveContentWindow();
// The handle of GetActiveWindowOrFrame (ScriptFunctionHelpers.h).
HWND GetActiveWindowOrFrameHandle();
// Whether scripts redraw what they change: with a dialog open, its
// definition's redraw flag (TRUE while it has none); else the document's
// (TRUE without one).
BOOL IsRedrawEnabled(const CRuntimeDoc* pDoc);
// RedrawWindow on the active content window; FALSE when it is no window.
BOOL RedrawActiveWindow(const RECT* pRect, HRGN hRegion, UINT nFlags);

// The commands on the object a script names by name and type
// (CRuntimeDoc::FindObject of the document): 1100 for no object, else 0.
// Positions are page coordinates. Windows follow and redraws happen only
// while redrawing is enabled (IsRedrawEnabled of the document); a redraw is
// made only when asked for.
int SetObjectPos(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, int x, int y, BOOL bRedraw);
int SetObjectSize(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, int nWidth, int nHeight, BOOL bRedraw);
int SetObjectVisible(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, BOOL bVisible, BOOL bRedraw);
int SetObjectEnabled(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, BOOL bEnabled, BOOL bRedraw);
int GetObjectVisible(const CQuorvelaBaseObject* pObject, BOOL& bVisible);
// The text of the kinds that have one (GetObjectText of the object).
int GetObjectText(const CQuorvelaBaseObject* pObject, CString& strText);
int GetObjectEnabled(const CQuorvelaBaseObject* pObject, BOOL& bEnabled);
// Moves the focus to the next (or previous) object of the container, in tab
// order, that is visible, enabled and has a control that takes the focus.
// The walk goes over the tab indices the container has, -1 never among them.
void MoveFocusInTabOrder(const CQuorvelaMenuPage& container, BOOL bForward);
