// Minecraft (Java Edition): players by name or UUID, answers without a final
// line feed, and vanilla's habit of joining the lines of a long output with
// nothing between them. The plugin shape colours the list with section-sign
// codes, a hex colour among them. Its RCON reads a request with one read,
// splits long answers by characters and names packet types it does not know.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

// Java Edition names are ASCII letters, digits and "_"; players who come in
// through a Bedrock bridge carry its "." and may keep a space. ".Dark" is what
// a console that cuts ".Dark Knight" at the space would kick instead.
std::vector<Player> Cast()
{
    const auto player = [](int number, const char* name, const char* uuid, int seconds)
    {
        Player p;
        p.userId = number;
        p.name = name;
        p.otherId = uuid;
        p.connectedSeconds = seconds;
        return p;
    };
    return {player(1, "Alice", "3f1c2a9e-7b44-4d1e-9a0c-5e2b8d7f6a01", 463),
            player(2, ".Dark Knight", "00000000-0000-0000-0009-01f2a3b4c5d6", 120),
            player(3, ".Dark", "00000000-0000-0000-0009-01f2a3b4c5d7", 95),
            player(4, "Bob_42", "5d2e8c11-0a6b-4f3e-8d27-c4b1e9a0f702", 3600),
            player(5, "Steve", "9b7a6c5d-4e3f-4a1b-8c0d-1e2f3a4b5c03", 30)};
}

const char CODE[] = "\xc2\xa7"; // the section sign that starts a format code

// "§6" for one code; a hex colour as "§x" and a section sign before each digit.
std::string Codes(const std::string& codes)
{
    std::string text;
    for (char code : codes)
        text += CODE + std::string(1, code);
    return text;
}

std::string ListText(const GameState& state, bool uuids, bool pluginColours)
{
    const std::vector<const Player*> online = state.Online();
    std::string names;
    for (size_t i = 0; i < online.size(); ++i)
    {
        std::string name = online[i]->name;
        if (uuids)
            name += " (" + online[i]->otherId + ")";
        // The first name in the hex colour #ff5500, the others green.
        if (pluginColours)
            name = Codes(i == 0 ? "xff5500" : "a") + name + Codes("r");
        names += (i > 0 ? ", " : "") + name;
    }
    if (!pluginColours)
        return Format("There are %zu of a max of %d players online: ", online.size(),
                      state.maxPlayers) +
               names;
    return Codes("6") + "There are " + Codes("c") + std::to_string(online.size()) + Codes("6") +
           " of a max of " + Codes("c") + std::to_string(state.maxPlayers) + Codes("6") +
           " players online: " + names;
}

// kick and ban take a name or a UUID as their target, the rest is the reason.
std::string Remove(const std::string& arguments, GameState& state, const char* event,
                   const char* verb, const char* defaultReason)
{
    std::string target, reason;
    SplitCommand(arguments, target, reason);
    Player removed;
    if (target.empty() ||
        !state.Remove([&](const Player& p) { return p.name == target || p.otherId == target; },
                      event, target, removed))
        return "No player was found";
    return std::string(verb) + " " + removed.name + ": " +
           (reason.empty() ? defaultReason : reason);
}

GameRules MakeRules(bool pluginColours)
{
    GameRules rules;
    rules.cast = Cast();
    rules.generated = [](int number)
    {
        Player p;
        p.userId = number;
        p.name = Format("Player%d", number);
        p.otherId = Format("00000000-0000-4000-8000-%012d", number);
        return p;
    };
    rules.map = "world";
    rules.maxPlayers = 20;
    rules.listCommand = "list";
    rules.commands = {
        {"list", [pluginColours](const std::string& arguments, GameState& state)
         { return ListText(state, arguments == "uuids", pluginColours); }},
        {"kick",
         [](const std::string& arguments, GameState& state) {
             return Remove(arguments, state, LOG_PLAYER_KICKED, "Kicked", "Kicked by an operator");
         }},
        {"ban",
         [](const std::string& arguments, GameState& state) {
             return Remove(arguments, state, LOG_PLAYER_BANNED, "Banned", "Banned by an operator");
         }},
        {"say", [](const std::string&, GameState&) { return std::string(); }},
        {"echo", [](const std::string& arguments, GameState&) { return arguments; }},
        // Vanilla joins the lines of a long output with nothing between them.
        {"help", [](const std::string&, GameState&)
         {
             return std::string("/ban <targets> [<reason>]/kick <targets> [<reason>]/list"
                                "/list uuids/say <message>");
         }}};
    rules.unknown = [](const std::string& line, GameState&)
    { return "Unknown or incomplete command, see below for error" + line + "<--[HERE]"; };
    return rules;
}

GameDescription MakeGame(const char* name, bool pluginColours)
{
    GameDescription game;
    game.gameName = name;
    game.rules = MakeRules(pluginColours);
    game.rcon.login = LoginAnswer::ResponseAlone;
    game.rcon.framing = AnswerFraming::SplitCharacters;
    game.rcon.endMarker = EndMarker::Minecraft;
    game.rcon.readsOnePacketPerRead = true;
    game.rcon.answersUnknownTypes = true;
    return game;
}

} // namespace

const GameDescription& MinecraftGame()
{
    static const GameDescription game = MakeGame("minecraft", false);
    return game;
}

const GameDescription& MinecraftPluginGame()
{
    static const GameDescription game = MakeGame("minecraft-plugin", true);
    return game;
}
