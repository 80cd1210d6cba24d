#pragma once
// The ports the server serves, one listener each. A listener knows its socket
// type and what it starts for a peer; the loop (Server) polls every
// listener's socket and hands the listener its turn when the socket is
// readable. A stream listener then accepts one connection and serves it on a
// thread of its own. A datagram listener would find datagrams waiting
// instead, and pass each to the session of the address it came from.

#include "tools/testserver/core/ServingThreads.h"

#include <string>

class Listener
{
public:
    // `name` begins the line that announces the port ("rcon 127.0.0.1:P");
    // port 0 asks for any free one.
    Listener(std::string name, int port) : m_name(std::move(name)), m_port(port) {}
    virtual ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds the port on `address` and prints the line that announces it;
    // false with a message on stderr.
    bool Open(const std::string& address);
    int Fd() const { return m_fd; }
    // The socket is readable: a peer is waiting.
    virtual void OnReadable(ServingThreads& threads) = 0;

protected:
    virtual int SocketType() const = 0;
    // What the socket needs between bind and its first poll.
    virtual bool Prepare(int /*fd*/) { return true; }

private:
    const std::string m_name;
    const int m_port;
    int m_fd = -1;
};

// TCP: each accepted connection is served by `serve`, on a thread of its own.
class StreamListener : public Listener
{
public:
    StreamListener(std::string name, int port, ConnectionServer serve)
        : Listener(std::move(name), port), m_serve(std::move(serve))
    {
    }

    void OnReadable(ServingThreads& threads) override;

protected:
    int SocketType() const override;
    bool Prepare(int fd) override;

private:
    const ConnectionServer m_serve;
};
