/*
 * Game answers console lines against its own player list and map. Answer splits the line, looks up
 * the first word in a static table of member handlers, and calls the handler under m_mutex, so
 * handlers touch m_players and m_map without locking themselves. Status takes the same lock for
 * callers outside the table. KickId and BanId remove a player through RemovePlayer, then pass a
 * line to Report, which writes to the event log only when one was given.
 */
#include "tools/testserver/Game.h"

#include "tools/testserver/Format.h"

#include <algorithm>
#include <map>

void SplitCommand(const std::string& line, std::string& word, std::string& arguments)
{
    // Only the first space separates: "banid 10 7" gives word "banid" and arguments "10 7".
    const size_t space = line.find(' ');
    word = line.substr(0, space);
    arguments = space == std::string::npos ? "" : line.substr(space + 1);
}

Game::Game(int players, GameShape shape, EventLog* log)
    : m_shape(shape), m_log(log), m_players(MakePlayers(shape, players)), m_map(StartingMap(shape)),
      m_maxPlayers(std::max(16, players))
{
}

std::string Game::Answer(const std::string& line)
{
    using Handler = std::string (Game::*)(const std::string&);
    // A function-local static is initialised once, even with several threads, and only read after
    // that, so lookups need no lock.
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
    // Empty and unknown words are answered before the lock, since they touch no state.
    if (word.empty())
        return ""; // a server answers an empty line with an empty answer
    const auto handler = handlers.find(word);
    if (handler == handlers.end())
        return "Unknown command \"" + word + "\"\n";
    // Every handler runs with this lock held and takes no lock itself.
    std::lock_guard<std::mutex> lock(m_mutex);
    return (this->*handler->second)(arguments);
}

std::string Game::Status()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return StatusText(m_shape, m_players, m_map, m_maxPlayers);
}

// Runs under Answer's lock, so it must not call Status, which would lock the non-recursive m_mutex
// again.
std::string Game::StatusCommand(const std::string&)
{
    return StatusText(m_shape, m_players, m_map, m_maxPlayers);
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
    // Slots are vector positions, so after a kick the later players' slots shift down by one while
    // their user ids stay.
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
    // Anything after the id is a reason shown in parentheses: "4 spam" kicks id 4 and adds "
    // (spam)".
    SplitCommand(arguments, id, reason);
    Player kicked;
    if (!RemovePlayer(id, kicked))
        return "kickid:  player " + id + " not found\n";
    Report(PlayerRemovedLogLine(LOG_PLAYER_KICKED, id, kicked.userId, kicked.name));
    return "Kicked \"" + kicked.name + "\" " + PlayerIdText(kicked) +
           (reason.empty() ? "" : " (" + reason + ")") + "\n";
}

std::string Game::BanId(const std::string& arguments)
{
    std::string minutes, rest, id, more;
    SplitCommand(arguments, minutes, rest);
    SplitCommand(rest, id, more);
    // Both words are required, so "banid 10" alone gets the usage text. Anything after the id is
    // ignored.
    if (minutes.empty() || id.empty())
        return "Usage:  banid <minutes> <userid | uniqueid> { kick }\n";
    Player banned;
    if (!RemovePlayer(id, banned))
        return "banid:  player " + id + " not found\n";
    Report(PlayerRemovedLogLine(LOG_PLAYER_BANNED, id, banned.userId, banned.name));
    return "Banned " + PlayerIdText(banned) + " (\"" + banned.name + "\") for " + minutes +
           " minutes\n";
}

bool Game::RemovePlayer(const std::string& id, Player& removed)
{
    const auto found = std::find_if(m_players.begin(), m_players.end(),
                                    [&](const Player& p)
                                    { return p.uniqueId == id || std::to_string(p.userId) == id; });
    // An empty id is refused here even though a player whose game shows no unique id has an empty
    // uniqueId. Without this, a bare "kickid" would match that player.
    if (id.empty() || found == m_players.end())
        return false;
    removed = *found;
    m_players.erase(found);
    return true;
}

void Game::Report(const std::string& line)
{
    // Without a log the line is dropped; EventLog::Write locks its own mutex.
    if (m_log)
        m_log->Write(line);
}
