/*
 * Serves one text-console connection from accept to close. ServeTextConsole greets the peer, or
 * answers a banned address and closes it. It then reads chunks into ConsoleLines and hands each
 * whole line to TextConsoleSession::OnLine, after releasing any held-back bytes. Lines before
 * login are password attempts; after login, each non-empty command is echoed and then answered
 * through TextConsoleChannel, whose bytes all come from the console's Output.
 */
#include "tools/testserver/ConsoleLines.h"
#include "tools/testserver/Hooks.h"
#include "tools/testserver/RConAnswers.h"
#include "tools/testserver/TextConsole.h"

namespace
{

// Answers are the console's output lines; hooks write through the same frame.
class TextConsoleChannel : public AnswerChannel
{
public:
    TextConsoleChannel(Connection& connection, Game& game, const TextConsole& console)
        : AnswerChannel(connection, game), m_console(console)
    {
    }
    // Hooks get no console messages; AnswerBytes below passes the command's messages so they are
    // written the way the console writes them.
    std::string Frame(const std::string& text) const override { return m_console.Output(text, {}); }
    std::string AnswerBytes(const std::string& text,
                            const std::vector<std::string>& messages) const override
    {
        return m_console.Output(text, messages);
    }

private:
    const TextConsole& m_console;
};

class TextConsoleSession
{
public:
    TextConsoleSession(Connection& connection, ServerContext& context, const TextConsole& console)
        : m_connection(connection), m_context(context), m_console(console),
          m_channel(connection, context.game, console)
    {
    }

    void OnLine(const std::string& line)
    {
        if (!m_loggedIn)
        {
            OnPasswordLine(line);
            return;
        }
        // Logged before the empty check, so a blank line still shows in the log with its line end.
        m_context.log.Write(ConsoleLineLogLine(line));
        const std::string command = LineText(line);
        if (command.empty())
            return;
        // Logout gets no answer; the closed connection also stops the read loop in
        // ServeTextConsole.
        if (m_console.IsLogout(command))
        {
            m_connection.Close();
            return;
        }
        // The answer follows only when the echo went out whole, so a peer that is gone gets
        // nothing more.
        if (m_connection.Send(m_console.CommandEcho(command, m_connection)))
            AnswerCommand(command, m_channel);
    }

private:
    void OnPasswordLine(const std::string& line)
    {
        const bool matches = LineText(line) == m_context.options.password;
        m_context.log.Write(ConsoleLoginLogLine(LineEnd(line), matches));
        if (matches)
        {
            m_loggedIn = true;
            m_connection.Send(m_console.LoggedIn());
            return;
        }
        // Failures are counted from 1. With MostFailures() of 3, the third wrong line gets
        // Refused(3) and then the close.
        ++m_failures;
        m_connection.Send(m_console.Refused(m_failures));
        if (m_failures >= m_console.MostFailures())
            m_connection.Close();
    }

    Connection& m_connection;
    ServerContext& m_context;
    const TextConsole& m_console;
    TextConsoleChannel m_channel;
    bool m_loggedIn = false;
    int m_failures = 0;
};

} // namespace

void ServeTextConsole(Connection& connection, ServerContext& context, const TextConsole& console)
{
    context.log.Write(LOG_NETPORT_ACCEPT);
    // A banned peer's connection is closed here, so the loop below never runs and the session goes
    // straight to its closed log line.
    if (context.IsBanned(connection.PeerAddress()))
    {
        connection.Send(console.Output(BANNED_TEXT, {}));
        connection.Close();
    }
    else
        connection.Send(console.Greeting());
    TextConsoleSession session(connection, context, console);
    ConsoleLines lines;
    char buffer[4096];
    // An overflowed line buffer ends the session as if the peer had left.
    while (connection.IsOpen() && !lines.Overflowed())
    {
        const size_t got = connection.ReadSome(buffer, sizeof buffer);
        if (got == 0)
            break;
        lines.Append(buffer, got);
        std::string line;
        // The open check before each line keeps lines that follow a logout or a last failed
        // password from being handled. A line is handled only if the held-back bytes went out
        // first.
        while (connection.IsOpen() && lines.Take(line))
            if (connection.SendHeldBack())
                session.OnLine(line);
    }
    // Also reached when the peer ends the connection or the buffer overflows; a second Close finds
    // the fd at -1 and does nothing.
    connection.Close();
    context.log.Write(LOG_NETPORT_CLOSED);
}
