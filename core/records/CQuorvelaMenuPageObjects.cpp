// The page's operations on its object list: stacking order, tab order,
// radio-button groups and placement. They live in a library of their own
// above the records and the objects, so neither links the other.
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/records/CQuorvelaMenuPage.h"

#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaSlideShowObject.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#endif

namespace {
// The cast is unchecked: it relies on m_objects holding nothing but elements derived from
// kObjectBaseClass.
CQuorvelaBaseObject* AsObject(CObject* pObject)
{
    return static_cast<CQuorvelaBaseObject*>(pObject);
}

// The first (or, from the tail, the last) object whose name matches without
// regard to case; null for an empty name.
POSITION FindByNameNoCase(const CObList& objects, LPCTSTR pszName, BOOL bFromTail = FALSE)
{
    if (pszName == nullptr || *pszName == '\0')
        return nullptr;
    POSITION pos = bFromTail ? objects.GetTailPosition() : objects.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext and GetPrev move pos on as they return the element, so the node's own position
        // has to be kept first.
        const POSITION here = pos;
        CObject* pObject = bFromTail ? objects.GetPrev(pos) : objects.GetNext(pos);
        if (AsObject(pObject)->m_strObjectName.CompareNoCase(pszName) == 0)
            return here;
    }
    return nullptr;
}

// The type is tested before the radio fields are asked for, and the group compares with case. The
// outputs are written only on a match, so a caller must not read them after false.
bool IsRadioOfGroup(const CQuorvelaBaseObject* pObject, const CString& strGroup, CString* pValue = nullptr,
                    CString* pText = nullptr)
{
    CString strOwnGroup, strValue, strText;
    if (pObject->m_nType != CQuorvelaBaseObject::typeRadioButton ||
        !pObject->GetRadioFields(strOwnGroup, strValue, strText) || strOwnGroup != strGroup)
        return false;
    if (pValue != nullptr)
        *pValue = strValue;
    if (pText != nullptr)
        *pText = strText;
    return true;
}
}  // namespace

// Compares with case, unlike the lookup the stacking methods use: "logo" does not find an object
// named "Logo" here, but BringToFront would.
POSITION CQuorvelaMenuPage::FindObjectNode(LPCTSTR pszName) const
{
    if (pszName == nullptr || *pszName == '\0')
        return nullptr;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (AsObject(m_objects.GetNext(pos))->m_strObjectName == pszName)
            return here;
    }
    return nullptr;
}

// Moves the object at pos next to the target; no target, or the object
// itself, leaves the order as it is. Either way the windows follow.
BOOL CQuorvelaMenuPage::Restack(POSITION pos, POSITION target, BOOL bBefore)
{
    if (target != nullptr && target != pos) {
        CObject* pObject = m_objects.GetAt(pos);
        // Inserting before removing keeps pos and target both valid while the object is relinked;
        // for a moment it is in the list twice. Bringing A to the front of A, B, C gives A, B, C,
        // A and then B, C, A. The object gets a new node, so a POSITION kept from before the move
        // must not be used again.
        if (bBefore)
            m_objects.InsertBefore(target, pObject);
        else
            m_objects.InsertAfter(target, pObject);
        m_objects.RemoveAt(pos);
    }
    AfterRestack();
    return TRUE;
}

void CQuorvelaMenuPage::AfterRestack() const
{
#ifdef _WIN32
    RaiseMediaWindows();
    Redraw();
#endif
}

BOOL CQuorvelaMenuPage::BringToFront(LPCTSTR pszName)
{
    const POSITION pos = FindByNameNoCase(m_objects, pszName);
    // The list is in drawing order, so the tail is drawn last and lies in front. An object already
    // there is its own target, which still returns TRUE.
    return pos != nullptr && Restack(pos, m_objects.GetTailPosition(), FALSE);
}

BOOL CQuorvelaMenuPage::SendToBack(LPCTSTR pszName)
{
    const POSITION pos = FindByNameNoCase(m_objects, pszName);
    return pos != nullptr && Restack(pos, m_objects.GetHeadPosition(), TRUE);
}

