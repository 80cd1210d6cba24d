// The RCON packet as bytes: encoding, the size rule, and the framing of
// packets out of bytes that arrive in pieces of any size.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "wire/RConPacket.h"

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

struct Taken
{
    int32_t size, id, type;
    std::string body;
};

bool operator==(const Taken& a, const Taken& b)
{
    return a.size == b.size && a.id == b.id && a.type == b.type && a.body == b.body;
}

void PrintTo(const Taken& p, std::ostream* out)
{
    *out << "{size " << p.size << ", id " << p.id << ", type " << p.type << ", body \"" << p.body
         << "\"}";
}

Taken Fields(const RConRawPacket& packet)
{
    return {packet.size, packet.id, packet.type, packet.body};
}

// Every packet the buffer frames until it needs more bytes.
std::vector<Taken> TakeAll(RConPacketBuffer& buffer, int32_t maxBody = RCON_MAX_BODY_BYTES)
{
    std::vector<Taken> taken;
    RConRawPacket packet;
    while (buffer.Take(packet, maxBody) == RConPacketBuffer::Next::Packet)
        taken.push_back(Fields(packet));
    return taken;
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
}

TEST(RConPacketSize, ErrorRecordText)
{
    EXPECT_EQ(InvalidRConSizeText(5000), "Recieved invalid packet size 5000.\n");
    EXPECT_EQ(InvalidRConSizeText(-1), "Recieved invalid packet size -1.\n");
}

// Three packets of different shapes fed one byte at a time: each is taken
// exactly when its last byte arrives, never earlier, whatever the storage
// does with the bytes already taken.
TEST(RConPacketBuffer, PacketSplitAtEveryByteIsTakenWithItsLastByte)
{
    const std::string packets[] = {EncodeRConPacket(5, SERVERDATA_RESPONSE_VALUE, "ab"),
                                   EncodeRConPacket(6, SERVERDATA_AUTH_RESPONSE, ""),
                                   EncodeRConPacket(-1, 4, std::string(300, 'z'))};
    const Taken expected[] = {
        {12, 5, 0, "ab"}, {10, 6, 2, ""}, {310, -1, 4, std::string(300, 'z')}};
    RConPacketBuffer buffer;
    std::vector<Taken> taken;
    for (size_t p = 0; p < 3; ++p)
        for (size_t i = 0; i < packets[p].size(); ++i)
        {
            buffer.Append(&packets[p][i], 1);
            const std::vector<Taken> now = TakeAll(buffer);
            const bool last = i + 1 == packets[p].size();
            ASSERT_EQ(now.size(), last ? 1u : 0u) << "packet " << p << ", byte " << i;
            taken.insert(taken.end(), now.begin(), now.end());
            EXPECT_EQ(buffer.Size(), last ? 0u : i + 1);
        }
    EXPECT_EQ(taken, std::vector<Taken>(std::begin(expected), std::end(expected)));
}

TEST(RConPacketBuffer, SeveralPacketsInOnePieceAndAPartOfTheNext)
{
    const std::string next = EncodeRConPacket(8, 0, "later");
    const std::string piece = EncodeRConPacket(5, 0, "ab") + EncodeRConPacket(6, 2, "cd") +
                              EncodeRConPacket(7, 0, "") + next.substr(0, 6);
    RConPacketBuffer buffer;
    buffer.Append(piece.data(), piece.size());
    EXPECT_EQ(TakeAll(buffer),
              (std::vector<Taken>{{12, 5, 0, "ab"}, {12, 6, 2, "cd"}, {10, 7, 0, ""}}));
    EXPECT_EQ(buffer.Size(), 6u);
    buffer.Append(next.data() + 6, next.size() - 6);
    EXPECT_EQ(TakeAll(buffer), (std::vector<Taken>{{15, 8, 0, "later"}}));
    EXPECT_EQ(buffer.Size(), 0u);
}

// The body is the first string; whatever follows it inside the size still
// belongs to the packet, so the next packet is framed at its own offset.
TEST(RConPacketBuffer, BodyEndsAtFirstNulAndStreamStaysFramed)
{
    struct Case
    {
        const char* what;
        std::string region;
        std::string body;
    };
    const Case cases[] = {
        {"NUL inside the body", "ab\0cd\0"s, "ab"},
        {"non-empty second string", "ab\0second\0"s, "ab"},
        {"no NUL: the whole region", "abc", "abc"},
        {"largest region without NUL", std::string(4097, 'x'), std::string(4097, 'x')}};
    for (const Case& c : cases)
    {
        const std::string bytes = Frame(1, 0, c.region) + EncodeRConPacket(2, 0, "ef");
        RConPacketBuffer buffer;
        buffer.Append(bytes.data(), bytes.size());
        const int32_t size = static_cast<int32_t>(c.region.size()) + 9;
        EXPECT_EQ(TakeAll(buffer), (std::vector<Taken>{{size, 1, 0, c.body}, {12, 2, 0, "ef"}}))
            << c.what;
    }
}

