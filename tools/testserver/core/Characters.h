#pragma once
// The characters of the server's text, by the UTF-8 rules that the client,
// the fuzzers and the benchmarks use too (text/Utf8.h). A byte that starts no
// well-formed character counts as a character of its own, as a console that
// replaces each bad byte shows it.

#include "text/Utf8.h"

#include <string>

// The bytes of the character at `offset`, at least one.
inline size_t CharacterBytes(const std::string& text, size_t offset)
{
    bool truncated = false;
    const size_t length =
        WellFormedUtf8Length(text.data() + offset, text.size() - offset, truncated);
    return length == 0 ? 1 : length;
}

inline size_t CharacterCount(const std::string& text)
{
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset += CharacterBytes(text, offset))
        ++count;
    return count;
}
