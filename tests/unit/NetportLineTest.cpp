// Netport bytes: the lines the client writes, and the cleaning of the chunks
// the server streams back.
#include <gtest/gtest.h>

#include <vector>

#include "net/NetportLine.h"

namespace
{
using namespace std::string_literals;

TEST(NetportLine, LoginAndCommandLinesEndWithLineFeedAndNul)
{
    EXPECT_EQ(BuildNetportLoginLine(""), "PASS \n\0"s);
    EXPECT_EQ(BuildNetportLoginLine("pw"), "PASS pw\n\0"s);
    EXPECT_EQ(BuildNetportCommandLine("", ""), "\n\n\0"s);
    EXPECT_EQ(BuildNetportCommandLine("kickid ", "7"), "\nkickid 7\n\0"s);
    const std::string longWord(300, 'w');
    EXPECT_EQ(BuildNetportCommandLine(longWord, "").size(), 303u);
}

struct ChunkCase
{
    const char* what;
    std::vector<std::string> chunks;
    std::vector<std::string> cleaned; // Clean's result for each chunk
    std::string heldBack;             // after the last chunk
};

class ChunkCleanerTable : public testing::TestWithParam<ChunkCase>
{
};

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

INSTANTIATE_TEST_SUITE_P(
    Chunks, ChunkCleanerTable,
    testing::Values(
        ChunkCase{"plain text", {"hello\r\n"}, {"hello\r\n"}, ""},
        ChunkCase{"cut at NUL", {"ab\0cd"s}, {"ab"}, ""},
        ChunkCase{"NUL first", {"\0abc"s}, {""}, ""},
        ChunkCase{"only 0x85", {"\x85\x85\x85"}, {""}, ""},
        ChunkCase{"stray 0x85 removed",
                  {"a\x85"
                   "b\x85"},
                  {"ab"},
                  ""},
        ChunkCase{"cyrillic kha and A-ring kept", {"\xD1\x85 \xC3\x85"}, {"\xD1\x85 \xC3\x85"}, ""},
        ChunkCase{"0x85 after ASCII-range lead is stray", {"\x41\x85\xD1"}, {"A"}, "\xD1"},
        ChunkCase{"two-byte char split", {"x\xD1", "\x85y"}, {"x", "\xD1\x85y"}, ""},
        ChunkCase{"four-byte char split over three chunks",
                  {"a\xF0\x9F", "\x98",
                   "\x80"
                   "b"},
                  {"a", "",
                   "\xF0\x9F\x98\x80"
                   "b"},
                  ""},
        ChunkCase{
            "carry not completed comes out as bytes", {"a\xE2\x82", "z"}, {"a", "\xE2\x82z"}, ""},
        ChunkCase{"carry with 0x85 not completed", {"\xE1\x85", "z"}, {"", "\xE1z"}, ""},
        ChunkCase{"carry before a NUL-cut chunk is let out", {"a\xD1", "\0x"s}, {"a", "\xD1"}, ""},
        ChunkCase{"cut text ending mid-character is not held", {"a\xD1\0"s}, {"a\xD1"}, ""},
        ChunkCase{"invalid bytes pass", {"\xFF\xC0\x80"}, {"\xFF\xC0\x80"}, ""}));

TEST(NetportLine, FullChunkWithoutNulKeepsEveryByte)
{
    std::string chunk(NETPORT_CHUNK_BYTES, 'a');
    for (size_t i = 0; i < chunk.size(); i += 7)
        chunk[i] = static_cast<char>(0x20 + i % 90);
    NetportChunkCleaner cleaner;
    EXPECT_EQ(cleaner.Clean(chunk.data(), chunk.size()), chunk);
}

TEST(NetportLine, ResetDropsHeldBackBytes)
{
    NetportChunkCleaner cleaner;
    EXPECT_EQ(cleaner.Clean("\xD1", 1), "");
    cleaner.Reset();
    EXPECT_EQ(cleaner.Clean("\x85", 1), "");
}
} // namespace
