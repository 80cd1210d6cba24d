/*
 * Builds the casts that each game shape starts with and writes their answers to "status". CastOf
 * picks one of six casts, held in function-local statics that are built on the first call and
 * shared from then on; classic serves every shape it does not name. MakePlayers takes the first
 * players of a cast and then calls GeneratedPlayer, which asks that cast's generatedId for an id.
 * StatusText sends each shape to one of four writers, and these share the helpers for bot counts,
 * connected times, addresses and quoting.
 */
#include "tools/testserver/games/GameShapes.h"

#include "tools/testserver/core/Format.h"

#include <algorithm>
#include <functional>

namespace
{

// Printed in the hostname line of every status answer.
const char HOSTNAME[] = "Veltrane Test Server";
const char* const UTF8_NAME = UTF8_PLAYER_NAME;
const char QUOTED_NAME[] = "Dr \"Q\" Who";
const char* const BOT = BOT_ID;

// One game family's starting roster, its starting map, and how to make an id for a player numbered
// past the roster.
struct Cast
{
    std::vector<Player> players;
    std::string map;
    std::function<std::string(int number)> generatedId; // for players past the cast
};

// In each cast the player after the first human copies that human's id into
// their own name, so a reader that takes an id from inside a name hits the
// wrong player.
const Cast& CastOf(GameShape shape)
{
    // Unlike the other casts, classic lists its bot last, so its imitator is not the player after
    // the first human.
    static const Cast classic = {{{2, "Alice Smith", "STEAM_0:1:1001", 754, 50},
                                  {3, UTF8_NAME, "STEAM_0:0:1002", 3605, 72},
                                  {4, QUOTED_NAME, "STEAM_0:1:1003", 61, 18},
                                  {5, "Bob", "STEAM_0:0:1004", 125, 33},
                                  {9, "Bot Ted", BOT, 0, 0}},
                                 "de_dust2",
                                 [](int n) { return Format("STEAM_0:%d:%d", n % 2, 1000 + n); }};
    static const Cast csgo = {{{2, "GOTV", BOT, 0, 0},
                               {3, "Mira", "STEAM_1:1:99999", 312, 50},
                               {4, "STEAM_1:1:99999 x", "STEAM_1:0:11111", 62, 40},
                               {5, UTF8_NAME, "STEAM_1:0:11112", 3725, 72},
                               {6, QUOTED_NAME, "STEAM_1:1:11113", 40, 18}},
                              "de_dust2",
                              [](int n) { return Format("STEAM_1:%d:%d", n % 2, 20000 + n); }};
    static const Cast l4d2 = {{{1, "Coach", BOT, 0, 0},
                               {2, "Mira", "STEAM_1:1:99999", 312, 50},
                               {3, "STEAM_1:1:99999 x", "STEAM_1:0:31111", 62, 40},
                               {4, UTF8_NAME, "STEAM_1:0:31112", 3725, 72},
                               {5, QUOTED_NAME, "STEAM_1:1:31113", 40, 18}},
                              "c1m1_hotel",
                              [](int n) { return Format("STEAM_1:%d:%d", n % 2, 30000 + n); }};
    static const Cast tf2 = {{{2, "SourceTV", BOT, 0, 0},
                              {3, "zeta", "[U:1:7]", 754, 45},
                              {4, "[U:1:7] fake", "[U:1:1001]", 3723, 60},
                              {5, UTF8_NAME, "[U:1:1002]", 61, 33},
                              {6, QUOTED_NAME, "[U:1:1003]", 125, 18}},
                             "ctf_2fort",
                             [](int n) { return Format("[U:1:%d]", 20000 + n); }};
    static const Cast gmod = {{{2, "Bot01", BOT, 0, 0},
                               {3, "Mira", "STEAM_0:1:99999", 180, 70},
                               {4, "STEAM_0:1:99999 x", "STEAM_0:0:12345", 5, 20},
                               {5, UTF8_NAME, "STEAM_0:1:12346", 3725, 72},
                               {6, QUOTED_NAME, "STEAM_0:0:12347", 40, 18}},
                              "gm_construct",
                              [](int n) { return Format("STEAM_0:%d:%d", n % 2, 40000 + n); }};
    // Source 2 shows no unique id; kick and ban take the user id, so the
    // imitator copies Mira's user id as well as a Steam id.
    static const Cast cs2 = {{{0, "Solman", BOT, 0, 0},
                              {2, "Mira", "", 83, 12},
                              {3, "2 STEAM_1:1:99999", "", 42, 20},
                              {4, UTF8_NAME, "", 3725, 72},
                              {5, "O'Brien", "", 40, 18}},
                             "de_dust2",
                             [](int) { return std::string(); }};
    // The default branch sends the classic shape, and any shape not named here, to the classic
    // cast.
    switch (shape)
    {
    case GameShape::CsGo:
        return csgo;
    case GameShape::L4d2:
        return l4d2;
    case GameShape::Tf2:
        return tf2;
    case GameShape::GMod:
        return gmod;
    case GameShape::Cs2:
        return cs2;
    default:
        break;
    }
    return classic;
}

int CountBots(const std::vector<Player>& players)
{
    // The count is cast to int because the writers print it with %d.
    return static_cast<int>(std::count_if(players.begin(), players.end(), IsBot));
}

// "05:12", or "1:02:03" past an hour.
std::string ConnectedTime(int seconds)
{
    // For example, 754 seconds gives "12:34", and 3725 gives "1:02:05".
    if (seconds >= 3600)
        return Format("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return Format("%02d:%02d", seconds / 60, seconds % 60);
}

std::string Address(size_t index)
{
    return Format("192.0.2.%zu:27005", 10 + index % 240);
}

std::string Quoted(const std::string& name, char quote)
{
    // Quotes inside the name are left as they are, so QUOTED_NAME prints as "Dr "Q" Who" and a
    // reader has to find the closing quote by position.
    return quote + name + quote;
}

std::string ClassicStatus(const std::vector<Player>& players, const std::string& map,
                          int maxPlayers)
{
    // The classic answer counts bots in its players total, and it always writes minutes:seconds,
    // even past an hour (3605 seconds prints as "60:05").
    std::string text = std::string("hostname: ") + HOSTNAME +
                       "\n"
                       "version : 1.0.0.0/24 1234 secure\n"
                       "udp/ip  : 127.0.0.1:27015\n";
    text += "map     : " + map + " at: 0 x, 0 y, 0 z\n";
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
    return text + "#end\n";
}

// CS:GO and L4D2: a slot column after the user id. CS:GO servers that log to
// the console let a log line fall among the rows.
std::string CsGoBranchStatus(GameShape shape, const std::vector<Player>& players,
                             const std::string& map, int maxPlayers)
{
    // Humans are the list size minus the bots, so the CS:GO cast of five with GOTV prints "4
    // humans, 1 bots".
    const int bots = CountBots(players);
    std::string text = std::string("hostname: ") + HOSTNAME +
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
    const bool logs = shape == GameShape::CsGo;
    for (size_t i = 0; i < players.size(); ++i)
    {
        if (logs && i == 2)
            text += logLine;
        const Player& p = players[i];
        const std::string name = Quoted(p.name, '"');
        if (IsBot(p))
            text += Format("#%3d %zu %s BOT active 0\n", p.userId, i + 1, name.c_str());
        else
            text += Format("# %d %zu %s %s %s %d 0 active 196608 %s\n", p.userId, i + 1,
                           name.c_str(), p.uniqueId.c_str(),
                           ConnectedTime(p.connectedSeconds).c_str(), p.ping, Address(i).c_str());
    }
    if (logs && players.size() <= 2)
        text += logLine;
    return text + "#end\n";
}

// TF2 and Garry's Mod: padded columns, no rate, and no "#end": the rows end
// with the answer.
std::string OrangeBoxStatus(GameShape shape, const std::vector<Player>& players,
                            const std::string& map, int maxPlayers)
{
    // Garry's Mod opens with an echo of the rcon command. TF2 adds steamid, account, tags and
    // edicts lines and splits the players total into humans and bots.
    const int bots = CountBots(players);
    const bool tf2 = shape == GameShape::Tf2;
    std::string text;
    if (!tf2)
        text += "rcon from \"192.0.2.50:51234\": command \"status\"\n";
    text += std::string("hostname: ") + HOSTNAME + "\n";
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
            text += Format("#%7d %-19s %-19s %-9s %4s %4s active\n", p.userId, name.c_str(), BOT,
                           "", "", "");
        else
            text += Format("#%7d %-19s %-19s %-9s %4d %4d active %s\n", p.userId, name.c_str(),
                           p.uniqueId.c_str(), ConnectedTime(p.connectedSeconds).c_str(), p.ping, 0,
                           Address(i).c_str());
    }
    return text;
}

// CS2: other spacing in the fact lines, the map only in the spawn group line,
// and a players block of user ids and single-quoted names.
std::string Source2Status(const std::vector<Player>& players, const std::string& map)
{
    // This writer takes no maximum, so the players line always shows "(0 max)". A fixed
    // challenging row with id 65535 comes before the real players.
    const int bots = CountBots(players);
    std::string text = "Server:  Running [0.0.0.0:27015]\n"
                       "@ Current  :  game\n";
    text += std::string("hostname : ") + HOSTNAME + "\n";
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
        // The name is the last column in single quotes, so "O'Brien" prints as 'O'Brien' with its
        // own quote inside.
        const std::string name = Quoted(p.name, '\'');
        if (IsBot(p))
            text += Format("%5d %8s %4d %4d %10s %6d %s\n", p.userId, BOT, 0, 0, "active", 0,
                           name.c_str());
        else
            text += Format("%5d %8s %4d %4d %10s %6d %s %s\n", p.userId,
                           ConnectedTime(p.connectedSeconds).c_str(), p.ping, 0, "active", 786432,
                           Address(i).c_str(), name.c_str());
    }
    return text + "#end\n";
}

} // namespace