// Sizes at the bounds, with a body of size - 10 bytes behind them. Out of
// range, nothing is taken and every byte stays where it was: the size field
// is all that was read.
TEST(RConPacketBuffer, SizeBoundsAndBadSizeLeavesTheBytes)
{
    struct Case
    {
        int32_t size;
        int32_t maxBody;
        bool taken;
    };
    const Case cases[] = {
        {9, RCON_MAX_BODY_BYTES, false},
        {10, RCON_MAX_BODY_BYTES, true},
        {4106, RCON_MAX_BODY_BYTES, true},
        {4107, RCON_MAX_BODY_BYTES, false},
        {-1, RCON_MAX_BODY_BYTES, false},
        {0, RCON_MAX_BODY_BYTES, false},
        {4107, RCON_MAX_UNSPLIT_BODY_BYTES, true},
        {10 + 4194304, RCON_MAX_UNSPLIT_BODY_BYTES, true},
        {11 + 4194304, RCON_MAX_UNSPLIT_BODY_BYTES, false},
        {-1, RCON_MAX_UNSPLIT_BODY_BYTES, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        const size_t bodyBytes = c.size >= 10 ? size_t(c.size) - 10 : 20;
        std::string bytes = SizeOnly(c.size) + "\x03\0\0\0\0\0\0\0"s + std::string(bodyBytes, 'x');
        if (c.size >= 10)
            bytes += "\0\0"s;
        RConPacketBuffer buffer;
        buffer.Append(bytes.data(), bytes.size());
        RConRawPacket packet;
        const RConPacketBuffer::Next next = buffer.Take(packet, c.maxBody);
        if (c.taken)
        {
            ASSERT_EQ(next, RConPacketBuffer::Next::Packet);
            EXPECT_EQ(packet.size, c.size);
            EXPECT_EQ(packet.id, 3);
            EXPECT_EQ(packet.body.size(), bodyBytes);
            EXPECT_EQ(buffer.Size(), bytes.size() - 4 - size_t(c.size));
            continue;
        }
        ASSERT_EQ(next, RConPacketBuffer::Next::BadSize);
        EXPECT_EQ(packet.size, c.size);
        ASSERT_EQ(buffer.Size(), bytes.size());
        EXPECT_EQ(std::string(buffer.Data(), buffer.Size()), bytes);
        // Asking again gives the same answer: nothing was dropped.
        EXPECT_EQ(buffer.Take(packet, c.maxBody), RConPacketBuffer::Next::BadSize);
    }
}

TEST(RConPacketBuffer, BadSizeAfterGoodPacketsKeepsTheGoodOnes)
{
    const std::string bytes =
        EncodeRConPacket(3, 0, "ab") + EncodeRConPacket(4, 2, "cde") + SizeOnly(5000) + "junk";
    RConPacketBuffer buffer;
    buffer.Append(bytes.data(), bytes.size());
    EXPECT_EQ(TakeAll(buffer), (std::vector<Taken>{{12, 3, 0, "ab"}, {13, 4, 2, "cde"}}));
    RConRawPacket packet;
    EXPECT_EQ(buffer.Take(packet), RConPacketBuffer::Next::BadSize);
    EXPECT_EQ(packet.size, 5000);
    EXPECT_EQ(std::string(buffer.Data(), buffer.Size()), SizeOnly(5000) + "junk");
}

// Too few bytes for the size field, the header or the body is no packet yet,
// and nothing of it is consumed.
TEST(RConPacketBuffer, PacketCutShortNeedsMore)
{
    const std::string packet = EncodeRConPacket(8, 0, "later");
    for (const size_t cut : {0, 2, 4, 6, 12, 15, 18})
    {
        RConPacketBuffer buffer;
        buffer.Append(packet.data(), cut);
        RConRawPacket taken;
        EXPECT_EQ(buffer.Take(taken), RConPacketBuffer::Next::NeedMore) << cut;
        EXPECT_EQ(buffer.Size(), cut);
    }
}

TEST(RConPacketBuffer, RawBytesOfTheTakenPacket)
{
    const std::string first = Frame(1, 0, "ab\0second\0"s);
    const std::string bytes = first + EncodeRConPacket(2, 0, "");
    RConPacketBuffer buffer;
    buffer.Append(bytes.data(), bytes.size());
    RConRawPacket packet;
    std::string raw;
    ASSERT_EQ(buffer.Take(packet, RCON_MAX_BODY_BYTES, &raw), RConPacketBuffer::Next::Packet);
    EXPECT_EQ(raw, first);
    ASSERT_EQ(buffer.Take(packet, RCON_MAX_BODY_BYTES, &raw), RConPacketBuffer::Next::Packet);
    EXPECT_EQ(raw, EncodeRConPacket(2, 0, ""));
}

TEST(RConPacketBuffer, DropAndClear)
{
    const std::string bytes = "xyz" + EncodeRConPacket(4, 0, "ok");
    RConPacketBuffer buffer;
    buffer.Append(bytes.data(), bytes.size());
    buffer.Drop(3);
    EXPECT_EQ(TakeAll(buffer), (std::vector<Taken>{{12, 4, 0, "ok"}}));

    buffer.Append("abc", 3);
    buffer.Drop(10); // more than there is
    EXPECT_EQ(buffer.Size(), 0u);

    buffer.Append(bytes.data(), 5);
    buffer.Clear();
    EXPECT_EQ(buffer.Size(), 0u);
    const std::string next = EncodeRConPacket(5, 0, "again");
    buffer.Append(next.data(), next.size());
    EXPECT_EQ(TakeAll(buffer), (std::vector<Taken>{{15, 5, 0, "again"}}));
}
