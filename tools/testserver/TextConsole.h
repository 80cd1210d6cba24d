#pragma once
// The text consoles on the netport port (--console): a password line, then
// command lines, every answer streamed as the server's own log lines. One
// shell serves both; each console describes its texts.

#include "tools/testserver/Connection.h"
#include "tools/testserver/Game.h"
#include "tools/testserver/Sessions.h"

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
    // The answer to wrong password number `failures`; at MostFailures() the
    // connection is closed after it.
    virtual std::string Refused(int failures) const = 0;
    virtual int MostFailures() const = 0;
    // The command that ends the session.
    virtual bool IsLogout(const std::string& command) const = 0;
    // The lines the server logs when a command arrives, ahead of its output.
    virtual std::string CommandEcho(const std::string& command,
                                    const Connection& connection) const = 0;
    // A command's output and the console messages it caused, as written.
    virtual std::string Output(const std::string& text,
                               const std::vector<std::string>& messages) const = 0;
};

void ServeTextConsole(Connection& connection, ServerContext& context, const TextConsole& console);