BOOL CQuorvelaMenuPage::BringForward(LPCTSTR pszName)
{
    const POSITION pos = FindByNameNoCase(m_objects, pszName);
    if (pos == nullptr)
        return FALSE;
    POSITION next = pos;
    // Steps to the neighbour in front; at the tail this gives null, and Restack then keeps the
    // order. In A, B, C, bringing A forward inserts it after B, giving B, A, C.
    m_objects.GetNext(next);
    return Restack(pos, next, FALSE);
}

BOOL CQuorvelaMenuPage::SendBackward(LPCTSTR pszName)
{
    // Searches from the tail, so among objects sharing a name the frontmost one moves back, where
    // the other stacking methods take the rearmost. In X, A, X it is the last X that moves, giving
    // X, X, A.
    const POSITION pos = FindByNameNoCase(m_objects, pszName, TRUE);
    if (pos == nullptr)
        return FALSE;
    POSITION previous = pos;
    m_objects.GetPrev(previous);
    return Restack(pos, previous, TRUE);
}

BOOL CQuorvelaMenuPage::MoveNextTo(LPCTSTR pszName, LPCTSTR pszOther, BOOL bBefore)
{
    const POSITION pos = FindByNameNoCase(m_objects, pszName);
    const POSITION other = FindByNameNoCase(m_objects, pszOther);
    // Both names must be found before anything moves. If both lead to the same object, the order
    // stays and the result is TRUE.
    return pos != nullptr && other != nullptr && Restack(pos, other, bBefore);
}

BOOL CQuorvelaMenuPage::MoveBefore(LPCTSTR pszName, LPCTSTR pszOther)
{
    return MoveNextTo(pszName, pszOther, TRUE);
}

BOOL CQuorvelaMenuPage::MoveAfter(LPCTSTR pszName, LPCTSTR pszOther)
{
    return MoveNextTo(pszName, pszOther, FALSE);
}

CQuorvelaBaseObject* CQuorvelaMenuPage::FindObjectByTabIndex(int nIndex) const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CQuorvelaBaseObject* pObject = AsObject(m_objects.GetNext(pos));
        if (pObject->m_nTabIndex == nIndex)
            return pObject;
    }
    return nullptr;
}

int CQuorvelaMenuPage::GetMaxTabIndex() const
{
    int nMax = -1;
    BOOL bAny = FALSE;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        const int nIndex = AsObject(m_objects.GetNext(pos))->m_nTabIndex;
        // The first object sets the maximum whatever its index, so a page whose only index is -5
        // returns -5; the initial -1 is returned only for an empty list or when it is the real
        // maximum.
        if (!bAny || nIndex > nMax)
            nMax = nIndex;
        bAny = TRUE;
    }
    return nMax;
}

int CQuorvelaMenuPage::GetMinTabIndex() const
{
    int nMin = -1;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        const int nIndex = AsObject(m_objects.GetNext(pos))->m_nTabIndex;
        // Here -1 means both "nothing found yet" and an index to skip. With 4, -1, 2 the minimum
        // becomes 4, stays 4, then drops to 2.
        if (nIndex != -1 && (nMin == -1 || nIndex < nMin))
            nMin = nIndex;
    }
    return nMin;
}

void CQuorvelaMenuPage::ApplyPageOffset(int nLeft, int nTop)
{
    if (nLeft == 0 && nTop == 0)
        return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
        AsObject(m_objects.GetNext(pos))->PlaceAtDesignOffset(nLeft, nTop);
}

// This dialog method is defined here because it calls into the page objects, which the records
// library does not link.
void CQuorvelaMenuDialog::PropagateSize()
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
        AsObject(m_objects.GetNext(pos))->SetPageSize(m_nWidth, m_nHeight);
}

void CQuorvelaMenuPage::SetRadioGroupValue(const CString& strGroup, const CString& strValue, int nMode)
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CQuorvelaBaseObject* pObject = AsObject(m_objects.GetNext(pos));
        CString strOwnValue, strText;
        if (!IsRadioOfGroup(pObject, strGroup, &strOwnValue, &strText))
            continue;
        // A mode other than 0 or 2 compares the object name. Every button of the group is set
        // either way, so a value that matches none leaves the whole group unchecked, and two
        // buttons with equal values both end up checked.
        const CString& strCompared = nMode == 0 ? strOwnValue : nMode == 2 ? strText : pObject->m_strObjectName;
        pObject->SetRadioChecked(strCompared == strValue);
    }
}

