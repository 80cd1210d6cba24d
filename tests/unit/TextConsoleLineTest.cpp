// Text-console bytes: the lines the client writes, and the cleaning of the
// chunks the server streams back.
#include <gtest/gtest.h>

#include <vector>

#include "wire/TextConsoleLine.h"

namespace
{
using namespace std::string_literals;

// Each netport line ends with a line feed and then one NUL byte. The login line is "PASS " plus
// the password, so an empty password still gives "PASS \n\0". A command line also starts with a
// line feed before the word and its argument.
TEST(NetportLine, LoginAndCommandLinesEndWithLineFeedAndNul)
{
    EXPECT_EQ(BuildNetportLoginLine(""), "PASS \n\0"s);
    EXPECT_EQ(BuildNetportLoginLine("pw"), "PASS pw\n\0"s);
    // Even with no word and no argument, the two line feeds and the NUL come out: three bytes.
    EXPECT_EQ(BuildNetportCommandLine("", ""), "\n\n\0"s);
    // The word carries its own trailing space, and the builder joins word and argument without
    // adding one: "kickid " and "7" give "kickid 7".
    EXPECT_EQ(BuildNetportCommandLine("kickid ", "7"), "\nkickid 7\n\0"s);
    const std::string longWord(300, 'w');
    // 300 bytes of word, plus the leading LF, the trailing LF and the NUL, make 303, so a long
    // word is not cut short.
    EXPECT_EQ(BuildNetportCommandLine(longWord, "").size(), 303u);
}

// A line to a console that takes plain lines: the text and that console's
// line end, and nothing after it.
TEST(NetportLine, ConsoleLineIsTheTextAndTheLineEnd)
{
    EXPECT_EQ(BuildConsoleLine("secret", "\n"), "secret\n");
    EXPECT_EQ(BuildConsoleLine("secret", "\r\n"), "secret\r\n");
    EXPECT_EQ(BuildConsoleLine("", "\r\n"), "\r\n");
    // A NUL inside the text passes through. The std::string literals keep it, since a plain C
    // string literal would end at it.
    EXPECT_EQ(BuildConsoleLine("echo a\0b"s, "\n"), "echo a\0b\n"s);
}

// One table row: its chunks go in order to a single cleaner, and cleaned[i] is the expected result
// of the i-th Clean call.
struct ChunkCase
{
    const char* what;
    std::vector<std::string> chunks;
    std::vector<std::string> cleaned; // Clean's result for each chunk
    // Bytes the cleaner still keeps back after the last chunk, such as a lead byte whose
    // continuation has not come yet.
    std::string heldBack = "";        // after the last chunk
    // Passed to the cleaner's constructor. When true, control characters other than tab and line
    // feed are dropped, and a CR becomes a line end.
    bool dropsControls = false;
};

// Lets gtest name a failing row by its description instead of printing raw bytes.
void PrintTo(const ChunkCase& c, std::ostream* out)
{
    *out << c.what;
}

class ChunkCleanerTable : public testing::TestWithParam<ChunkCase>
{
};

// The same cleaner sees every chunk, so bytes held back by one Clean call can be completed or
// released by the next.
TEST_P(ChunkCleanerTable, CleansChunksInOrder)
{
    const ChunkCase& c = GetParam();
    ConsoleChunkCleaner cleaner(c.dropsControls);
    std::vector<std::string> cleaned;
    // The size is passed along with the data, so NUL bytes inside a chunk are read rather than
    // ending it.
    for (const std::string& chunk : c.chunks)
        cleaned.push_back(cleaner.Clean(chunk.data(), chunk.size()));
    EXPECT_EQ(cleaned, c.cleaned);
    EXPECT_EQ(cleaner.HeldBack(), c.heldBack);
}

// In these rows 0x85 is a UTF-8 continuation byte. It is kept after a lead such as 0xD1 or 0xC3
// and dropped when no lead stands before it, as after 'A'. An unfinished character at a chunk's
// end is held back. If the next chunk does not continue it, the held bytes come out first, and a
// held 0x85 is still dropped as stray: "\xE1\x85" then "z" gives "\xE1z". Bytes such as 0xFF and
// "\xC0\x80" pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Chunks, ChunkCleanerTable,
    testing::Values(
        ChunkCase{.what = "plain text", .chunks = {"hello\r\n"}, .cleaned = {"hello\r\n"}},
        ChunkCase{.what = "only 0x85", .chunks = {"\x85\x85\x85"}, .cleaned = {""}},
        ChunkCase{.what = "stray 0x85 removed",
                  .chunks = {"a\x85"
                             "b\x85"},
                  .cleaned = {"ab"}},
        ChunkCase{.what = "cyrillic kha and A-ring kept",
                  .chunks = {"\xD1\x85 \xC3\x85"},
                  .cleaned = {"\xD1\x85 \xC3\x85"}},
        ChunkCase{.what = "0x85 after ASCII-range lead is stray",
                  .chunks = {"\x41\x85\xD1"},
                  .cleaned = {"A"},
                  .heldBack = "\xD1"},
        ChunkCase{.what = "two-byte char split",
                  .chunks = {"x\xD1", "\x85y"},
                  .cleaned = {"x", "\xD1\x85y"}},
        ChunkCase{.what = "four-byte char split over three chunks",
                  .chunks = {"a\xF0\x9F", "\x98",
                             "\x80"
                             "b"},
                  .cleaned = {"a", "",
                              "\xF0\x9F\x98\x80"
                              "b"}},
        ChunkCase{.what = "carry not completed comes out as bytes",
                  .chunks = {"a\xE2\x82", "z"},
                  .cleaned = {"a", "\xE2\x82z"}},
        ChunkCase{.what = "carry with 0x85 not completed",
                  .chunks = {"\xE1\x85", "z"},
                  .cleaned = {"", "\xE1z"}},
        ChunkCase{.what = "invalid bytes pass",
                  .chunks = {"\xFF\xC0\x80"},
                  .cleaned = {"\xFF\xC0\x80"}}));

