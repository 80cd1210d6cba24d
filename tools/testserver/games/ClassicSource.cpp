// The oldest Source servers, served when the command line names no game:
// rows ending in "#end" between the header and the end.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"
#include "tools/testserver/games/SourceConsole.h"

namespace
{

std::vector<Player> Cast()
{
    return {{2, "Alice Smith", "STEAM_0:1:1001", 754, 50},
            {3, UTF8_PLAYER_NAME, "STEAM_0:0:1002", 3605, 72},
            {4, QUOTED_PLAYER_NAME, "STEAM_0:1:1003", 61, 18},
            {5, "Bob", "STEAM_0:0:1004", 125, 33},
            {9, "Bot Ted", BOT_ID, 0, 0}};
}

std::string Status(const std::vector<Player>& players, const std::string& map, int maxPlayers)
{
    std::string text = std::string("hostname: ") + SOURCE_HOSTNAME +
                       "\n"
                       "version : 1.0.0.0/24 1234 secure\n"
                       "udp/ip  : 127.0.0.1:27015\n";
    text += "map     : " + map + " at: 0 x, 0 y, 0 z\n";
    // Connected time prints as minutes and seconds: 754 seconds becomes 12:34, and 3605 becomes
    // 60:05, since minutes are not folded into hours.
    text += Format("players : %zu (%d max)\n\n", players.size(), maxPlayers);
    text += "# userid name uniqueid connected ping loss state rate adr\n";
    for (size_t i = 0; i < players.size(); ++i)
    {
        const Player& p = players[i];
        if (IsBot(p))
            text += Format("# %2d \"%s\" BOT active\n", p.userId, p.name.c_str());
        else
            text += Format("# %2d \"%s\" %s %02d:%02d %d 0 active 20000 127.0.0.1:%zu\n", p.userId,
                           p.name.c_str(), p.uniqueId.c_str(), p.connectedSeconds / 60,
                           p.connectedSeconds % 60, p.ping, 27005 + i);
    }
    // The list always closes with "#end", even when there are no players.
    return text + "#end\n";
}

} // namespace

const GameDescription& ClassicSourceGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        // New players get ids from the generator: player 7 gets STEAM_0:1:1007, and player 8 gets
        // STEAM_0:0:1008.
        g.rules = SourceRules(
            Cast(), "de_dust2", [](int n) { return Format("STEAM_0:%d:%d", n % 2, 1000 + n); },
            Status);
        return g;
    }();
    return game;
}
