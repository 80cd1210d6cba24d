/*
 * Keeps the game's player list and shared text helpers for the game rules' commands.
 * GameState::Remove takes the first matching online player out of `players` and logs it, and
 * Online lists pointers into the same vector. MakePlayers builds the starting list from the rules'
 * cast, then from its generator. SplitCommand and SplitQuoted cut a console line into a command
 * word and its arguments, Lines splits a text at line feeds, IsDecimal checks digits, and
 * PadRight/PadLeft align columns.
 */
#include "tools/testserver/core/GameRules.h"

#include "tools/testserver/core/Characters.h"

#include <algorithm>

void GameState::Report(const std::string& line) const
{
    // With no log set, report lines are dropped.
    if (log)
        log->Write(line);
}

bool GameState::Remove(const std::function<bool(const Player&)>& matches, const char* event,
                       const std::string& id, Player& removed)
{
    // Only online players are candidates, and the first match in list order wins.
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const Player& p) { return p.online && matches(p); });
    if (found == players.end())
        return false;
    // Copied before the erase, which invalidates `found` and shifts the players behind it.
    removed = *found;
    players.erase(found);
    Report(PlayerRemovedLogLine(event, id, removed.userId, removed.name));
    return true;
}

std::vector<const Player*> GameState::Online() const
{
    // The pointers point into `players`, so any change to that vector, such as Remove's erase,
    // leaves them dangling.
    std::vector<const Player*> online;
    for (const Player& player : players)
        if (player.online)
            online.push_back(&player);
    return online;
}

std::vector<Player> MakePlayers(const GameRules& rules, int count)
{
    std::vector<Player> players;
    // With a cast of 3 and a count of 5, this gives cast[0], cast[1], cast[2], generated(4),
    // generated(5). `generated` is called only past the cast, and a count of 0 or less gives an
    // empty list.
    for (int i = 0; i < count; ++i)
        players.push_back(static_cast<size_t>(i) < rules.cast.size() ? rules.cast[i]
                                                                     : rules.generated(i + 1));
    return players;
}

void SplitCommand(const std::string& line, std::string& word, std::string& arguments)
{
    // Only the first space separates: "kick  bob" gives word "kick" and arguments " bob", and a
    // line with no space is all word with empty arguments.
    const size_t space = line.find(' ');
    word = line.substr(0, space);
    arguments = space == std::string::npos ? "" : line.substr(space + 1);
}

void SplitQuoted(const std::string& text, std::string& first, std::string& rest)
{
    if (text.empty() || text[0] != '"')
    {
        SplitCommand(text, first, rest);
        return;
    }
    const size_t close = text.find('"', 1);
    // An unclosed quote makes the rest of the text the first part: `"a b` gives first "a b" and an
    // empty rest.
    if (close == std::string::npos)
    {
        first = text.substr(1);
        rest.clear();
        return;
    }
    first = text.substr(1, close - 1);
    // Spaces after the closing quote are skipped: `"a b"  x` gives first "a b" and rest "x".
    const size_t next = text.find_first_not_of(' ', close + 1);
    rest = next == std::string::npos ? "" : text.substr(next);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A trailing line feed adds no empty last line: "a\n" gives ["a"], "a\n\nb" gives ["a", "",
    // "b"], and empty text gives none.
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsDecimal(const std::string& text)
{
    // Only the digits 0 to 9 pass, with no sign or spaces, so "007" is decimal and "-1" is not.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string PadRight(const std::string& text, size_t width)
{
    // For example, width 5 and a text of 2 characters give 3 spaces added.
    const size_t count = CharacterCount(text);
    return count >= width ? text : text + std::string(width - count, ' ');
}

std::string PadLeft(const std::string& text, size_t width)
{
    const size_t count = CharacterCount(text);
    return count >= width ? text : std::string(width - count, ' ') + text;
}
