#pragma once
// The text consoles' input: lines ended by "\n", "\r\n", "\r" or "\n\r", cut
// from whatever the reads bring, each kept with its line end so the log shows
// the bytes and a console can answer in the client's own line end.

#include <string>

class ConsoleLines
{
public:
    void Append(const char* bytes, size_t length) { m_pending.append(bytes, length); }
    size_t PendingBytes() const { return m_pending.size(); }

    // Takes the next whole line, its line end included; false when none is whole.
    bool Take(std::string& line)
    {
        const size_t end = m_pending.find_first_of("\r\n");
        if (end == std::string::npos)
            return false;
        // A CR and an LF in either order make one line end; two alike make two.
        size_t length = end + 1;
        if (length < m_pending.size() && (m_pending[length] == '\r' || m_pending[length] == '\n') &&
            m_pending[length] != m_pending[end])
            ++length;
        line = m_pending.substr(0, length);
        m_pending.erase(0, length);
        return true;
    }

private:
    std::string m_pending;
};

// The line without its line end.
inline std::string LineText(const std::string& line)
{
    return line.substr(0, line.find_first_of("\r\n"));
}

inline std::string LineEnd(const std::string& line)
{
    return line.substr(LineText(line).size());
}
