#pragma once
// The --log file: one line per event, appended and flushed at once, because
// tests read it while the server runs. Safe to call from any thread.

#include <cstdio>
#include <mutex>
#include <string>

class EventLog
{
public:
    // Without a path every line is dropped.
    explicit EventLog(const std::string& path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool IsOk() const { return m_path.empty() || m_file; }
    void Write(const std::string& line);

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    std::mutex m_mutex;
};
