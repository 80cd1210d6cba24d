#pragma once
// The text of the test_big hook: 64-byte ASCII lines, numbered so that a lost,
// repeated or reordered packet shows. Any slice can be made without the rest,
// so the server streams answers of many megabytes and a test checks the one it
// received.

#include <algorithm>
#include <cstdio>
#include <string>

constexpr size_t BIG_ANSWER_LINE_BYTES = 64;

inline std::string BigAnswerLine(size_t index)
{
    char number[32];
    std::snprintf(number, sizeof number, "line %010zu ", index % 10000000000u);
    std::string line = number; // 16 bytes
    while (line.size() < BIG_ANSWER_LINE_BYTES - 1)
        line.push_back(static_cast<char>('a' + (index + line.size()) % 26));
    line.push_back('\n');
    return line;
}

// Bytes [offset, offset + length) of the endless text.
inline std::string BigAnswerSlice(size_t offset, size_t length)
{
    std::string text;
    text.reserve(length);
    while (text.size() < length)
    {
        const size_t position = offset + text.size();
        const size_t column = position % BIG_ANSWER_LINE_BYTES;
        const size_t take = std::min(BIG_ANSWER_LINE_BYTES - column, length - text.size());
        text.append(BigAnswerLine(position / BIG_ANSWER_LINE_BYTES), column, take);
    }
    return text;
}
