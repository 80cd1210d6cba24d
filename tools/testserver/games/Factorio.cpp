// Factorio: slash commands, anything else is chat; offline players are listed
// by /players but cannot be kicked.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

// Sets only the number, the name and the online flag; every other field keeps the default that
// Player gives it, and online is true unless the caller passes false.
Player FactorioPlayer(int number, const std::string& name, bool online = true)
{
    Player p;
    p.userId = number;
    p.name = name;
    p.online = online;
    return p;
}

// Names are letters, digits, "-", "_" and ".": no spaces and no UTF-8. A
// player named "online" sits where a careless reader looks for the mark.
std::vector<Player> Cast()
{
    // The list prints players in this order, so Carl, the only offline player here, falls between
    // online ones.
    return {FactorioPlayer(1, "Alice"), FactorioPlayer(2, "online"),
            FactorioPlayer(3, "Carl", false), FactorioPlayer(4, "Bob_the_Builder"),
            FactorioPlayer(5, "Dana.K")};
}

std::string PlayerList(const std::string& arguments, GameState& state)
{
    // Any other argument, empty included, lists everyone. With this cast, "/players online" counts
    // 4 and skips Carl, while "/players" counts 5.
    const bool onlineOnly = arguments == "online" || arguments == "o";
    std::string rows;
    size_t count = 0;
    for (const Player& p : state.players)
    {
        if (onlineOnly && !p.online)
            continue;
        // The player named "online" prints as "  online (online)", so a reader must find the mark
        // at the end of the row and not by searching for the word.
        rows += "  " + p.name + (p.online ? " (online)" : "") + "\n";
        ++count;
    }
    return Format(onlineOnly ? "Online players (%zu):\n" : "Players (%zu):\n", count) + rows;
}

// The first word SplitCommand yields is the exact player name and the rest is the reason; kick and
// ban differ only in the logged event and the verb.
std::string Remove(const std::string& arguments, GameState& state, const char* event,
                   const char* verb)
{
    std::string name, reason;
    SplitCommand(arguments, name, reason);
    Player removed;
    if (!state.Remove([&](const Player& p) { return p.name == name; }, event, name, removed))
        return "Player \"" + name + "\" is not online.\n";
    // An empty reason still prints, as "Reason: .".
    return removed.name + " was " + verb + ". Reason: " + reason + ".\n";
}

} // namespace

const GameDescription& FactorioGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "factorio";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number) { return FactorioPlayer(number, Format("Player%d", number)); };
        r.map = "nauvis";
        // PlayerList never prints a maximum, so this value goes unused by this game's answers.
        r.maxPlayers = 0;
        r.listCommand = "/players online";
        r.commands = {{"/players", PlayerList},
                      {"/kick", [](const std::string& arguments, GameState& state)
                       { return Remove(arguments, state, LOG_PLAYER_KICKED, "kicked"); }},
                      {"/ban", [](const std::string& arguments, GameState& state)
                       { return Remove(arguments, state, LOG_PLAYER_BANNED, "banned"); }}};
        // Without a leading slash the line is said in chat, which answers nothing.
        r.unknown = [](const std::string& line, GameState&)
        {
            if (line[0] != '/')
                return std::string();
            std::string word, arguments;
            // The slash is dropped before splitting, so "/foo bar" answers Unknown command "foo".
            SplitCommand(line.substr(1), word, arguments);
            return "Unknown command \"" + word + "\".\n";
        };
        g.rcon.login = LoginAnswer::ResponseAlone;
        g.rcon.framing = AnswerFraming::Whole;
        g.rcon.endMarker = EndMarker::None;
        return g;
    }();
    return game;
}
