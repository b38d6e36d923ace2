/*
 * Finds objects by name, type or plug-in instance, changes their position, size and state, and
 * moves the focus in tab order. The "active" lookups try the top dialog's definition and then the
 * current page. The setters share one pattern: store the new value in the object, stop there if
 * redrawing is switched off for the active container, otherwise bring the control window in line
 * and repaint on request. They return 0, or an error code for a null object. Tab movement collects
 * the container's indices and walks them until a control can take the focus.
 */
#include "core/document/ObjectCommands.h"

#include "core/dialog/CPageDialogWnd.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/AfxWin.h"

#include <algorithm>
#include <vector>

namespace {
const int kAnyType = -1;
// Returned by the setters and getters below for a null object, so callers can pass on a failed
// lookup unchecked.
const int kErrorObjectNotFound = 1100;
const int kNoTabIndex = -1;
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The first object of the container that matches; null for a null container.
template <typename Match>
CQuorvelaBaseObject* FindInContainerWhere(const CQuorvelaMenuPage* pContainer, Match matches)
{
    if (pContainer == nullptr)
        return nullptr;
    for (POSITION pos = pContainer->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pContainer->m_objects.GetNext(pos));
        if (matches(*pObject))
            return pObject;
    }
    return nullptr;
}

// The returned test keeps the name as a pointer, not a copy, so it must not be used after the
// caller's string is gone.
auto HasNameAndType(LPCTSTR pszName, int nType)
{
    return [pszName, nType](const CQuorvelaBaseObject& object) {
        return (nType == kAnyType || object.m_nType == nType) && object.m_strObjectName == pszName;
    };
}

CQuorvelaBaseObject* FindInContainer(const CQuorvelaMenuPage* pContainer, LPCTSTR pszName, int nType)
{
    return FindInContainerWhere(pContainer, HasNameAndType(pszName, nType));
}

CQuorvelaMenuPage* CurrentPage(const CRuntimeDoc* pDoc)
{
    return pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
}

// The top dialog's definition first, then the current page.
template <typename Match>
CQuorvelaBaseObject* FindActiveWhere(const CRuntimeDoc* pDoc, Match matches, CQuorvelaMenuPage** ppContainer)
{
    // A dialog without a match does not end the search: if only the page below holds "Button1",
    // that object is returned and *ppContainer is the page.
    CQuorvelaMenuPage* const containers[] = {GetTopDialogDefinition(), CurrentPage(pDoc)};
    for (CQuorvelaMenuPage* pContainer : containers) {
        CQuorvelaBaseObject* pObject = FindInContainerWhere(pContainer, matches);
        if (pObject == nullptr)
            continue;
        // Written only on a match; the public functions that take ppContainer set it to null
        // beforehand, so it is defined after a failed search too.
        if (ppContainer != nullptr)
            *ppContainer = pContainer;
        return pObject;
    }
    return nullptr;
}

CQuorvelaBaseObject* FindActive(const CRuntimeDoc* pDoc, LPCTSTR pszName, int nType, CQuorvelaMenuPage** ppContainer)
{
    return FindActiveWhere(pDoc, HasNameAndType(pszName, nType), ppContainer);
}
}  // namespace

CWnd* GetTopDialogWnd()
{
    return GetTopDialogClient();
}

CQuorvelaMenuDialog* GetTopDialogDefinition()
{
    const CPageDialogWnd* pWnd = GetTopDialogClient();
    return pWnd != nullptr ? pWnd->GetDefinition() : nullptr;
}

CQuorvelaMenuDialog* FindOpenDialogDefinition(const CString& strName)
{
    // An empty name would mean the top dialog; a container name never is.
    if (strName.IsEmpty())
        return nullptr;
    const CPageDialogWnd* pWnd = FindDialogWndByName(strName);
    return pWnd != nullptr ? pWnd->GetDefinition() : nullptr;
}

CQuorvelaBaseObject* FindObjectByNameAnyType(const CQuorvelaMenuPage* pContainer, LPCTSTR pszName)
{
    return FindInContainer(pContainer, pszName, kAnyType);
}

CQuorvelaBaseObject* FindObjectByName(const CQuorvelaMenuPage* pContainer, LPCTSTR pszName, int nType)
{
    return FindInContainer(pContainer, pszName, nType);
}

