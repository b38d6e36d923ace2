// The root of every class that handles messages and commands: it owns the
// message-map lookup that all dispatching goes through.
#pragma once

#include "platform/afxwin/MessageMap.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CObject.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // Overridables
    // Routes a command or an update request (code CN_COMMAND, a control's
    // notification code, or CN_UPDATE_COMMAND_UI with extra = CCmdUI*).
    // Frames and views override it to pass the request along their chain.
    virtual BOOL OnCmdMsg(UINT id, UINT code, void* extra);
    virtual const MessageMap* GetMessageMap() const;

    // Operations
    // Calls the handlers of every entry that matches, from the most derived
    // class down, until one takes the message; FALSE when none did.
    BOOL DispatchMessageEntries(MessageCall& call, UINT code);

protected:
    static const MessageMap* GetThisMessageMap();
};
