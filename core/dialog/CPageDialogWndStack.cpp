/*
 * Keeps a single stack of client windows and looks them up by position, name or definition. The
 * stack stores plain pointers, so a window has to be taken off with Remove before it is deleted.
 * The lookups do not create the stack; they return null while there is none. Shells are not
 * stored: ShellOf works them out from the window's parent each time.
 */
#include "core/dialog/CPageDialogWndStack.h"

#include "core/dialog/CPageDialog.h"
#include "core/dialog/CPageDialogWnd.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<CPageDialogWndStack> s_pStack;

CPageDialog* ShellOf(CPageDialogWnd* pWnd)
{
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return nullptr;
    // Null as well when the parent has no permanent CWnd or is not a CPageDialog.
    return dynamic_cast<CPageDialog*>(CWnd::FromHandlePermanent(::GetParent(pWnd->GetSafeHwnd())));
}
}  // namespace

void CPageDialogWndStack::Push(CPageDialogWnd* pWnd)
{
    m_windows.push_back(pWnd);
}

void CPageDialogWndStack::Remove(CPageDialogWnd* pWnd)
{
    // From the top: with modal dialogs the window is the last one.
    const auto it = std::find(m_windows.rbegin(), m_windows.rend(), pWnd);
    // A reverse iterator's base() lies one past its element, hence the step: with A, B, C and B
    // found, it.base() is C and next(it).base() is B.
    if (it != m_windows.rend())
        m_windows.erase(std::next(it).base());
}

CPageDialogWndStack* GetDialogWndStack()
{
    if (!s_pStack)
        s_pStack = std::make_unique<CPageDialogWndStack>();
    return s_pStack.get();
}

void ReleaseDialogWndStack()
{
    s_pStack.reset();
}

CPageDialogWnd* GetTopDialogClient()
{
    return s_pStack ? s_pStack->GetTop() : nullptr;
}

CPageDialog* GetTopDialogShell()
{
    return ShellOf(GetTopDialogClient());
}

CPageDialogWnd* FindDialogWndByName(const CString& strName)
{
    if (!s_pStack)
        return nullptr;
    if (strName.IsEmpty())
        return s_pStack->GetTop();
    for (CPageDialogWnd* pWnd : s_pStack->FromTheTop()) {
        const CQuorvelaMenuDialog* pDefinition = pWnd->GetDefinition();
        if (pDefinition != nullptr && pDefinition->m_strName == strName)
            return pWnd;
    }
    return nullptr;
}

CPageDialog* FindDialogShellOf(const CQuorvelaMenuDialog* pDefinition)
{
    if (!s_pStack || pDefinition == nullptr)
        return nullptr;
    for (CPageDialogWnd* pWnd : s_pStack->FromTheTop()) {
        if (pWnd->GetDefinition() == pDefinition)
            return ShellOf(pWnd);
    }
    return nullptr;
}

void EndOpenDialogs()
{
    if (!s_pStack)
        return;
    // FromTheTop returns a copy, so a window taken off the stack while its dialog ends does not
    // upset the loop.
    for (CPageDialogWnd* pWnd : s_pStack->FromTheTop()) {
        CPageDialog* pShell = ShellOf(pWnd);
        if (pShell != nullptr)
            pShell->EndForExit();
    }
}
