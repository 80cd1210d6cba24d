#pragma once
// The two listeners and the threads that serve their connections.

#include "tools/testserver/core/Connection.h"
#include "tools/testserver/dialects/Sessions.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

// Serves one accepted connection to its end, on the thread it is called on.
using ConnectionServer = std::function<void(Connection&)>;

class Server
{
public:
    Server(ServerContext& context, ConnectionServer rcon, ConnectionServer netport)
        : m_context(context), m_rcon(std::move(rcon)), m_netport(std::move(netport))
    {
    }
    ~Server();

    // Binds both ports and prints the ready lines; false with a message on stderr.
    bool Listen();
    // Serves until SIGINT or SIGTERM arrives on `signalFd`.
    void Run(int signalFd);

private:
    struct Worker
    {
        std::shared_ptr<Connection> connection;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void Accept(int listenFd, const ConnectionServer& serve);
    void ReapFinished();
    void StopAll();

    ServerContext& m_context;
    const ConnectionServer m_rcon;
    const ConnectionServer m_netport;
    int m_rconFd = -1;
    int m_netportFd = -1;
    std::list<Worker> m_workers;
};
