/*
 * Rations message pumping by a steady clock, so a long loop may call Poll on each pass.
 */
#include "support/files/CTimedMessagePump.h"

#include "support/files/PumpWaitingMessages.h"

constexpr std::chrono::milliseconds CTimedMessagePump::kInterval;

CTimedMessagePump::CTimedMessagePump() : m_last(std::chrono::steady_clock::now()) {}

void CTimedMessagePump::Poll()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_last < kInterval)
        return;
    PumpWaitingMessages();
    // Read again, so time spent in message handlers does not count toward the interval.
    m_last = std::chrono::steady_clock::now();
}
