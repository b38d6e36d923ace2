// The players' controls may refuse any call: what a page object asks of one
// on its own (setting it up, answering its events) goes through this guard,
// so a refusal ends that work and nothing else.
#pragma once

#include "platform/afxwin/COleDispatchException.h"

// Runs the calls; FALSE when the control refused one (the exception is
// deleted), TRUE otherwise.
template <class Calls>
BOOL TryControlCalls(Calls calls)
{
    try {
        calls();
        return TRUE;
    } catch (COleDispatchException* e) {
        e->Delete();
        return FALSE;
    }
}
