// Holds a control's drawing over the changes a script makes in one turn.
// Every change would otherwise lay out and repaint the whole control (its
// scroll bars at once): a script that fills a list would pay for each entry
// with a repaint of all the entries before it. The first change posts a
// message to the control and turns its redraw off; once the script has
// returned, the message loop delivers it, redraw comes back on and the
// control repaints once. However the script ends, the message comes; a
// control destroyed before it never sees it, and nothing is left to undo.
//
// A turn that makes one change (a page timer adding an entry a tick) is
// better left to the control: it draws only what the change touched (the
// new row, the scroll bar), where the batch's end repaints all of it. The
// changes that come one by one are told apart by the script's turn: the
// control draws the first of a turn itself, at no message's cost; the
// second opens the batch.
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
    // Before one change of those a turn may make one by one: the first of
    // the turn draws as the control draws it, the next ones are held.
    void HoldChange(CWnd& control);
    // Before anything that reads or moves by the control's layout (hit
    // tests, scrolling an item into view, selecting, expanding): the
    // control lays itself out as its changes left it; the batch stays open.
    void Settle(CWnd& control);
    // Closes the batch: redraw on (unless the script turned it off) and,
    // when it was off, the whole control invalidated for one repaint.
    void End(CWnd& control);
    // The script's own switch of the control's redraw: off stays off after
    // a batch; on inside a batch waits for its end.
    void SetScriptRedraw(CWnd& control, BOOL bOn);

    BOOL IsHeld() const { return m_bHeld; }

    // A script's turn begins.
    static void BeginTurn() { ++s_nTurn; }

private:
    // Posts the end of the batch unless one is open; FALSE when the
    // message could not be posted.
    BOOL Open(CWnd& control);

    BOOL m_bHeld = FALSE;
    BOOL m_bOff = FALSE;  // the batch turned redraw off
    BOOL m_bScriptOff = FALSE;
    unsigned long m_nChangeTurn = 0;  // the turn of the last change made one by one

    static unsigned long s_nTurn;
};
