/*
 * Polls a fact against a steady-clock deadline, which changes of the system time do not move.
 */
#include "tests/desktop/PollUntil.h"

#include <chrono>
#include <thread>

bool PollUntil(const std::function<bool()>& fact, int timeoutMs, int stepMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        // The fact is asked before the deadline check, so even a zero timeout asks once.
        if (fact())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
}
