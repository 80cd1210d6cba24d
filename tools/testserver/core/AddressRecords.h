#pragma once
// What the server remembers about client addresses across connections: the
// ones it refuses for a while (Rust after a wrong password, Conan after too
// many requests) and the times of recent requests. Thread-safe.

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

class AddressRecords
{
public:
    void Refuse(const std::string& address, int seconds);
    bool IsRefused(const std::string& address);
    // Counts a request from `address`; returns how many came within the last
    // `windowSeconds`, this one included.
    int CountRequest(const std::string& address, int windowSeconds);

private:
    using Clock = std::chrono::steady_clock;
    std::mutex m_mutex;
    std::map<std::string, Clock::time_point> m_refusedUntil;
    std::map<std::string, std::deque<Clock::time_point>> m_requests;
};
