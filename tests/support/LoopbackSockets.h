#pragma once
// TCP on 127.0.0.1 for tests that play the server or the client themselves,
// with plain POSIX sockets, so nothing of the program's own networking is
// involved. Every wait is bounded: a peer that misbehaves ends the test
// instead of hanging it.

#include <cstddef>
#include <cstdint>
#include <string>

// One end of a TCP connection on loopback: one a test opened, or one a
// LoopbackListener accepted. Closed when it goes.
class LoopbackConnection
{
public:
    static constexpr int WAIT_MS = 5000;

    // Connects to 127.0.0.1:`port` within WAIT_MS; a connection that cannot
    // be made fails the running test.
    explicit LoopbackConnection(int port);
    ~LoopbackConnection();
    LoopbackConnection(LoopbackConnection&& other) noexcept;
    LoopbackConnection& operator=(LoopbackConnection&&) = delete;
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    bool Connected() const { return m_fd >= 0; }
    // The port of this end, as the peer sees it.
    int LocalPort() const;

    // Sends all of `bytes`, waiting at most WAIT_MS each time the socket has
    // no room; whether all of them went.
    bool Send(const std::string& bytes);
    // Nothing more to send: the peer reads to the end of the stream.
    void FinishSending();

    // One read: waits up to `waitMs` for bytes and takes at most `most` of
    // them. Empty when none came in time or the peer ended the connection.
    std::string ReceiveSome(int waitMs, size_t most = 4096);
    // What arrives until `count` bytes are in, the peer ends the connection,
    // or nothing more comes for `quietMs`.
    std::string Receive(int quietMs, size_t count = SIZE_MAX);

    // Whether a read found the peer's side closed, or the connection reset
    // (as by a peer killed outright).
    bool PeerClosed() const { return m_peerClosed; }
    bool PeerReset() const { return m_peerReset; }

private:
    friend class LoopbackListener;
    struct Accepted
    {
    };
    LoopbackConnection(int fd, Accepted) : m_fd(fd) {}

    int m_fd = -1;
    bool m_peerClosed = false;
    bool m_peerReset = false;
};

// A listening socket on a free port of 127.0.0.1. Closed when it goes.
class LoopbackListener
{
public:
    // `backlog` as listen(2) takes it: how many connections may wait
    // unaccepted. A listener that cannot be made fails the running test.
    explicit LoopbackListener(int backlog = 1);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return m_port; }
    // The next connection, if one comes within `waitMs`; else one that is
    // not Connected().
    LoopbackConnection Accept(int waitMs = LoopbackConnection::WAIT_MS);

private:
    int m_fd = -1;
    int m_port = 0;
};

// A port nothing holds on 127.0.0.1 at this moment for `socketType`
// (SOCK_STREAM or SOCK_DGRAM); 0 when none was given.
int FreeLoopbackPort(int socketType);
