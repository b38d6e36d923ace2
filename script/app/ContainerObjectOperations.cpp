/*
 * Looks up, changes, clicks and deletes the objects of one page or dialog, mostly by name, and
 * reports the outcome as ObjectResult codes. Reading and setting the focus share GetObjectWindow,
 * so both agree on which objects can hold it. Deletion has two stages: the object leaves its
 * container at once, then waits in a retired list until a timer finds no script running and frees
 * it.
 */
#include "script/app/ContainerObjectOperations.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/script/CLUAEngine.h"
#include "ui/messages/EngineMessages.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/AfxWin.h"

#include <lua.hpp>

#include <memory>
#include <vector>

namespace {

typedef CQuorvelaBaseObject Object;

// The kind that marks a dialog; a container of another kind is handled as a page.
const int kKindDialog = 2;
// The pause between attempts to free retired objects, in milliseconds.
const UINT kRetiredCheckMs = 20;

// The cast is unchecked, so a container's list must hold nothing but objects of this class.
Object* AsObject(CObject* pObject)
{
    return static_cast<Object*>(pObject);
}

Object* FindFirst(const CQuorvelaMenuPage& container, LPCTSTR pszName)
{
    return FindObjectByNameAnyType(&container, pszName);
}

// Modes out of range fall back to 0: -1 and 3 both become 0, while 2 stays 2.
int NormalRadioMode(int nMode)
{
    return nMode >= 0 && nMode <= 2 ? nMode : 0;
}

// Gives null both for a missing window object and for one whose handle no longer exists, so
// callers need a single test.
HWND LiveHandle(CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()) ? pWnd->GetSafeHwnd() : nullptr;
}

// The kinds whose control window the focus operations see. Video, Progress
// and SlideShow have windows too, but never take part.
bool HasFocusWindow(int nType)
{
    // These two types take part whatever their traits say.
    if (nType == Object::typeFlash || nType == Object::typeWeb)
        return true;
    return Object::HasTrait(nType, Object::traitFocusable);
}

// Deleted objects: out of their container at once, freed once no script
// runs. A script deleting the object whose event runs it (a click on itself
// deletes itself) returns into that object's handler, which must still find
// it whole; the timer frees them from the message loop, where no handler of
// an object is on the stack.
std::vector<std::unique_ptr<Object>>& RetiredObjects()
{
    static std::vector<std::unique_ptr<Object>> retired;
    return retired;
}

// Zero while no timer runs, which keeps several deletions in a row to one timer. If SetTimer fails
// it stays zero, and the next deletion tries again.
UINT_PTR g_nRetiredTimer = 0;

void CALLBACK FreeRetiredObjects(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer is left running here, so the next tick tries again.
    if (CLUAEngine::GetProgramScriptNesting() > 0)
        return;
    ::KillTimer(nullptr, g_nRetiredTimer);
    // The id is cleared and the list emptied by the swap before the objects are destroyed at the
    // end of the scope. Should a destructor retire another object, that one enters the fresh list
    // and starts a new timer.
    g_nRetiredTimer = 0;
    std::vector<std::unique_ptr<Object>> freed;
    freed.swap(RetiredObjects());
}

// Takes ownership. The object must already be out of its container's list, or the list would keep
// a pointer to freed memory.
void Retire(Object* pObject)
{
    pObject->DestroyControl();
    RetiredObjects().emplace_back(pObject);
    if (g_nRetiredTimer == 0)
        g_nRetiredTimer = ::SetTimer(nullptr, 0, kRetiredCheckMs, FreeRetiredObjects);
}

}  // namespace

CQuorvelaMenuDialog* GetCurrentDialogDefinition()
{
    return GetTopDialogDefinition();
}

// Null for types that take no part in focus. Without bOnlyLive the result may be a window object
// with no live handle, so the caller has to check it.
CWnd* GetObjectWindow(const CQuorvelaBaseObject& object, BOOL bOnlyLive)
{
    if (!HasFocusWindow(object.m_nType))
        return nullptr;
    CWnd* pWnd = object.GetControlWnd(TRUE);
    if (bOnlyLive && LiveHandle(pWnd) == nullptr)
        return nullptr;
    return pWnd;
}

