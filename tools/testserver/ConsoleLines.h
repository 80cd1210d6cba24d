#pragma once
// The text consoles' input: lines ended by "\n" or "\r\n", cut from whatever
// the reads bring, each kept with its line end so the log shows the bytes.

#include <string>

class ConsoleLines
{
public:
    // A peer that never ends a line is dropped past this many bytes.
    static constexpr size_t MOST_BYTES = 1 << 20;

    void Append(const char* bytes, size_t length) { m_pending.append(bytes, length); }
    bool Overflowed() const { return m_pending.size() > MOST_BYTES; }

    // Takes the next whole line, its line end included; false when none is whole.
    bool Take(std::string& line)
    {
        const size_t end = m_pending.find('\n');
        if (end == std::string::npos)
            return false;
        line = m_pending.substr(0, end + 1);
        m_pending.erase(0, end + 1);
        return true;
    }

private:
    std::string m_pending;
};

// The line without its "\n" or "\r\n".
inline std::string LineText(const std::string& line)
{
    size_t length = line.size();
    if (length > 0 && line[length - 1] == '\n')
        --length;
    if (length > 0 && line[length - 1] == '\r')
        --length;
    return line.substr(0, length);
}

inline std::string LineEnd(const std::string& line)
{
    return line.substr(LineText(line).size());
}
