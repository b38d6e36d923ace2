// What scripts do to the objects of a container (a page, or the definition
// of the dialog on top), done once for the Page and DialogEx libraries:
// listing, typing, stacking, focusing, deleting, event scripts, clicks and
// radio groups. Every operation acts on the first object of the name from
// the head of the list (names compare exactly) and answers a result code
// the script function reports; none raises a script error.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaBaseObject;
class CQuorvelaMenuDialog;
class CQuorvelaMenuPage;
class CRuntimeDoc;
class CWnd;
struct lua_State;

namespace ObjectResult {
const int kOk = 0;
const int kNoObject = 1100;
const int kNoEvent = 1128;
const int kBadZOrder = 1130;
const int kNoCheckedRadioOnPage = 1302;
const int kNoCheckedRadioInDialog = 5002;
}  // namespace ObjectResult

// The definition the top open dialog shows (or loads); null without one.
CQuorvelaMenuDialog* GetCurrentDialogDefinition();

// The object's control window for the kinds whose window takes part in the
// focus operations (not Video, Progress or SlideShow, nor the drawn kinds);
// with bOnlyLive only while its handle is a window.
CWnd* GetObjectWindow(const CQuorvelaBaseObject& object, BOOL bOnlyLive);

// Positions 0 to 5: to the front, to the back, one forward, one backward,
// after and before the reference object (names ignoring case here, as the
// page's moves compare them). 1130 for any other position, 1100 when the
// move finds no object (or reference).
int SetObjectZOrder(CQuorvelaMenuPage& container, LPCTSTR pszName, int nPosition, LPCTSTR pszReference);

// Radio groups. The mode picks what is compared or answered: 0 the value,
// 1 the object name, 2 the text; any other mode counts as 0.
// Checks every button of the group whose field equals the value and
// unchecks the others (an unknown value unchecks the whole group).
void SetRadioValue(CQuorvelaMenuPage& container, const CString& strGroup, const CString& strValue, int nMode);
// The first checked button's field; 1302 (page) or 5002 (dialog) with ""
// when none of the group is checked.
int GetRadioValue(const CQuorvelaMenuPage& container, const CString& strGroup, int nMode, CString& strText);

// Redraws the whole client area with its children at once; nothing when
// the window is null or no window.
void RedrawClientArea(CWnd* pWnd);

// Pushes the table {name, name, ...} in drawing order; pushes nothing and
// answers false for an empty container.
bool EnumerateObjectNames(const CQuorvelaMenuPage& container, lua_State* L);

// The type code, -1 with 1100 for no object.
int GetObjectTypeByName(const CQuorvelaMenuPage& container, LPCTSTR pszName, int& nType);

// Focuses the first visible object of the name that has a live control
// window. Otherwise (also for "") the focus leaves every object: to the
// main window behind a page, to the dialog's own window in a dialog.
void SetObjectFocus(const CQuorvelaMenuPage& container, LPCTSTR pszName);

// The name of the first visible object whose control has the keyboard
// focus; the container's own name when none has it.
CString GetFocusObjectName(const CQuorvelaMenuPage& container);

// Takes the object out of the container and ends it; its former rectangle
// is redrawn in the window when that is a live window. 1100 for no object.
int DeleteObjectByName(CQuorvelaMenuPage& container, LPCTSTR pszName, CWnd* pRepaint);

// The event is found ignoring case on the first object of the name only:
// 1100 for no object, 1128 when that object has no such event.
int SetObjectScript(const CQuorvelaMenuPage& container, LPCTSTR pszName, LPCTSTR pszEvent, const CString& strScript);
int GetObjectScript(const CQuorvelaMenuPage& container, LPCTSTR pszName, LPCTSTR pszEvent, CString& strScript);

// Runs the object's "On Click" script to its end, whatever its visible and
// enabled flags; no look or mouse event changes. 1100 for no object.
int ClickObjectByName(CRuntimeDoc& doc, const CQuorvelaMenuPage& container, LPCTSTR pszName);
