#pragma once
// Serving one accepted connection, from its first byte to its close, on the
// calling thread.

#include "tools/testserver/core/AddressRecords.h"
#include "tools/testserver/core/Connection.h"
#include "tools/testserver/core/EventLog.h"
#include "tools/testserver/core/Game.h"
#include "tools/testserver/core/Options.h"

struct ServerContext
{
    const ServerOptions& options;
    EventLog& log;
    Game& game;
    AddressRecords addresses;

    // Named by --ban.
    bool IsBanned(const std::string& address) const;
};

void ServeRCon(Connection& connection, ServerContext& context);
void ServeNetport(Connection& connection, ServerContext& context);
// The netport port when --console names a text console.
void ServeTeeworldsConsole(Connection& connection, ServerContext& context);
void ServeSevenDaysConsole(Connection& connection, ServerContext& context);
