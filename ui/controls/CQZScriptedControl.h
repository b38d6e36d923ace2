// A control whose own message handlers run event scripts. A script may ask
// to destroy the very control whose handler runs it (a property change that
// needs a new window); deleting it then would pull the object from under the
// handler, which still has default processing to do. Release() therefore
// only hides the window while a handler is on the stack and destroys it from
// a message it posts to itself, after the handler has returned.
#pragma once

#include "platform/afxwin/CWnd.h"

template <class TBase>
class CQZScriptedControl : public TBase
{
public:
    // Destroys the window and deletes the control, now or, inside one of
    // its handlers, once they have all returned. The caller forgets it.
    void Release()
    {
        m_bReleased = true;
        if (this->GetSafeHwnd() == nullptr) {
            delete this;
            return;
        }
        if (m_nHandlerDepth == 0) {
            this->DestroyWindow();  // PostNcDestroy deletes
            return;
        }
        this->ShowWindow(SW_HIDE);
        this->PostMessage(kReleaseMessage);
    }

protected:
    // Marks a handler that may run a script for its whole scope.
    class HandlerScope
    {
    public:
        explicit HandlerScope(CQZScriptedControl& control) : m_control(control) { ++m_control.m_nHandlerDepth; }
        ~HandlerScope() { --m_control.m_nHandlerDepth; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        CQZScriptedControl& m_control;
    };

    // True once released: a handler runs no further script then.
    bool IsReleased() const { return m_bReleased; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kReleaseMessage && m_bReleased) {
            this->DestroyWindow();
            return 0;
        }
        return TBase::WindowProc(message, wParam, lParam);
    }

    void PostNcDestroy() override
    {
        if (m_bReleased)
            delete this;
    }

private:
    static const UINT kReleaseMessage = WM_APP + 0x2A1;

    int m_nHandlerDepth = 0;
    bool m_bReleased = false;
};
