// Netport bytes: the lines the client writes, and the cleaning of the chunks
// the server streams back.
#include <gtest/gtest.h>

#include <vector>

#include "net/NetportLine.h"

namespace
{
using namespace std::string_literals;

// The login line is "PASS " and the password. A command line begins with a line feed, then the
// command and argument. Both end with a line feed and a NUL, which the s suffix keeps where a
// plain literal would stop.
TEST(NetportLine, LoginAndCommandLinesEndWithLineFeedAndNul)
{
    EXPECT_EQ(BuildNetportLoginLine(""), "PASS \n\0"s);
    EXPECT_EQ(BuildNetportLoginLine("pw"), "PASS pw\n\0"s);
    EXPECT_EQ(BuildNetportCommandLine("", ""), "\n\n\0"s);
    EXPECT_EQ(BuildNetportCommandLine("kickid ", "7"), "\nkickid 7\n\0"s);
    const std::string longWord(300, 'w');
    // 300 letters plus the leading line feed, the trailing line feed and the NUL make 303 bytes,
    // so a long command is not cut.
    EXPECT_EQ(BuildNetportCommandLine(longWord, "").size(), 303u);
}

struct ChunkCase
{
    const char* what;
    std::vector<std::string> chunks;
    std::vector<std::string> cleaned; // Clean's result for each chunk
    std::string heldBack = "";        // after the last chunk
};

class ChunkCleanerTable : public testing::TestWithParam<ChunkCase>
{
};

// One cleaner takes every chunk, because a character cut at a chunk's end is held back and
// finished by the next chunk.
TEST_P(ChunkCleanerTable, CleansChunksInOrder)
{
    const ChunkCase& c = GetParam();
    NetportChunkCleaner cleaner;
    std::vector<std::string> cleaned;
    for (const std::string& chunk : c.chunks)
        cleaned.push_back(cleaner.Clean(chunk.data(), chunk.size()));
    EXPECT_EQ(cleaned, c.cleaned);
    EXPECT_EQ(cleaner.HeldBack(), c.heldBack);
}

// In these rows a NUL ends the chunk's text, and a 0x85 byte is dropped unless a lead byte such as
// 0xD1 comes before it. A lead at the chunk's end is held back until it is completed or until it
// meets a byte that cannot continue it. Other invalid bytes pass. Literals like "a\x85" "b\x85"
// are split because a hex escape would swallow the b.
INSTANTIATE_TEST_SUITE_P(
    Chunks, ChunkCleanerTable,
    testing::Values(
        ChunkCase{.what = "plain text", .chunks = {"hello\r\n"}, .cleaned = {"hello\r\n"}},
        ChunkCase{.what = "cut at NUL", .chunks = {"ab\0cd"s}, .cleaned = {"ab"}},
        ChunkCase{.what = "NUL first", .chunks = {"\0abc"s}, .cleaned = {""}},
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
        ChunkCase{.what = "carry before a NUL-cut chunk is let out",
                  .chunks = {"a\xD1", "\0x"s},
                  .cleaned = {"a", "\xD1"}},
        ChunkCase{.what = "cut text ending mid-character is not held",
                  .chunks = {"a\xD1\0"s},
                  .cleaned = {"a\xD1"},
                  .heldBack = ""},
        ChunkCase{.what = "invalid bytes pass",
                  .chunks = {"\xFF\xC0\x80"},
                  .cleaned = {"\xFF\xC0\x80"}}));

TEST(NetportLine, FullChunkWithoutNulKeepsEveryByte)
{
    // Every seventh byte gets a printable value from 0x20 to 0x79. A full chunk of varied text
    // with no NUL or 0x85 must therefore come back unchanged, with nothing held back at its end.
    std::string chunk(NETPORT_CHUNK_BYTES, 'a');
    for (size_t i = 0; i < chunk.size(); i += 7)
        chunk[i] = static_cast<char>(0x20 + i % 90);
    NetportChunkCleaner cleaner;
    EXPECT_EQ(cleaner.Clean(chunk.data(), chunk.size()), chunk);
}

TEST(NetportLine, ResetDropsHeldBackBytes)
{
    NetportChunkCleaner cleaner;
    // A lone 0xD1 is held back, so nothing comes out. After Reset the 0x85 has no lead to join and
    // is dropped as stray, so nothing comes out again.
    EXPECT_EQ(cleaner.Clean("\xD1", 1), "");
    cleaner.Reset();
    EXPECT_EQ(cleaner.Clean("\x85", 1), "");
}
} // namespace
