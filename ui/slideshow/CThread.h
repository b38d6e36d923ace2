// A worker thread driven by integer commands: a queue with a signal that
// wakes the thread, a run state and, optionally, a named lock shared by
// every thread of the same object name. The owning thread starts, pauses,
// continues and stops it; the worker takes its commands in its body (Run).
//
// Every operation on the handle, state, exit code and queue runs under the
// process's class lock (CThreadSyncTable). A named lock is entered only
// after the class lock was left, so the only nesting is named lock, then
// class lock. Stopping waits for the thread's end itself, never by polling,
// and no thread is ever terminated: a worker ends by leaving its body.
#pragma once

#include "platform/afx/Afx.h"
#include "ui/slideshow/CThreadException.h"
#include "ui/slideshow/CThreadSyncTable.h"

#include <condition_variable>
#include <deque>
#include <thread>

class CThread : public CObject
{
public:
    enum Command {
        commandTimeOut = 1,  // the wait ended with no command; never queued
        commandInitialise = 2,
        commandRun = 3,
        commandPause = 4,
        commandContinue = 5,
        commandNone = 6,  // taken and ignored
        commandStop = 7
    };
    enum State { stateStarted = 0, stateNotStarted = 1, stateRunning = 2, statePaused = 3, stateContinuing = 4 };
    static constexpr DWORD kStillActive = 259;
    static constexpr DWORD kWaitForever = 0xFFFFFFFF;
    static constexpr int kNoPollLimit = -1;
    static constexpr int kPollMilliseconds = 100;
    static const char kAlreadyStarted[];

    CThread();
    // Waits for a live thread to end (see StopAndWait).
    ~CThread() override;

    // Starts the thread and queues commandInitialise. Throws
    // CThreadException 2 when it is alive, 1 when the system cannot make it.
    void Start();
    void Pause() { SendCommand(commandPause); }
    void Continue() { SendCommand(commandContinue); }
    // Queues the command when there is a thread; a command equal to the
    // last one still queued is not queued twice.
    void SendCommand(unsigned nCommand);
    // Queues commandStop and waits for the thread's end, at most nPollLimit
    // times 100 ms (kNoPollLimit: until it ends). TRUE when it ended (or had
    // ended), with its exit code; FALSE with kStillActive.
    BOOL Stop(DWORD& nExitCode, int nPollLimit);
    // Stops without a limit. Classes whose body reads their own fields call
    // it in their destructor, before those fields go.
    void StopAndWait();
    // FALSE without a thread; every thread runs at the normal priority.
    BOOL SetPriority(int nPriority);
    BOOL IsAlive() const;
    BOOL IsRunning() const { return IsAlive(); }
    int GetState() const;
    DWORD GetExitCode() const;
    // Commands waiting, head first (for tests and diagnostics).
    std::deque<unsigned> GetQueuedCommands() const;

protected:
    // The thread's body; its result is the exit code.
    virtual DWORD Run() = 0;
    // FALSE: Start makes no thread but the object behaves as started, and
    // its owner takes the commands; stopping ends it at once.
    virtual BOOL CreatesThread() const { return TRUE; }

    // For the body. Waits for a command at most nWait ms (kWaitForever: no
    // limit); commandTimeOut when none came or the thread was woken.
    unsigned WaitForCommand(DWORD nWait);
    // Takes the head of the queue; FALSE when it is empty.
    BOOL GetCommand(unsigned& nCommand);
    // Puts a command at the head of the queue without signalling.
    BOOL PostCommand(unsigned nCommand);
    void SetState(int nState);
    // Wakes a waiting body without a command, so it looks at its deadlines
    // again.
    void Wake();
    // The named lock of the object name; nothing when off or not running.
    void Lock();
    void Unlock();

    BOOL m_bCommandQueue = FALSE;
    BOOL m_bNamedLock = FALSE;
    CString m_strObjectName;

private:
    static void ThreadStartRoutine(CThread* pThread);
    void OnThreadExit(DWORD nExitCode);
    // Under the class lock.
    BOOL IsAliveLocked() const { return !m_bEnded; }
    // An object started without a thread, which nothing else will end.
    BOOL IsThreadlessLocked() const { return !m_bEnded && !m_thread.joinable(); }
    void EndLocked(DWORD nExitCode);
    BOOL AppendCommandLocked(unsigned nCommand);
    void ResetLocked();
    // The class lock must not be held: joins an ended thread.
    void JoinEnded();

    std::thread m_thread;
    std::condition_variable m_event;  // signals the body
    std::condition_variable m_ended;  // signals the waiters of Stop
    BOOL m_bSignalled = FALSE;
    BOOL m_bEnded = TRUE;
    DWORD m_nExitCode = static_cast<DWORD>(-2);
    int m_nState = stateNotStarted;
    std::deque<unsigned> m_commands;
    CThreadSyncTable::NamedLock* m_pNamedLock = nullptr;
};
