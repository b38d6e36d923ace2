// The worker-thread class with real threads: starting twice, the command
// queue, bounded and unbounded stops, and the named lock that threads of one
// name share.
#include "ui/slideshow/CQZSlideShowThread.h"
#include "ui/slideshow/CThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A body that takes no command until it is let go, then runs the usual
// loop: so the queue can be looked at while the thread lives.
class CHeldThread : public CThread
{
public:
    // The queue is switched on in the constructor, so it is there before Start puts its first
    // command in.
    explicit CHeldThread(bool bIgnoresStop = false) : m_bIgnoresStop(bIgnoresStop) { m_bCommandQueue = TRUE; }
    ~CHeldThread() override
    {
        // Both flags are lifted before the wait: a body still held, or still ignoring stop, would
        // never return. The wait belongs in this destructor because Run uses members of this
        // class, which are gone once the base destructor runs.
        m_bIgnoresStop = false;
        Release();
        StopAndWait();
    }
    void Release() { m_bHeld = false; }

protected:
    DWORD Run() override
    {
        // While held, the body takes nothing, so posted commands stay in the queue in their order.
        while (m_bHeld)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (;;) {
            const unsigned nCommand = WaitForCommand(kWaitForever);
            // Commands other than stop are taken and dropped. With the flag set a stop is dropped
            // too, and the loop waits for the next command.
            if (nCommand == commandStop && !m_bIgnoresStop)
                return 42;
        }
    }

private:
    std::atomic<bool> m_bHeld{true};
    std::atomic<bool> m_bIgnoresStop;
};

TEST(CThread, StartingALiveThreadThrowsCodeTwoWithItsText)
{
    CHeldThread thread;
    thread.Start();
    try {
        thread.Start();
        FAIL() << "no exception";
    } catch (CThreadException* pException) {
        EXPECT_EQ(pException->GetCode(), CThreadException::errorAlreadyStarted);
        EXPECT_EQ(pException->GetMessage(), "Thread is already started!");
        char text[64];
        EXPECT_TRUE(pException->GetErrorMessage(text, sizeof(text)));
        EXPECT_STREQ(text, "Thread is already started!");
        // MFC exceptions are thrown by pointer, so the catcher has to free them.
        pException->Delete();
    }
}

TEST(CThread, ARepeatedCommandIsQueuedOnce)
{
    CHeldThread thread;
    thread.Start();
    thread.Pause();
    thread.Pause();
    thread.Continue();
    thread.Continue();
    thread.Pause();
    // Start itself queues the initialise command. Of the five calls after it, the second pause and
    // the second continue repeat the last entry and are dropped. The final pause stays, although
    // an earlier one is still queued, because a continue lies between them.
    EXPECT_EQ(thread.GetQueuedCommands(), (std::deque<unsigned>{CThread::commandInitialise, CThread::commandPause,
                                                                CThread::commandContinue, CThread::commandPause}));
}

TEST(CThread, StopEndsTheThreadWithItsExitCodeAndAgainReportsTheSame)
{
    CHeldThread thread;
    thread.Start();
    thread.Release();
    DWORD nExitCode = 0;
    EXPECT_TRUE(thread.Stop(nExitCode, CThread::kNoPollLimit));
    EXPECT_EQ(nExitCode, 42u);
    EXPECT_FALSE(thread.IsAlive());
    // Reset, so that the 42 below must come from the second call, made on a thread that has
    // already ended.
    nExitCode = 0;
    EXPECT_TRUE(thread.Stop(nExitCode, 12));
    EXPECT_EQ(nExitCode, 42u);
    // Ended, the same object starts again.
    thread.Start();
    // The hold was lifted earlier and stays lifted, so the new run goes straight to waiting for
    // commands and lives until the destructor stops it.
    EXPECT_TRUE(thread.IsAlive());
}

TEST(CThread, AStopWithALimitGivesUpAfterItsPolls)
{
    CHeldThread thread(true);
    thread.Start();
    thread.Release();
    const auto start = Clock::now();
    DWORD nExitCode = 0;
    EXPECT_FALSE(thread.Stop(nExitCode, 12));
    const auto waited = Clock::now() - start;
    // Giving up leaves the thread running and reports the still-active code instead of an exit
    // code. The destructor then clears the flag so that the thread can end.
    EXPECT_EQ(nExitCode, CThread::kStillActive);
    EXPECT_GE(waited, std::chrono::milliseconds(1100));
    EXPECT_LE(waited, std::chrono::milliseconds(2500));
    EXPECT_TRUE(thread.IsAlive());
}

