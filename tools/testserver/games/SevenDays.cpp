// 7 Days to Die: lp rows of entity id, name and many fields, players by
// entity id, name or platform id. Its telnet console on the netport port: CR
// LF lines, a password prompt, and every command echoed in the streamed server
// log ahead of its output.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/dialects/TextConsole.h"
#include "tools/testserver/games/GameDescription.h"

#include <chrono>
#include <ctime>

namespace
{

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
    return state.Remove([&](const Player& p) { return std::to_string(p.userId) == target; }, event,
                        target, removed) ||
           state.Remove([&](const Player& p) { return p.uniqueId == target; }, event, target,
                        removed) ||
           state.Remove([&](const Player& p) { return p.name == target; }, event, target, removed);
}

const char NOT_FOUND[] = "Playername or entity/platform id not found.\n";

std::string Kick(const std::string& arguments, GameState& state)
{
    std::string target, reason;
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
    std::string action, rest, target, duration, unit, reason;
    SplitCommand(arguments, action, rest);
    SplitQuoted(rest, target, rest);
    SplitCommand(rest, duration, rest);
    SplitCommand(rest, unit, reason);
    if (action != "add" || target.empty() || !IsDecimal(duration) || unit.empty())
        return "Usage: ban add <name / entity id / platform id> <duration> <duration unit> "
               "[reason]\n";
    Player banned;
    if (!RemoveByAnyId(state, target, LOG_PLAYER_BANNED, banned))
        return NOT_FOUND;
    return Format("%s banned for %s %s: %s\n", banned.name.c_str(), duration.c_str(), unit.c_str(),
                  reason.c_str());
}

const char CR_LF[] = "\r\n";
// What some servers end their lines with instead (--cr-line-ends).
const char CR[] = "\r";
constexpr size_t MOST_LINE_BYTES = 1 << 20; // a client that never ends a line is dropped

// What the server writes behind the right password; without a telnet
// password it writes the same banner, without the first line, on accept.
const char LOGON[] = "Logon successful.\n";
const char BANNER[] = "\n"
                      "\n"
                      "\n"
                      "*** Connected with 7DTD server.\n"
                      "*** Server version: V 1.0 (b333) Compatibility Version: V 1.0\n"
                      "*** Dedicated server only build\n"
                      "\n"
                      "Server IP:   Any\n"
                      "Server port: 26900\n"
                      "Max players: 8\n"
                      "Game mode:   GameModeSurvival\n"
                      "World:       Navezgane\n"
                      "Game name:   Veltrane Test Server\n"
                      "Difficulty:  2\n"
                      "\n"
                      "Press 'help' to get a list of all commands. Press 'exit' to end session.\n"
                      "\n";

const auto SERVER_STARTED = std::chrono::steady_clock::now();

// "2026-12-15T13:00:00 31220.643 INF ": the wall clock, then the seconds
// since the server started.
std::string LogPrefix()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    const auto uptime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - SERVER_STARTED);
    return Format("%s %lld.%03lld INF ", stamp, static_cast<long long>(uptime.count() / 1000),
                  static_cast<long long>(uptime.count() % 1000));
}

class SevenDaysConsole : public TextConsole
{
public:
    SevenDaysConsole(const Connection& connection, const ServerOptions& options)
        : m_peer(connection.PeerAddress() + ":" + std::to_string(connection.PeerPort())),
          m_lineEnd(options.crLineEnds ? CR : CR_LF)
    {
    }

    std::string Greeting() const override { return "Please enter password:" + m_lineEnd; }

    std::string LoggedIn() const override { return Ended(std::string(LOGON) + BANNER); }

    std::string Banner() const override { return Ended(BANNER); }

    std::string Refused(int failures) const override
    {
        return failures >= MostFailures()
                   ? "Too many failed login attempts!" + m_lineEnd
                   : "Password incorrect, please enter password:" + m_lineEnd;
    }

    int MostFailures() const override { return 3; }

    bool IsLogout(const std::string& command) const override { return command == "exit"; }

    size_t MostLineBytes() const override { return MOST_LINE_BYTES; }

    std::string CommandEcho(const std::string& command) const override
    {
        return LogPrefix() + "Executing command '" + command + "' by Telnet from " + m_peer +
               m_lineEnd;
    }

    // Output comes as it is; what the game logs on the way carries the log prefix.
    std::string Output(const std::string& text,
                       const std::vector<std::string>& messages) const override
    {
        std::string bytes = Ended(text);
        for (const std::string& message : messages)
            bytes += LogPrefix() + message + m_lineEnd;
        return bytes;
    }

private:
    // The lines of `text`, each with the server's line end.
    std::string Ended(const std::string& text) const
    {
        std::string lines;
        for (const std::string& line : Lines(text))
            lines += line + m_lineEnd;
        return lines;
    }

    const std::string m_peer;
    const std::string m_lineEnd;
};

std::unique_ptr<TextConsole> MakeConsole(const Connection& connection, const ServerOptions& options)
{
    return std::make_unique<SevenDaysConsole>(connection, options);
}

} // namespace

const GameDescription& SevenDaysGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.consoleName = "7dtd";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number)
        { return SevenDaysPlayer(170 + number, Format("Player %d", number), number); };
        r.map = "Navezgane";
        r.maxPlayers = 8;
        r.listCommand = "lp";
        r.commands = {{"lp", ListPlayers},
                      {"listplayers", ListPlayers},
                      {"kick", Kick},
                      {"ban", Ban},
                      {"say", [](const std::string& arguments, GameState& state)
                       {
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
            return "*** ERROR: unknown command '" + word + "'\n";
        };
        g.console = MakeConsole;
        return g;
    }();
    return game;
}
