/*
 * Add appends a sent line and resets browsing to the end; Older and Newer step a position over the
 * lines, the end slot holding what was typed.
 */
#include "controller/CommandHistory.h"

void CommandHistory::Add(const CommandLine& line)
{
    if (m_lines.empty() || !(m_lines.back() == line))
    {
        m_lines.push_back(line);
        if (m_lines.size() > MAX_LINES)
            m_lines.pop_front();
    }
    m_position = m_lines.size();
}

bool CommandHistory::Older(const CommandLine& current, CommandLine& shown)
{
    if (m_position == 0)
        return false;
    // Only the first Up saves the fields, so Down past the newest restores them.
    if (m_position == m_lines.size())
        m_typed = current;
    shown = m_lines[--m_position];
    return true;
}

bool CommandHistory::Newer(CommandLine& shown)
{
    if (m_position >= m_lines.size())
        return false;
    ++m_position;
    shown = m_position == m_lines.size() ? m_typed : m_lines[m_position];
    return true;
}
