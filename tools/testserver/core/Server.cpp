#include "tools/testserver/core/Server.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

constexpr int REAP_INTERVAL_MS = 200;

// A listening socket on address:port (port 0: any free one); -1 on failure.
int OpenListener(const std::string& address, int port, int& boundPort)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &local.sin_addr);
    socklen_t length = sizeof local;
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        close(fd);
        return -1;
    }
    boundPort = ntohs(local.sin_port);
    return fd;
}

bool OpenAndAnnounce(const char* name, const std::string& address, int port, int& fd)
{
    int boundPort = 0;
    fd = OpenListener(address, port, boundPort);
    if (fd < 0)
    {
        std::fprintf(stderr, "veltrane-testserver: cannot listen for %s on %s:%d: %s\n", name,
                     address.c_str(), port, std::strerror(errno));
        return false;
    }
    std::printf("%s %s:%d\n", name, address.c_str(), boundPort);
    return true;
}

} // namespace

Server::~Server()
{
    StopAll();
    if (m_rconFd >= 0)
        close(m_rconFd);
    if (m_netportFd >= 0)
        close(m_netportFd);
}

bool Server::Listen()
{
    const std::string& address = m_context.options.bindAddress;
    const bool ok = OpenAndAnnounce("rcon", address, m_context.options.rconPort, m_rconFd) &&
                    OpenAndAnnounce("netport", address, m_context.options.netportPort, m_netportFd);
    std::fflush(stdout);
    return ok;
}

void Server::Run(int signalFd)
{
    pollfd watched[] = {{signalFd, POLLIN, 0}, {m_rconFd, POLLIN, 0}, {m_netportFd, POLLIN, 0}};
    for (;;)
    {
        const int ready = poll(watched, 3, REAP_INTERVAL_MS);
        if (ready < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break;
        if (watched[1].revents)
            Accept(m_rconFd, m_rcon);
        if (watched[2].revents)
            Accept(m_netportFd, m_netport);
        ReapFinished();
    }
    StopAll();
}

void Server::Accept(int listenFd, const ConnectionServer& serve)
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    char peerAddress[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &peer.sin_addr, peerAddress, sizeof peerAddress);
    Worker& worker = m_workers.emplace_back();
    worker.connection = std::make_shared<Connection>(fd, peerAddress, ntohs(peer.sin_port));
    worker.thread = std::thread(
        [serve, &worker]
        {
            serve(*worker.connection);
            worker.done = true;
        });
}

void Server::ReapFinished()
{
    for (auto worker = m_workers.begin(); worker != m_workers.end();)
    {
        if (!worker->done)
        {
            ++worker;
            continue;
        }
        worker->thread.join();
        worker = m_workers.erase(worker);
    }
}

void Server::StopAll()
{
    // Every serving thread blocks at most in a read, a write or a short pause;
    // shutting its socket down ends the first two at once.
    for (Worker& worker : m_workers)
        worker.connection->Shutdown();
    for (Worker& worker : m_workers)
        worker.thread.join();
    m_workers.clear();
}

bool ServerContext::IsBanned(const std::string& address) const
{
    for (const std::string& banned : options.bannedAddresses)
        if (banned == address)
            return true;
    return false;
}
