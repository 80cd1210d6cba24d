// CS2 (Source 2): other spacing in the fact lines, the map only in the spawn
// group line, and a players block of user ids and single-quoted names. Its
// RCON logs in with the AUTH_RESPONSE alone and sends a long answer whole.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"
#include "tools/testserver/games/SourceConsole.h"

namespace
{

// Source 2 shows no unique id; kick and ban take the user id, so the
// imitator copies Mira's user id as well as a Steam id.
std::vector<Player> Cast()
{
    return {{0, "Solman", BOT_ID, 0, 0},
            {2, "Mira", "", 83, 12},
            {3, "2 STEAM_1:1:99999", "", 42, 20},
            {4, UTF8_PLAYER_NAME, "", 3725, 72},
            {5, "O'Brien", "", 40, 18}};
}

std::string Status(const std::vector<Player>& players, const std::string& map, int)
{
    const int bots = CountBots(players);
    std::string text = "Server:  Running [0.0.0.0:27015]\n"
                       "@ Current  :  game\n";
    text += std::string("hostname : ") + SOURCE_HOSTNAME + "\n";
    text += "spawn    : 1\n"
            "udp/ip   : 0.0.0.0:27015 os(Linux) type(community dedicated)\n";
    text += Format("players  : %zu humans, %d bots (0 max) (not hibernating) (unreserved)\n",
                   players.size() - bots, bots);
    text += "loaded spawngroup(  1)  : SV:  [1: " + map + " | main lump | mapload]\n";
    text += "---------players--------\n"
            "  id     time ping loss      state   rate adr name\n"
            "65535 [NoChan]    0    0 challenging      0unknown ''\n";
    for (size_t i = 0; i < players.size(); ++i)
    {
        const Player& p = players[i];
        const std::string name = Quoted(p.name, '\'');
        if (IsBot(p))
            text += Format("%5d %8s %4d %4d %10s %6d %s\n", p.userId, BOT_ID, 0, 0, "active", 0,
                           name.c_str());
        else
            text += Format("%5d %8s %4d %4d %10s %6d %s %s\n", p.userId,
                           ConnectedTime(p.connectedSeconds).c_str(), p.ping, 0, "active", 786432,
                           PlayerAddress(i).c_str(), name.c_str());
    }
    return text + "#end\n";
}

} // namespace

const GameDescription& Cs2Game()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "cs2";
        g.rules = SourceRules(
            Cast(), "de_dust2", [](int) { return std::string(); }, Status);
        g.rcon.login = LoginAnswer::ResponseAlone;
        g.rcon.framing = AnswerFraming::Whole;
        g.rcon.endMarker = EndMarker::None;
        return g;
    }();
    return game;
}
