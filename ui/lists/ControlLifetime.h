// A control's own messages may run scripts that destroy the control (a
// script in its event changes the page or re-creates the object's control).
// Its owner then asks for the destruction, which waits until the outermost
// message of the control has returned; the control then destroys its window
// and deletes itself.
#pragma once

#include "platform/afx/Afx.h"

class CControlLifetime
{
public:
    void Enter() { ++m_nDepth; }
    // TRUE once, when the outermost message returns with a destruction due.
    BOOL Leave()
    {
        if (--m_nDepth != 0 || !m_bPending)
            return FALSE;
        m_bPending = FALSE;
        return TRUE;
    }
    // TRUE when the control may go at once; otherwise it is marked.
    BOOL RequestDestroy()
    {
        if (m_nDepth == 0)
            return TRUE;
        m_bPending = TRUE;
        return FALSE;
    }
    BOOL IsDestroyPending() const { return m_bPending; }

private:
    int m_nDepth = 0;
    BOOL m_bPending = FALSE;
};

// Gives up the owner's control: destroyed and deleted now, or hidden,
// detached from its owner and left to delete itself after its message.
template <class TControl>
void ReleaseOwnedControl(TControl*& pControl)
{
    TControl* pGoing = pControl;
    pControl = nullptr;
    if (pGoing == nullptr)
        return;
    if (pGoing->GetLifetime().RequestDestroy()) {
        pGoing->DestroyWindow();
        delete pGoing;
        return;
    }
    pGoing->SetOwner(nullptr);
    if (::IsWindow(pGoing->GetSafeHwnd()))
        pGoing->ShowWindow(SW_HIDE);
}

// A control whose messages, its own and those reflected from its parent,
// count for its lifetime; the last one out performs a due destruction.
template <class TBase>
class CGuardedControl : public TBase
{
public:
    CControlLifetime& GetLifetime() { return m_lifetime; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        EnterMessage();
        const LRESULT result = TBase::WindowProc(message, wParam, lParam);
        LeaveMessage();
        return result;
    }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        EnterMessage();
        const BOOL handled = TBase::OnChildNotify(message, wParam, lParam, result);
        LeaveMessage();
        return handled;
    }

    // For the messages of a window the control owns (a combo box's edit
    // field): the control must outlive them too. After LeaveMessage the
    // control may be gone.
    void EnterMessage() { m_lifetime.Enter(); }
    void LeaveMessage()
    {
        if (!m_lifetime.Leave())
            return;
        this->DestroyWindow();
        delete this;
    }

private:
    CControlLifetime m_lifetime;
};
