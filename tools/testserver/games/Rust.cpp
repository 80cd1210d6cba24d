// Rust: players by SteamID64 or name, a status table with quoted names, and
// console messages (chat) that the RCON side copies to every client. Its RCON
// sends a packet per output line, takes text a byte a character until the
// client asks for UTF-8, and refuses an address after a wrong password.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

// The second player is named after the first one's SteamID64: a console that
// kicks by name kicks the first.
std::vector<Player> Cast()
{
    return {{1, "Alice", "76561198000000101", 463, 35},
            {2, "76561198000000101", "76561198000000102", 1200, 48},
            {3, "Bob the Builder", "76561198000000103", 75, 61},
            {4, UTF8_PLAYER_NAME, "76561198000000104", 3900, 90},
            {5, "Dr \"Q\" Who", "76561198000000105", 12, 22}};
}

std::string Status(const std::string&, GameState& state)
{
    const std::vector<const Player*> online = state.Online();
    std::string text = "hostname: Veltrane Test Server\n"
                       "version : 2581 secure (secure mode enabled, connected to Steam3)\n"
                       "map     : " +
                       state.map + "\n" +
                       Format("players : %zu (%d max) (0 queued) (0 joining)\n\n", online.size(),
                              state.maxPlayers) +
                       "id                name    ping connected addr               owner "
                       "violation kicks\n";
    for (size_t i = 0; i < online.size(); ++i)
    {
        const Player& p = *online[i];
        text += Format("%-17s \"%s\" %-4d %-9s %-24s %-9s %d\n", p.uniqueId.c_str(), p.name.c_str(),
                       p.ping, Format("%ds", p.connectedSeconds).c_str(),
                       Format("203.0.113.%zu:%zu", 5 + i, 56814 + i).c_str(), "0.0", 0);
    }
    return text;
}

bool RemoveBySteamIdOrName(GameState& state, const std::string& target, const char* event,
                           Player& removed)
{
    // A SteamID64 wins over a name that looks like one, as on the real server.
    return state.Remove([&](const Player& p) { return p.uniqueId == target; }, event, target,
                        removed) ||
           state.Remove([&](const Player& p) { return p.name == target; }, event, target, removed);
}

std::string Kick(const std::string& arguments, GameState& state)
{
    std::string target, reason;
    SplitQuoted(arguments, target, reason);
    Player kicked;
    if (target.empty() || !RemoveBySteamIdOrName(state, target, LOG_PLAYER_KICKED, kicked))
        return "Player not found\n";
    return "Kicked: " + kicked.name + (reason.empty() ? "" : " (" + reason + ")") + "\n";
}

// banid <steamid> "<name>" "<reason>": the name is what the admin wrote down,
// the id alone decides whom the ban hits.
std::string BanId(const std::string& arguments, GameState& state)
{
    std::string steamId, rest, name, reason;
    SplitQuoted(arguments, steamId, rest);
    SplitQuoted(rest, name, reason);
    if (steamId.empty())
        return "Usage: banid <steamid> \"<name>\" \"<reason>\"\n";
    Player banned;
    state.Remove([&](const Player& p) { return p.uniqueId == steamId; }, LOG_PLAYER_BANNED, steamId,
                 banned);
    return "Banned User: " + steamId + " - " + name + "\n";
}

// Console messages reach every RCON client unasked, as packets of this type.
constexpr int32_t RUST_CONSOLE_TYPE = 4;

std::string ChatLine(const Player& speaker, const std::string& text)
{
    return "[CHAT] " + speaker.name + "[" + speaker.uniqueId + "] : " + text;
}

std::string Say(const std::string& arguments, GameState& state)
{
    state.messages.push_back("[CHAT] SERVER : " + arguments);
    return "";
}

} // namespace

const GameDescription& RustGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "rust";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number) -> Player
        {
            return {number, Format("Player %d", number), Format("765611980000%05d", 10000 + number),
                    30 * number, 20 + number % 80};
        };
        r.map = "Procedural Map";
        r.maxPlayers = 100;
        r.listCommand = "status";
        r.commands = {
            {"status", Status},
            {"kick", Kick},
            {"banid", BanId},
            {"say", Say},
            {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }}};
        r.unknown = [](const std::string& line, GameState&)
        {
            std::string word, arguments;
            SplitCommand(line, word, arguments);
            return "Command not found: " + word + "\n";
        };
        g.rcon.wrongPassword = WrongPassword::ClosesAndRefusesAddress;
        g.rcon.framing = AnswerFraming::LinePerPacket;
        g.rcon.endMarker = EndMarker::Echo;
        g.rcon.strictPackets = true;
        g.rcon.bytePerCharacter = true;
        g.rcon.refusalSeconds = 60;
        g.rcon.unaskedType = RUST_CONSOLE_TYPE;
        g.rcon.chatLine = ChatLine;
        return g;
    }();
    return game;
}