// Two threads of one name that hold the named lock a while, many times.
class CLockingThread : public CThread
{
public:
    CLockingThread(std::atomic<int>& holders, std::atomic<int>& most) : m_holders(holders), m_most(most)
    {
        m_bCommandQueue = TRUE;
        m_bNamedLock = TRUE;
        // The equal name makes both objects use one lock; it is set before Start, so Run finds it
        // in place.
        m_strObjectName = "Shared";
    }
    ~CLockingThread() override { StopAndWait(); }

protected:
    DWORD Run() override
    {
        for (int i = 0; i < 200; ++i) {
            Lock();
            // The count is 1 when the thread is alone inside the lock and 2 if the other one got
            // in as well.
            const int nNow = ++m_holders;
            int nMost = m_most;
            // A failed exchange reloads nMost, so the loop ends when the stored maximum is no
            // longer below nNow, and a higher value from the other thread is never overwritten.
            while (nNow > nMost && !m_most.compare_exchange_weak(nMost, nNow)) {
            }
            // Giving up the time slice while holding the lock invites the other thread in, so a
            // broken lock would show.
            std::this_thread::yield();
            --m_holders;
            Unlock();
        }
        return 0;
    }

private:
    std::atomic<int>& m_holders;
    std::atomic<int>& m_most;
};

TEST(CThread, TwoThreadsOfOneNameNeverHoldItsLockTogether)
{
    std::atomic<int> holders{0};
    std::atomic<int> most{0};
    {
        CLockingThread first(holders, most);
        CLockingThread second(holders, most);
        first.Start();
        second.Start();
        DWORD nExitCode = 0;
        // Run never looks at its commands, so this waits until all 200 rounds are done.
        first.Stop(nExitCode, CThread::kNoPollLimit);
        second.Stop(nExitCode, CThread::kNoPollLimit);
    }
    EXPECT_EQ(most, 1);
    // Both objects are gone by now, and the table must have dropped the shared entry with them.
    EXPECT_EQ(CThreadSyncTable::Get().GetNamedLockCount(), 0u);
}

// The worker's commands, taken without a thread: only continue leaves the
// paused state.
TEST(CQZSlideShowThread, CommandsMoveTheStateAndRunWhilePausedIsIgnored)
{
    struct Case
    {
        std::deque<unsigned> commands;
        int nState;
    };
    const Case cases[] = {
        {{CThread::commandRun}, CThread::stateRunning},
        {{CThread::commandRun, CThread::commandPause}, CThread::statePaused},
        {{CThread::commandPause, CThread::commandRun}, CThread::statePaused},
        {{CThread::commandPause, CThread::commandContinue}, CThread::stateContinuing},
        {{CThread::commandPause, CThread::commandContinue, CThread::commandRun}, CThread::stateRunning},
        {{CThread::commandRun, CThread::commandContinue}, CThread::stateRunning},
    };
    // Each case gets a fresh object, so no state carries over, and the commands are handled on the
    // test's own thread.
    for (const Case& c : cases) {
        CQZSlideShowThread thread;
        for (unsigned nCommand : c.commands)
            EXPECT_TRUE(thread.HandleCommand(nCommand));
        EXPECT_EQ(thread.GetState(), c.nState) << c.commands.size() << " commands";
    }
    CQZSlideShowThread thread;
    EXPECT_FALSE(thread.HandleCommand(CThread::commandStop));
}

TEST(CQZSlideShowThread, APausedWorkerSleepsUntilACommandAndStopsAtOnce)
{
    CQZSlideShowThread thread;
    // With a minute between slides, a worker that only waited out its interval would fail the
    // one-second limit below.
    thread.SetInterval(60000);
    thread.Start();
    thread.Pause();
    // Polls for up to a second (500 x 2 ms), since the worker takes the pause on its own thread.
    for (int i = 0; i < 500 && thread.GetState() != CThread::statePaused; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(thread.GetState(), CThread::statePaused);
    EXPECT_EQ(thread.NextWait(), CThread::kWaitForever);
    const auto start = Clock::now();
    // Preset to 1, so the 0 expected below must have been written by Stop.
    DWORD nExitCode = 1;
    EXPECT_TRUE(thread.Stop(nExitCode, 12));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(nExitCode, 0u);
}

}  // namespace
