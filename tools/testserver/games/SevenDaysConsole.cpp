// The 7 Days to Die telnet console: CR LF lines, a password prompt, and every
// command echoed in the streamed server log ahead of its output.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/core/GameRules.h"
#include "tools/testserver/dialects/TextConsole.h"

#include <chrono>
#include <ctime>

namespace
{

// Every line this console sends ends in CR LF: prompts, echoes, log lines and each line of command
// output.
const char LINE_END[] = "\r\n";
constexpr size_t MOST_LINE_BYTES = 1 << 20; // a client that never ends a line is dropped

// Splits text with Lines and puts CR LF after every piece, so output written with plain "\n" line
// ends reaches the client with telnet line ends.
std::string CrLfLines(const std::string& text)
{
    std::string lines;
    for (const std::string& line : Lines(text))
        lines += line + LINE_END;
    return lines;
}

// Taken once, when the program's statics are initialised, so the uptime in every log prefix counts
// from server start rather than from the connection.
const auto SERVER_STARTED = std::chrono::steady_clock::now();

// "2026-12-15T13:00:00 31220.643 INF ": the wall clock, then the seconds
// since the server started.
std::string LogPrefix()
{
    // The wall-clock part comes from the local time zone, while the uptime uses the steady clock,
    // so a change of system time moves the stamp but not the seconds.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    const auto uptime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - SERVER_STARTED);
    // Milliseconds are split into seconds and a three-digit remainder: 31220643 ms prints as
    // "31220.643", and 5 ms as "0.005".
    return Format("%s %lld.%03lld INF ", stamp, static_cast<long long>(uptime.count() / 1000),
                  static_cast<long long>(uptime.count() % 1000));
}

// Supplies the text for each TextConsole hook; the reading, password counting and command running
// are done by ServeTextConsole.
class SevenDaysConsole : public TextConsole
{
public:
    // The peer is formatted once as "address:port" and reused in every command echo on this
    // connection.
    explicit SevenDaysConsole(const Connection& connection)
        : m_peer(connection.PeerAddress() + ":" + std::to_string(connection.PeerPort()))
    {
    }

    std::string Greeting() const override
    {
        return std::string("Please enter password:") + LINE_END;
    }

    std::string LoggedIn() const override
    {
        return CrLfLines("Logon successful.\n"
                         "\n"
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
                         "Press 'help' to get a list of all commands. Press 'exit' to end "
                         "session.\n"
                         "\n");
    }

    // With MostFailures at 3, failures 1 and 2 get a new password prompt and failure 3 or more
    // gets the final refusal.
    std::string Refused(int failures) const override
    {
        return failures >= MostFailures()
                   ? std::string("Too many failed login attempts!") + LINE_END
                   : std::string("Password incorrect, please enter password:") + LINE_END;
    }

    int MostFailures() const override { return 3; }

    // Compares the whole command exactly, so "Exit" is run as a command and does not end the
    // session.
    bool IsLogout(const std::string& command) const override { return command == "exit"; }

    size_t MostLineBytes() const override { return MOST_LINE_BYTES; }

    std::string CommandEcho(const std::string& command) const override
    {
        return LogPrefix() + "Executing command '" + command + "' by Telnet from " + m_peer +
               LINE_END;
    }

    // Output comes as it is; what the game logs on the way carries the log prefix.
    std::string Output(const std::string& text,
                       const std::vector<std::string>& messages) const override
    {
        // The command's own text comes first, then each logged message on its own line with a
        // fresh prefix; a say therefore sends only the chat log line, because its text is empty.
        std::string bytes = CrLfLines(text);
        for (const std::string& message : messages)
            bytes += LogPrefix() + message + LINE_END;
        return bytes;
    }

private:
    const std::string m_peer;
};

} // namespace

// The console lives on this stack frame for the whole ServeTextConsole call, which is given it by
// reference.
void ServeSevenDaysConsole(Connection& connection, ServerContext& context)
{
    SevenDaysConsole console(connection);
    ServeTextConsole(connection, context, console);
}
