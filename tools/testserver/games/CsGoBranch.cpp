// CS:GO (and Insurgency) and Left 4 Dead 2, one branch of the Source engine:
// a slot column after the user id, and "#end". CS:GO servers that log to the
// console let a log line fall among the rows.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"
#include "tools/testserver/games/SourceConsole.h"

namespace
{

// The player after the first human copies that human's Steam id into their
// own name, so a reader that takes an id from inside a name hits the wrong
// player.
std::vector<Player> CsGoCast()
{
    return {{2, "GOTV", BOT_ID, 0, 0},
            {3, "Mira", "STEAM_1:1:99999", 312, 50},
            {4, "STEAM_1:1:99999 x", "STEAM_1:0:11111", 62, 40},
            {5, UTF8_PLAYER_NAME, "STEAM_1:0:11112", 3725, 72},
            {6, QUOTED_PLAYER_NAME, "STEAM_1:1:11113", 40, 18}};
}

std::vector<Player> L4d2Cast()
{
    return {{1, "Coach", BOT_ID, 0, 0},
            {2, "Mira", "STEAM_1:1:99999", 312, 50},
            {3, "STEAM_1:1:99999 x", "STEAM_1:0:31111", 62, 40},
            {4, UTF8_PLAYER_NAME, "STEAM_1:0:31112", 3725, 72},
            {5, QUOTED_PLAYER_NAME, "STEAM_1:1:31113", 40, 18}};
}

// `logs`: a log line falls among the rows.
std::string Status(const std::vector<Player>& players, const std::string& map, int maxPlayers,
                   bool logs)
{
    const int bots = CountBots(players);
    std::string text = std::string("hostname: ") + SOURCE_HOSTNAME +
                       "\n"
                       "version : 1.38.7.9/13879 1575/8853 secure  [G:1:1234567]\n"
                       "udp/ip  : 127.0.0.1:27015  (public ip: 192.0.2.1)\n"
                       "os      :  Linux\n"
                       "type    :  community dedicated\n"
                       "map     : " +
                       map + "\n";
    text += Format("players : %zu humans, %d bots (%d/0 max) (not hibernating)\n\n",
                   players.size() - bots, bots, maxPlayers);
    text += "# userid name uniqueid connected ping loss state rate adr\n";
    const std::string logLine = "L 12/15/2026 - 13:00:00: \"Kit<7><STEAM_1:0:55555><CT>\" say "
                                "\"STEAM_1:1:99999\"\n";
    for (size_t i = 0; i < players.size(); ++i)
    {
        if (logs && i == 2)
            text += logLine;
        const Player& p = players[i];
        const std::string name = Quoted(p.name, '"');
        if (IsBot(p))
            text += Format("#%3d %zu %s BOT active 0\n", p.userId, i + 1, name.c_str());
        else
            text +=
                Format("# %d %zu %s %s %s %d 0 active 196608 %s\n", p.userId, i + 1, name.c_str(),
                       p.uniqueId.c_str(), ConnectedTime(p.connectedSeconds).c_str(), p.ping,
                       PlayerAddress(i).c_str());
    }
    if (logs && players.size() <= 2)
        text += logLine;
    return text + "#end\n";
}

} // namespace

const GameDescription& CsGoGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "csgo";
        g.rules = SourceRules(
            CsGoCast(), "de_dust2", [](int n) { return Format("STEAM_1:%d:%d", n % 2, 20000 + n); },
            [](const std::vector<Player>& players, const std::string& map, int maxPlayers)
            { return Status(players, map, maxPlayers, true); });
        return g;
    }();
    return game;
}

const GameDescription& L4d2Game()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "l4d2";
        g.rules = SourceRules(
            L4d2Cast(), "c1m1_hotel",
            [](int n) { return Format("STEAM_1:%d:%d", n % 2, 30000 + n); },
            [](const std::vector<Player>& players, const std::string& map, int maxPlayers)
            { return Status(players, map, maxPlayers, false); });
        return g;
    }();
    return game;
}
