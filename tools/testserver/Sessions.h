#pragma once
// The two kinds of connection the server accepts. Each runs on its own thread
// until the peer goes away or a hook ends the connection.

#include "EventLog.h"
#include "GameState.h"
#include "Options.h"
#include "PeerSocket.h"

struct ServerContext
{
    const ServerOptions& options;
    EventLog& log;
    GameState& game;
};

void RunRConConnection(int fd, ServerContext& context);
void RunNetportConnection(int fd, ServerContext& context);

// Serves one connection on the calling thread, logging "<protocol>-accept" and
// "<protocol>-closed" around it.
template <class Session>
void ServeConnection(int fd, ServerContext& context, const std::string& protocol)
{
    PeerSocket peer(fd);
    context.log.Line(protocol + "-accept");
    Session session(peer, context);
    session.Run();
    context.log.Line(protocol + "-closed");
}
