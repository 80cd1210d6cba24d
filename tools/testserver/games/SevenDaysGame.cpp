// 7 Days to Die: lp rows of entity id, name and many fields, players by
// entity id, name or platform id.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/core/GameRules.h"

namespace
{

// Every id is derived from number: for number 3, uniqueId is "Steam_76561198000000603", otherId
// ends in "000003", and ping is 10 + 9 = 19.
Player SevenDaysPlayer(int entityId, const std::string& name, int number)
{
    Player p;
    p.userId = entityId;
    p.name = name;
    p.uniqueId = Format("Steam_765611980%08d", 600 + number);
    p.otherId = Format("EOS_0002abcdef0123456789abcdef%06d", number);
    p.ping = 10 + number * 3;
    return p;
}

// Names may hold commas; the second player is named after the first one's
// entity id, which kick takes before a name.
std::vector<Player> Cast()
{
    return {SevenDaysPlayer(171, "Alice", 1), SevenDaysPlayer(172, "171", 2),
            SevenDaysPlayer(173, "Smith, John", 3), SevenDaysPlayer(174, UTF8_PLAYER_NAME, 4),
            SevenDaysPlayer(175, "Zed", 5)};
}

// Rows are numbered from 0 and list every entry in state.players. Apart from the ids, name and
// ping, each field is derived from n = userId % 100. For userId 173, n is 73, giving pos=(373.4,
// 49.0, -573.9), health=123, deaths=7, level=34 and ip 203.0.113.153.
std::string ListPlayers(const std::string&, GameState& state)
{
    std::string text;
    for (size_t i = 0; i < state.players.size(); ++i)
    {
        const Player& p = state.players[i];
        const int n = p.userId % 100;
        text += Format("%zu. id=%d, %s, pos=(%d.4, 49.0, -%d.9), rot=(0.0, %d.1, 0.0), "
                       "remote=True, health=%d, deaths=%d, zombies=%d, players=%d, score=%d, "
                       "level=%d, pltfmid=%s, crossid=%s, ip=203.0.113.%d, ping=%d\n",
                       i, p.userId, p.name.c_str(), 300 + n, 500 + n, 100 + n, 100 + n % 50, n % 11,
                       200 + n, n % 4, 150 + n, 1 + n % 40, p.uniqueId.c_str(), p.otherId.c_str(),
                       80 + n % 100, p.ping);
    }
    return text + Format("Total of %zu in the game\n", state.players.size());
}

// An entity id first, then a platform id, then a name, as the server looks.
bool RemoveByAnyId(GameState& state, const std::string& target, const char* event, Player& removed)
{
    // The lookups short-circuit. For a target of "171", the entity-id test removes Alice (entity
    // 171), so the player named "171" is never reached by name.
    return state.Remove([&](const Player& p) { return std::to_string(p.userId) == target; }, event,
                        target, removed) ||
           state.Remove([&](const Player& p) { return p.uniqueId == target; }, event, target,
                        removed) ||
           state.Remove([&](const Player& p) { return p.name == target; }, event, target, removed);
}

// Both kick and ban return this text when no player matches, and kick also returns it when the
// target is empty.
const char NOT_FOUND[] = "Playername or entity/platform id not found.\n";

std::string Kick(const std::string& arguments, GameState& state)
{
    std::string target, reason;
    // SplitQuoted lets a quoted name with spaces, such as "Smith, John", be the target. An empty
    // reason still leaves the trailing ": " in the reply.
    SplitQuoted(arguments, target, reason);
    Player kicked;
    if (target.empty() || !RemoveByAnyId(state, target, LOG_PLAYER_KICKED, kicked))
        return NOT_FOUND;
    return Format("Kicking player %s (entity id %d): %s\n", kicked.name.c_str(), kicked.userId,
                  reason.c_str());
}

// ban add <entity id|name|platform id> <duration> <unit> [reason]
std::string Ban(const std::string& arguments, GameState& state)
{
    // For "add Alice 2 hours griefing", the steps give action "add", target "Alice", duration "2",
    // unit "hours" and reason "griefing". The reason may be empty.
    std::string action, rest, target, duration, unit, reason;
    SplitCommand(arguments, action, rest);
    SplitQuoted(rest, target, rest);
    SplitCommand(rest, duration, rest);
    SplitCommand(rest, unit, reason);
    // The usage text is returned before any lookup, so a malformed ban never removes anyone.
    if (action != "add" || target.empty() || !IsDecimal(duration) || unit.empty())
        return "Usage: ban add <name / entity id / platform id> <duration> <duration unit> "
               "[reason]\n";
    Player banned;
    if (!RemoveByAnyId(state, target, LOG_PLAYER_BANNED, banned))
        return NOT_FOUND;
    return Format("%s banned for %s %s: %s\n", banned.name.c_str(), duration.c_str(), unit.c_str(),
                  reason.c_str());
}

} // namespace

// Built on the first call and shared by every later caller.
const GameRules& SevenDaysRules()
{
    static const GameRules rules = []
    {
        GameRules r;
        r.cast = Cast();
        // Generated player n gets entity id 170 + n, so number 6 becomes entity 176, "Player 6",
        // with ping 28.
        r.generated = [](int number)
        { return SevenDaysPlayer(170 + number, Format("Player %d", number), number); };
        r.map = "Navezgane";
        r.maxPlayers = 8;
        r.listCommand = "lp";
        // "lp" and "listplayers" run the same function.
        r.commands = {{"lp", ListPlayers},
                      {"listplayers", ListPlayers},
                      {"kick", Kick},
                      {"ban", Ban},
                      {"say", [](const std::string& arguments, GameState& state)
                       {
                           // The chat line goes into state.messages and not into the reply, which
                           // stays empty.
                           state.messages.push_back(
                               "Chat (from '-non-player-', entity id '-1', to 'Global'): "
                               "'Server': " +
                               arguments);
                           return std::string();
                       }}};
        r.unknown = [](const std::string& line, GameState&)
        {
            std::string word, arguments;
            SplitCommand(line, word, arguments);
            // Only the first word of the line is named in the error, and any arguments are
            // dropped.
            return "*** ERROR: unknown command '" + word + "'\n";
        };
        return r;
    }();
    return rules;
}
