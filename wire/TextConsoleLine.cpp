#include "wire/TextConsoleLine.h"

#include "text/Utf8.h"

std::string BuildNetportLoginLine(const std::string& password)
{
    std::string line = "PASS ";
    line += password;
    line += '\n';
    line.push_back('\0');
    return line;
}

std::string BuildNetportCommandLine(const std::string& command, const std::string& argument)
{
    std::string line = "\n";
    line += command;
    line += argument;
    line += '\n';
    line.push_back('\0');
    return line;
}

std::string BuildConsoleLine(const std::string& text, const std::string& lineEnd)
{
    return text + lineEnd;
}

namespace
{
// A lone 0x85 (NEL in Latin-1) in the console text is noise and is dropped; the
// same byte is also the second half of characters such as "х" (D1 85) or "Å"
// (C3 85), which must survive.
constexpr unsigned char PADDING_BYTE = 0x85;

bool IsDroppedControl(unsigned char byte)
{
    return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
}
} // namespace

// `text` without NULs, and without padding bytes that stand outside a
// well-formed character. Where controls are dropped, a carriage return ends
// the line instead: 7 Days to Die ends some lines with CR alone, and dropping
// it glued them to the next. The LF of a CR LF pair, in this chunk or the
// next, ends nothing more.
std::string ConsoleChunkCleaner::WithoutNoise(const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        bool truncated;
        const size_t length = WellFormedUtf8Length(text.data() + i, text.size() - i, truncated);
        if (length > 1)
        {
            clean.append(text, i, length);
            m_afterCarriageReturn = false;
            i += length;
            continue;
        }
        const char c = text[i++];
        const auto byte = static_cast<unsigned char>(c);
        if (byte == PADDING_BYTE || byte == 0)
            continue;
        if (m_dropsControls && byte == '\r')
        {
            clean.push_back('\n');
            m_afterCarriageReturn = true;
            continue;
        }
        if (m_dropsControls && byte == '\n' && m_afterCarriageReturn)
        {
            m_afterCarriageReturn = false;
            continue;
        }
        if (m_dropsControls && IsDroppedControl(byte))
            continue;
        clean.push_back(c);
        m_afterCarriageReturn = false;
    }
    return clean;
}

std::string ConsoleChunkCleaner::Clean(const char* data, size_t count)
{
    std::string text = std::move(m_carry);
    m_carry.clear();
    text.append(data, count);
    // A character cut by the end of the chunk is completed by the next one.
    const size_t tail = IncompleteUtf8Tail(text.data(), text.size());
    m_carry.assign(text, text.size() - tail, tail);
    text.resize(text.size() - tail);
    return WithoutNoise(text);
}

std::string ConsoleChunkCleaner::Flush()
{
    std::string held = std::move(m_carry);
    m_carry.clear();
    return WithoutNoise(held);
}
