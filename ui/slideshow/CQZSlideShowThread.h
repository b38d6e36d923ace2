// The worker of one slide show: it times the slide changes and the steps of
// a cross-fade for its control. It sleeps until the next deadline or the
// next command (for ever while paused), prepares the next slide under the
// named lock that all slide shows share, so that one image decodes at a
// time, and changes the slide. The settings the owning thread hands over
// are atomic; the deadlines are written by both threads.
#pragma once

#include "ui/slideshow/CSlideShowClock.h"
#include "ui/slideshow/CThread.h"

#include <atomic>

class CQZSlideShowCtrl;

class CQZSlideShowThread : public CThread
{
public:
    static constexpr DWORD kNoDeadline = 0xFFFFFFFF;
    // Slides shorter than this would flood the page with notifications.
    static constexpr int kShortestInterval = 50;
    static const char kObjectName[];

    // The larger of 10 ms and the multimedia timer's shortest period, but
    // not above its longest.
    static int GetTimerResolution();

    CQZSlideShowThread();
    ~CQZSlideShowThread() override;

    void SetControl(CQZSlideShowCtrl* pControl) { m_pControl = pControl; }
    // Negative intervals count as their unsigned value; the worker keeps
    // them between kShortestInterval and the longest the tick count spans.
    void SetInterval(int nInterval);
    // A positive period is kept; otherwise the larger of 10 ms and the
    // multimedia timer's shortest period.
    void SetWaitPeriod(int nPeriod);
    void SetFade(BOOL bFade);
    BOOL GetFade() const { return m_bFade; }
    void SetFadeTick(int nTick);
    void SetKeepRunning(BOOL bKeepRunning) { m_bKeepRunning = bKeepRunning != FALSE; }
    // The next slide one interval, the next fade step one tick from now.
    void ResetDeadlines();
    // Null: the system's.
    void SetClock(const CSlideShowClock* pClock) { m_pClock = pClock != nullptr ? pClock : &CSlideShowClock::System(); }

    // The body's steps, which in-process tests drive without the thread.
    void OnStart();
    // Changes the slide when its deadline has come, else steps the fade.
    void Tick();
    // One command; FALSE when the loop ends.
    BOOL HandleCommand(unsigned nCommand);
    // Takes every queued command as the body would, for a worker whose
    // clock runs no thread of its own.
    void RunPendingCommands();
    // How long the body may sleep: until the nearer deadline, or for ever
    // while paused or not started.
    DWORD NextWait() const;
    DWORD GetSlideDeadline() const { return m_nSlideDeadline; }
    DWORD GetFadeDeadline() const { return m_nFadeDeadline; }
    int GetWaitPeriod() const { return m_nWaitPeriod; }

protected:
    DWORD Run() override;
    BOOL CreatesThread() const override { return m_pClock.load()->RunsWorker(); }

private:
    BOOL Reached(DWORD nNow, DWORD nDeadline) const;

    std::atomic<DWORD> m_nSlideDeadline{kNoDeadline};
    std::atomic<int> m_nInterval{100};
    std::atomic<int> m_nWaitPeriod{10};
    std::atomic<CQZSlideShowCtrl*> m_pControl{nullptr};
    std::atomic<bool> m_bFade{false};
    std::atomic<DWORD> m_nFadeDeadline{kNoDeadline};
    std::atomic<int> m_nFadeTick{10};
    std::atomic<bool> m_bKeepRunning{true};
    std::atomic<const CSlideShowClock*> m_pClock{&CSlideShowClock::System()};
};
