/*
 * Opens the listening sockets and accepts TCP peers. Open binds the socket type chosen by the
 * subclass, then lets Prepare finish it (listen, for streams), and announces the port actually
 * bound. StreamListener::OnReadable accepts one peer and hands the connection, with the peer's
 * address and port, to ServingThreads together with the serve function.
 */
#include "tools/testserver/core/Listener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

constexpr int ACCEPT_BACKLOG = 16;

// A socket of `type` bound to address:port; -1 on failure.
int BoundSocket(int type, const std::string& address, int port, int& boundPort)
{
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int yes = 1;
    // Lets a restarted server bind a port that still has connections in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &local.sin_addr);
    socklen_t length = sizeof local;
    // getsockname reads back the port the kernel picked when port 0 was asked for.
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        close(fd);
        return -1;
    }
    boundPort = ntohs(local.sin_port);
    return fd;
}

} // namespace

Listener::~Listener()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool Listener::Open(const std::string& address)
{
    int boundPort = 0;
    m_fd = BoundSocket(SocketType(), address, m_port, boundPort);
    // Setting m_fd to -1 after closing keeps the destructor from closing it again and sends this
    // through the error path below.
    if (m_fd >= 0 && !Prepare(m_fd))
    {
        close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0)
    {
        std::fprintf(stderr, "veltrane-testserver: cannot listen for %s on %s:%d: %s\n",
                     m_name.c_str(), address.c_str(), m_port, std::strerror(errno));
        return false;
    }
    // Prints the bound port, not the requested one, so a request for port 0 still announces a
    // usable port.
    std::printf("%s %s:%d\n", m_name.c_str(), address.c_str(), boundPort);
    return true;
}

int StreamListener::SocketType() const
{
    return SOCK_STREAM;
}

bool StreamListener::Prepare(int fd)
{
    return listen(fd, ACCEPT_BACKLOG) == 0;
}

void StreamListener::OnReadable(ServingThreads& threads)
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    // A failed accept just returns, and the loop polls the socket again.
    const int fd = accept4(Fd(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    char peerAddress[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &peer.sin_addr, peerAddress, sizeof peerAddress);
    // The Connection moves into the serving threads, which own it from here on.
    threads.Start(std::make_unique<Connection>(fd, peerAddress, ntohs(peer.sin_port)), m_serve);
}
