#include "net/NetportLine.h"

#include <cstring>

#include "net/Utf8.h"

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

namespace
{
// A lone 0x85 (NEL in Latin-1) in the console text is noise and is dropped; the
// same byte is also the second half of characters such as "х" (D1 85) or "Å"
// (C3 85), which must survive.
constexpr unsigned char PADDING_BYTE = 0x85;

// Copies `text` without the padding bytes that stand outside a well-formed character.
std::string WithoutPadding(const std::string& text)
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
            i += length;
            continue;
        }
        if (static_cast<unsigned char>(text[i]) != PADDING_BYTE)
            clean.push_back(text[i]);
        ++i;
    }
    return clean;
}
} // namespace

std::string NetportChunkCleaner::Clean(const char* data, size_t count)
{
    // The server ends what it sends with a NUL; anything after it in the chunk is dropped.
    const char* nul = static_cast<const char*>(std::memchr(data, '\0', count));
    std::string text = std::move(m_carry);
    m_carry.clear();
    text.append(data, nul ? static_cast<size_t>(nul - data) : count);
    // Only a character cut by the end of the chunk can be completed by the next one.
    if (!nul)
    {
        const size_t tail = IncompleteUtf8Tail(text.data(), text.size());
        m_carry.assign(text, text.size() - tail, tail);
        text.resize(text.size() - tail);
    }
    return WithoutPadding(text);
}

std::string NetportChunkCleaner::Flush()
{
    std::string held = std::move(m_carry);
    m_carry.clear();
    return WithoutPadding(held);
}
