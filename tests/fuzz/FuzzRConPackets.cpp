// Whatever bytes a server might send, in pieces of any size, framed by
// RConPacketBuffer and read by RConConversation as the client reads them:
// the packets must be exactly those that arrived whole, read at their own
// offsets whatever the pieces; the conversation must give the same packets and
// roles however the bytes were cut; and the bytes kept never outgrow one
// packet.
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <vector>

#include "wire/RConConversation.h"
#include "wire/RConPacket.h"

namespace
{
// The first input bytes choose how the rest is read.
struct Reading
{
    uint32_t seed;       // piece lengths
    RConDialect dialect; // the server's dialect
    int32_t maxBody;     // RCON_MAX_BODY_BYTES, or a server that does not split
    int32_t commandId;   // of the exchange under way
};

Reading ReadingFrom(const uint8_t* data)
{
    Reading reading;
    reading.seed = data[0] | data[1] << 8;
    reading.dialect.endMarker = !(data[2] & 1);
    reading.dialect.refusedIdEndsAnswer = data[2] & 2;
    reading.dialect.answerIsOnePacket = data[2] & 8;
    reading.maxBody = data[2] & 4 ? RCON_MAX_UNSPLIT_BODY_BYTES : RCON_MAX_BODY_BYTES;
    reading.commandId = 1 + (data[2] >> 4);
    return reading;
}

// Piece lengths from 1 to 64, or the whole stream at once for seed 0.
std::vector<std::string> CutIntoPieces(const std::string& stream, uint32_t seed)
{
    if (seed == 0)
        return {stream};
    std::vector<std::string> pieces;
    for (size_t at = 0; at < stream.size();)
    {
        seed = seed * 1103515245u + 12345u;
        const size_t length = std::min<size_t>(1 + (seed >> 16) % 64, stream.size() - at);
        pieces.push_back(stream.substr(at, length));
        at += length;
    }
    return pieces;
}

struct Framed
{
    std::vector<RConRawPacket> packets;
    std::vector<std::string> raws;
    bool badSize = false;
};

// The packets the bytes hold, walked from the front in one go.
Framed WalkFromTheFront(const std::string& bytes, int32_t maxBody)
{
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    Framed framed;
    for (size_t at = 0; bytes.size() - at >= 4;)
    {
        const int32_t size = ReadInt32LE(raw + at);
        if (size < 10 || int64_t(size) > int64_t(maxBody) + 10)
        {
            framed.badSize = true;
            break;
        }
        if (bytes.size() - at - 4 < size_t(size))
            break;
        RConRawPacket packet;
        packet.size = size;
        packet.id = ReadInt32LE(raw + at + 4);
        packet.type = ReadInt32LE(raw + at + 8);
        const std::string region = bytes.substr(at + 12, size_t(size) - 9);
        packet.body = region.substr(0, region.find('\0'));
        framed.packets.push_back(packet);
        framed.raws.push_back(bytes.substr(at, 4 + size_t(size)));
        at += 4 + size_t(size);
    }
    return framed;
}

bool SamePacket(const RConRawPacket& a, const RConRawPacket& b)
{
    return a.size == b.size && a.id == b.id && a.type == b.type && a.body == b.body;
}

void CheckPacket(const RConRawPacket& packet, int32_t maxBody)
{
    FUZZ_CHECK(IsRConSizeInRange(packet.size, maxBody));
    // The body is cut from the size - 9 bytes between the type and the last terminator.
    FUZZ_CHECK(packet.body.size() <= size_t(packet.size) - 9);
    FUZZ_CHECK(packet.body.find('\0') == std::string::npos);
}

// The buffer alone, fed piece by piece and emptied after each piece.
void CheckFraming(const std::vector<std::string>& pieces, const std::string& bytes, int32_t maxBody)
{
    const Framed expected = WalkFromTheFront(bytes, maxBody);
    RConPacketBuffer buffer;
    Framed framed;
    for (const std::string& piece : pieces)
    {
        buffer.Append(piece.data(), piece.size());
        RConRawPacket packet;
        std::string raw;
        RConPacketBuffer::Next next;
        while ((next = buffer.Take(packet, maxBody, &raw)) == RConPacketBuffer::Next::Packet)
        {
            CheckPacket(packet, maxBody);
            FUZZ_CHECK(raw.size() == 4 + size_t(packet.size));
            framed.packets.push_back(packet);
            framed.raws.push_back(raw);
        }
        if (next == RConPacketBuffer::Next::BadSize)
        {
            // Nothing is framed after a bad size: the client gives the connection up.
            FUZZ_CHECK(!IsRConSizeInRange(packet.size, maxBody));
            FUZZ_CHECK(buffer.Size() >= 4);
            framed.badSize = true;
            break;
        }
        // What waits is at most one packet short of its last byte.
        FUZZ_CHECK(buffer.Size() < 4 + size_t(RCON_MIN_PACKET_SIZE) + size_t(maxBody));
    }
    FUZZ_CHECK(framed.badSize == expected.badSize);
    FUZZ_CHECK(framed.packets.size() == expected.packets.size());
    for (size_t i = 0; i < framed.packets.size(); ++i)
    {
        FUZZ_CHECK(SamePacket(framed.packets[i], expected.packets[i]));
        FUZZ_CHECK(framed.raws[i] == expected.raws[i]);
    }
}

struct Reply
{
    RConRawPacket packet;
    RConPacketRole role;
};

// The conversation as the client drives it: a marker as soon as one is
// wanted, the next command as soon as an answer ends.
std::vector<Reply> Converse(const std::vector<std::string>& pieces, const Reading& reading)
{
    RConConversation conversation(reading.dialect);
    RConPacketBuffer buffer;
    std::vector<Reply> replies;
    int32_t commandId = reading.commandId;
    conversation.BeginExchange(commandId);
    for (const std::string& piece : pieces)
    {
        buffer.Append(piece.data(), piece.size());
        Reply reply;
        RConPacketBuffer::Next next;
        while ((next = conversation.Take(buffer, reading.maxBody, reply.packet, reply.role)) ==
               RConPacketBuffer::Next::Packet)
        {
            CheckPacket(reply.packet, reading.maxBody);
            const bool inExchange = conversation.InExchange();
            switch (reply.role)
            {
            case RConPacketRole::Answer:
                FUZZ_CHECK(inExchange && reply.packet.id == commandId);
                FUZZ_CHECK(!reading.dialect.answerIsOnePacket);
                break;
            case RConPacketRole::LastAnswerPart:
                FUZZ_CHECK(inExchange && reply.packet.id == commandId);
                FUZZ_CHECK(reading.dialect.answerIsOnePacket);
                conversation.EndExchange();
                conversation.BeginExchange(++commandId);
                break;
            case RConPacketRole::AnswerEnd:
                FUZZ_CHECK(inExchange);
                conversation.EndExchange();
                conversation.BeginExchange(++commandId);
                break;
            case RConPacketRole::Refused:
                FUZZ_CHECK(reply.packet.id == RCON_REFUSED_ID);
                FUZZ_CHECK(!reading.dialect.refusedIdEndsAnswer);
                break;
            case RConPacketRole::Unasked:
                FUZZ_CHECK(!inExchange || reply.packet.id != commandId ||
                           (reply.packet.type != SERVERDATA_RESPONSE_VALUE &&
                            reply.packet.type != SERVERDATA_AUTH_RESPONSE));
                break;
            case RConPacketRole::Dropped:
                break;
            }
            if (conversation.WantsMarker())
            {
                FUZZ_CHECK(reading.dialect.endMarker);
                conversation.NewMarker();
                FUZZ_CHECK(!conversation.WantsMarker());
            }
            replies.push_back(reply);
        }
        if (next == RConPacketBuffer::Next::BadSize)
            break;
        FUZZ_CHECK(buffer.Size() < 4 + size_t(RCON_MIN_PACKET_SIZE) + size_t(reading.maxBody));
    }
    return replies;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const Reading reading = ReadingFrom(data);
    const std::string bytes = FuzzBytes(data + 3, size - 3);
    const std::vector<std::string> pieces = CutIntoPieces(bytes, reading.seed);
    CheckFraming(pieces, bytes, reading.maxBody);

    const std::vector<Reply> inPieces = Converse(pieces, reading);
    const std::vector<Reply> atOnce = Converse({bytes}, reading);
    FUZZ_CHECK(inPieces.size() == atOnce.size());
    for (size_t i = 0; i < inPieces.size(); ++i)
    {
        FUZZ_CHECK(SamePacket(inPieces[i].packet, atOnce[i].packet));
        FUZZ_CHECK(inPieces[i].role == atOnce[i].role);
    }
    return 0;
}
