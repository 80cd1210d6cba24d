// Teeworlds 0.7: status rows of client id, address, name and score, kick and
// ban by client id (ban also by address). Every output line names the part of
// the server that printed it ("[server]: ", "[net_ban]: ", "[Console]: ").
// Its external console (econ) on the netport port: a password line, then
// commands logged and answered as the server's log lines, the time in front,
// "[HH:MM:SS][system]: text". Every line ends with a 3-byte terminator:
// "\n\0\0" until the client's first line has been answered, then that line's
// own CR/LF padded with NULs.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/dialects/TextConsole.h"
#include "tools/testserver/games/GameDescription.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>

namespace
{

constexpr int DEFAULT_BAN_MINUTES = 30;
const char DEFAULT_REASON[] = "No reason given";
const char CLIENT_VERSION[] = "705"; // a 0.7.5 client, printed in hex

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
    return {TeePlayer(0, "Alice", "192.0.2.10:53045", 3),
            TeePlayer(1, "Bob Smith", "[2001:db8::7]:40122", -1, "(Admin)"),
            TeePlayer(2, "id=0' score=3", "192.0.2.12:50002", 0),
            TeePlayer(3, UTF8_PLAYER_NAME, "192.0.2.13:50003", 7),
            TeePlayer(4, "", "192.0.2.14:50004", 0)};
}

// "192.0.2.10:53045" -> "192.0.2.10", "[2001:db8::7]:40122" -> "2001:db8::7"
std::string AddressWithoutPort(const std::string& address)
{
    if (!address.empty() && address[0] == '[')
        return address.substr(1, address.find(']') - 1);
    return address.substr(0, address.rfind(':'));
}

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
    if (IsDecimal(minutesText))
        minutes = std::atoi(minutesText.c_str());
    else if (!minutesText.empty())
        reason = rest;
    if (reason.empty())
        reason = DEFAULT_REASON;
    const bool byId = IsDecimal(target);
    Player banned;
    const bool removed = state.Remove(
        [&](const Player& p) {
            return byId ? std::to_string(p.userId) == target
                        : AddressWithoutPort(p.otherId) == target;
        },
        LOG_PLAYER_BANNED, target, banned);
    if (byId && !removed)
        return "[net_ban]: ban error (invalid client id)\n";
    const std::string address = byId ? AddressWithoutPort(banned.otherId) : target;
    const std::string length = BanLength(minutes);
    const std::string text =
        "[net_ban]: banned '" + address + "' " + length + " (" + reason + ")\n";
    return removed ? text + Dropped(banned, "You have been banned " + length + " (" + reason + ")")
                   : text;
}

const std::string FIRST_TERMINATOR("\n\0\0", 3);
constexpr size_t TERMINATOR_BYTES = 3;
constexpr size_t MOST_LINE_BYTES = 1400;       // a line this long drops the client
constexpr size_t MOST_OUTPUT_BYTES = 1021;     // longer output lines are cut
constexpr size_t MOST_COMMAND_LOG_BYTES = 255; // "cid=0 cmd='...'" is cut here
constexpr int MOST_FAILURES = 3;

// Console clients are numbered from 0, the lowest free number first.
class ConsoleSlot
{
public:
    ConsoleSlot()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        while (s_taken.count(m_id))
            ++m_id;
        s_taken.insert(m_id);
    }
    ~ConsoleSlot()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_taken.erase(m_id);
    }
    ConsoleSlot(const ConsoleSlot&) = delete;
    ConsoleSlot& operator=(const ConsoleSlot&) = delete;

    int Id() const { return m_id; }

private:
    static std::mutex s_mutex;
    static std::set<int> s_taken;
    int m_id = 0;
};

std::mutex ConsoleSlot::s_mutex;
std::set<int> ConsoleSlot::s_taken;

// "[23:01:02]", the local time.
std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "[%H:%M:%S]", &local);
    return stamp;
}

class TeeworldsConsole : public TextConsole
{
public:
    explicit TeeworldsConsole(const Connection& connection)
        : m_peer(connection.PeerAddress() + ":" + std::to_string(connection.PeerPort()))
    {
    }

    std::string Greeting() const override { return Line("Enter password:"); }

    // Both lines in one write.
    std::string LoggedIn() const override
    {
        return Line("Authentication successful. External console access granted.") +
               Logged("[econ]: " + ClientId() + " authed");
    }

    std::string Refused(int failures) const override
    {
        const std::string wrong = Line("Wrong password " + std::to_string(failures) + "/3.");
        return failures < MOST_FAILURES ? wrong : wrong + Line("Too many authentication tries");
    }

    int MostFailures() const override { return MOST_FAILURES; }

    // The server reads a line up to its first NUL: a NUL left after a line
    // end makes the next line read as empty.
    std::string TextOf(const std::string& line) const override
    {
        const std::string text = LineText(line);
        return text.substr(0, text.find('\0'));
    }

    size_t MostLineBytes() const override { return MOST_LINE_BYTES; }

    void AfterLine(const std::string& line) override
    {
        if (m_adopted)
            return;
        m_adopted = true;
        m_terminator = LineEnd(line);
        m_terminator.resize(TERMINATOR_BYTES, '\0');
    }

    bool IsLogout(const std::string& command) const override { return command == "logout"; }

    std::string LogoutText() const override
    {
        return Logged("[econ]: client dropped. " + ClientId() + " addr=" + m_peer +
                      " reason='Logout'") +
               Line("Logout");
    }

    std::string CommandEcho(const std::string& command) const override
    {
        const std::string message = ClientId() + " cmd='" + command + "'";
        return Logged("[server]: " + message.substr(0, MOST_COMMAND_LOG_BYTES));
    }

    // The game's lines name their part of the server; a hook's text is the console's.
    std::string Output(const std::string& text, const std::vector<std::string>&) const override
    {
        std::string bytes;
        for (const std::string& line : Lines(text))
            bytes += Logged(line.compare(0, 1, "[") == 0 ? line : "[Console]: " + line);
        return bytes;
    }

private:
    std::string ClientId() const { return "cid=" + std::to_string(m_slot.Id()); }

    std::string Line(const std::string& text) const
    {
        return text.substr(0, MOST_OUTPUT_BYTES) + m_terminator;
    }

    std::string Logged(const std::string& text) const { return Line(TimeStamp() + text); }

    const ConsoleSlot m_slot;
    const std::string m_peer;
    bool m_adopted = false;
    std::string m_terminator = FIRST_TERMINATOR;
};

std::unique_ptr<TextConsole> MakeConsole(const Connection& connection, const ServerOptions&)
{
    return std::make_unique<TeeworldsConsole>(connection);
}

} // namespace

const GameDescription& TeeworldsGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.consoleName = "teeworlds";
        GameRules& r = g.rules;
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
        r.unknown = [](const std::string& line, GameState&)
        {
            std::string word, arguments;
            SplitCommand(line, word, arguments);
            return "[Console]: No such command: " + word + ".\n";
        };
        g.console = MakeConsole;
        return g;
    }();
    return game;
}
