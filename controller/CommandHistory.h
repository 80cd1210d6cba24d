#pragma once
// The command lines sent in this session, for Up and Down in the argument
// field. Held in memory only: nothing of it is written anywhere, and it ends
// with the program. A line is kept as its two parts, so that a recalled line
// fills the command box and the argument field as they were.

#include <deque>

#include "text/CommandLine.h"

class CommandHistory
{
public:
    // Admins repeat recent lines; a hundred reach far back enough.
    static constexpr size_t MAX_LINES = 100;

    // A line as sent; one equal to the newest entry is not added again. Browsing
    // starts anew after every send.
    void Add(const CommandLine& line);

    // Up: the entry before the one shown; `current` is what the fields hold,
    // kept when browsing starts. False when there is nothing older.
    bool Older(const CommandLine& current, CommandLine& shown);
    // Down: the entry after the one shown, and past the newest what was typed
    // before browsing started. False when not browsing.
    bool Newer(CommandLine& shown);

    size_t Size() const { return m_lines.size(); }
    const CommandLine& At(size_t index) const { return m_lines[index]; }

private:
    std::deque<CommandLine> m_lines; // oldest first
    size_t m_position = 0;           // the entry shown; Size() when not browsing
    CommandLine m_typed;
};
