/*
 * Remembers two things per address under one mutex, timed on the steady clock: a refusal deadline
 * and the times of recent requests. An expired refusal is removed only when IsRefused is next
 * asked about that address.
 */
#include "tools/testserver/core/AddressRecords.h"

void AddressRecords::Refuse(const std::string& address, int seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second refusal replaces the deadline rather than extending it.
    m_refusedUntil[address] = Clock::now() + std::chrono::seconds(seconds);
}

bool AddressRecords::IsRefused(const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_refusedUntil.find(address);
    if (found == m_refusedUntil.end())
        return false;
    if (Clock::now() < found->second)
        return true;
    m_refusedUntil.erase(found);
    m_requests.erase(address); // a refusal served wipes the slate
    return false;
}

int AddressRecords::CountRequest(const std::string& address, int windowSeconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Clock::time_point now = Clock::now();
    std::deque<Clock::time_point>& times = m_requests[address];
    // Sliding window. With a window of 10 and requests at 0, 5 and 12 seconds, the call at 12
    // drops the one at 0 (12 ≥ 10) and returns 2.
    while (!times.empty() && now - times.front() >= std::chrono::seconds(windowSeconds))
        times.pop_front();
    times.push_back(now);
    return static_cast<int>(times.size());
}