CQuorvelaBaseObject* FindPluginObjectByName(const CQuorvelaMenuPage* pContainer, LPCTSTR pszName)
{
    return FindInContainer(pContainer, pszName, CQuorvelaBaseObject::typePlugin);
}

CQuorvelaBaseObject* FindActiveObjectByName(const CRuntimeDoc* pDoc, LPCTSTR pszName)
{
    return FindActive(pDoc, pszName, kAnyType, nullptr);
}

// Searches by name among plug-in objects only, so an object of another type with the same name
// does not hide the plug-in.
CQuorvelaBaseObject* FindActivePluginObjectByName(const CRuntimeDoc* pDoc, LPCTSTR pszName,
                                                  CQuorvelaMenuPage** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    return FindActive(pDoc, pszName, CQuorvelaBaseObject::typePlugin, ppContainer);
}

CQuorvelaBaseObject* FindActivePluginObjectByPtr(const CRuntimeDoc* pDoc, uintptr_t nInstance,
                                                 CQuorvelaMenuPage** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    // Zero is refused up front, as it would otherwise match a plug-in object whose instance
    // pointer is null.
    if (nInstance == 0)
        return nullptr;
    return FindActiveWhere(
        pDoc,
        [nInstance](const CQuorvelaBaseObject& object) {
            return object.m_nType == CQuorvelaBaseObject::typePlugin &&
                   reinterpret_cast<uintptr_t>(object.GetPluginInstance()) == nInstance;
        },
        ppContainer);
}

// Picks a single container: while a dialog is open the page is not considered, whereas the
// FindActive functions fall back to it.
CQuorvelaMenuPage* GetActiveContainer(const CRuntimeDoc* pDoc)
{
    CQuorvelaMenuPage* pDialog = GetTopDialogDefinition();
    return pDialog != nullptr ? pDialog : CurrentPage(pDoc);
}

// The window that belongs to GetActiveContainer's choice: the top dialog's, else the view, which
// may be null.
CWnd* GetActiveContentWindow()
{
    CWnd* pDialog = GetTopDialogWnd();
    return pDialog != nullptr ? pDialog : g_pRuntimeView;
}

