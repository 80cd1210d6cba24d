// The RCON packet as bytes: encoding, the size rule, and the reading of one
// answer over an in-memory stream that stands for the socket.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "net/RConPacket.h"

namespace
{
using namespace std::string_literals;

// A packet whose bytes between the type and the last terminator are `region`
// exactly, so tests can put anything there (a NUL inside the body, a second
// string). The size field counts region + 9 bytes, as the protocol frames it.
std::string Frame(int32_t id, int32_t type, const std::string& region)
{
    std::string bytes;
    AppendInt32LE(bytes, static_cast<int32_t>(region.size()) + 9);
    AppendInt32LE(bytes, id);
    AppendInt32LE(bytes, type);
    return bytes + region + '\0';
}

std::string SizeOnly(int32_t size)
{
    std::string bytes;
    AppendInt32LE(bytes, size);
    return bytes;
}

// The answer stream of one read: all of it is available at once, and once it
// runs out the peer is either silent or (hangsUp) has closed the connection,
// which the socket reports as readable.
class MemorySource : public RConByteSource
{
public:
    explicit MemorySource(std::string bytes, bool hangsUp = false)
        : m_bytes(std::move(bytes)), m_hangsUp(hangsUp)
    {
    }

    RConRead ReadExact(void* buffer, size_t length) override
    {
        const size_t available = m_bytes.size() - m_position;
        const size_t moved = length < available ? length : available;
        m_bytes.copy(static_cast<char*>(buffer), moved, m_position);
        m_position += moved;
        if (moved == length)
            return RConRead::Whole;
        return moved == 0 && !m_hangsUp ? RConRead::Silence : RConRead::Broken;
    }
    bool MoreDataWithin() override { return m_position < m_bytes.size() || m_hangsUp; }
    void Close() override { ++m_closes; }

    size_t Unread() const { return m_bytes.size() - m_position; }
    int Closes() const { return m_closes; }

private:
    std::string m_bytes;
    size_t m_position = 0;
    bool m_hangsUp;
    int m_closes = 0;
};

void ExpectErrorRecord(const std::vector<RConRawPacket>& packets, int32_t badSize,
                       const RConRawPacket& fieldsFrom)
{
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].body, "Recieved invalid packet size " + std::to_string(badSize) + ".\n");
    EXPECT_EQ(packets[0].size, fieldsFrom.size);
    EXPECT_EQ(packets[0].id, fieldsFrom.id);
    EXPECT_EQ(packets[0].type, fieldsFrom.type);
}
} // namespace

TEST(RConPacketEncode, StatusCommandIsTheDocumentedTwentyBytes)
{
    const std::string expected = "\x10\0\0\0\x02\0\0\0\x02\0\0\0status\0\0"s;
    EXPECT_EQ(EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, "status"), expected);
}

TEST(RConPacketEncode, SizeCountsBodyBytes)
{
    struct Case
    {
        std::string body;
        int32_t size;
    };
    const Case cases[] = {{"", 10}, {"\xC3\xA9t\xC3\xA9", 15}, {std::string(4096, 'x'), 4106}};
    for (const Case& c : cases)
    {
        const std::string packet = EncodeRConPacket(-7, SERVERDATA_AUTH, c.body);
        ASSERT_EQ(packet.size(), c.body.size() + 14);
        const auto* bytes = reinterpret_cast<const unsigned char*>(packet.data());
        EXPECT_EQ(ReadInt32LE(bytes), c.size);
        EXPECT_EQ(ReadInt32LE(bytes + 4), -7);
        EXPECT_EQ(ReadInt32LE(bytes + 8), SERVERDATA_AUTH);
        EXPECT_EQ(packet.substr(packet.size() - 2), "\0\0"s);
    }
}

TEST(RConPacketSize, RangeIsTenTo4106)
{
    const std::pair<int32_t, bool> cases[] = {{9, false},       {10, true},      {4106, true},
                                              {4107, false},    {-1, false},     {0, false},
                                              {INT_MIN, false}, {INT_MAX, false}};
    for (const auto& [size, inRange] : cases)
        EXPECT_EQ(IsRConSizeInRange(size), inRange) << size;
}

// A server that sends each answer in one packet: up to 4 MiB of body.
TEST(RConPacketSize, UnsplitAnswersUpToFourMiB)
{
    const std::pair<int32_t, bool> cases[] = {
        {9, false}, {10, true}, {4107, true}, {10 + 4194304, true}, {11 + 4194304, false},
        {-1, false}};
    for (const auto& [size, inRange] : cases)
        EXPECT_EQ(IsRConSizeInRange(size, RCON_MAX_UNSPLIT_BODY_BYTES), inRange) << size;

    const std::string body(10000, 'x');
    MemorySource source(EncodeRConPacket(2, 0, body));
    const auto packets = ReadRConPackets(source, RCON_MAX_UNSPLIT_BODY_BYTES);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].size, 10010);
    EXPECT_EQ(packets[0].body, body);
}

