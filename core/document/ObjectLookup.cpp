/*
 * Finds page objects by name, type or plug-in instance, and tells which container, window and
 * redraw flag count as active for scripts. The searches that walk objects here share one template
 * that takes a container and a match predicate; the active ones run it over the top dialog's
 * definition and then the current page. The current page comes from g_pRuntimeDoc and the dialog
 * from the dialog window stack. Both are asked again on each call, so an answer holds only until a
 * dialog or page changes.
 */
#include "core/document/ObjectLookup.h"

#include "core/dialog/CPageDialogWnd.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/AfxWin.h"

namespace {
// Turns the type test off in HasNameAndType, so FindObjectByName called with -1 also matches
// objects of any type.
const int kAnyType = -1;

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

// The predicate keeps the name pointer, not a copy of the text, so it must not outlive the
// caller's string.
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

CQuorvelaMenuPage* CurrentPage()
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->GetCurrentPage() : nullptr;
}

// The top dialog's definition first, then the current page.
template <typename Match>
CQuorvelaBaseObject* FindActiveWhere(Match matches, CQuorvelaMenuPage** ppContainer)
{
    // Either entry may be null; FindInContainerWhere then finds nothing and the loop goes on.
    CQuorvelaMenuPage* const containers[] = {GetTopDialogDefinition(), CurrentPage()};
    for (CQuorvelaMenuPage* pContainer : containers) {
        CQuorvelaBaseObject* pObject = FindInContainerWhere(pContainer, matches);
        if (pObject == nullptr)
            continue;
        // Written only on a match, so callers that want null on failure clear it first. When both
        // containers hold a match, the dialog's object wins and its definition is reported.
        if (ppContainer != nullptr)
            *ppContainer = pContainer;
        return pObject;
    }
    return nullptr;
}

CQuorvelaBaseObject* FindActive(LPCTSTR pszName, int nType, CQuorvelaMenuPage** ppContainer)
{
    return FindActiveWhere(HasNameAndType(pszName, nType), ppContainer);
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

CQuorvelaBaseObject* FindScriptObject(LPCTSTR pszName, int nType)
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->FindObject(pszName, nType) : nullptr;
}

CQuorvelaBaseObject* FindActiveObjectByName(LPCTSTR pszName)
{
    return FindActive(pszName, kAnyType, nullptr);
}

CQuorvelaBaseObject* FindActivePluginObjectByName(LPCTSTR pszName, CQuorvelaMenuPage** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    return FindActive(pszName, CQuorvelaBaseObject::typePlugin, ppContainer);
}

CQuorvelaBaseObject* FindActivePluginObjectByPtr(uintptr_t nInstance, CQuorvelaMenuPage** ppContainer)
{
    if (ppContainer != nullptr)
        *ppContainer = nullptr;
    // Without this test the first Plugin object that has no instance would match a zero pointer.
    if (nInstance == 0)
        return nullptr;
    return FindActiveWhere(
        [nInstance](const CQuorvelaBaseObject& object) {
            // The type is tested first, so GetPluginInstance is asked of Plugin objects only.
            return object.m_nType == CQuorvelaBaseObject::typePlugin &&
                   reinterpret_cast<uintptr_t>(object.GetPluginInstance()) == nInstance;
        },
        ppContainer);
}

CQuorvelaMenuPage* GetActiveContainer()
{
    // An open dialog without a definition counts as none here, while GetActiveContentWindow still
    // returns its window.
    CQuorvelaMenuPage* pDialog = GetTopDialogDefinition();
    return pDialog != nullptr ? pDialog : CurrentPage();
}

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

BOOL IsRedrawEnabled()
{
    // The window is tested, not the definition, so a dialog without a definition gives TRUE
    // instead of falling through to the document's flag.
    if (GetTopDialogWnd() != nullptr) {
        const CQuorvelaMenuPage* pDialog = GetTopDialogDefinition();
        return pDialog != nullptr ? pDialog->GetRedraw() : TRUE;
    }
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->GetRedraw() : TRUE;
}

BOOL RedrawActiveWindow(const RECT* pRect, HRGN hRegion, UINT nFlags)
{
    CWnd* pWnd = GetActiveContentWindow();
    // A window object can exist while its handle is not yet created or already destroyed, hence
    // the test of the handle as well.
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return FALSE;
    return ::RedrawWindow(pWnd->GetSafeHwnd(), pRect, hRegion, nFlags);
}
