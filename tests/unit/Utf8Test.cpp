// The UTF-8 rules as bytes: which sequences are characters, and when the end
// of some bytes is a character still to be completed.
#include <gtest/gtest.h>

#include <string>

#include "text/Utf8.h"

namespace
{
// Checks the UTF-8 helpers of text/Utf8.h against tables of byte strings. The tables cover the
// length a lead byte announces, the code point each well-formed sequence decodes to, and the zero
// length of ill-formed bytes together with whether more bytes could still complete them. The last
// table covers how many bytes at the end belong to a character that is still unfinished. Each test
// loops over its table, and SCOPED_TRACE or a streamed value names the row that failed.
TEST(Utf8, LengthAnnouncedByTheLeadByte)
{
    // A continuation byte (0x80 to 0xBF) starts nothing, so it gives 0. C0 and C1 could only begin
    // overlong two-byte forms, and F5 and above would lead past U+10FFFF, so these give 0 as well.
    const struct
    {
        unsigned char lead;
        size_t length;
    } cases[] = {
        {0x00, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 0}, {0xC1, 0}, {0xC2, 2},
        {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8LengthFromLead(c.lead), c.length) << std::hex << int(c.lead);
}

TEST(Utf8, WellFormedSequencesAndTheirCodePoints)
{
    const struct
    {
        const char* what;
        std::string bytes;
        uint32_t codePoint;
    } cases[] = {
        {"ASCII", "a", 0x61},
        {"two bytes", "\xC3\x85", 0xC5},
        {"0x85 as continuation", "\xD1\x85", 0x445},
        {"three bytes", "\xE2\x82\xAC", 0x20AC},
        {"lowest after E0", "\xE0\xA0\x80", 0x800},
        {"highest before surrogates", "\xED\x9F\xBF", 0xD7FF},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600},
        {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // It starts true so that a call which never writes the flag fails the check that follows.
        bool truncated = true;
        // An ASSERT leaves the whole test at the first wrong length, before decoding a sequence
        // that was not accepted.
        ASSERT_EQ(WellFormedUtf8Length(c.bytes.data(), c.bytes.size(), truncated), c.bytes.size());
        EXPECT_FALSE(truncated);
        EXPECT_TRUE(IsValidUtf8(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(DecodeUtf8Character(c.bytes.data(), c.bytes.size()), c.codePoint);
    }
}

TEST(Utf8, IllFormedBytes)
{
    const struct
    {
        const char* what;
        std::string bytes;
        bool truncated; // whether more bytes could still make it a character
    } cases[] = {
        {.what = "lone continuation", .bytes = "\x85", .truncated = false},
        {.what = "overlong two bytes", .bytes = "\xC0\x80", .truncated = false},
        {.what = "overlong three bytes", .bytes = "\xE0\x80\x80", .truncated = false},
        {.what = "surrogate", .bytes = "\xED\xA0\x80", .truncated = false},
        {.what = "above U+10FFFF", .bytes = "\xF4\x90\x80\x80", .truncated = false},
        {.what = "lead never used", .bytes = "\xFF", .truncated = false},
        {.what = "ASCII where a continuation belongs",
         .bytes = "\xC3"
                  "a",
         .truncated = false},
        {.what = "two of three bytes", .bytes = "\xE2\x82", .truncated = true},
        {.what = "lead alone", .bytes = "\xF0", .truncated = true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // It starts opposite to the expected value, so the check passes only if the call actually
        // sets the flag.
        bool truncated = !c.truncated;
        EXPECT_EQ(WellFormedUtf8Length(c.bytes.data(), c.bytes.size(), truncated), 0u);
        EXPECT_EQ(truncated, c.truncated);
        EXPECT_FALSE(IsValidUtf8(c.bytes.data(), c.bytes.size()));
    }
    // An empty input counts as valid.
    EXPECT_TRUE(IsValidUtf8("", 0));
    // A valid prefix does not carry the whole string: the final 0xFF makes it invalid.
    const std::string mixed = "ok \xC3\x85 \xFF";
    EXPECT_FALSE(IsValidUtf8(mixed.data(), mixed.size()));
}

TEST(Utf8, IncompleteTailCountsOnlyAnUnfinishedCharacter)
{
    // Only bytes that could still become a character count toward the tail. For example,
    // "\xF0\x9F\x98" is three of four bytes, so its tail is 3. A lone C0, the overlong start E0 80
    // and a stray continuation after "a" count 0, because no later bytes can make them well
    // formed.
    const struct
    {
        std::string bytes;
        size_t tail;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"a\xD1", 1},
        {"\xD1\x85", 0},
        {"\xE2\x82", 2},
        {"\xF0\x9F\x98", 3},
        {"\xF0\x9F\x98\x80", 0},
        {"\xC0", 0},
        {"\xE0\x80", 0}, // overlong: can never be completed
        {"a\x80", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncompleteUtf8Tail(c.bytes.data(), c.bytes.size()), c.tail) << c.bytes;
}
} // namespace
