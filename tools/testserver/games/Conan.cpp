// Conan Exiles: a pipe table of index, character, player name and ids; kicks
// by index or name, bans by player name. Its RCON refuses an address that
// asks too often.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

Player ConanPlayer(int index, const std::string& character, const std::string& name,
                   const std::string& userId, int number)
{
    Player p;
    p.userId = index;
    p.character = character;
    p.name = name;
    p.otherId = userId;
    p.uniqueId = Format("765611980%08d", 300 + number);
    return p;
}

// The second player is named "2", the index of the third: a console that
// kicks by name kicks the third.
std::vector<Player> Cast()
{
    return {ConanPlayer(0, "AliceChar", "Alice#1000", "A-7QK2M9XW4P", 1),
            ConanPlayer(1, "Two Swords", "2", "B-3MX8RT21QZ", 2),
            ConanPlayer(2, "Bob", "Bob the Builder", "C-9PL4KD77WA", 3),
            ConanPlayer(3, "\xc3\x85sa", UTF8_PLAYER_NAME, "D-2HV6NE08JC", 4),
            ConanPlayer(4, "Dana", "Dana#4242", "E-5TB1YU93LS", 5)};
}

std::string ListPlayers(const std::string&, GameState& state)
{
    std::string text =
        "Idx | Char name | Player name |      User ID |       Platform ID | Platform Name\n";
    for (const Player& p : state.players)
        text += PadLeft(std::to_string(p.userId), 3) + " | " + PadRight(p.character, 9) + " | " +
                PadRight(p.name, 11) + " | " + PadLeft(p.otherId, 12) + " | " +
                PadLeft(p.uniqueId, 17) + " | " + PadLeft("STEAM", 13) + "\n";
    return text;
}

std::string KickPlayer(const std::string& target, GameState& state)
{
    Player kicked;
    // An index wins over a player name made of digits.
    const bool found =
        (IsDecimal(target) &&
         state.Remove([&](const Player& p) { return std::to_string(p.userId) == target; },
                      LOG_PLAYER_KICKED, target, kicked)) ||
        state.Remove([&](const Player& p) { return p.name == target; }, LOG_PLAYER_KICKED, target,
                     kicked);
    return found ? "Kicked " + kicked.name + "\n" : "Player " + target + " not found\n";
}

std::string BanPlayer(const std::string& name, GameState& state)
{
    Player banned;
    if (!state.Remove([&](const Player& p) { return p.name == name; }, LOG_PLAYER_BANNED, name,
                      banned))
        return "Player " + name + " not found\n";
    return "Banned " + banned.name + "\n";
}

} // namespace

const GameDescription& ConanGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "conan";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number)
        {
            return ConanPlayer(number - 1, Format("Char%d", number), Format("Player %d", number),
                               Format("G-%010d", number), number);
        };
        r.map = "Exiled Lands";
        r.maxPlayers = 40;
        r.listCommand = "ListPlayers";
        r.commands = {
            {"ListPlayers", ListPlayers},
            {"KickPlayer", KickPlayer},
            {"BanPlayer", BanPlayer},
            {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }}};
        r.unknown = [](const std::string& line, GameState&)
        {
            std::string word, arguments;
            SplitCommand(line, word, arguments);
            return "Couldn't find the command: " + word + "\n";
        };
        g.rcon.login = LoginAnswer::ResponseAlone;
        g.rcon.framing = AnswerFraming::Whole;
        g.rcon.endMarker = EndMarker::None;
        // The 16th request from an address within the window is its last.
        g.rcon.requestLimit = 15;
        g.rcon.refusalSeconds = 180;
        return g;
    }();
    return game;
}
