// The players' controls may refuse any call. Every call made of one, by a
// page object on its own (setting it up, answering its events) or for a
// script, goes through this guard, so a refusal ends that work and never
// the script.
#pragma once

#include "platform/afxwin/COleDispatchException.h"

// What a script is told when a control refused a call.
const int kErrorControlCall = 1115;

// Runs control calls; kErrorControlCall when the control refuses one (the
// exception is deleted), else 0. Only the dispatch exception is caught: a
// script error passes on.
template <class Calls>
int GuardedControlCall(Calls calls)
{
    try {
        calls();
        return 0;
    } catch (COleDispatchException* e) {
        e->Delete();
        return kErrorControlCall;
    }
}
