#pragma once
// How each game family prints its answer to "status", and the cast of players
// each starts with. Written from what these servers are known to print (see
// tools/README.md); names, ids and addresses are invented. Every cast has a
// player whose name imitates another player's id, a UTF-8 name, a name with a
// quote inside and a bot.

#include "tools/testserver/Options.h"

#include <string>
#include <vector>

struct Player
{
    int userId = 0;
    std::string name;     // UTF-8, may hold spaces and quotes
    std::string uniqueId; // a Steam id, "BOT", or empty where the game shows none (Source 2)
    int connectedSeconds = 0;
    int ping = 0;
};

// The first `count` players of the game's cast, then generated ones.
std::vector<Player> MakePlayers(GameShape shape, int count);

std::string StartingMap(GameShape shape);

// The answer to "status"; it ends with "#end\n" where the game prints that.
std::string StatusText(GameShape shape, const std::vector<Player>& players, const std::string& map,
                       int maxPlayers);

// How kickid and banid answers name the player's id: the unique id, or the
// user id where the game shows no unique id.
std::string PlayerIdText(const Player& player);
