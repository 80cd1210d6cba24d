#pragma once
// Serving one accepted connection, from its first byte to its close, on the
// calling thread.

#include "tools/testserver/Connection.h"
#include "tools/testserver/EventLog.h"
#include "tools/testserver/Game.h"
#include "tools/testserver/Options.h"

struct ServerContext
{
    const ServerOptions& options;
    EventLog& log;
    Game& game;

    bool IsBanned(const std::string& address) const;
};

void ServeRCon(Connection& connection, ServerContext& context);
void ServeNetport(Connection& connection, ServerContext& context);
