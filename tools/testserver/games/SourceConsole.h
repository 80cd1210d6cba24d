#pragma once
// The Source engine's console, which every branch shares: kickid and banid by
// user id or unique id, and a few commands clients use. Each branch's file
// brings its cast and the shape of its status answer, written from what those
// servers are known to print (see tools/README.md); names, ids and addresses
// are invented.

#include "tools/testserver/core/GameRules.h"

#include <functional>
#include <string>
#include <vector>

// What "status" prints.
using SourceStatus = std::function<std::string(const std::vector<Player>& players,
                                               const std::string& map, int maxPlayers)>;

// `cast` and then generated players, whose unique ids `generatedId(number)`
// makes.
GameRules SourceRules(const std::vector<Player>& cast, const std::string& map,
                      const std::function<std::string(int number)>& generatedId,
                      const SourceStatus& status);

// What the branches' casts and status answers share.
extern const char SOURCE_HOSTNAME[];
extern const char QUOTED_PLAYER_NAME[];
int CountBots(const std::vector<Player>& players);
// "05:12", or "1:02:03" past an hour.
std::string ConnectedTime(int seconds);
// An address for the row of the `index`th player.
std::string PlayerAddress(size_t index);
std::string Quoted(const std::string& name, char quote);
