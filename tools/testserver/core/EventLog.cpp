/*
 * Opens the --log file for appending when a path is given; Write adds each line and its newline
 * under the mutex, then flushes.
 */
#include "tools/testserver/core/EventLog.h"

EventLog::EventLog(const std::string& path) : m_path(path)
{
    if (!m_path.empty())
        m_file = std::fopen(m_path.c_str(), "a");
}

EventLog::~EventLog()
{
    if (m_file)
        std::fclose(m_file);
}

void EventLog::Write(const std::string& line)
{
    if (!m_file)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}
