#include "EventLog.h"

#include <fcntl.h>
#include <unistd.h>

bool EventLog::Open(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return m_fd >= 0;
}

void EventLog::Line(const std::string& text)
{
    if (m_fd < 0)
        return;
    // One write per line: O_APPEND keeps lines of different threads whole.
    const std::string line = text + '\n';
    ssize_t written = ::write(m_fd, line.data(), line.size());
    (void)written;
}
