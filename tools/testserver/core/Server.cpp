/*
 * Opens the listeners, then runs one poll loop over the signal descriptor and every listener until
 * a signal arrives, reaping finished serving threads after each wakeup or timeout and stopping all
 * of them at the end.
 */
#include "tools/testserver/core/Server.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>

namespace
{

// The poll timeout, so finished threads are joined within about this long even when no descriptor
// wakes the loop.
constexpr int REAP_INTERVAL_MS = 200;

} // namespace

bool Server::Listen(const std::string& address)
{
    // all_of stops at the first listener that fails, so the ones after it are never opened.
    const bool ok = std::all_of(m_listeners.begin(), m_listeners.end(),
                                [&](const std::unique_ptr<Listener>& listener)
                                { return listener->Open(address); });
    // Pushes out at once anything the listeners printed to stdout, even when stdout is a pipe.
    std::fflush(stdout);
    return ok;
}

void Server::Run(int signalFd)
{
    std::vector<pollfd> watched = {{signalFd, POLLIN, 0}};
    for (const std::unique_ptr<Listener>& listener : m_listeners)
        watched.push_back({listener->Fd(), POLLIN, 0});
    for (;;)
    {
        const int ready = poll(watched.data(), watched.size(), REAP_INTERVAL_MS);
        if (ready < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break;
        // Listener i sits at watched[i + 1], behind the signal descriptor that holds slot 0.
        for (size_t i = 0; i < m_listeners.size(); ++i)
            if (watched[i + 1].revents)
                m_listeners[i]->OnReadable(m_threads);
        m_threads.ReapFinished();
    }
    m_threads.StopAll();
}
