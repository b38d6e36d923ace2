/*
 * Keeps a worker's life cycle and command queue under the class lock. Senders append commands at
 * the tail and signal, the body may put one at the head, and it takes them from the head with
 * WaitForCommand or GetCommand. When Run returns, EndLocked records the exit code and wakes those
 * waiting in Stop or StopAndWait, which then join the thread.
 */
#include "ui/slideshow/CThread.h"

#include <chrono>
#include <new>
#include <system_error>

const char CThread::kAlreadyStarted[] = "Thread is already started!";

namespace {
std::mutex& ClassLock()
{
    return CThreadSyncTable::Get().ClassLock();
}
}  // namespace

CThread::CThread() = default;

CThread::~CThread()
{
    StopAndWait();
}

void CThread::ThreadStartRoutine(CThread* pThread)
{
    pThread->OnThreadExit(pThread->Run());
}

void CThread::OnThreadExit(DWORD nExitCode)
{
    std::lock_guard<std::mutex> lock(ClassLock());
    EndLocked(nExitCode);
}

void CThread::EndLocked(DWORD nExitCode)
{
    CThreadSyncTable::Get().ReleaseNamedLock(m_pNamedLock);
    m_pNamedLock = nullptr;
    m_commands.clear();
    m_nState = stateNotStarted;
    m_nExitCode = nExitCode;
    // Set and announced under the class lock, so a waiter that tests the flag under the same lock
    // cannot miss the end.
    m_bEnded = TRUE;
    m_ended.notify_all();
}

void CThread::Start()
{
    std::unique_lock<std::mutex> lock(ClassLock());
    if (IsAliveLocked()) {
        lock.unlock();
        throw new CThreadException(this, kAlreadyStarted, CThreadException::errorAlreadyStarted);
    }
    // An ended thread stays joinable, and assigning to a joinable std::thread terminates the
    // process. Joining under the class lock cannot block for long, because the old thread gave
    // that lock up after setting m_bEnded.
    if (m_thread.joinable())
        m_thread.join();
    ResetLocked();
    if (m_bNamedLock)
        m_pNamedLock = CThreadSyncTable::Get().RegisterNamedLock(m_strObjectName);
    m_bEnded = FALSE;
    try {
        // CreatesThread runs with the class lock held, so an override must not call methods that
        // take it, such as GetState: the mutex is not recursive.
        if (CreatesThread())
            m_thread = std::thread(ThreadStartRoutine, this);
    } catch (const std::system_error& error) {
        CThreadSyncTable::Get().ReleaseNamedLock(m_pNamedLock);
        m_bEnded = TRUE;
        ResetLocked();
        lock.unlock();
        throw new CThreadException(this, error.what(), CThreadException::errorCreateThread);
    }
    // The new thread takes its first command only once the class lock is
    // left, so it finds the initialise command and the started state.
    AppendCommandLocked(commandInitialise);
    m_nState = stateStarted;
}

void CThread::SendCommand(unsigned nCommand)
{
    std::unique_lock<std::mutex> lock(ClassLock());
    // Without a live worker the command is dropped silently; the exception below is left for a
    // queue that could not grow.
    if (!IsAliveLocked() || AppendCommandLocked(nCommand))
        return;
    lock.unlock();
    throw new CThreadException(this, CString(), CThreadException::errorQueueCommand);
}

BOOL CThread::Stop(DWORD& nExitCode, int nPollLimit)
{
    std::unique_lock<std::mutex> lock(ClassLock());
    // A worker that has already ended is joined here and its exit code handed out; ResetLocked
    // leaves that code alone, so asking again gives the same answer.
    if (!IsAliveLocked()) {
        if (m_thread.joinable())
            m_thread.join();
        nExitCode = m_nExitCode;
        ResetLocked();
        return TRUE;
    }
    if (IsThreadlessLocked()) {
        EndLocked(0);
        nExitCode = m_nExitCode;
        return TRUE;
    }
    if (!AppendCommandLocked(commandStop)) {
        nExitCode = m_nExitCode;
        lock.unlock();
        throw new CThreadException(this, CString(), CThreadException::errorQueueCommand);
    }
    // Waiting releases the class lock, which the worker needs to take the stop command and to
    // report its end. A limit of 20 waits at most 2000 ms; after that the stop request still
    // stands and a later call can wait again.
    const auto ended = [this] { return m_bEnded != FALSE; };
    if (nPollLimit < 0)
        m_ended.wait(lock, ended);
    else
        m_ended.wait_for(lock, std::chrono::milliseconds(static_cast<long long>(nPollLimit) * kPollMilliseconds),
                         ended);
    if (!m_bEnded) {
        nExitCode = kStillActive;
        return FALSE;
    }
    // The thread has left its body; joining only waits for its return.
    m_thread.join();
    nExitCode = m_nExitCode;
    return TRUE;
}

