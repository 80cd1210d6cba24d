#pragma once
// The threads that serve accepted connections, one each. The loop reaps the
// finished ones between its polls and stops them all when it ends.

#include "tools/testserver/core/Connection.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

// Serves one accepted connection to its end, on the thread it is called on.
using ConnectionServer = std::function<void(Connection&)>;

class ServingThreads
{
public:
    ServingThreads() = default;
    ~ServingThreads() { StopAll(); }
    ServingThreads(const ServingThreads&) = delete;
    ServingThreads& operator=(const ServingThreads&) = delete;

    // `serve` must outlive the thread.
    void Start(std::unique_ptr<Connection> connection, const ConnectionServer& serve);
    void ReapFinished();
    void StopAll();

private:
    struct Worker
    {
        std::unique_ptr<Connection> connection;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    std::list<Worker> m_workers;
};