std::vector<Player> MakePlayers(GameShape shape, int count)
{
    const Cast& cast = CastOf(shape);
    std::vector<Player> players;
    // A count of zero or less returns an empty list. With a cast of five and a count of 7, the
    // list holds the five cast players and then generated players 6 and 7.
    for (int i = 0; i < count; ++i)
        players.push_back(static_cast<size_t>(i) < cast.players.size()
                              ? cast.players[i]
                              : GeneratedPlayer(shape, i + 1));
    return players;
}

Player GeneratedPlayer(GameShape shape, int number)
{
    // Number 6 in the classic shape gives user id 16, "Player 6", "STEAM_0:0:1006", and then 180
    // and 26 as the last two values. The +10 keeps generated user ids above those of every cast,
    // which go no higher than 9.
    return {number + 10, Format("Player %d", number), CastOf(shape).generatedId(number),
            30 * number, 20 + number % 80};
}

size_t CastSize(GameShape shape)
{
    return CastOf(shape).players.size();
}

std::string StartingMap(GameShape shape)
{
    return CastOf(shape).map;
}

std::string StatusText(GameShape shape, const std::vector<Player>& players, const std::string& map,
                       int maxPlayers)
{
    // CS:GO and L4D2 share one writer, as do TF2 and Garry's Mod; every other shape gets the
    // classic answer.
    switch (shape)
    {
    case GameShape::CsGo:
    case GameShape::L4d2:
        return CsGoBranchStatus(shape, players, map, maxPlayers);
    case GameShape::Tf2:
    case GameShape::GMod:
        return OrangeBoxStatus(shape, players, map, maxPlayers);
    case GameShape::Cs2:
        return Source2Status(players, map);
    default:
        break;
    }
    return ClassicStatus(players, map, maxPlayers);
}

std::string PlayerIdText(const Player& player)
{
    // For example, CS:GO's Mira gives "STEAM_1:1:99999", and CS2's Mira, whose unique id is empty,
    // gives "userid 2".
    return player.uniqueId.empty() ? "userid " + std::to_string(player.userId) : player.uniqueId;
}
