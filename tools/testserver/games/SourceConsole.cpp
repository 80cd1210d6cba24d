/*
 * Builds the console rules that every Source branch shares, from a cast, a starting map, a
 * unique-id maker and a status formatter that the branch supplies. Each command handler reads or
 * changes only the GameState it is handed, so the rules hold no state of their own. status hands
 * the current players, map and maxPlayers to the branch's formatter. kickid and banid both match a
 * player through RemoveById and name the removed player through PlayerIdText. The functions after
 * SourceRules format pieces that the branches' casts and status answers use.
 */
#include "tools/testserver/games/SourceConsole.h"

#include "tools/testserver/core/Format.h"

#include <algorithm>

const char SOURCE_HOSTNAME[] = "Veltrane Test Server";
const char QUOTED_PLAYER_NAME[] = "Dr \"Q\" Who";

namespace
{

// The slot printed is the player's index in state.players, so slots shift after a removal; two
// players give rows 0 and 1, then "2 users".
std::string Users(const std::string&, GameState& state)
{
    std::string text = "<slot:userid:\"name\">\n";
    for (size_t i = 0; i < state.players.size(); ++i)
        text +=
            Format("<%zu:%d:\"%s\">\n", i, state.players[i].userId, state.players[i].name.c_str());
    return text + Format("%zu users\n", state.players.size());
}

// Only the first word becomes the map and the rest is dropped; with no argument the usage line
// comes back and state.map stays as it was.
std::string ChangeLevel(const std::string& arguments, GameState& state)
{
    std::string map, rest;
    SplitCommand(arguments, map, rest);
    if (map.empty())
        return "changelevel <levelname> : continue game on a new level\n";
    state.map = map;
    return "Changing level to " + map + "\n";
}

// How kickid and banid answers name the player's id: the unique id, or the
// user id where the game shows no unique id.
std::string PlayerIdText(const Player& player)
{
    // A player with user id 12 and no unique id is named "userid 12".
    return player.uniqueId.empty() ? "userid " + std::to_string(player.userId) : player.uniqueId;
}

// kickid and banid take a user id or a unique id.
bool RemoveById(GameState& state, const std::string& id, const char* event, Player& removed)
{
    // The empty check comes first so that an empty argument cannot match a player whose unique id
    // is empty.
    return !id.empty() &&
           state.Remove([&](const Player& p)
                        { return p.uniqueId == id || std::to_string(p.userId) == id; },
                        event, id, removed);
}

// The id is echoed in the failure line even when it is empty; the reason is all text after the id,
// shown in parentheses only when given.
std::string KickId(const std::string& arguments, GameState& state)
{
    std::string id, reason;
    SplitCommand(arguments, id, reason);
    Player kicked;
    if (!RemoveById(state, id, LOG_PLAYER_KICKED, kicked))
        return "kickid:  player " + id + " not found\n";
    return "Kicked \"" + kicked.name + "\" " + PlayerIdText(kicked) +
           (reason.empty() ? "" : " (" + reason + ")") + "\n";
}

// Minutes are not checked as a number and are printed back as typed, and words after the id are
// ignored: "banid 5 12 kick" bans user id 12 "for 5 minutes".
std::string BanId(const std::string& arguments, GameState& state)
{
    std::string minutes, rest, id, more;
    SplitCommand(arguments, minutes, rest);
    SplitCommand(rest, id, more);
    if (minutes.empty() || id.empty())
        return "Usage:  banid <minutes> <userid | uniqueid> { kick }\n";
    Player banned;
    if (!RemoveById(state, id, LOG_PLAYER_BANNED, banned))
        return "banid:  player " + id + " not found\n";
    return "Banned " + PlayerIdText(banned) + " (\"" + banned.name + "\") for " + minutes +
           " minutes\n";
}

} // namespace

GameRules SourceRules(const std::vector<Player>& cast, const std::string& map,
                      const std::function<std::string(int number)>& generatedId,
                      const SourceStatus& status)
{
    GameRules rules;
    rules.cast = cast;
    // generatedId is captured by value because the rules outlive the caller's reference; number 3
    // gives user id 13, name "Player 3", then 90 and 23 for the next two fields.
    rules.generated = [generatedId](int number) -> Player
    {
        return {number + 10, Format("Player %d", number), generatedId(number), 30 * number,
                20 + number % 80};
    };
    rules.map = map;
    rules.listCommand = "status";
    rules.commands = {
        {"status", [status](const std::string&, GameState& state)
         { return status(state.players, state.map, state.maxPlayers); }},
        {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }},
        {"say",
         [](const std::string& arguments, GameState&) { return "Console: " + arguments + "\n"; }},
        {"users", Users},
        {"maxplayers", [](const std::string&, GameState& state)
         { return Format("\"maxplayers\" is \"%d\"\n", state.maxPlayers); }},
        {"changelevel", ChangeLevel},
        {"kickid", KickId},
        {"banid", BanId}};
    // Only the first word of the line is echoed back.
    rules.unknown = [](const std::string& line, GameState&)
    {
        std::string word, arguments;
        SplitCommand(line, word, arguments);
        return "Unknown command \"" + word + "\"\n";
    };
    return rules;
}

int CountBots(const std::vector<Player>& players)
{
    return static_cast<int>(std::count_if(players.begin(), players.end(), IsBot));
}

// 312 gives "05:12" and 3725 gives "1:02:05"; below an hour the minutes never pass 59.
std::string ConnectedTime(int seconds)
{
    if (seconds >= 3600)
        return Format("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return Format("%02d:%02d", seconds / 60, seconds % 60);
}

std::string PlayerAddress(size_t index)
{
    return Format("192.0.2.%zu:27005", 10 + index % 240);
}

// The same quote character goes on both sides and quotes inside the name are not escaped, so
// QUOTED_PLAYER_NAME keeps its inner quotes.
std::string Quoted(const std::string& name, char quote)
{
    return quote + name + quote;
}
