/*
 * Times the slide changes and fade steps of one control. Run sleeps as long as NextWait allows and
 * passes what woke it to HandleCommand, which outside the paused state leads to Tick; Tick
 * compares both deadlines with the clock and calls the control. The settings are atomics, and
 * changing the interval or the fade also wakes the body so that it works out its wait again.
 */
#include "ui/slideshow/CQZSlideShowThread.h"

#include "ui/slideshow/CQZSlideShowCtrl.h"

#include <algorithm>
#include <cstdint>

#ifdef _WIN32
#include <mmsystem.h>
#endif

const char CQZSlideShowThread::kObjectName[] = "CQZSlideShowThread";

namespace {
const int kLeastResolution = 10;
// Deadlines are compared on a wrapping tick count: no span may reach half
// of it.
const long long kLongestInterval = 0x7FFFFFFF;
}  // namespace

int CQZSlideShowThread::GetTimerResolution()
{
    int nResolution = kLeastResolution;
#ifdef _WIN32
    TIMECAPS caps = {};
    if (::timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR) {
        // The upper limit is applied last and wins: a shortest period of 1 gives 10, one of 15
        // gives 15.
        nResolution = std::max<int>(kLeastResolution, static_cast<int>(caps.wPeriodMin));
        nResolution = std::min<int>(nResolution, static_cast<int>(caps.wPeriodMax));
    }
#endif
    return nResolution;
}

CQZSlideShowThread::CQZSlideShowThread()
{
    m_bCommandQueue = TRUE;
    m_bNamedLock = TRUE;
    m_strObjectName = kObjectName;
}

// The body reads this object's fields: it must have ended before they go.
CQZSlideShowThread::~CQZSlideShowThread()
{
    // The flag alone would not wake a sleeping body, and Run sets it again on entry; the stop
    // command queued by StopAndWait does end the loop.
    m_bKeepRunning = false;
    StopAndWait();
}

void CQZSlideShowThread::SetInterval(int nInterval)
{
    // Going through unsigned turns -1 into 4294967295, which is cut to 2147483647, while 20 is
    // raised to 50. A deadline already set keeps its value.
    const long long nSpan = static_cast<unsigned>(nInterval);
    m_nInterval = static_cast<int>(std::clamp<long long>(nSpan, kShortestInterval, kLongestInterval));
    Wake();
}

void CQZSlideShowThread::SetWaitPeriod(int nPeriod)
{
    m_nWaitPeriod = nPeriod > 0 ? nPeriod : GetTimerResolution();
}

void CQZSlideShowThread::SetFade(BOOL bFade)
{
    m_bFade = bFade != FALSE;
    Wake();
}

void CQZSlideShowThread::SetFadeTick(int nTick)
{
    m_nFadeTick = std::max(1, nTick);
}

void CQZSlideShowThread::ResetDeadlines()
{
    const DWORD nNow = m_pClock.load()->Now();
    m_nSlideDeadline = nNow + static_cast<DWORD>(m_nInterval.load());
    m_nFadeDeadline = nNow + static_cast<DWORD>(m_nFadeTick.load());
    // A sleeping worker looks at the new deadlines.
    Wake();
}

void CQZSlideShowThread::OnStart()
{
    const DWORD nNow = m_pClock.load()->Now();
    m_nSlideDeadline = nNow + static_cast<DWORD>(m_nInterval.load());
    if (m_bFade)
        m_nFadeDeadline = nNow + static_cast<DWORD>(m_nFadeTick.load());
}

BOOL CQZSlideShowThread::Reached(DWORD nNow, DWORD nDeadline) const
{
    // The signed difference stays right across the wrap: with a deadline of 0x10, a count of
    // 0xFFFFFFF0 gives -32, not yet reached.
    return nDeadline != kNoDeadline && static_cast<int32_t>(nNow - nDeadline) >= 0;
}

void CQZSlideShowThread::Tick()
{
    CQZSlideShowCtrl* pControl = m_pControl;
    if (pControl == nullptr)
        return;
    const CSlideShowClock& clock = *m_pClock.load();
    DWORD nNow = clock.Now();
    if (Reached(nNow, m_nSlideDeadline)) {
        // The named lock covers only the preparation and is left before Next, so other shows need
        // not wait for the slide change.
        Lock();
        const int nNext = pControl->NextIndex();
        if (nNext != -1)
            pControl->PrepareSlide(nNext);
        Unlock();
        pControl->Next();
        // The preparation may have taken long, so the clock is read again: a slide due at 5000 but
        // changed at 5400 is followed, at an interval of 3000, by one at 8400.
        nNow = clock.Now();
        m_nSlideDeadline = nNow + static_cast<DWORD>(m_nInterval.load());
        m_nFadeDeadline = nNow + static_cast<DWORD>(m_nFadeTick.load());
        return;
    }
    if (m_bFade && Reached(nNow, m_nFadeDeadline)) {
        const BOOL bDone = pControl->FadeTick();
        // Without a deadline a finished fade no longer shortens the sleep; the next slide change
        // or ResetDeadlines sets one again.
        m_nFadeDeadline = bDone ? kNoDeadline : nNow + static_cast<DWORD>(m_nFadeTick.load());
    }
}

BOOL CQZSlideShowThread::HandleCommand(unsigned nCommand)
{
    const int nState = GetState();
    switch (nCommand) {
    case commandTimeOut:
        if (nState != statePaused)
            Tick();
        break;
    case commandInitialise:
        OnStart();
        // Run goes to the head of the queue, so a pause sent right after Start is taken after it,
        // not before.
        PostCommand(commandRun);
        break;
    case commandRun:
        // Only continue leaves the paused state.
        if (nState != statePaused) {
            SetState(stateRunning);
            Tick();
        }
        break;
    case commandPause:
        if (nState != statePaused)
            SetState(statePaused);
        break;
    case commandContinue:
        if (nState == statePaused) {
            // The state must change before run is taken, since run is ignored while paused.
            // Deadlines are not moved, so one that passed during the pause is met at once.
            SetState(stateContinuing);
            PostCommand(commandRun);
        }
        break;
    case commandStop: return FALSE;
    default: break;
    }
    return TRUE;
}

void CQZSlideShowThread::RunPendingCommands()
{
    unsigned nCommand = 0;
    while (GetCommand(nCommand)) {
        if (!HandleCommand(nCommand))
            return;
    }
}

DWORD CQZSlideShowThread::NextWait() const
{
    const int nState = GetState();
    if (nState == statePaused || nState == stateNotStarted)
        return kWaitForever;
    // Commands queued by the body itself (run after initialise) come first.
    if (!GetQueuedCommands().empty())
        return 0;
    const DWORD nNow = m_pClock.load()->Now();
    DWORD nWait = kWaitForever;
    for (const DWORD nDeadline : {m_nSlideDeadline.load(), m_bFade ? m_nFadeDeadline.load() : kNoDeadline}) {
        if (nDeadline == kNoDeadline)
            continue;
        const int32_t nLeft = static_cast<int32_t>(nDeadline - nNow);
        nWait = std::min<DWORD>(nWait, nLeft > 0 ? static_cast<DWORD>(nLeft) : 0);
    }
    return nWait;
}

DWORD CQZSlideShowThread::Run()
{
    m_bKeepRunning = true;
    while (m_bKeepRunning) {
        if (!HandleCommand(WaitForCommand(NextWait())))
            return 0;
    }
    return 0;
}