// NUL bytes go wherever they stand and the text on both sides stays: a
// Teeworlds console ends each line with NULs, so one read holds several
// lines with NULs between them.
INSTANTIATE_TEST_SUITE_P(
    Nul, ChunkCleanerTable,
    testing::Values(
        ChunkCase{.what = "NUL inside", .chunks = {"ab\0cd"s}, .cleaned = {"abcd"}},
        ChunkCase{.what = "NUL first", .chunks = {"\0abc"s}, .cleaned = {"abc"}},
        ChunkCase{.what = "only NULs", .chunks = {"\0\0\0"s}, .cleaned = {""}},
        ChunkCase{.what = "lines ended by NULs",
                  .chunks = {"one\n\0\0two\n\0\0"s},
                  .cleaned = {"one\ntwo\n"}},
        ChunkCase{.what = "Teeworlds login verdict and log line in one read",
                  .chunks = {"Authentication successful. External console access granted.\n\0\0"
                             "[20:11:51][econ]: cid=0 authed\n\0\0"s},
                  .cleaned = {"Authentication successful. External console access granted.\n"
                              "[20:11:51][econ]: cid=0 authed\n"}},
        ChunkCase{.what = "NULs split across chunks",
                  .chunks = {"one\n\0"s, "\0two\n\0"s, "\0"s},
                  .cleaned = {"one\n", "two\n", ""}},
        ChunkCase{.what = "character completed, then a NUL",
                  .chunks = {"a\xD1", "\x85\0b"s},
                  .cleaned = {"a", "\xD1\x85"
                                   "b"}},
        ChunkCase{.what = "NUL, then a character cut between chunks",
                  .chunks = {"a\0\xD1"s, "\x85"},
                  .cleaned = {"a", "\xD1\x85"}},
        ChunkCase{.what = "carry before a NUL comes out as a byte",
                  .chunks = {"a\xD1", "\0x"s},
                  .cleaned = {"a", "\xD1x"}},
        // The 0x85 after the NUL does not continue the character before it.
        ChunkCase{.what = "NUL between a lead byte and its continuation",
                  .chunks = {"a\xD1", "\0\x85z"s},
                  .cleaned = {"a", "\xD1z"}},
        ChunkCase{.what = "text ending mid-character and a NUL is not held",
                  .chunks = {"a\xD1\0"s},
                  .cleaned = {"a\xD1"},
                  .heldBack = ""}));

// Consoles whose text is shown without control characters keep line feeds
// and tabs only; the default keeps them all, as the netport console sends.
INSTANTIATE_TEST_SUITE_P(
    Controls, ChunkCleanerTable,
    testing::Values(ChunkCase{.what = "CR LF kept by default",
                              .chunks = {"Logon successful.\r\n"},
                              .cleaned = {"Logon successful.\r\n"}},
                    ChunkCase{.what = "CR LF without its CR",
                              .chunks = {"Logon successful.\r\n"},
                              .cleaned = {"Logon successful.\n"},
                              .dropsControls = true},
                    ChunkCase{.what = "bell, escape, backspace and delete kept by default",
                              .chunks = {"\x07\x1B[0m\x08\x7F"},
                              .cleaned = {"\x07\x1B[0m\x08\x7F"}},
                    ChunkCase{.what = "control characters dropped, tab and line feed kept",
                              .chunks = {"a\tb\x07\x1B[0m\x08\x7F\x01\x1F\r\nc\x0B\x0C"},
                              .cleaned = {"a\tb[0m\nc"},
                              .dropsControls = true},
                    ChunkCase{.what = "CR and NULs of one line end",
                              .chunks = {"x\r\n\0\0y"s},
                              .cleaned = {"x\ny"},
                              .dropsControls = true},
                    ChunkCase{.what = "characters and stray bytes as without dropping",
                              .chunks = {"\xC3\xA9\x85\xD1", "\x85\n"},
                              .cleaned = {"\xC3\xA9", "\xD1\x85\n"},
                              .dropsControls = true}));

