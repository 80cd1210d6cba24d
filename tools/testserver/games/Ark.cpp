// ARK: players by Steam id, a command without output answered by a fixed
// text, and chat that may carry rich-text colour tags.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

const char NO_RESPONSE[] = "Server received, But no response!! \n ";

// The third player's name holds the second one's id after a comma, as the
// list prints it: a console that cuts the row at the first comma takes it.
std::vector<Player> Cast()
{
    return {{0, "Alice", "76561198000000401"},
            {1, "Mira", "76561198000000402"},
            {2, "Mira, 76561198000000402", "76561198000000403"},
            {3, "Bob the Builder", "76561198000000404"},
            {4, UTF8_PLAYER_NAME, "76561198000000405"}};
}

std::string ListPlayers(const std::string&, GameState& state)
{
    if (state.players.empty())
        return "No Players Connected\n";
    std::string text;
    for (const Player& p : state.players)
        text += Format("%d. %s, %s\n", p.userId, p.name.c_str(), p.uniqueId.c_str());
    return text;
}

// Unknown ids get the text of a command without output, as the server gives.
std::string Remove(const std::string& arguments, GameState& state, const char* event,
                   const char* verb)
{
    std::string id, rest;
    SplitCommand(arguments, id, rest);
    Player removed;
    if (!state.Remove([&](const Player& p) { return p.uniqueId == id; }, event, id, removed))
        return "";
    return std::string(verb) + " " + removed.name + "\n";
}

// What was said since the last GetChat, then nothing until more is said.
std::string GetChat(const std::string&, GameState& state)
{
    std::string text;
    for (const std::string& line : state.chat)
        text += line + "\n";
    state.chat.clear();
    return text;
}

} // namespace

const GameDescription& ArkGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "ark";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number) -> Player {
            return {number - 1, Format("Player %d", number),
                    Format("765611980%08d", 10000 + number)};
        };
        r.map = "TheIsland";
        r.maxPlayers = 70;
        r.listCommand = "ListPlayers";
        r.noOutput = NO_RESPONSE;
        r.chat = {"Alice (Alice): <RichColor Color=\"1, 0, 0, 1\">Base under attack</>",
                  "Bob the Builder (Bob): on my way"};
        r.commands = {
            {"ListPlayers", ListPlayers},
            {"KickPlayer", [](const std::string& arguments, GameState& state)
             { return Remove(arguments, state, LOG_PLAYER_KICKED, "Kicked"); }},
            {"BanPlayer", [](const std::string& arguments, GameState& state)
             { return Remove(arguments, state, LOG_PLAYER_BANNED, "Banned"); }},
            {"GetChat", GetChat},
            {"ServerChat",
             [](const std::string& arguments, GameState& state)
             {
                 state.chat.push_back("SERVER: " + arguments);
                 return std::string();
             }},
            {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }}};
        r.unknown = [](const std::string&, GameState&) { return std::string(); };
        g.rcon.login = LoginAnswer::ResponseAlone;
        g.rcon.framing = AnswerFraming::Whole;
        g.rcon.endMarker = EndMarker::None;
        return g;
    }();
    return game;
}
