// Holds a control's drawing over the changes a script makes in one turn.
// Every change would otherwise lay out and repaint the whole control (its
// scroll bars at once): a script that fills a list would pay for each entry
// with a repaint of all the entries before it. The first change turns the
// control's redraw off and posts a message to the control; once the script
// has returned, the message loop delivers it, redraw comes back on and the
// control repaints once. However the script ends, the message comes; a
// control destroyed before it never sees it, and nothing is left to undo.
#pragma once

#include "platform/afxwin/CWnd.h"
#include "ui/messages/EngineMessages.h"

class CRedrawBatch
{
public:
    // Before a change: opens the batch unless one is open. Where the
    // message cannot be posted, redraw stays on and the change draws as
    // it always did.
    void Hold(CWnd& control);
    // Before anything that reads or moves by the control's layout (hit
    // tests, scrolling an item into view, selecting, expanding): the
    // control lays itself out as its changes left it; the batch stays open.
    void Settle(CWnd& control);
    // Closes the batch: redraw on (unless the script turned it off) and the
    // whole control invalidated for one repaint.
    void End(CWnd& control);
    // The script's own switch of the control's redraw: off stays off after
    // a batch; on inside a batch waits for its end.
    void SetScriptRedraw(CWnd& control, BOOL bOn);

    BOOL IsHeld() const { return m_bHeld; }

private:
    BOOL m_bHeld = FALSE;
    BOOL m_bScriptOff = FALSE;
};
