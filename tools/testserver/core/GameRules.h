#pragma once
// A game's console as a description: its cast, its commands and what it
// answers to anything else. The Game runs the rules it was made with; each
// game's file in games/ writes its own.

#include "tools/testserver/core/EventLog.h"
#include "tools/testserver/core/Player.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// What the commands read and change; the Game holds it under its lock.
struct GameState
{
    std::vector<Player> players;
    std::string map;
    int maxPlayers = 16;
    std::vector<std::string> chat;     // what was said, for games that keep it (ARK)
    std::vector<std::string> messages; // console messages the running command caused
    EventLog* log = nullptr;

    void Report(const std::string& line) const;
    // The first online player that `matches` leaves the game, and the log
    // gets `event` (LOG_PLAYER_KICKED or LOG_PLAYER_BANNED) with `id` as the
    // command gave it; false when no online player matches. Offline and
    // recently disconnected players are listed but cannot be removed.
    bool Remove(const std::function<bool(const Player&)>& matches, const char* event,
                const std::string& id, Player& removed);
    // The online players, in order.
    std::vector<const Player*> Online() const;
};

using GameCommand = std::function<std::string(const std::string& arguments, GameState& state)>;

struct GameRules
{
    std::vector<Player> cast;
    // Player `number` (counted from 1) once the cast is used up.
    std::function<Player(int number)> generated;
    std::string map;
    int maxPlayers = 16;                         // at least; more when --players asks for more
    std::map<std::string, GameCommand> commands; // by the line's first word
    // The answer to a line whose first word is no command.
    std::function<std::string(const std::string& line, GameState& state)> unknown;
    std::string listCommand;       // the line whose answer lists the players
    std::string noOutput;          // what a command without output answers instead (ARK)
    std::vector<std::string> chat; // said before any client came, for games that keep chat
};

// The first `count` players of the cast, then generated ones.
std::vector<Player> MakePlayers(const GameRules& rules, int count);

// Helpers the rules share.
// The first word of `text` and the rest after one separating space.
void SplitCommand(const std::string& line, std::string& word, std::string& arguments);
// The leading quoted string of `text` ("a b" rest) or its first word, and the rest.
void SplitQuoted(const std::string& text, std::string& first, std::string& rest);
// `text` cut into lines at "\n", each without its line feed.
std::vector<std::string> Lines(const std::string& text);
bool IsDecimal(const std::string& text);
// `text` padded with spaces to `width` characters (not bytes), or aligned
// right; longer text stays whole.
std::string PadRight(const std::string& text, size_t width);
std::string PadLeft(const std::string& text, size_t width);