// Where controls are dropped, a carriage return ends the line: 7 Days to Die
// ends some lines with CR alone, and dropping it glued them together. CR LF
// stays one line end, wherever the chunks part it; the netport console keeps
// every CR as it came.
INSTANTIATE_TEST_SUITE_P(
    CarriageReturns, ChunkCleanerTable,
    testing::Values(ChunkCase{.what = "lone CR ends the line",
                              .chunks = {"Logon successful.\rPress 'help' to get a list"},
                              .cleaned = {"Logon successful.\nPress 'help' to get a list"},
                              .dropsControls = true},
                    ChunkCase{.what = "list entries ended by CR alone",
                              .chunks = {"0. id=171, Alice\r1. id=172, Bob\r"},
                              .cleaned = {"0. id=171, Alice\n1. id=172, Bob\n"},
                              .dropsControls = true},
                    ChunkCase{.what = "CR LF parted by the chunks is one line end",
                              .chunks = {"a\r", "\nb"},
                              .cleaned = {"a\n", "b"},
                              .dropsControls = true},
                    ChunkCase{.what = "NULs between CR and LF",
                              .chunks = {"x\r\0"s, "\0\ny"s},
                              .cleaned = {"x\n", "y"},
                              .dropsControls = true},
                    ChunkCase{.what = "lone CR, then CR LF",
                              .chunks = {"a\r\r\nb"},
                              .cleaned = {"a\n\nb"},
                              .dropsControls = true},
                    ChunkCase{.what = "LF after text after CR ends its own line",
                              .chunks = {"a\r", "b\n"},
                              .cleaned = {"a\n", "b\n"},
                              .dropsControls = true},
                    ChunkCase{.what = "lone CR kept by default",
                              .chunks = {"a\rb\r", "\nc"},
                              .cleaned = {"a\rb\r", "\nc"}}));

// A chunk filled to CONSOLE_CHUNK_BYTES with no NUL must come back whole: no byte at the chunk's
// end is lost or held.
TEST(NetportLine, FullChunkWithoutNulKeepsEveryByte)
{
    // Every seventh byte is set to a printable ASCII value between 0x20 and 0x79. For example,
    // index 7 gives 0x27 and index 91 gives 0x21. Every byte is ASCII, so nothing can be held back
    // as a partial character.
    std::string chunk(CONSOLE_CHUNK_BYTES, 'a');
    for (size_t i = 0; i < chunk.size(); i += 7)
        chunk[i] = static_cast<char>(0x20 + i % 90);
    // Default construction, so control characters are kept and the output must equal the input
    // byte for byte.
    ConsoleChunkCleaner cleaner;
    EXPECT_EQ(cleaner.Clean(chunk.data(), chunk.size()), chunk);
}

// Once nothing can complete it, a held-back character comes out as the bytes
// it has, cleaned as any other text, and nothing is held any more.
TEST(NetportLine, FlushHandsOutHeldBackBytes)
{
    // One chunk is cleaned, then flushed: the expected Clean result, then the expected Flush
    // result.
    struct Case
    {
        std::string chunk;
        std::string cleaned;
        std::string flushed;
    };
    // With "\xE1\x85", Clean returns nothing because E1 wants two continuation bytes. Flush then
    // gives only "\xE1": the held 0x85 is cleaned as a stray continuation. "ab" holds nothing, so
    // Flush gives an empty string.
    const Case cases[] = {{"a\xD1", "a", "\xD1"},
                          {"\xE1\x85", "", "\xE1"},
                          {"\xF0\x9F\x98", "", "\xF0\x9F\x98"},
                          {"ab", "ab", ""}};
    for (const Case& c : cases)
    {
        ConsoleChunkCleaner cleaner;
        EXPECT_EQ(cleaner.Clean(c.chunk.data(), c.chunk.size()), c.cleaned);
        EXPECT_EQ(cleaner.Flush(), c.flushed);
        EXPECT_EQ(cleaner.HeldBack(), "");
        // After Flush there is no lead byte left for 0x85 to continue, so it is dropped. This
        // shows Flush cleared the held state.
        EXPECT_EQ(cleaner.Clean("\x85", 1), "") << "no character to continue";
    }
}

// Reset discards held-back bytes without handing them out, unlike Flush.
TEST(NetportLine, ResetDropsHeldBackBytes)
{
    ConsoleChunkCleaner cleaner;
    // A lone 0xD1 is a lead byte with its continuation still to come, so it is held and nothing is
    // returned.
    EXPECT_EQ(cleaner.Clean("\xD1", 1), "");
    cleaner.Reset();
    // Had Reset kept the 0xD1, this call would return "\xD1\x85". Instead the 0x85 is stray and
    // dropped.
    EXPECT_EQ(cleaner.Clean("\x85", 1), "");
}
} // namespace
