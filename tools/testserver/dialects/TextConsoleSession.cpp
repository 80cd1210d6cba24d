/*
 * Serves one text console connection. ServeTextConsole greets the client, or writes the banned
 * text to a banned address and closes. It then reads bytes into ConsoleLines and hands each whole
 * line to a TextConsoleSession. The session tracks whether the client is logged in and how many
 * wrong passwords it has sent. Before login, each non-empty line is a password try; after login,
 * each line is a command that is echoed and then answered through a TextConsoleChannel, which
 * frames every answer with the console's Output.
 */
#include "tools/testserver/core/Hooks.h"
#include "tools/testserver/dialects/RConAnswers.h"
#include "tools/testserver/dialects/TextConsole.h"

namespace
{

// Answers are the console's output lines; hooks write through the same frame.
class TextConsoleChannel : public AnswerChannel
{
public:
    // Frame and AnswerBytes both go through Output; Frame passes no console messages, so hook text
    // comes out like a command's plain output.
    TextConsoleChannel(Connection& connection, Game& game, const TextConsole& console)
        : AnswerChannel(connection, game), m_console(console)
    {
    }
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
    // With --no-console-password, m_loggedIn starts true, so the very first line is already
    // treated as a command.
    TextConsoleSession(Connection& connection, ServerContext& context, TextConsole& console)
        : m_connection(connection), m_context(context), m_console(console),
          m_channel(connection, context.game, console),
          m_loggedIn(context.options.noConsolePassword)
    {
    }

    void OnLine(const std::string& line)
    {
        if (m_loggedIn)
            OnCommandLine(line);
        else if (!LineText(line).empty()) // an empty line is no try
            OnPasswordLine(line);
        // AfterLine runs for every line, including empty lines before login and the line that just
        // closed the connection.
        m_console.AfterLine(line);
    }

private:
    void OnPasswordLine(const std::string& line)
    {
        const bool matches = m_console.TextOf(line) == m_context.options.password;
        m_context.log.Write(ConsoleLoginLogLine(LineEnd(line), matches));
        if (matches)
        {
            m_loggedIn = true;
            m_connection.Send(m_console.LoggedIn());
            return;
        }
        // With MostFailures() at 3, the third wrong password still gets Refused(3), and only then
        // is the connection closed.
        ++m_failures;
        m_connection.Send(m_console.Refused(m_failures));
        if (m_failures >= m_console.MostFailures())
            m_connection.Close();
    }

    void OnCommandLine(const std::string& line)
    {
        m_context.log.Write(ConsoleLineLogLine(line));
        // An empty line is logged but gets no echo and no answer.
        if (LineText(line).empty())
            return;
        const std::string command = m_console.TextOf(line);
        // If the echo cannot be sent, the line goes no further: no logout and no answer.
        if (!m_connection.Send(m_console.CommandEcho(command)))
            return;
        // A console's TextOf may leave nothing of a line whose LineText is not empty; such a
        // command is echoed but not answered.
        if (m_console.IsLogout(command))
        {
            m_connection.Send(m_console.LogoutText());
            m_connection.Close();
        }
        else if (!command.empty())
            AnswerCommand(command, m_channel);
    }

    Connection& m_connection;
    ServerContext& m_context;
    TextConsole& m_console;
    TextConsoleChannel m_channel;
    bool m_loggedIn;
    int m_failures = 0;
};

} // namespace

void ServeTextConsole(Connection& connection, ServerContext& context, TextConsole& console)
{
    context.log.Write(LOG_NETPORT_ACCEPT);
    if (context.IsBanned(connection.PeerAddress()))
    {
        // The session below is still built, but the read loop only runs while the connection is
        // open.
        connection.Send(console.Output(BANNED_TEXT, {}));
        connection.Close();
    }
    else
        connection.Send(context.options.noConsolePassword ? console.Banner() : console.Greeting());
    TextConsoleSession session(connection, context, console);
    ConsoleLines lines;
    char buffer[4096];
    while (connection.IsOpen())
    {
        const size_t got = connection.ReadSome(buffer, sizeof buffer);
        if (got == 0)
            break;
        lines.Append(buffer, got);
        std::string line;
        // This loop stops as soon as a line closes the connection, so lines after a logout or
        // after the last refused password are never handled.
        while (connection.IsOpen() && lines.Take(line))
        {
            // A line too long drops the client without a word.
            if (line.size() >= console.MostLineBytes())
                connection.Close();
            else if (connection.SendHeldBack())
                session.OnLine(line);
        }
        // A partial line that already reaches MostLineBytes ends the session without waiting for
        // its end; with a limit of 1024, for example, 1024 buffered bytes with no line end stop
        // the reading.
        if (lines.PendingBytes() >= console.MostLineBytes())
            break;
    }
    connection.Close();
    context.log.Write(LOG_NETPORT_CLOSED);
}
