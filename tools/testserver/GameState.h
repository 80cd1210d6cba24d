#pragma once
// The pretend game: its map and its players, shared by every connection, so a
// kick through one connection shows in the status answer of another.

#include <mutex>
#include <string>
#include <vector>

struct Player
{
    int userId = 0;
    std::string name;     // as shown between the quotes, quotes inside included
    std::string uniqueId; // a Steam id, or "BOT"
};

class GameState
{
public:
    explicit GameState(int playerCount);

    // The answer to "status"; withEnd false leaves out the closing "#end" line.
    std::string StatusText(bool withEnd = true) const;
    std::string UsersText() const;
    int MaxPlayers() const;
    void ChangeLevel(const std::string& map);
    // Removes the player whose user id or unique id is `id`; false when none is.
    bool RemovePlayer(const std::string& id, Player& removed);

private:
    mutable std::mutex m_mutex;
    std::string m_map = "de_dust2";
    std::vector<Player> m_players;
};

// The players a fresh server has: a few awkward names first, then numbered ones.
std::vector<Player> MakePlayers(int count);
