#pragma once
// What every session shares: the command line, the event log, the one game
// that every connection plays, and what the server remembers of addresses.

#include "tools/testserver/core/AddressRecords.h"
#include "tools/testserver/core/EventLog.h"
#include "tools/testserver/core/Game.h"
#include "tools/testserver/core/Options.h"

#include <algorithm>
#include <string>

struct ServerContext
{
    const ServerOptions& options;
    EventLog& log;
    Game& game;
    AddressRecords addresses;

    // Named by --ban.
    bool IsBanned(const std::string& address) const
    {
        const std::vector<std::string>& banned = options.bannedAddresses;
        return std::find(banned.begin(), banned.end(), address) != banned.end();
    }
};
