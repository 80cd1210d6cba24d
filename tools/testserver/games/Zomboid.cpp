// Project Zomboid: players by user name, quoted in kickuser and banuser. Its
// server fails on non-ASCII output, so the cast is ASCII only; its RCON sends
// answers whole and closes after a wrong password.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

Player ZomboidPlayer(int number, const std::string& name)
{
    Player p;
    p.userId = number;
    p.name = name;
    return p;
}

// "Bob" is what a console that cuts "Bob Smith" at the space would kick, and
// "-Carl" is listed as "--Carl".
std::vector<Player> Cast()
{
    return {ZomboidPlayer(1, "Alice"), ZomboidPlayer(2, "Bob Smith"), ZomboidPlayer(3, "Bob"),
            ZomboidPlayer(4, "-Carl"), ZomboidPlayer(5, "Dana")};
}

std::string Players(const std::string&, GameState& state)
{
    std::string text = Format("Players connected (%zu):\n", state.players.size());
    for (const Player& p : state.players)
        text += "-" + p.name + "\n";
    return text;
}

std::string RemoveUser(const std::string& arguments, GameState& state, const char* event,
                       const char* done)
{
    std::string name, rest;
    SplitQuoted(arguments, name, rest);
    Player removed;
    if (name.empty() ||
        !state.Remove([&](const Player& p) { return p.name == name; }, event, name, removed))
        return "User " + name + " doesn't exist.\n";
    return "User " + removed.name + done + "\n";
}

} // namespace

const GameDescription& ZomboidGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "zomboid";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number) { return ZomboidPlayer(number, Format("Player %d", number)); };
        r.map = "Muldraugh, KY";
        r.maxPlayers = 32;
        r.listCommand = "players";
        r.commands = {
            {"players", Players},
            {"kickuser", [](const std::string& arguments, GameState& state)
             { return RemoveUser(arguments, state, LOG_PLAYER_KICKED, " kicked."); }},
            {"banuser", [](const std::string& arguments, GameState& state)
             { return RemoveUser(arguments, state, LOG_PLAYER_BANNED, " is now banned."); }},
            {"servermsg",
             [](const std::string&, GameState&) { return std::string("Message sent.\n"); }},
            {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }}};
        r.unknown = [](const std::string& line, GameState&)
        {
            std::string word, arguments;
            SplitCommand(line, word, arguments);
            return "Unknown command " + word + "\n";
        };
        g.rcon.wrongPassword = WrongPassword::Closes;
        g.rcon.framing = AnswerFraming::Whole;
        g.rcon.endMarker = EndMarker::Zomboid;
        g.rcon.silentOnNonAscii = true;
        return g;
    }();
    return game;
}
