/*
 * PeerSocket wraps one connected TCP descriptor. Write loops until every byte is sent, and Read
 * appends whatever one recv brings. Close or Abort end the connection; after that m_fd is -1 and
 * Read and Write report failure. OpenListener and LocalEndpoint serve the listening side, for IPv4
 * only.
 */
#include "PeerSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

bool PeerSocket::Write(const std::string& bytes)
{
    size_t done = 0;
    while (m_fd >= 0 && done < bytes.size())
    {
        // MSG_NOSIGNAL: a vanished client must not kill the server with SIGPIPE.
        const ssize_t sent = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        // An interrupted send is retried. Any other zero or negative return means the peer is
        // gone.
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    // Reports false whenever the socket is closed, even for empty bytes with nothing to send.
    return m_fd >= 0;
}

bool PeerSocket::WriteBytewise(const std::string& bytes, int gapMs)
{
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // The gap falls between bytes, not after the last, so n bytes take (n-1)*gapMs. Each byte
        // goes out in its own send.
        if (i > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        if (!Write(bytes.substr(i, 1)))
            return false;
    }
    return true;
}

bool PeerSocket::Read(std::string& into)
{
    char buffer[4096];
    for (;;)
    {
        if (m_fd < 0)
            return false;
        const ssize_t count = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        // Zero means the peer closed its side. A call appends at most 4096 bytes and returns as
        // soon as any arrive.
        if (count <= 0)
            return false;
        into.append(buffer, static_cast<size_t>(count));
        return true;
    }
}

void PeerSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void PeerSocket::Abort()
{
    if (m_fd < 0)
        return;
    // A zero linger time turns close() into a reset.
    linger abort = {1, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    Close();
}

std::string PeerSocket::PeerAddress() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    char text[INET_ADDRSTRLEN] = "";
    // If getpeername fails, for instance on a closed socket, the answer is the empty string.
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

int OpenListener(const std::string& address, int port, std::string& error)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    // Only dotted IPv4 text is accepted; a hostname such as localhost fails here.
    if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
    {
        error = "not an IPv4 address: " + address;
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The backlog allows up to 64 pending connections.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(fd, 64) != 0)
    {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " +
                std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

std::string LocalEndpoint(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    // The port is converted to host order. After binding port 0, this shows the port the kernel
    // chose.
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}
