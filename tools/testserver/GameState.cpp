/*
 * GameState holds the map and the player list that every connection shares, and each accessor
 * holds m_mutex for its whole read or change. MakePlayers seeds the list with fixed awkward names,
 * then numbered players. StatusText and UsersText render the list as the console prints it.
 * RemovePlayer finds a player by user id or unique id for kicks and bans.
 */
#include "GameState.h"

#include <algorithm>
#include <cstdio>

namespace
{
const char* const STATUS_HEADER = "# userid name uniqueid connected ping loss state rate adr";

// Names a status parser gets wrong most easily: spaces, letters beyond ASCII
// (UTF-8 bytes, one of them 0x85), a quote inside the quotes, and a bot
// without a Steam id.
const Player FIXED_PLAYERS[] = {
    {2, "Alice Smith", "STEAM_0:1:1001"},
    {3, "\xC3\x85sa \xD1\x85\xD0\xB0\xD0\xBA\xD0\xB5\xD1\x80", "STEAM_0:0:1002"},
    {4, "Dr \"Q\" Who", "STEAM_0:1:1003"},
    {5, "Bob", "STEAM_1:0:1004"},
    {9, "Bot Ted", "BOT"},
};

std::string PlayerRow(const Player& player)
{
    char row[512];
    // Bots get a short row without connected time, ping or address.
    if (player.uniqueId == "BOT")
        std::snprintf(row, sizeof row, "#%3d \"%s\" BOT active\n", player.userId,
                      player.name.c_str());
    else
        std::snprintf(row, sizeof row, "#%3d \"%s\" %s %02d:%02d %d 0 active 20000 127.0.0.1:%d\n",
                      player.userId, player.name.c_str(), player.uniqueId.c_str(),
                      player.userId % 60, (player.userId * 7) % 60, 30 + player.userId % 70,
                      27005 + player.userId);
    return row;
}
} // namespace

std::vector<Player> MakePlayers(int count)
{
    std::vector<Player> players;
    for (int i = 0; i < count; ++i)
    {
        // Positions below the fixed count take the fixed players in order, so a count of 3 yields
        // only the first three.
        const int fixedCount = static_cast<int>(std::size(FIXED_PLAYERS));
        if (i < fixedCount)
        {
            players.push_back(FIXED_PLAYERS[i]);
            continue;
        }
        // Generated ids are 10+i. For example, i=5 gives id 15 and STEAM_0:1:2015, past the fixed
        // ids 2 to 9.
        const int userId = 10 + i;
        players.push_back(
            {userId, "Player " + std::to_string(userId),
             "STEAM_0:" + std::to_string(userId % 2) + ":" + std::to_string(2000 + userId)});
    }
    return players;
}

GameState::GameState(int playerCount) : m_players(MakePlayers(playerCount)) {}

int GameState::MaxPlayers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The maximum is never below 16; it grows with the player count above that.
    return std::max<int>(16, static_cast<int>(m_players.size()));
}

std::string GameState::StatusText(bool withEnd) const
{
    // Called before taking the lock, because MaxPlayers locks m_mutex itself and the mutex is not
    // recursive.
    const int maxPlayers = MaxPlayers();
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text = "hostname: Veltrane Test Server\n"
                       "version : 1.0.0.0/24 1234 secure\n"
                       "udp/ip  : 127.0.0.1:27015\n";
    text += "map     : " + m_map + " at: 0 x, 0 y, 0 z\n";
    text += "players : " + std::to_string(m_players.size()) + " (" + std::to_string(maxPlayers) +
            " max)\n\n";
    text += STATUS_HEADER;
    text += '\n';
    for (const Player& player : m_players)
        text += PlayerRow(player);
    if (withEnd)
        text += "#end\n";
    return text;
}

std::string GameState::UsersText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text = "<slot:userid:\"name\">\n";
    // The slot is the vector position, so it shifts after a removal while userId stays.
    for (size_t slot = 0; slot < m_players.size(); ++slot)
        text += std::to_string(slot) + ":" + std::to_string(m_players[slot].userId) + ":\"" +
                m_players[slot].name + "\"\n";
    return text + std::to_string(m_players.size()) + " users\n";
}

void GameState::ChangeLevel(const std::string& map)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_map = map;
}

bool GameState::RemovePlayer(const std::string& id, Player& removed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found =
        std::find_if(m_players.begin(), m_players.end(),
                     [&](const Player& player)
                     { return player.uniqueId == id || std::to_string(player.userId) == id; });
    // An empty id matches nobody here, since every player has a non-empty unique id and user id
    // text.
    if (found == m_players.end())
        return false;
    removed = *found;
    m_players.erase(found);
    return true;
}
