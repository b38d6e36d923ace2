// The slide show worker's time and wake-up: the tick count its deadlines
// are kept in, and whether a thread of its own runs it. The system's clock
// is the machine's tick count with a real thread; a test's clock is stepped
// by hand, and the test drives the worker's steps itself, without sleeping.
#pragma once

#include "platform/afx/Afx.h"

class CSlideShowClock
{
public:
    virtual ~CSlideShowClock() = default;
    // Milliseconds; wraps around like the system's tick count.
    virtual DWORD Now() const = 0;
    // FALSE: starting the worker makes no thread; its commands wait until
    // someone takes them (CQZSlideShowThread::RunPendingCommands).
    virtual BOOL RunsWorker() const { return TRUE; }

    static const CSlideShowClock& System();
};
