/*
 * Implements the loopback test sockets with plain POSIX calls, bounding every wait with poll. A
 * connection is switched to non-blocking only while it connects, then set back to blocking. A
 * listener binds port 0 so the kernel picks a free port, and Accept wraps the accepted descriptor,
 * or -1, through the private Accepted tag. Reads set the peer-closed and reset flags, and once set
 * they stay set.
 */
#include "tests/support/LoopbackSockets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace
{
sockaddr_in LoopbackAddress(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds `fd` to a port the kernel picks on 127.0.0.1; that port, 0 when none.
int BindFreeLoopbackPort(int fd)
{
    // Port 0 lets the kernel choose a free port; getsockname then reads back the port it chose.
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    return bound ? ntohs(address.sin_port) : 0;
}

bool WaitFor(int fd, short events, int waitMs)
{
    pollfd watched = {fd, events, 0};
    // True also when poll reports an error or hang-up, since revents is not checked; false on
    // timeout or poll failure.
    return ::poll(&watched, 1, waitMs) > 0;
}

// A connect to a listener whose queue is full would wait minutes for the
// kernel to give up: it is made without blocking, then waited for.
bool ConnectWithin(int fd, int port, int waitMs)
{
    const sockaddr_in address = LoopbackAddress(port);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // On loopback, connect may succeed at once; EINPROGRESS means waiting for writability, after
    // which SO_ERROR tells whether the connect worked.
    if (!connected && errno == EINPROGRESS && WaitFor(fd, POLLOUT, waitMs))
    {
        int error = -1;
        socklen_t length = sizeof error;
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    // The old flags are restored only after a successful connect.
    return connected && ::fcntl(fd, F_SETFL, flags) == 0;
}
} // namespace

LoopbackConnection::LoopbackConnection(int port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
{
    if (m_fd >= 0 && ConnectWithin(m_fd, port, WAIT_MS))
        return;
    ADD_FAILURE() << "no connection to 127.0.0.1:" << port;
    // Closing and storing -1 leaves Connected() false and gives the destructor nothing to close.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

LoopbackConnection::LoopbackConnection(LoopbackConnection&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_peerClosed(other.m_peerClosed),
      m_peerReset(other.m_peerReset)
{
}

LoopbackConnection::~LoopbackConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int LoopbackConnection::LocalPort() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

bool LoopbackConnection::Send(const std::string& bytes)
{
    for (size_t sent = 0; sent < bytes.size();)
    {
        // A timeout here returns false even when part of the bytes already went.
        if (!Connected() || !WaitFor(m_fd, POLLOUT, WAIT_MS))
            return false;
        const ssize_t went =
            ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (went < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        sent += went > 0 ? static_cast<size_t>(went) : 0;
    }
    return Connected();
}

void LoopbackConnection::FinishSending()
{
    ::shutdown(m_fd, SHUT_WR);
}

std::string LoopbackConnection::ReceiveSome(int waitMs, size_t most)
{
    if (!Connected() || !WaitFor(m_fd, POLLIN, waitMs))
        return std::string();
    // Each read takes at most 4096 bytes; with most = 10000, Receive needs at least three reads.
    std::string bytes(std::min<size_t>(most, 4096), '\0');
    const ssize_t got = ::recv(m_fd, bytes.data(), bytes.size(), 0);
    m_peerClosed = m_peerClosed || got == 0;
    m_peerReset = m_peerReset || (got < 0 && errno == ECONNRESET);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}

std::string LoopbackConnection::Receive(int quietMs, size_t count)
{
    std::string bytes;
    while (bytes.size() < count)
    {
        // Asking only for the remainder never reads past count; an empty result, from silence or a
        // closed peer, ends the loop.
        const std::string more = ReceiveSome(quietMs, count - bytes.size());
        if (more.empty())
            break;
        bytes += more;
    }
    return bytes;
}

LoopbackListener::LoopbackListener(int backlog) : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
{
    m_port = m_fd >= 0 ? BindFreeLoopbackPort(m_fd) : 0;
    if (m_port == 0 || ::listen(m_fd, backlog) != 0)
        ADD_FAILURE() << "no loopback listener";
}

LoopbackListener::~LoopbackListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

LoopbackConnection LoopbackListener::Accept(int waitMs)
{
    // A timeout or failed accept yields an unconnected result without failing the test.
    const int fd = WaitFor(m_fd, POLLIN, waitMs) ? ::accept(m_fd, nullptr, nullptr) : -1;
    return LoopbackConnection(fd, LoopbackConnection::Accepted());
}

int FreeLoopbackPort(int socketType)
{
    const int fd = ::socket(AF_INET, socketType, 0);
    if (fd < 0)
        return 0;
    const int port = BindFreeLoopbackPort(fd);
    ::close(fd);
    return port;
}
