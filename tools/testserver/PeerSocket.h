#pragma once
// A connected TCP peer as the sessions use it: whole writes, slow writes, and
// the rude ways of ending a connection that the test hooks need.

#include <string>

class PeerSocket
{
public:
    explicit PeerSocket(int fd) : m_fd(fd) {}
    ~PeerSocket() { Close(); }
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;

    // False once the peer is gone or the connection was ended here.
    bool Write(const std::string& bytes);
    bool WriteBytewise(const std::string& bytes, int gapMs);
    // Appends what is waiting (blocking until something is); false at the end.
    bool Read(std::string& into);

    void Close();
    // Ends with a reset instead of the orderly close.
    void Abort();
    bool IsOpen() const { return m_fd >= 0; }
    std::string PeerAddress() const;

private:
    int m_fd;
};

// A listening socket on address:port (port 0 picks a free one), or -1 with `error` set.
int OpenListener(const std::string& address, int port, std::string& error);
// "address:port" of a bound socket.
std::string LocalEndpoint(int fd);