CQuorvelaBaseObject* CQuorvelaMenuPage::GetCheckedRadioInGroup(const CString& strGroup) const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CQuorvelaBaseObject* pObject = AsObject(m_objects.GetNext(pos));
        if (IsRadioOfGroup(pObject, strGroup) && pObject->IsRadioChecked())
            return pObject;
    }
    return nullptr;
}

#ifdef _WIN32
// Walks the object list from the named button, passing over objects outside the group. With R1, a
// label and R2, a forward key on R2 runs off the end, restarts at the head and picks R1. A button
// alone in its group is reached again after the wrap and is simply selected once more.
void CQuorvelaMenuPage::SelectNextRadioInGroup(UINT nKey, const CString& strGroup, const CString& strName)
{
    const POSITION pos = FindObjectNode(strName);
    if (pos == nullptr)
        return;
    const BOOL bBackward = nKey == VK_LEFT || nKey == VK_UP;
    auto step = [this, bBackward](POSITION& p) { bBackward ? m_objects.GetPrev(p) : m_objects.GetNext(p); };
    auto restart = [this, bBackward]() {
        return bBackward ? m_objects.GetTailPosition() : m_objects.GetHeadPosition();
    };
    POSITION walk = pos;
    step(walk);
    BOOL bWrapped = FALSE;
    if (walk == nullptr) {
        walk = restart();
        bWrapped = TRUE;
    }
    for (;;) {
        if (walk == nullptr) {
            // Running off the end a second time means a full pass met no button of the group.
            // Without this test the loop would never finish.
            if (bWrapped)
                return;
            walk = restart();
            bWrapped = TRUE;
        }
        CQuorvelaBaseObject* pObject = AsObject(m_objects.GetAt(walk));
        if (IsRadioOfGroup(pObject, strGroup)) {
            // Mode 1 selects by object name, which also unchecks the other buttons; focus follows
            // only if the object has a control window.
            SetRadioGroupValue(strGroup, pObject->m_strObjectName, 1);
            if (CWnd* pControl = pObject->GetControlWnd(TRUE))
                pControl->SetFocus();
            return;
        }
        step(walk);
    }
}

void CQuorvelaMenuPage::RaiseMediaWindows() const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        const CQuorvelaBaseObject* pObject = AsObject(m_objects.GetNext(pos));
        if (pObject->m_nType != CQuorvelaBaseObject::typeFlash && pObject->m_nType != CQuorvelaBaseObject::typeVideo)
            continue;
        CWnd* pWnd = pObject->GetControlWnd(TRUE);
        // Each window goes above those raised before it, so the last one in the list ends on top,
        // matching the drawing order. The zero position and size are ignored because of the NOMOVE
        // and NOSIZE flags.
        if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
            ::SetWindowPos(pWnd->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
    }
}

void CQuorvelaMenuPage::Redraw()
{
    // Without a host there is no frame to redraw, and the call does nothing.
    if (CPageObjectHost* pHost = CQuorvelaBaseObject::GetHost())
        pHost->RedrawActiveFrame();
}
#endif

void CQuorvelaMenuPage::StopSlideShows()
{
    // An object of the kind's type code that is not of its class (a
    // plug-in's or a test's) has no show to stop.
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        if (auto* pShow = dynamic_cast<CQuorvelaSlideShowObject*>(m_objects.GetNext(pos)))
            pShow->Pause();
    }
}

CQuorvelaSlideShowObject* CQuorvelaMenuPage::FindSlideShow(const void* pObject) const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CObject* pEntry = m_objects.GetNext(pos);
        // The address passed in is compared but never dereferenced, so it may belong to an object
        // already destroyed; only the list's own entry is read. It has to be the address of the
        // CObject part, since that is what the list holds.
        if (pEntry == pObject && AsObject(pEntry)->m_nType == CQuorvelaBaseObject::typeSlideShow)
            return dynamic_cast<CQuorvelaSlideShowObject*>(pEntry);
    }
    return nullptr;
}