void CThread::StopAndWait()
{
    // Must not be called from the worker's own body, which would wait for its own end. An object
    // without a thread is ended first, as nobody else would set the flag waited for below.
    std::unique_lock<std::mutex> lock(ClassLock());
    if (IsThreadlessLocked())
        EndLocked(0);
    if (IsAliveLocked()) {
        AppendCommandLocked(commandStop);
        m_ended.wait(lock, [this] { return m_bEnded != FALSE; });
    }
    if (m_thread.joinable())
        m_thread.join();
}

BOOL CThread::SetPriority(int)
{
    std::lock_guard<std::mutex> lock(ClassLock());
    return IsAliveLocked();
}

BOOL CThread::IsAlive() const
{
    std::lock_guard<std::mutex> lock(ClassLock());
    return IsAliveLocked();
}

int CThread::GetState() const
{
    std::lock_guard<std::mutex> lock(ClassLock());
    return m_nState;
}

DWORD CThread::GetExitCode() const
{
    std::lock_guard<std::mutex> lock(ClassLock());
    return IsAliveLocked() ? kStillActive : m_nExitCode;
}

std::deque<unsigned> CThread::GetQueuedCommands() const
{
    std::lock_guard<std::mutex> lock(ClassLock());
    return m_commands;
}

void CThread::ResetLocked()
{
    // Only forgets the named lock; whoever calls this must have released it before, as EndLocked
    // does.
    m_nState = stateNotStarted;
    m_pNamedLock = nullptr;
    m_commands.clear();
    m_bSignalled = FALSE;
}

BOOL CThread::AppendCommandLocked(unsigned nCommand)
{
    // Nothing to queue counts as success, so FALSE means only that memory ran out.
    if (!m_bCommandQueue || nCommand == 0)
        return TRUE;
    // Only the tail is compared: pause, pause is stored once, but pause, continue, pause keeps all
    // three, since their order matters.
    if (!m_commands.empty() && m_commands.back() == nCommand)
        return TRUE;
    try {
        m_commands.push_back(nCommand);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_bSignalled = TRUE;
    m_event.notify_one();
    return TRUE;
}

BOOL CThread::PostCommand(unsigned nCommand)
{
    std::lock_guard<std::mutex> lock(ClassLock());
    if (!m_bCommandQueue || nCommand == 0)
        return FALSE;
    try {
        m_commands.push_front(nCommand);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CThread::GetCommand(unsigned& nCommand)
{
    std::lock_guard<std::mutex> lock(ClassLock());
    nCommand = 0;
    if (!m_bCommandQueue || m_commands.empty())
        return FALSE;
    nCommand = m_commands.front();
    m_commands.pop_front();
    return TRUE;
}

unsigned CThread::WaitForCommand(DWORD nWait)
{
    std::unique_lock<std::mutex> lock(ClassLock());
    if (!m_bCommandQueue)
        return 0;
    // The queue is tested besides the signal because one wake-up may stand for several commands:
    // the first call clears the signal, and the next still returns at once with the second
    // command.
    const auto signalled = [this] { return m_bSignalled != FALSE || !m_commands.empty(); };
    if (nWait == kWaitForever)
        m_event.wait(lock, signalled);
    else if (!m_event.wait_for(lock, std::chrono::milliseconds(nWait), signalled))
        return commandTimeOut;
    m_bSignalled = FALSE;
    // Woken by Wake with nothing queued: reported as a time-out, so the body looks at its
    // deadlines.
    if (m_commands.empty())
        return commandTimeOut;
    const unsigned nCommand = m_commands.front();
    m_commands.pop_front();
    return nCommand;
}

void CThread::SetState(int nState)
{
    std::lock_guard<std::mutex> lock(ClassLock());
    m_nState = nState;
}

void CThread::Wake()
{
    std::lock_guard<std::mutex> lock(ClassLock());
    m_bSignalled = TRUE;
    m_event.notify_one();
}

void CThread::Lock()
{
    // The pointer is fetched under the class lock, but the named lock is entered after leaving it.
    // Blocking here with the class lock held would deadlock, since the holder needs the class lock
    // in Unlock.
    std::mutex* pLock = nullptr;
    {
        std::lock_guard<std::mutex> lock(ClassLock());
        if (m_bNamedLock && m_pNamedLock != nullptr)
            pLock = &m_pNamedLock->lock;
    }
    if (pLock != nullptr)
        pLock->lock();
}

void CThread::Unlock()
{
    std::mutex* pLock = nullptr;
    {
        std::lock_guard<std::mutex> lock(ClassLock());
        if (m_bNamedLock && m_pNamedLock != nullptr)
            pLock = &m_pNamedLock->lock;
    }
    if (pLock != nullptr)
        pLock->unlock();
}