TEST(RConReadPackets, BodiesOfConsecutivePacketsUntilSilence)
{
    MemorySource source(EncodeRConPacket(5, 0, "ab") + EncodeRConPacket(6, 2, "cd"));
    const auto packets = ReadRConPackets(source);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].body, "ab");
    EXPECT_EQ(packets[0].size, 12);
    EXPECT_EQ(packets[0].id, 5);
    EXPECT_EQ(packets[1].body, "cd");
    EXPECT_EQ(packets[1].id, 6);
    EXPECT_EQ(packets[1].type, 2);
    EXPECT_EQ(source.Closes(), 0);
}

TEST(RConReadPackets, SizeBoundaries)
{
    const int32_t acceptedSizes[] = {10, 4106};
    for (int32_t size : acceptedSizes)
    {
        MemorySource source(Frame(1, 0, std::string(size - 10, 'x') + '\0'));
        const auto packets = ReadRConPackets(source);
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].body.size(), size_t(size - 10));
        EXPECT_EQ(source.Closes(), 0);
    }
    // The size is the only thing read: the rest must not be taken as a packet.
    const int32_t rejectedSizes[] = {9, 4107, -1, 0};
    for (int32_t size : rejectedSizes)
    {
        MemorySource source(SizeOnly(size) + std::string(20, 'x'));
        ExpectErrorRecord(ReadRConPackets(source), size, RConRawPacket());
        EXPECT_EQ(source.Closes(), 1);
        EXPECT_EQ(source.Unread(), 20u);
    }
}

// A server that sends nothing at all gave an empty answer; one that hung up
// before the first packet left nothing to read answers from.
TEST(RConReadPackets, SilenceIsAnEmptyAnswerAndAHangUpIsNot)
{
    MemorySource silent("");
    EXPECT_TRUE(ReadRConPackets(silent).empty());
    EXPECT_EQ(silent.Closes(), 0);

    MemorySource hungUp("", true);
    ExpectErrorRecord(ReadRConPackets(hungUp), 0, RConRawPacket());
    EXPECT_EQ(hungUp.Closes(), 1);
}

TEST(RConReadPackets, BadSizeAfterGoodPacketsKeepsFieldsOfTheLast)
{
    MemorySource source(EncodeRConPacket(3, 0, "ab") + EncodeRConPacket(4, 2, "cde") +
                        SizeOnly(5000));
    RConRawPacket last;
    last.size = 13;
    last.id = 4;
    last.type = 2;
    ExpectErrorRecord(ReadRConPackets(source), 5000, last);
    EXPECT_EQ(source.Closes(), 1);
}

TEST(RConReadPackets, BodyEndsAtFirstNulAndStreamStaysFramed)
{
    struct Case
    {
        const char* what;
        std::string region;
    };
    const Case cases[] = {{"NUL inside the body", "ab\0cd\0"s},
                          {"non-empty second string", "ab\0second\0"s}};
    for (const Case& c : cases)
    {
        MemorySource source(Frame(1, 0, c.region) + EncodeRConPacket(2, 0, "ef"));
        const auto packets = ReadRConPackets(source);
        ASSERT_EQ(packets.size(), 2u) << c.what;
        EXPECT_EQ(packets[0].body, "ab") << c.what;
        EXPECT_EQ(packets[1].body, "ef") << c.what;
        EXPECT_EQ(packets[1].id, 2) << c.what;
    }
}

TEST(RConReadPackets, RegionWithoutNulIsTheWholeBody)
{
    // The terminator slot itself holds a letter: all size - 9 bytes are the body.
    MemorySource source(Frame(1, 0, "abc"));
    const auto packets = ReadRConPackets(source);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].body, "abc");
}

TEST(RConReadPackets, PacketsThatNeverArriveWholeAreNotUsed)
{
    const std::string good = EncodeRConPacket(7, 0, "ab");
    const std::string next = EncodeRConPacket(8, 0, "later");
    struct Case
    {
        const char* what;
        std::string stream;
        bool hangsUp;
    };
    const Case cases[] = {
        {.what = "hang-up between packets", .stream = good, .hangsUp = true},
        {.what = "cut inside the size", .stream = good + next.substr(0, 2), .hangsUp = true},
        {.what = "cut inside the header", .stream = good + next.substr(0, 6), .hangsUp = false},
        {.what = "cut inside the body", .stream = good + next.substr(0, 15), .hangsUp = false},
        {.what = "last terminator missing",
         .stream = good + next.substr(0, next.size() - 1),
         .hangsUp = false},
    };
    for (const Case& c : cases)
    {
        MemorySource source(c.stream, c.hangsUp);
        const auto packets = ReadRConPackets(source);
        ASSERT_EQ(packets.size(), 1u) << c.what;
        EXPECT_EQ(packets[0].body, "ab") << c.what;
        EXPECT_EQ(packets[0].id, 7) << c.what;
        EXPECT_EQ(source.Closes(), 1) << c.what;
    }
}

TEST(RConReadPackets, FirstPacketCutShortGivesSizeZeroRecord)
{
    const std::string packet = EncodeRConPacket(7, 0, "ab");
    MemorySource source(packet.substr(0, packet.size() - 3));
    ExpectErrorRecord(ReadRConPackets(source), 0, RConRawPacket());
    EXPECT_EQ(source.Closes(), 1);
}
