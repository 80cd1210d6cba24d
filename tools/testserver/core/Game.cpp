#include "tools/testserver/core/Game.h"

#include "tools/testserver/core/Connection.h"

#include <algorithm>

Game::Game(const GameRules& rules, int players, EventLog* log,
           const std::vector<ExtraPlayer>& extras, const ListHabits& list)
    : m_rules(rules), m_list(list)
{
    m_state.players = MakePlayers(m_rules, players);
    for (const ExtraPlayer& extra : extras)
    {
        Player player = m_rules.generated(static_cast<int>(m_state.players.size()) + 1);
        player.name = extra.name;
        player.rowCut = extra.rowCut;
        m_state.players.push_back(player);
    }
    m_state.map = m_rules.map;
    m_state.maxPlayers = std::max(m_rules.maxPlayers, players);
    m_state.chat = m_rules.chat;
    m_state.log = log;
}

GameAnswer Game::Run(const std::string& line)
{
    std::string word, arguments;
    SplitCommand(line, word, arguments);
    if (word.empty())
        return {}; // a server answers an empty line with an empty answer
    const bool list = line == m_rules.listCommand;
    // A slow server's list: the wait comes before the game is locked, so
    // other connections go on meanwhile.
    if (m_list.delayMs > 0 && list)
        SleepMs(m_list.delayMs);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.messages.clear();
    const auto command = m_rules.commands.find(word);
    GameAnswer answer;
    answer.text = command != m_rules.commands.end() ? command->second(arguments, m_state)
                                                    : m_rules.unknown(line, m_state);
    if (answer.text.empty())
        answer.text = m_rules.noOutput;
    // What the server logged meanwhile (a player's chat) stands between the
    // command and its answer.
    if (list && !m_list.lineBefore.empty())
        answer.text = m_list.lineBefore + "\n" + answer.text;
    if (list)
        answer.lineGapMs = m_list.lineGapMs;
    answer.messages.swap(m_state.messages);
    return answer;
}

std::string Game::Status()
{
    return Answer(m_rules.listCommand);
}

Player Game::Speaker()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Player* player : m_state.Online())
        if (!IsBot(*player))
            return *player;
    Player standIn;
    standIn.name = "Nobody";
    return standIn;
}

void Game::Report(const std::string& line)
{
    m_state.Report(line);
}
