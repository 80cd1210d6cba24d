// TF2 (and CS:S, DoD:S, HL2:DM) and Garry's Mod, the Orange Box branch of the
// Source engine: padded columns, no rate, and no "#end": the rows end with the
// answer.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"
#include "tools/testserver/games/SourceConsole.h"

namespace
{

// The player after the first human copies that human's id into their own
// name, so a reader that takes an id from inside a name hits the wrong player.
std::vector<Player> Tf2Cast()
{
    return {{2, "SourceTV", BOT_ID, 0, 0},
            {3, "zeta", "[U:1:7]", 754, 45},
            {4, "[U:1:7] fake", "[U:1:1001]", 3723, 60},
            {5, UTF8_PLAYER_NAME, "[U:1:1002]", 61, 33},
            {6, QUOTED_PLAYER_NAME, "[U:1:1003]", 125, 18}};
}

std::vector<Player> GModCast()
{
    return {{2, "Bot01", BOT_ID, 0, 0},
            {3, "Mira", "STEAM_0:1:99999", 180, 70},
            {4, "STEAM_0:1:99999 x", "STEAM_0:0:12345", 5, 20},
            {5, UTF8_PLAYER_NAME, "STEAM_0:1:12346", 3725, 72},
            {6, QUOTED_PLAYER_NAME, "STEAM_0:0:12347", 40, 18}};
}

// TF2 prints more fact lines; Garry's Mod names the rcon command first.
std::string Status(const std::vector<Player>& players, const std::string& map, int maxPlayers,
                   bool tf2)
{
    const int bots = CountBots(players);
    std::string text;
    if (!tf2)
        text += "rcon from \"192.0.2.50:51234\": command \"status\"\n";
    text += std::string("hostname: ") + SOURCE_HOSTNAME + "\n";
    text += tf2 ? "version : 8835751/24 8835751 secure\n" : "version : 2024.10.29/24 9361 secure\n";
    text += "udp/ip  : 127.0.0.1:27015  (public ip: 192.0.2.1)\n";
    if (tf2)
        text += "steamid : [G:1:1234567] (85568392921234567)\n"
                "account : not logged in  (No account specified)\n";
    text += "map     : " + map + " at: 0 x, 0 y, 0 z\n";
    if (tf2)
        text += "tags    : ctf,increased_maxplayers\n" +
                Format("players : %zu humans, %d bots (%d max)\n", players.size() - bots, bots,
                       maxPlayers) +
                "edicts  : 426 used of 2048 max\n";
    else
        text += Format("players : %zu (%d max)\n", players.size(), maxPlayers);
    text += "# userid name                uniqueid            connected ping loss state  adr\n";
    for (size_t i = 0; i < players.size(); ++i)
    {
        const Player& p = players[i];
        const std::string name = Quoted(p.name, '"');
        if (IsBot(p))
            text += Format("#%7d %-19s %-19s %-9s %4s %4s active\n", p.userId, name.c_str(), BOT_ID,
                           "", "", "");
        else
            text += Format("#%7d %-19s %-19s %-9s %4d %4d active %s\n", p.userId, name.c_str(),
                           p.uniqueId.c_str(), ConnectedTime(p.connectedSeconds).c_str(), p.ping, 0,
                           PlayerAddress(i).c_str());
    }
    return text;
}

} // namespace

const GameDescription& Tf2Game()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "tf2";
        g.rules = SourceRules(
            Tf2Cast(), "ctf_2fort", [](int n) { return Format("[U:1:%d]", 20000 + n); },
            [](const std::vector<Player>& players, const std::string& map, int maxPlayers)
            { return Status(players, map, maxPlayers, true); });
        return g;
    }();
    return game;
}

const GameDescription& GModGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "gmod";
        g.rules = SourceRules(
            GModCast(), "gm_construct",
            [](int n) { return Format("STEAM_0:%d:%d", n % 2, 40000 + n); },
            [](const std::vector<Player>& players, const std::string& map, int maxPlayers)
            { return Status(players, map, maxPlayers, false); });
        return g;
    }();
    return game;
}
