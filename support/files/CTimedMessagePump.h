// Lets the waiting window messages through from inside a long operation, but
// no more often than every 30 ms: each pass asks the window server for the
// queue, which costs far more than a block of work, while the user interface
// only needs to stay live. The clock is read in the process, without a call
// to the server.
#pragma once

#include <chrono>

class CTimedMessagePump
{
public:
    static constexpr std::chrono::milliseconds kInterval{30};

    CTimedMessagePump();

    // Pumps when the interval has passed since the last pass (or since the
    // pump was made); otherwise returns at once.
    void Poll();

private:
    std::chrono::steady_clock::time_point m_last;
};
