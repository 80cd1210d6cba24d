#pragma once
// The texts the streaming hooks send, header-only so that a test checks what
// it received against the same text. Any slice can be made without the rest,
// so the server streams answers of many megabytes.

#include <algorithm>
#include <cstdio>
#include <string>

// The two parts of the test_pause answer, the pause between them.
constexpr char PAUSE_FIRST_PART[] = "pause: first part\n";
constexpr char PAUSE_SECOND_PART[] = "pause: second part\n";

// The test_packet_pause answer: one message, its first PACKET_PAUSE_AT bytes
// (an RCON packet's header and the start of its body), the pause, the rest.
constexpr char PACKET_PAUSE_TEXT[] = "a packet that pauses inside itself, then goes on\n";
constexpr size_t PACKET_PAUSE_AT = 40;

// Line `number` (from 1) of the `count` that test_lines streams.
inline std::string StreamedLine(long long number, long long count)
{
    return "line " + std::to_string(number) + " of " + std::to_string(count) + "\n";
}

// The letters a to z over and over, by position in the stream.
inline char StreamLetter(size_t position)
{
    return static_cast<char>('a' + position % 26);
}

// Bytes [offset, offset + length) of the test_nolf text: letters only, no line feed.
inline std::string LetterSlice(size_t offset, size_t length)
{
    std::string letters(length, 'a');
    for (size_t i = 0; i < length; ++i)
        letters[i] = StreamLetter(offset + i);
    return letters;
}

// The test_big text: 64-byte ASCII lines, numbered so that a lost, repeated or
// reordered packet shows, filled up with letters.
constexpr size_t BIG_ANSWER_LINE_BYTES = 64;

inline std::string BigAnswerLine(size_t index)
{
    char number[32];
    std::snprintf(number, sizeof number, "line %010zu ", index % 10000000000u);
    std::string line = number; // 16 bytes
    while (line.size() < BIG_ANSWER_LINE_BYTES - 1)
        line.push_back(StreamLetter(index + line.size()));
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