int SetObjectZOrder(CQuorvelaMenuPage& container, LPCTSTR pszName, int nPosition, LPCTSTR pszReference)
{
    BOOL bMoved = FALSE;
    // An unknown position returns before the container is touched: 9 gives kBadZOrder even if the
    // name does not exist.
    switch (nPosition) {
    case 0: bMoved = container.BringToFront(pszName); break;
    case 1: bMoved = container.SendToBack(pszName); break;
    case 2: bMoved = container.BringForward(pszName); break;
    case 3: bMoved = container.SendBackward(pszName); break;
    case 4: bMoved = container.MoveAfter(pszName, pszReference); break;
    case 5: bMoved = container.MoveBefore(pszName, pszReference); break;
    default: return ObjectResult::kBadZOrder;
    }
    // A refused move is reported as kNoObject whatever the reason, also for the two moves that
    // take a reference.
    return bMoved ? ObjectResult::kOk : ObjectResult::kNoObject;
}

void SetRadioValue(CQuorvelaMenuPage& container, const CString& strGroup, const CString& strValue, int nMode)
{
    container.SetRadioGroupValue(strGroup, strValue, NormalRadioMode(nMode));
}

int GetRadioValue(const CQuorvelaMenuPage& container, const CString& strGroup, int nMode, CString& strText)
{
    // Emptied first so that a failed call leaves no earlier text behind.
    strText.Empty();
    const Object* pChecked = container.GetCheckedRadioInGroup(strGroup);
    if (pChecked == nullptr)
        return container.GetKind() == kKindDialog ? ObjectResult::kNoCheckedRadioInDialog
                                                  : ObjectResult::kNoCheckedRadioOnPage;
    CString strGroupId, strValue, strCaption;
    pChecked->GetRadioFields(strGroupId, strValue, strCaption);
    // For a checked button named Radio1 with value "a" and caption "First", mode 0 gives "a", mode
    // 1 "Radio1" and mode 2 "First".
    switch (NormalRadioMode(nMode)) {
    case 1: strText = pChecked->m_strObjectName; break;
    case 2: strText = strCaption; break;
    default: strText = strValue; break;
    }
    return ObjectResult::kOk;
}

