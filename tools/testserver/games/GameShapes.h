#pragma once
// How each game family prints its answer to "status", and the cast of players
// each starts with. Written from what these servers are known to print (see
// tools/README.md); names, ids and addresses are invented. Every cast has a
// player whose name imitates another player's id, a UTF-8 name, a name with a
// quote inside and a bot.

#include "tools/testserver/core/Options.h"
#include "tools/testserver/core/Player.h"

#include <string>
#include <vector>

// The first `count` players of the game's cast, then generated ones.
std::vector<Player> MakePlayers(GameShape shape, int count);
size_t CastSize(GameShape shape);
// Player `number` (from 1) once the cast is used up.
Player GeneratedPlayer(GameShape shape, int number);

std::string StartingMap(GameShape shape);

// The answer to "status"; it ends with "#end\n" where the game prints that.
std::string StatusText(GameShape shape, const std::vector<Player>& players, const std::string& map,
                       int maxPlayers);

// How kickid and banid answers name the player's id: the unique id, or the
// user id where the game shows no unique id.
std::string PlayerIdText(const Player& player);
