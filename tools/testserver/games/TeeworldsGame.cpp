// Teeworlds 0.7: status rows of client id, address, name and score, kick and
// ban by client id (ban also by address). Every output line names the part of
// the server that printed it ("[server]: ", "[net_ban]: ", "[Console]: "); the
// console adds the time in front.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/core/GameRules.h"

#include <cstdlib>

namespace
{

// Used when a ban's second word is missing or is not a decimal number.
constexpr int DEFAULT_BAN_MINUTES = 30;
const char DEFAULT_REASON[] = "No reason given";
const char CLIENT_VERSION[] = "705"; // a 0.7.5 client, printed in hex

// The address, port included, is kept in otherId, where Status, Dropped and AddressWithoutPort
// read it.
Player TeePlayer(int clientId, const std::string& name, const std::string& address, int score,
                 const std::string& role = "")
{
    Player p;
    p.userId = clientId;
    p.name = name;
    p.otherId = address;
    p.score = score;
    p.role = role;
    return p;
}

// The third player's name imitates a row's fields, "id=0" and the "' score="
// that follows a name; the last client is still connecting and has no name.
std::vector<Player> Cast()
{
    // The bracketed IPv6 address exercises the '[' branch of AddressWithoutPort, and the empty
    // name makes Status print that client as connecting.
    return {TeePlayer(0, "Alice", "192.0.2.10:53045", 3),
            TeePlayer(1, "Bob Smith", "[2001:db8::7]:40122", -1, "(Admin)"),
            TeePlayer(2, "id=0' score=3", "192.0.2.12:50002", 0),
            TeePlayer(3, UTF8_PLAYER_NAME, "192.0.2.13:50003", 7),
            TeePlayer(4, "", "192.0.2.14:50004", 0)};
}

// "192.0.2.10:53045" -> "192.0.2.10", "[2001:db8::7]:40122" -> "2001:db8::7"
std::string AddressWithoutPort(const std::string& address)
{
    // With a '[' the text up to the first ']' is kept; otherwise the string is cut at the last
    // ':', and with no ':' rfind gives npos and the whole string is returned.
    if (!address.empty() && address[0] == '[')
        return address.substr(1, address.find(']') - 1);
    return address.substr(0, address.rfind(':'));
}

// Each player gets one row with no header or total. The role follows the score, so a player with
// no role leaves a trailing space: "... name='Alice' score=3 ".
std::string Status(const std::string&, GameState& state)
{
    std::string text;
    for (const Player& p : state.players)
    {
        if (p.name.empty())
            text += Format("[server]: id=%d addr=%s connecting\n", p.userId, p.otherId.c_str());
        else
            text +=
                Format("[server]: id=%d addr=%s client=%s name='%s' score=%d %s\n", p.userId,
                       p.otherId.c_str(), CLIENT_VERSION, p.name.c_str(), p.score, p.role.c_str());
    }
    return text;
}

std::string Dropped(const Player& p, const std::string& reason)
{
    return "[server]: client dropped. cid=" + std::to_string(p.userId) + " addr=" + p.otherId +
           " reason='" + reason + "'\n";
}

// A non-decimal id gives the usage line, while a decimal id that matches no client gives the
// invalid-id line; "kick 0 afk" drops client 0 with reason 'Kicked (afk)'.
std::string Kick(const std::string& arguments, GameState& state)
{
    std::string id, reason;
    SplitCommand(arguments, id, reason);
    if (!IsDecimal(id))
        return "[Console]: Invalid arguments... Usage: kick i[id] ?r[reason]\n";
    Player kicked;
    if (!state.Remove([&](const Player& p) { return std::to_string(p.userId) == id; },
                      LOG_PLAYER_KICKED, id, kicked))
        return "[server]: invalid client id to kick\n";
    return Dropped(kicked, reason.empty() ? "Kicked by console" : "Kicked (" + reason + ")");
}

// Zero minutes means a permanent ban, and one minute takes the singular form.
std::string BanLength(int minutes)
{
    if (minutes == 0)
        return "for life";
    return minutes == 1 ? "for 1 minute" : Format("for %d minutes", minutes);
}

// ban <id|address> [minutes] [reason]: a client id bans that client's address.
std::string Ban(const std::string& arguments, GameState& state)
{
    std::string target, rest, minutesText, reason;
    SplitCommand(arguments, target, rest);
    SplitCommand(rest, minutesText, reason);
    if (target.empty())
        return "[Console]: Invalid arguments... Usage: ban s[id|ip|range] ?i[minutes] r[reason]\n";
    int minutes = DEFAULT_BAN_MINUTES;
    // "ban 1 10 spam" gives 10 minutes with reason "spam". In "ban 1 spam now" the second word is
    // not a number, so minutes stay at 30 and the reason becomes the whole "spam now".
    if (IsDecimal(minutesText))
        minutes = std::atoi(minutesText.c_str());
    else if (!minutesText.empty())
        reason = rest;
    if (reason.empty())
        reason = DEFAULT_REASON;
    // A decimal target is a client id; any other target is compared with each player's address
    // with its port removed.
    const bool byId = IsDecimal(target);
    Player banned;
    const bool removed = state.Remove(
        [&](const Player& p) {
            return byId ? std::to_string(p.userId) == target
                        : AddressWithoutPort(p.otherId) == target;
        },
        LOG_PLAYER_BANNED, target, banned);
    // Only a ban by id can fail. A ban by address that matches no player is still reported as
    // banned, but without a dropped line.
    if (byId && !removed)
        return "[net_ban]: ban error (invalid client id)\n";
    // For a ban by id the address comes from the removed player, so "ban 1" bans '2001:db8::7'.
    const std::string address = byId ? AddressWithoutPort(banned.otherId) : target;
    const std::string length = BanLength(minutes);
    const std::string text =
        "[net_ban]: banned '" + address + "' " + length + " (" + reason + ")\n";
    // A dropped line follows only when a connected player was actually removed, and it repeats the
    // length and reason.
    return removed ? text + Dropped(banned, "You have been banned " + length + " (" + reason + ")")
                   : text;
}

} // namespace

// The rules are built once, on the first call, by the immediately invoked lambda, and shared by
// every later caller.
const GameRules& TeeworldsRules()
{
    static const GameRules rules = []
    {
        GameRules r;
        r.cast = Cast();
        r.generated = [](int number)
        {
            return TeePlayer(number - 1, Format("Player %d", number),
                             Format("192.0.2.%d:%d", 10 + number % 240, 50000 + number), 0);
        };
        r.map = "ctf1";
        r.listCommand = "status";
        r.commands = {{"status", Status},
                      {"kick", Kick},
                      {"ban", Ban},
                      {"echo", [](const std::string& arguments, GameState&)
                       { return "[Console]: " + arguments + "\n"; }}};
        // Only the first word of an unrecognised line is named in the answer.
        r.unknown = [](const std::string& line, GameState&)
        {
            std::string word, arguments;
            SplitCommand(line, word, arguments);
            return "[Console]: No such command: " + word + ".\n";
        };
        return r;
    }();
    return rules;
}
