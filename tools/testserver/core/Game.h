#pragma once
// The game the substitute server pretends to run: a map and a player list that
// console commands read and change, by the rules of one game family. Every
// protocol shares one game, so a kick through one connection shows in the
// player list of every other.

#include "tools/testserver/core/EventLog.h"
#include "tools/testserver/core/GameRules.h"
#include "tools/testserver/core/Options.h"

#include <mutex>
#include <string>
#include <vector>

// One command's answer, and the console messages it caused on the way (a
// Rust server copies those to its RCON clients as packets of their own).
struct GameAnswer
{
    std::string text;
    std::vector<std::string> messages;
    // The text goes out a line at a time, this many milliseconds apart; 0:
    // in one write.
    int lineGapMs = 0;
};

class Game
{
public:
    // `log`, when given, gets a line for every player a kick or a ban removes.
    // `extras` join after the first `players`, each as a generated player of
    // that name; the list command is answered as `list` says.
    Game(const GameRules& rules, int players, EventLog* log = nullptr,
         const std::vector<ExtraPlayer>& extras = {}, const ListHabits& list = ListHabits());

    // The console's answer to one command line. Thread-safe.
    GameAnswer Run(const std::string& line);
    std::string Answer(const std::string& line) { return Run(line).text; }
    // The answer to the game's player list command.
    std::string Status();
    // The first online player who is no bot, for chat a hook makes up; a
    // stand-in when everybody left.
    Player Speaker();
    // A line for the event log, from the game or from a hook.
    void Report(const std::string& logLine);

private:
    const GameRules& m_rules;
    std::mutex m_mutex;
    GameState m_state;
    const ListHabits m_list;
};
