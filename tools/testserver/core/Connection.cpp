/*
 * Wraps one blocking socket fd. Reads retry recv until data arrives, the stream ends or an error
 * occurs; Send retries until every byte is written. Close and Reset end the connection from the
 * serving thread and free the fd through Release. Shutdown only shuts the socket down, under the
 * same mutex, so a blocked call in the serving thread returns and that thread frees the fd itself.
 */
#include "tools/testserver/core/Connection.h"

#include <cerrno>
#include <chrono>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

Connection::Connection(int fd, std::string peerAddress, int peerPort)
    : m_fd(fd), m_peerAddress(std::move(peerAddress)), m_peerPort(peerPort)
{
}

Connection::~Connection()
{
    Close();
}

bool Connection::ReadExact(void* buffer, size_t length)
{
    auto* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < length)
    {
        const size_t got = ReadSome(bytes + done, length - done);
        // When the peer leaves partway through, the bytes already read stay in the buffer, but the
        // call reports failure.
        if (got == 0)
            return false;
        done += got;
    }
    return true;
}

size_t Connection::ReadSome(char* buffer, size_t capacity)
{
    for (;;)
    {
        // Checked on every pass, because Release may have set the fd to -1.
        if (m_fd < 0)
            return 0;
        const ssize_t got = recv(m_fd, buffer, capacity, 0);
        if (got > 0)
            return static_cast<size_t>(got);
        // EINTR retries the read; an orderly end (0) and every other error both become 0.
        if (got < 0 && errno == EINTR)
            continue;
        return 0;
    }
}

bool Connection::Send(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        if (m_fd < 0)
            return false;
        // MSG_NOSIGNAL: a peer that left must not kill the server with SIGPIPE.
        const ssize_t sent = send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes also counts as failure, so the loop cannot spin forever.
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

bool Connection::SendSlowly(const std::string& bytes, int gapMs)
{
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // The gap comes only between bytes: 4 bytes at 250 ms take 750 ms.
        if (i > 0)
            SleepMs(gapMs);
        if (!Send(bytes.substr(i, 1)))
            return false;
    }
    return true;
}

bool Connection::SendHeldBack()
{
    if (m_heldBack.empty())
        return true;
    const std::string bytes = std::move(m_heldBack);
    // A moved-from string's contents are unspecified, so clearing it makes sure the bytes go out
    // only once.
    m_heldBack.clear();
    return Send(bytes);
}

void Connection::Close()
{
    if (m_fd >= 0)
        shutdown(m_fd, SHUT_RDWR);
    Release();
}

void Connection::Reset()
{
    if (m_fd >= 0)
    {
        const linger abort = {1, 0};
        // No shutdown here: it would start an orderly close, while zero linger makes close discard
        // pending data and send a reset.
        setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    Release();
}

void Connection::Shutdown()
{
    std::lock_guard<std::mutex> lock(m_fdMutex);
    if (m_fd >= 0)
        shutdown(m_fd, SHUT_RDWR);
}

void Connection::Release()
{
    // The mutex matches Shutdown's, so that call never acts on an fd in the middle of being
    // closed.
    std::lock_guard<std::mutex> lock(m_fdMutex);
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
