#pragma once
// The loop: it polls every listener, and the descriptor that brings SIGINT
// and SIGTERM, until one of those signals comes.

#include "tools/testserver/core/Listener.h"
#include "tools/testserver/core/ServingThreads.h"

#include <memory>
#include <string>
#include <vector>

class Server
{
public:
    explicit Server(std::vector<std::unique_ptr<Listener>> listeners)
        : m_listeners(std::move(listeners))
    {
    }

    // Opens every listener on `address`, in order, each announced on its own
    // line; false with a message on stderr at the first that fails.
    bool Listen(const std::string& address);
    // Serves until SIGINT or SIGTERM arrives on `signalFd`.
    void Run(int signalFd);

private:
    std::vector<std::unique_ptr<Listener>> m_listeners;
    // Declared after the listeners, so that its threads are stopped before
    // the listeners that started them go.
    ServingThreads m_threads;
};
