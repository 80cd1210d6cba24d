#pragma once
// The --log file: one line per event, appended and written through at once,
// because tests read it while the server runs. Safe to call from any thread.

#include <string>

class EventLog
{
public:
    // Without a path every line is dropped.
    bool Open(const std::string& path);
    void Line(const std::string& text);

private:
    int m_fd = -1;
};
