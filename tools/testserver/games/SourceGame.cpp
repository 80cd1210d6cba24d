// The Source engine's console: status in each branch's shape (GameShapes.cpp),
// kickid and banid by user id or unique id, and a few commands clients use.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/core/GameRules.h"
#include "tools/testserver/games/GameShapes.h"

namespace
{

// The slot printed is the player's index in state.players, not a stored number, so removing a
// player renumbers every player after it.
std::string Users(const std::string&, GameState& state)
{
    std::string text = "<slot:userid:\"name\">\n";
    for (size_t i = 0; i < state.players.size(); ++i)
        text +=
            Format("<%zu:%d:\"%s\">\n", i, state.players[i].userId, state.players[i].name.c_str());
    return text + Format("%zu users\n", state.players.size());
}

// With no argument the usage line is returned and the map is unchanged; words after the first are
// ignored.
std::string ChangeLevel(const std::string& arguments, GameState& state)
{
    std::string map, rest;
    SplitCommand(arguments, map, rest);
    if (map.empty())
        return "changelevel <levelname> : continue game on a new level\n";
    state.map = map;
    return "Changing level to " + map + "\n";
}

// kickid and banid take a user id or a unique id.
bool RemoveById(GameState& state, const std::string& id, const char* event, Player& removed)
{
    // Checking for an empty id first keeps it from matching players whose unique id is empty; an
    // id made of digits can match either a unique id or a user id.
    return !id.empty() &&
           state.Remove([&](const Player& p)
                        { return p.uniqueId == id || std::to_string(p.userId) == id; },
                        event, id, removed);
}

// A missing or unknown id gives the same not-found answer, with the id echoed as typed.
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

// Both minutes and id must be present; minutes are echoed as text without being parsed, and any
// trailing word such as "kick" is ignored.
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

// Everything that differs between branches comes from the shape through the GameShapes helpers;
// the command table is otherwise the same for every shape.
GameRules MakeSourceRules(GameShape shape)
{
    GameRules rules;
    rules.cast = MakePlayers(shape, CastSize(shape));
    // shape is captured by value so that generated players and status answers still know their
    // branch after this function returns.
    rules.generated = [shape](int number) { return GeneratedPlayer(shape, number); };
    rules.map = StartingMap(shape);
    rules.listCommand = "status";
    rules.commands = {
        {"status", [shape](const std::string&, GameState& state)
         { return StatusText(shape, state.players, state.map, state.maxPlayers); }},
        {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }},
        {"say",
         [](const std::string& arguments, GameState&) { return "Console: " + arguments + "\n"; }},
        {"users", Users},
        {"maxplayers", [](const std::string&, GameState& state)
         { return Format("\"maxplayers\" is \"%d\"\n", state.maxPlayers); }},
        {"changelevel", ChangeLevel},
        {"kickid", KickId},
        {"banid", BanId}};
    // Only the first word of an unrecognised line is quoted back.
    rules.unknown = [](const std::string& line, GameState&)
    {
        std::string word, arguments;
        SplitCommand(line, word, arguments);
        return "Unknown command \"" + word + "\"\n";
    };
    return rules;
}

} // namespace

// Returns a reference to a function-local static that lives until the program ends. Any shape
// without its own case, Classic included, gets the classic rules.
const GameRules& SourceRules(GameShape shape)
{
    // All six rule sets are built on the first call, whichever shape is asked for, because control
    // passes every declaration before reaching the switch; later calls reuse them.
    static const GameRules classic = MakeSourceRules(GameShape::Classic);
    static const GameRules csgo = MakeSourceRules(GameShape::CsGo);
    static const GameRules l4d2 = MakeSourceRules(GameShape::L4d2);
    static const GameRules tf2 = MakeSourceRules(GameShape::Tf2);
    static const GameRules gmod = MakeSourceRules(GameShape::GMod);
    static const GameRules cs2 = MakeSourceRules(GameShape::Cs2);
    switch (shape)
    {
    case GameShape::CsGo:
        return csgo;
    case GameShape::L4d2:
        return l4d2;
    case GameShape::Tf2:
        return tf2;
    case GameShape::GMod:
        return gmod;
    case GameShape::Cs2:
        return cs2;
    default:
        return classic;
    }
}
