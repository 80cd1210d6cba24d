#pragma once
// The rules of UTF-8 as bytes: how long a character is, whether bytes are
// well-formed, and whether they end inside a character that is still to come.
// No toolkit here: the text codec, the netport chunk cleaner, the fuzzers and
// the substitute server all decide these questions the same way.

#include <cstddef>
#include <cstdint>

// Length of the character that `lead` starts: 1 for ASCII, 2 to 4 for a lead
// byte of a longer one, 0 for a byte that never starts a character
// (a continuation byte, the overlong leads 0xC0 and 0xC1, 0xF5 and above).
size_t Utf8LengthFromLead(unsigned char lead);

// Length of the well-formed character at the start of `data`, looking at no
// more than `available` bytes; 0 when the bytes there are not one. `truncated`
// tells that they could still become one if more bytes followed.
size_t WellFormedUtf8Length(const char* data, size_t available, bool& truncated);

bool IsValidUtf8(const char* data, size_t length);

// Number of bytes at the end of `data` that begin a UTF-8 character whose
// remaining bytes have not arrived yet (0 when the data ends on a character
// boundary or the tail cannot be the start of a well-formed character).
size_t IncompleteUtf8Tail(const char* data, size_t length);

// The code point of a well-formed character of `length` bytes.
uint32_t DecodeUtf8Character(const char* data, size_t length);
