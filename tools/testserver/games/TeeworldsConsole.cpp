// The Teeworlds 0.7 external console (econ): a password line, then commands
// logged and answered as the server's log lines, "[HH:MM:SS][system]: text".
// Every line ends with a 3-byte terminator: "\n\0\0" until the client's first
// line has been answered, then that line's own CR/LF padded with NULs.

#include "tools/testserver/core/GameRules.h"
#include "tools/testserver/dialects/TextConsole.h"

#include <ctime>
#include <mutex>
#include <set>

namespace
{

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

} // namespace

void ServeTeeworldsConsole(Connection& connection, ServerContext& context)
{
    TeeworldsConsole console(connection);
    ServeTextConsole(connection, context, console);
}
