// The guard of the libraries whose objects are ActiveX controls: a control
// may refuse any call, and that must never end the script.
#pragma once

#include "platform/afxwin/COleDispatchException.h"

const int kErrorControlCall = 1115;

// Runs control calls; 1115 when the control refuses one, else 0. Only the
// dispatch exception is caught: a script error passes on.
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
