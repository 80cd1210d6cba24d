#pragma once
// One accepted TCP connection, owned by the thread that serves it. The
// listener may only ask it to shut down, which wakes a blocked read or write.

#include <mutex>
#include <string>

class Connection
{
public:
    Connection(int fd, std::string peerAddress, int peerPort = 0);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& PeerAddress() const { return m_peerAddress; }
    int PeerPort() const { return m_peerPort; }
    bool IsOpen() const { return m_fd >= 0; }

    bool ReadExact(void* buffer, size_t length);
    // What one read returns: at least a byte, or 0 when the peer is gone.
    size_t ReadSome(char* buffer, size_t capacity);
    bool Send(const std::string& bytes);
    // One byte per write, `gapMs` apart, so the peer sees every byte on its own.
    bool SendSlowly(const std::string& bytes, int gapMs);

    // Bytes a hook keeps back until the peer's next request, which releases
    // them ahead of its own answer: a test decides when the rest of a torn or
    // late answer comes, with no timer for a slow machine to race against.
    void HoldBack(const std::string& bytes) { m_heldBack += bytes; }
    bool SendHeldBack();

    void Close();
    // Abort with RST: SO_LINGER of 0 makes close() discard and reset.
    void Reset();
    // From another thread: wake the serving thread without freeing the fd.
    void Shutdown();

private:
    void Release();

    int m_fd;
    std::string m_peerAddress;
    int m_peerPort;
    std::string m_heldBack;
    std::mutex m_fdMutex;
};

void SleepMs(int ms);
