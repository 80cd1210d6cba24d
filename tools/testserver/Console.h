#pragma once
// The server's console commands, the same behind RCON and the netport: a
// command line in, the console's answer text out.

#include <string>

class GameState;

struct CommandLine
{
    std::string word;      // up to the first space
    std::string arguments; // after the first space
};

// The text up to the first space; `rest` gets what follows that space.
std::string FirstWord(const std::string& text, std::string* rest = nullptr);

// Splits a line as the console does; trailing CR and LF are dropped.
CommandLine SplitCommandLine(const std::string& line);

// The text the console prints for `command`, applying kicks, bans and level changes.
std::string AnswerConsoleCommand(const CommandLine& command, GameState& game);
