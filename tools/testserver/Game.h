#pragma once
// The game the substitute server pretends to run: a map and a player list that
// console commands read and change. Both protocols share one game, so a kick
// through one connection shows in the status of every other.

#include <mutex>
#include <string>
#include <vector>

struct Player
{
    int userId = 0;
    std::string name;     // UTF-8, may hold spaces and double quotes
    std::string uniqueId; // a Steam id, or "BOT"
    int connectedSeconds = 0;
    int ping = 0;
};

// The first `count` players: a fixed cast first (spaces, UTF-8 and a quote in
// names, a bot), then generated ones.
std::vector<Player> MakePlayers(int count);

// The answer to "status", "#end" line included.
std::string StatusText(const std::vector<Player>& players, const std::string& map, int maxPlayers);

// The first word of a console line, and the rest after one separating space.
void SplitCommand(const std::string& line, std::string& word, std::string& arguments);

class Game
{
public:
    explicit Game(int players);

    // The console's answer to one command line. Thread-safe.
    std::string Answer(const std::string& line);
    std::string Status();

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
    std::vector<Player> m_players;
    std::string m_map = "de_dust2";
    int m_maxPlayers;
};
