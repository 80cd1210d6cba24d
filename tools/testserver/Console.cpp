/*
 * Turns one console command line into the console's answer text. SplitCommandLine strips the line
 * end and cuts off the first word. AnswerConsoleCommand then picks a reply by that word, reading
 * or changing the shared GameState for status, users, maxplayers, changelevel, kickid and banid.
 * Any other word gets the "Unknown command" answer. Kick and ban both go through
 * GameState::RemovePlayer, so a player removed by one connection is gone for all.
 */
#include "Console.h"

#include "GameState.h"

namespace
{
std::string Kick(const std::string& arguments, GameState& game)
{
    const std::string id = FirstWord(arguments);
    Player player;
    if (!game.RemovePlayer(id, player))
        return "kickid: no player with id " + id + "\n";
    return "Kicked \"" + player.name + "\" (" + player.uniqueId + ")\n";
}

std::string Ban(const std::string& arguments, GameState& game)
{
    std::string rest;
    // Minutes are passed into the answer as text, unchecked. Only a missing id gets the usage
    // text: "5" leaves rest empty, so id is empty.
    const std::string minutes = FirstWord(arguments, &rest);
    const std::string id = FirstWord(rest);
    Player player;
    if (id.empty())
        return "Usage:  banid <minutes> <userid | uniqueid> { kick }\n";
    if (!game.RemovePlayer(id, player))
        return "banid: no player with id " + id + "\n";
    return "Banned " + player.uniqueId + " (\"" + player.name + "\") for " + minutes +
           " minutes, kicked\n";
}

std::string ChangeLevel(const std::string& arguments, GameState& game)
{
    const std::string map = FirstWord(arguments);
    if (map.empty())
        return "changelevel <levelname> : continue game on a new level\n";
    game.ChangeLevel(map);
    return "Changing level to " + map + "\n";
}
} // namespace

std::string FirstWord(const std::string& text, std::string* rest)
{
    // With no space, npos makes substr take the whole text and rest becomes empty. Only one space
    // is consumed, so "a  b" leaves " b" in rest.
    const size_t space = text.find(' ');
    if (rest != nullptr)
        *rest = space == std::string::npos ? std::string() : text.substr(space + 1);
    return text.substr(0, space);
}

CommandLine SplitCommandLine(const std::string& line)
{
    std::string text = line;
    // CR and LF are stripped in any order, so "status\r\n" gives the word "status".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    CommandLine command;
    command.word = FirstWord(text, &command.arguments);
    return command;
}

std::string AnswerConsoleCommand(const CommandLine& command, GameState& game)
{
    const std::string& word = command.word;
    const std::string& arguments = command.arguments;
    // A blank line gets an empty answer, not the unknown-command text.
    if (word.empty())
        return "";
    if (word == "status")
        return game.StatusText();
    if (word == "echo")
        return arguments + "\n";
    if (word == "say")
        return "Console: " + arguments + "\n";
    if (word == "users")
        return game.UsersText();
    if (word == "maxplayers")
        return "\"maxplayers\" is \"" + std::to_string(game.MaxPlayers()) + "\"\n";
    if (word == "changelevel")
        return ChangeLevel(arguments, game);
    if (word == "kickid")
        return Kick(arguments, game);
    if (word == "banid")
        return Ban(arguments, game);
    return "Unknown command \"" + word + "\"\n";
}
