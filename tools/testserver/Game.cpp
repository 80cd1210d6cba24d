#include "tools/testserver/Game.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>

namespace
{

const Player FIXED_PLAYERS[] = {
    {2, "Alice Smith", "STEAM_0:1:1001", 754, 50},
    {3, "\xc3\x85sa \xd1\x85\xd0\xb0\xd0\xba\xd0\xb5\xd1\x80", "STEAM_0:0:1002", 3605, 72},
    {4, "Dr \"Q\" Who", "STEAM_0:1:1003", 61, 18},
    {5, "Bob", "STEAM_0:0:1004", 125, 33},
    {9, "Bot Ted", "BOT", 0, 0},
};
constexpr int FIXED_COUNT = sizeof FIXED_PLAYERS / sizeof FIXED_PLAYERS[0];

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

std::string PlayerRow(const Player& player, int index)
{
    if (player.uniqueId == "BOT")
        return Format("# %2d \"%s\" BOT active\n", player.userId, player.name.c_str());
    return Format("# %2d \"%s\" %s %02d:%02d %d 0 active 20000 127.0.0.1:%d\n", player.userId,
                  player.name.c_str(), player.uniqueId.c_str(), player.connectedSeconds / 60,
                  player.connectedSeconds % 60, player.ping, 27005 + index);
}

} // namespace

std::vector<Player> MakePlayers(int count)
{
    std::vector<Player> players;
    for (int i = 0; i < count; ++i)
    {
        if (i < FIXED_COUNT)
        {
            players.push_back(FIXED_PLAYERS[i]);
            continue;
        }
        const int number = i + 1;
        players.push_back({number + 10, Format("Player %d", number),
                           Format("STEAM_0:%d:%d", number % 2, 1000 + number), 30 * number,
                           20 + number % 80});
    }
    return players;
}

std::string StatusText(const std::vector<Player>& players, const std::string& map, int maxPlayers)
{
    std::string text = "hostname: Veltrane Test Server\n"
                       "version : 1.0.0.0/24 1234 secure\n"
                       "udp/ip  : 127.0.0.1:27015\n";
    text += "map     : " + map + " at: 0 x, 0 y, 0 z\n";
    text += Format("players : %zu (%d max)\n\n", players.size(), maxPlayers);
    text += "# userid name uniqueid connected ping loss state rate adr\n";
    for (size_t i = 0; i < players.size(); ++i)
        text += PlayerRow(players[i], static_cast<int>(i));
    return text + "#end\n";
}

void SplitCommand(const std::string& line, std::string& word, std::string& arguments)
{
    const size_t space = line.find(' ');
    word = line.substr(0, space);
    arguments = space == std::string::npos ? "" : line.substr(space + 1);
}

Game::Game(int players) : m_players(MakePlayers(players)), m_maxPlayers(std::max(16, players)) {}

std::string Game::Answer(const std::string& line)
{
    using Handler = std::string (Game::*)(const std::string&);
    static const std::map<std::string, Handler> handlers = {{"status", &Game::StatusCommand},
                                                            {"echo", &Game::Echo},
                                                            {"say", &Game::Say},
                                                            {"users", &Game::Users},
                                                            {"maxplayers", &Game::MaxPlayers},
                                                            {"changelevel", &Game::ChangeLevel},
                                                            {"kickid", &Game::KickId},
                                                            {"banid", &Game::BanId}};
    std::string word, arguments;
    SplitCommand(line, word, arguments);
    if (word.empty())
        return ""; // a server answers an empty line with an empty answer
    const auto handler = handlers.find(word);
    if (handler == handlers.end())
        return "Unknown command \"" + word + "\"\n";
    std::lock_guard<std::mutex> lock(m_mutex);
    return (this->*handler->second)(arguments);
}

std::string Game::Status()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return StatusText(m_players, m_map, m_maxPlayers);
}

std::string Game::StatusCommand(const std::string&)
{
    return StatusText(m_players, m_map, m_maxPlayers);
}

std::string Game::Echo(const std::string& arguments)
{
    return arguments + "\n";
}

std::string Game::Say(const std::string& arguments)
{
    return "Console: " + arguments + "\n";
}

std::string Game::Users(const std::string&)
{
    std::string text = "<slot:userid:\"name\">\n";
    for (size_t i = 0; i < m_players.size(); ++i)
        text += Format("<%zu:%d:\"%s\">\n", i, m_players[i].userId, m_players[i].name.c_str());
    return text + Format("%zu users\n", m_players.size());
}

std::string Game::MaxPlayers(const std::string&)
{
    return Format("\"maxplayers\" is \"%d\"\n", m_maxPlayers);
}

std::string Game::ChangeLevel(const std::string& arguments)
{
    std::string map, rest;
    SplitCommand(arguments, map, rest);
    if (map.empty())
        return "changelevel <levelname> : continue game on a new level\n";
    m_map = map;
    return "Changing level to " + map + "\n";
}

std::string Game::KickId(const std::string& arguments)
{
    std::string id, reason;
    SplitCommand(arguments, id, reason);
    Player kicked;
    if (!RemovePlayer(id, kicked))
        return "kickid:  player " + id + " not found\n";
    return "Kicked \"" + kicked.name + "\" " + kicked.uniqueId +
           (reason.empty() ? "" : " (" + reason + ")") + "\n";
}

std::string Game::BanId(const std::string& arguments)
{
    std::string minutes, rest, id, more;
    SplitCommand(arguments, minutes, rest);
    SplitCommand(rest, id, more);
    if (minutes.empty() || id.empty())
        return "Usage:  banid <minutes> <userid | uniqueid> { kick }\n";
    Player banned;
    if (!RemovePlayer(id, banned))
        return "banid:  player " + id + " not found\n";
    return "Banned " + banned.uniqueId + " (\"" + banned.name + "\") for " + minutes + " minutes\n";
}

bool Game::RemovePlayer(const std::string& id, Player& removed)
{
    const auto found = std::find_if(m_players.begin(), m_players.end(),
                                    [&](const Player& p)
                                    { return p.uniqueId == id || std::to_string(p.userId) == id; });
    if (id.empty() || found == m_players.end())
        return false;
    removed = *found;
    m_players.erase(found);
    return true;
}
