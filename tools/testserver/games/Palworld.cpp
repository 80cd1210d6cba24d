// Palworld: ShowPlayers as comma-separated values, kicks and bans by Steam id.
// Its RCON overstates the size field of a packet with non-ASCII text.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

Player PalPlayer(int number, const std::string& name)
{
    Player p;
    p.userId = number;
    p.name = name;
    p.otherId = Format("12345670%02d", number % 100); // the player uid
    p.uniqueId = Format("765611980%08d", 500 + number);
    return p;
}

// The third player's name is Mira's whole row: a reader that takes the
// fields after the first comma kicks Mira.
std::vector<Player> Cast()
{
    return {PalPlayer(1, "Alice"), PalPlayer(2, "Mira"),
            PalPlayer(3, "Mira,1234567002,76561198000000502"), PalPlayer(4, "Bob the Builder"),
            PalPlayer(5, UTF8_PLAYER_NAME)};
}

// A row the server cuts (--cut-row) stops right after the name and its comma,
// its line end lost: the next row follows on the same line.
std::string ShowPlayers(const std::string&, GameState& state)
{
    std::string text = "name,playeruid,steamid\n";
    for (const Player& p : state.players)
        text += p.rowCut ? p.name + "," : p.name + "," + p.otherId + "," + p.uniqueId + "\n";
    return text;
}

std::string Remove(const std::string& arguments, GameState& state, const char* event,
                   const char* verb)
{
    std::string id, rest;
    SplitCommand(arguments, id, rest);
    Player removed;
    if (!state.Remove([&](const Player& p) { return p.uniqueId == id; }, event, id, removed))
        return "Failed: no player with Steam id " + id + "\n";
    return std::string(verb) + ": " + removed.name + "\n";
}

} // namespace

const GameDescription& PalworldGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "palworld";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number) { return PalPlayer(number, Format("Player %d", number)); };
        r.map = "Palpagos Islands";
        r.maxPlayers = 32;
        r.listCommand = "ShowPlayers";
        r.commands = {
            {"ShowPlayers", ShowPlayers},
            {"Info", [](const std::string&, GameState&)
             { return std::string("Welcome to Pal Server[v0.1.4.1] Veltrane Test Server\n"); }},
            {"KickPlayer", [](const std::string& arguments, GameState& state)
             { return Remove(arguments, state, LOG_PLAYER_KICKED, "Kicked"); }},
            {"BanPlayer", [](const std::string& arguments, GameState& state)
             { return Remove(arguments, state, LOG_PLAYER_BANNED, "Banned"); }},
            {"Broadcast", [](const std::string& arguments, GameState&)
             { return "Broadcasted: " + arguments + "\n"; }},
            {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }}};
        r.unknown = [](const std::string& line, GameState&)
        {
            std::string word, arguments;
            SplitCommand(line, word, arguments);
            return "Unknown command: " + word + "\n";
        };
        g.rcon.login = LoginAnswer::ResponseAlone;
        g.rcon.framing = AnswerFraming::Whole;
        g.rcon.endMarker = EndMarker::None;
        g.rcon.overstatesNonAscii = true;
        return g;
    }();
    return game;
}
