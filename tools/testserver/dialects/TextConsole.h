#pragma once
// The text consoles on the netport port (--console): a password line, then
// command lines, every answer streamed as the server's own log lines. One
// shell serves both; each console describes its texts, and a new one is made
// for every connection, so it may keep what it learns about its client.

#include "tools/testserver/core/Connection.h"
#include "tools/testserver/core/Game.h"
#include "tools/testserver/dialects/ConsoleLines.h"
#include "tools/testserver/dialects/Sessions.h"

#include <memory>
#include <string>
#include <vector>

class TextConsole
{
public:
    virtual ~TextConsole() = default;

    // What the server writes on accept, before the client says anything.
    virtual std::string Greeting() const = 0;
    // The answer to the right password.
    virtual std::string LoggedIn() const = 0;
    // What a console that asks for no password (--no-console-password)
    // writes on accept.
    virtual std::string Banner() const { return LoggedIn(); }
    // The answer to wrong password number `failures`; at MostFailures() the
    // connection is closed after it.
    virtual std::string Refused(int failures) const = 0;
    virtual int MostFailures() const = 0;
    // What the server reads of a line; by default the line without its end.
    virtual std::string TextOf(const std::string& line) const { return LineText(line); }
    // A line this long or longer, its end included, drops the client at once.
    virtual size_t MostLineBytes() const = 0;
    // Called once a line has been answered.
    virtual void AfterLine(const std::string& /*line*/) {}
    // The command that ends the session, and what the server writes before it closes.
    virtual bool IsLogout(const std::string& command) const = 0;
    virtual std::string LogoutText() const { return ""; }
    // The lines the server logs when a command arrives, ahead of its output.
    virtual std::string CommandEcho(const std::string& command) const = 0;
    // A command's output and the console messages it caused, as written.
    virtual std::string Output(const std::string& text,
                               const std::vector<std::string>& messages) const = 0;
};

void ServeTextConsole(Connection& connection, ServerContext& context, TextConsole& console);
