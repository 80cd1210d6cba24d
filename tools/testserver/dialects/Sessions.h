#pragma once
// Serving one accepted connection, from its first byte to its close, on the
// calling thread.

#include "tools/testserver/core/AddressRecords.h"
#include "tools/testserver/core/Connection.h"
#include "tools/testserver/core/EventLog.h"
#include "tools/testserver/core/Game.h"
#include "tools/testserver/core/Options.h"
#include "tools/testserver/dialects/RConHabits.h"

struct ServerContext
{
    const ServerOptions& options;
    EventLog& log;
    Game& game;
    AddressRecords addresses;

    // Named by --ban.
    bool IsBanned(const std::string& address) const;
};

// `habits`: the game's, as the command line adjusts them.
void ServeRCon(Connection& connection, ServerContext& context, const RConHabits& habits);
void ServeNetport(Connection& connection, ServerContext& context);