HWND GetActiveWindowOrFrameHandle()
{
    CWnd* pWnd = GetActiveWindowOrFrame();
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

// An open dialog has its own redraw flag, and the page's flag in the run state does not count
// meanwhile. With neither a definition nor a document to ask, redrawing is on.
BOOL IsRedrawEnabled(const CRuntimeDoc* pDoc)
{
    if (GetTopDialogWnd() != nullptr) {
        const CQuorvelaMenuPage* pDialog = GetTopDialogDefinition();
        return pDialog != nullptr ? pDialog->GetRedraw() : TRUE;
    }
    return pDoc != nullptr ? pDoc->GetRunState().m_bRedraw : TRUE;
}

// A null pRect with a null region repaints the whole window. FALSE means that there was no window
// or that the call itself failed.
BOOL RedrawActiveWindow(const RECT* pRect, HRGN hRegion, UINT nFlags)
{
    CWnd* pWnd = GetActiveContentWindow();
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return FALSE;
    return ::RedrawWindow(pWnd->GetSafeHwnd(), pRect, hRegion, nFlags);
}

namespace {

// The smallest rectangle around both: 0..10 and 20..30 across give 0..30, the gap included.
RECT UnionOf(const RECT& a, const RECT& b)
{
    RECT both;
    ::UnionRect(&both, &a, &b);
    return both;
}

// An object the Tab key can move the focus to: its control, or null.
CWnd* TabStopControl(const CQuorvelaBaseObject& object)
{
    // An object that fails one of these tests is passed over by the walk, although TabIndices
    // still lists its index.
    if (object.m_nTabIndex == kNoTabIndex || !object.m_bVisible || !object.m_bEnabled ||
        !CQuorvelaBaseObject::HasTrait(object.m_nType, CQuorvelaBaseObject::traitFocusable))
        return nullptr;
    return object.GetControlWnd(TRUE);
}

// The container's tab indices, sorted, each once; the object whose control
// has the focus, if any.
std::vector<int> TabIndices(const CQuorvelaMenuPage& container, const CQuorvelaBaseObject*& pOwner)
{
    std::vector<int> indices;
    pOwner = nullptr;
    const HWND hFocus = ::GetFocus();
    for (POSITION pos = container.m_objects.GetHeadPosition(); pos != nullptr;) {
        const auto* pObject = static_cast<const CQuorvelaBaseObject*>(container.m_objects.GetNext(pos));
        if (pObject->m_nTabIndex != kNoTabIndex)
            indices.push_back(pObject->m_nTabIndex);
        const CWnd* pControl = TabStopControl(*pObject);
        // A combo box's edit field is a window of its control.
        if (pControl != nullptr && hFocus != nullptr &&
            (pControl->GetSafeHwnd() == hFocus || ::IsChild(pControl->GetSafeHwnd(), hFocus)))
            pOwner = pObject;
    }
    std::sort(indices.begin(), indices.end());
    // std::unique drops only neighbouring duplicates, which is why the sort comes first: 3, 1, 3
    // becomes 1, 3.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// Where the walk starts: the index after (or before) the owner's, round the
// ends; the first without an owner.
size_t TabWalkStart(const std::vector<int>& indices, const CQuorvelaBaseObject* pOwner, BOOL bForward)
{
    if (pOwner == nullptr)
        return 0;
    // With indices 1, 3, 5 and the focus on 3, nAfter is 2 and nBefore is 1, so the walk starts at
    // 5 going forward and at 1 going back. From 5 forward, nAfter equals the count and the start
    // is 1; from 1 back it is 5. The list must not be empty, or nCount - 1 would wrap.
    const size_t nCount = indices.size();
    const size_t nAfter =
        static_cast<size_t>(std::upper_bound(indices.begin(), indices.end(), pOwner->m_nTabIndex) - indices.begin());
    const size_t nBefore =
        static_cast<size_t>(std::lower_bound(indices.begin(), indices.end(), pOwner->m_nTabIndex) - indices.begin());
    if (bForward)
        return nAfter < nCount ? nAfter : 0;
    return nBefore > 0 ? nBefore - 1 : nCount - 1;
}

}  // namespace

// Takes x and y from the page origin and keeps the size: with the origin at 10, x = 40 puts the
// left edge at 50, and an object that spanned 10 to 110 then ends at 150. With redrawing off, the
// rectangle changes but the control window stays where it is.
int SetObjectPos(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, int x, int y, BOOL bRedraw)
{
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    // A copy, since rect below refers to the object's own rectangle; the right and bottom edges
    // and the repaint need the old values.
    const RECT rcOld = pObject->m_rcRect;
    const POINT origin = GetPageOrigin();
    RECT& rect = pObject->m_rcRect;
    // The sums are made in long long, so large script values cannot overflow an int before
    // ClampCoordinate limits them.
    rect.left = ClampCoordinate(static_cast<long long>(x) + origin.x);
    rect.top = ClampCoordinate(static_cast<long long>(y) + origin.y);
    rect.right = ClampCoordinate(static_cast<long long>(rcOld.right) + rect.left - rcOld.left);
    rect.bottom = ClampCoordinate(static_cast<long long>(rcOld.bottom) + rect.top - rcOld.top);
    // Must follow the new rectangle, so that later anchoring starts from the position just set. It
    // is done even when redrawing is off.
    pObject->SaveAnchorReference();
    if (!IsRedrawEnabled(pDoc))
        return 0;
    if (bRedraw) {
        // Covers the old and the new place in one repaint, so no image of the object is left
        // behind.
        const RECT rcBoth = UnionOf(rcOld, rect);
        RedrawActiveWindow(&rcBoth, nullptr, kRedrawFlags);
    }
    pObject->MoveControlWindow();
    return 0;
}

// Moves only the right and bottom edges; the top left corner stays. Asking for the present size
// returns 0 at once, without OnSizeSet or a repaint.
int SetObjectSize(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, int nWidth, int nHeight, BOOL bRedraw)
{
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    RECT& rect = pObject->m_rcRect;
    const RECT rcOld = rect;
    if (static_cast<long long>(rect.right) - rect.left == nWidth &&
        static_cast<long long>(rect.bottom) - rect.top == nHeight)
        return 0;
    rect.right = ClampCoordinate(static_cast<long long>(rect.left) + nWidth);
    rect.bottom = ClampCoordinate(static_cast<long long>(rect.top) + nHeight);
    pObject->SaveAnchorReference();
    if (!IsRedrawEnabled(pDoc))
        return 0;
    pObject->OnSizeSet();
    pObject->MoveControlWindow();
    if (bRedraw) {
        const RECT rcBoth = UnionOf(rcOld, rect);
        RedrawActiveWindow(&rcBoth, nullptr, kRedrawFlags);
    }
    return 0;
}

// Setting the state the object already has costs nothing. With redrawing off only the flag
// changes, and the window is neither shown nor hidden here.
int SetObjectVisible(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, BOOL bVisible, BOOL bRedraw)
{
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    // Reduces any nonzero value to TRUE; otherwise a value such as 5 would look like a change to
    // an object that is already visible.
    bVisible = bVisible ? TRUE : FALSE;
    if (pObject->m_bVisible == bVisible)
        return 0;
    pObject->m_bVisible = bVisible;
    if (!IsRedrawEnabled(pDoc))
        return 0;
    pObject->ShowObjectWindow(bVisible);
    if (bRedraw)
        RedrawActiveWindow(&pObject->m_rcRect, nullptr, kRedrawFlags);
    return 0;
}

int SetObjectEnabled(const CRuntimeDoc* pDoc, CQuorvelaBaseObject* pObject, BOOL bEnabled, BOOL bRedraw)
{
    if (pObject == nullptr)
        return kErrorObjectNotFound;
    bEnabled = bEnabled ? TRUE : FALSE;
    if (pObject->m_bEnabled == bEnabled)
        return 0;
    // The drawn state follows the enabled flag even when redrawing is off, so a later repaint
    // finds the two in agreement.
    pObject->m_nVisualState = CQuorvelaBaseObject::MapVisualState(pObject->m_nVisualState, bEnabled);
    pObject->m_bEnabled = bEnabled;
    if (!IsRedrawEnabled(pDoc))
        return 0;
    pObject->EnableObjectWindow(bEnabled);
    if (bRedraw)
        RedrawActiveWindow(&pObject->m_rcRect, nullptr, kRedrawFlags);
    return 0;
}

// The output is written in every case: a null object gives FALSE together with the error code, so
// the caller has to check the result to tell it from a hidden object.
int GetObjectVisible(const CQuorvelaBaseObject* pObject, BOOL& bVisible)
{
    bVisible = pObject != nullptr ? pObject->m_bVisible : FALSE;
    return pObject != nullptr ? 0 : kErrorObjectNotFound;
}

int GetObjectText(const CQuorvelaBaseObject* pObject, CString& strText)
{
    strText = pObject != nullptr ? pObject->GetObjectText() : CString();
    return pObject != nullptr ? 0 : kErrorObjectNotFound;
}

int GetObjectEnabled(const CQuorvelaBaseObject* pObject, BOOL& bEnabled)
{
    bEnabled = pObject != nullptr ? pObject->m_bEnabled : FALSE;
    return pObject != nullptr ? 0 : kErrorObjectNotFound;
}

// Tries each distinct index at most once and leaves the focus alone if none can take it. With
// indices 0, 2, 4 and the focus on 2, a forward move tries 4; if that object is disabled it goes
// on to 0.
void MoveFocusInTabOrder(const CQuorvelaMenuPage& container, BOOL bForward)
{
    const CQuorvelaBaseObject* pOwner = nullptr;
    const std::vector<int> indices = TabIndices(container, pOwner);
    // Without an index from 0 up the container has no tab order.
    if (indices.empty() || indices.back() < 0)
        return;
    const size_t nCount = indices.size();
    const size_t nStart = TabWalkStart(indices, pOwner, bForward);
    size_t i = nStart;
    do {
        // Looks up one object per index, so among objects that share an index only the one
        // returned here is tried.
        CQuorvelaBaseObject* pObject = container.FindObjectByTabIndex(indices[i]);
        CWnd* pControl = pObject != nullptr ? TabStopControl(*pObject) : nullptr;
        if (pControl != nullptr) {
            pControl->SetFocus();
            return;
        }
        if (bForward) {
            // Past the last index the walk goes on at the first, unless it began there.
            if (++i == nCount) {
                // A walk that began at the first index has tried them all by now.
                if (nStart == 0)
                    return;
                i = 0;
            }
        } else {
            // Tested before subtracting, as i is unsigned and would wrap below zero.
            i = i == 0 ? nCount - 1 : i - 1;
        }
    } while (i != nStart);
}
