// A window whose own messages may run code that lets the window go: a
// script in one of its events changes the page or needs a new control, a
// grid's model reports a change. Deleting it then would pull the object
// from under the handler, which still has work to do. Release() therefore
// only hides a window that is at work and destroys it from a message it
// posts to itself once its outermost message has returned; the object is
// deleted with its window.
#pragma once

#include "platform/afxwin/CWnd.h"

template <class TBase>
class CReleasableWnd : public TBase
{
public:
    // Marks work that the window must outlive for its whole scope: a
    // message of a window it owns (a combo box's edit field) or a script a
    // neighbouring window runs for it. The object may be gone once the
    // outermost scope has ended.
    class HandlerScope
    {
    public:
        explicit HandlerScope(CReleasableWnd& window) : m_window(window) { ++m_window.m_nDepth; }
        ~HandlerScope() { m_window.LeaveHandler(); }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        CReleasableWnd& m_window;
    };

    // Destroys the window and deletes the object, now or, while it is at
    // work, once that work is over. The caller forgets the pointer.
    void Release()
    {
        m_bReleased = true;
        OnRelease();
        if (this->GetSafeHwnd() == nullptr) {
            DeleteWhenIdle();
            return;
        }
        if (!IsAtWork()) {
            // Its messages on the way out are work it outlives: none of
            // them asks the queue for a release, and the object goes once
            // the window has.
            HandlerScope scope(*this);
            this->DestroyWindow();
            return;
        }
        this->ShowWindow(SW_HIDE);
        if (m_nDepth == 0)  // else the outermost message asks
            PostReleaseIfDue();
    }

    // True once released: a handler reaches no owner and runs no script.
    bool IsReleased() const { return m_bReleased; }

protected:
    // Called first by Release(): the place to let go of an owner.
    virtual void OnRelease() {}
    // True while the window must not be destroyed; a subclass with work of
    // its own outside its messages adds it and calls PostReleaseIfDue()
    // when that work ends.
    virtual bool IsAtWork() const { return m_nDepth != 0; }

    // Asks for the destruction of a released window from the queue.
    void PostReleaseIfDue()
    {
        if (m_bReleased && this->GetSafeHwnd() != nullptr)
            this->PostMessage(kReleaseMessage);
    }

    // Every message but the release's, counted as the window's work: the
    // place where a subclass handles messages of its own.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return TBase::WindowProc(message, wParam, lParam);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Outside the count: a release waits for every piece of work, even
        // one whose message box pumps this message.
        if (message == kReleaseMessage) {
            if (m_bReleased && !IsAtWork())
                this->DestroyWindow();
            return 0;
        }
        HandlerScope scope(*this);
        return HandleMessage(message, wParam, lParam);
    }

    // What the parent reflects to the window is its own handling too.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        HandlerScope scope(*this);
        return TBase::OnChildNotify(message, wParam, lParam, result);
    }

    void PostNcDestroy() override
    {
        if (m_bReleased)
            DeleteWhenIdle();
    }

private:
    static const UINT kReleaseMessage = WM_APP + 0x2A1;

    void DeleteWhenIdle()
    {
        if (m_nDepth == 0)
            delete this;
        else
            m_bDeleteDue = true;
    }

    void LeaveHandler()
    {
        if (--m_nDepth != 0)
            return;
        if (m_bDeleteDue)
            delete this;
        else if (!IsAtWork())
            PostReleaseIfDue();
    }

    int m_nDepth = 0;
    bool m_bReleased = false;
    bool m_bDeleteDue = false;
};
