#pragma once
// The game the substitute server pretends to run: a map and a player list that
// console commands read and change. Both protocols share one game, so a kick
// through one connection shows in the status of every other.

#include "tools/testserver/EventLog.h"
#include "tools/testserver/GameShapes.h"

#include <mutex>
#include <string>
#include <vector>

// The first word of a console line, and the rest after one separating space.
void SplitCommand(const std::string& line, std::string& word, std::string& arguments);

class Game
{
public:
    // `log`, when given, gets a line for every player kickid or banid removes.
    Game(int players, GameShape shape = GameShape::Classic, EventLog* log = nullptr);

    // The console's answer to one command line. Thread-safe.
    std::string Answer(const std::string& line);
    std::string Status();
    // A line for the event log, from the game or from a hook.
    void Report(const std::string& logLine);

private:
    std::string Say(const std::string& arguments);
    std::string Users(const std::string& arguments);
    std::string MaxPlayers(const std::string& arguments);
    std::string ChangeLevel(const std::string& arguments);
    std::string KickId(const std::string& arguments);
    std::string BanId(const std::string& arguments);
    std::string Echo(const std::string& arguments);
    std::string StatusCommand(const std::string& arguments);
    // Removes the player whose user id or unique id is `id`; false when none.
    bool RemovePlayer(const std::string& id, Player& removed);

    std::mutex m_mutex;
    const GameShape m_shape;
    EventLog* const m_log;
    std::vector<Player> m_players;
    std::string m_map;
    int m_maxPlayers;
};