// Paints the whole client area and the child windows before returning, since RDW_UPDATENOW does
// not wait for the message loop.
void RedrawClientArea(CWnd* pWnd)
{
    HWND hWnd = LiveHandle(pWnd);
    if (hWnd == nullptr)
        return;
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

// On false nothing has been pushed, so the caller must supply the result itself.
bool EnumerateObjectNames(const CQuorvelaMenuPage& container, lua_State* L)
{
    if (container.m_objects.IsEmpty())
        return false;
    lua_createtable(L, static_cast<int>(container.m_objects.GetCount()), 0);
    // Lua arrays start at 1, so the list's head gets index 1 and the table keeps the list's order.
    int nIndex = 1;
    for (POSITION pos = container.m_objects.GetHeadPosition(); pos != nullptr;) {
        const CString& strName = AsObject(container.m_objects.GetNext(pos))->m_strObjectName;
        lua_pushlstring(L, strName.GetString(), static_cast<size_t>(strName.GetLength()));
        lua_rawseti(L, -2, nIndex++);
    }
    return true;
}

int GetObjectTypeByName(const CQuorvelaMenuPage& container, LPCTSTR pszName, int& nType)
{
    const Object* pObject = FindFirst(container, pszName);
    nType = pObject != nullptr ? pObject->m_nType : -1;
    return pObject != nullptr ? ObjectResult::kOk : ObjectResult::kNoObject;
}

void SetObjectFocus(const CQuorvelaMenuPage& container, LPCTSTR pszName)
{
    CWnd* pTarget = nullptr;
    for (POSITION pos = container.m_objects.GetHeadPosition(); pos != nullptr;) {
        const Object* pObject = AsObject(container.m_objects.GetNext(pos));
        // A hidden object is passed over in favour of a later one with the same name. The first
        // visible match ends the search even if it has no live window, and the container's window
        // is used instead.
        if (pObject->m_bVisible && pObject->m_strObjectName == pszName) {
            pTarget = GetObjectWindow(*pObject, TRUE);
            break;
        }
    }
    // Behind an open dialog the main window is disabled: the focus stays in
    // the dialog, on its own window.
    if (pTarget == nullptr)
        pTarget = container.GetKind() == kKindDialog ? GetTopDialogWnd() : AfxGetMainWnd();
    // With no live window at all the focus stays where it is.
    if (HWND hWnd = LiveHandle(pTarget))
        ::SetFocus(hWnd);
}

CString GetFocusObjectName(const CQuorvelaMenuPage& container)
{
    const bool bHasWindow =
        container.GetKind() == kKindDialog ? GetTopDialogWnd() != nullptr : AfxGetMainWnd() != nullptr;
    // GetFocus sees only windows of the calling thread, so it gives null while the focus is
    // elsewhere, and the container's name is returned.
    const HWND hFocus = bHasWindow ? ::GetFocus() : nullptr;
    if (hFocus == nullptr)
        return container.m_strName;
    for (POSITION pos = container.m_objects.GetHeadPosition(); pos != nullptr;) {
        const Object* pObject = AsObject(container.m_objects.GetNext(pos));
        if (!pObject->m_bVisible)
            continue;
        CWnd* pWnd = GetObjectWindow(*pObject, TRUE);
        // Only the control's own handle matches, not that of a child window inside it.
        if (pWnd != nullptr && pWnd->GetSafeHwnd() == hFocus)
            return pObject->m_strObjectName;
    }
    return container.m_strName;
}

int DeleteObjectByName(CQuorvelaMenuPage& container, LPCTSTR pszName, CWnd* pRepaint)
{
    const POSITION pos = container.FindObjectNode(pszName);
    if (pos == nullptr)
        return ObjectResult::kNoObject;
    Object* pObject = AsObject(container.m_objects.GetAt(pos));
    // Copied now because the area is needed for the repaint, after the object has been retired.
    const RECT rcFormer = pObject->m_rcRect;
    // Unlinked before the repaint, which paints at once: whatever walks the list by then no longer
    // meets the object.
    container.m_objects.RemoveAt(pos);
    const HWND hRepaint = LiveHandle(pRepaint);
    // The window holding the object as pressed or capturing the mouse lets
    // it go before it ends.
    if (hRepaint != nullptr)
        ::SendMessageA(hRepaint, WM_QZ_FORGETOBJECT, reinterpret_cast<WPARAM>(pObject), 0);
    Retire(pObject);
    if (hRepaint != nullptr)
        ::RedrawWindow(hRepaint, &rcFormer, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Also reached without a live window; only the message and the repaint are left out then.
    return ObjectResult::kOk;
}

int SetObjectScript(const CQuorvelaMenuPage& container, LPCTSTR pszName, LPCTSTR pszEvent, const CString& strScript)
{
    const Object* pObject = FindFirst(container, pszName);
    if (pObject == nullptr)
        return ObjectResult::kNoObject;
    // Only an event the object already has can be given a script; none is added.
    CQZEvent* pEvent = pObject->FindEvent(pszEvent);
    if (pEvent == nullptr)
        return ObjectResult::kNoEvent;
    // A click script that replaces its own text here keeps running from the copy ClickObjectByName
    // made.
    pEvent->m_strScript = strScript;
    return ObjectResult::kOk;
}

int GetObjectScript(const CQuorvelaMenuPage& container, LPCTSTR pszName, LPCTSTR pszEvent, CString& strScript)
{
    strScript.Empty();
    const Object* pObject = FindFirst(container, pszName);
    if (pObject == nullptr)
        return ObjectResult::kNoObject;
    const CQZEvent* pEvent = pObject->FindEvent(pszEvent);
    if (pEvent == nullptr)
        return ObjectResult::kNoEvent;
    strScript = pEvent->m_strScript;
    return ObjectResult::kOk;
}

int ClickObjectByName(CRuntimeDoc& doc, const CQuorvelaMenuPage& container, LPCTSTR pszName)
{
    const Object* pObject = FindFirst(container, pszName);
    if (pObject == nullptr)
        return ObjectResult::kNoObject;
    // Copies: the script may delete the object or replace its own text.
    const CString strScript = pObject->GetEventScript("On Click");
    // Tells where the script belongs: object OK on page Start gives "Start -> OK -> On Click".
    const CString strLocation = container.m_strName + " -> " + pObject->m_strObjectName + " -> On Click";
    // The object is not used after this call, as the script may have deleted it. The result says
    // only that the object was found, not how the script ended.
    doc.RunEventScript(strScript, strLocation, pObject->ThisPrefix());
    return ObjectResult::kOk;
}
