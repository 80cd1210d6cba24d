#pragma once
// The two listeners and the threads that serve their connections.

#include "tools/testserver/core/Connection.h"
#include "tools/testserver/dialects/Sessions.h"

#include <atomic>
#include <list>
#include <memory>
#include <thread>

class Server
{
public:
    explicit Server(ServerContext& context) : m_context(context) {}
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

    void Accept(int listenFd, void (*serve)(Connection&, ServerContext&));
    void ReapFinished();
    void StopAll();

    ServerContext& m_context;
    int m_rconFd = -1;
    int m_netportFd = -1;
    std::list<Worker> m_workers;
};
