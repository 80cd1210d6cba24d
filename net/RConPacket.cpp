#include "net/RConPacket.h"

#include <cstdio>
#include <vector>

int32_t ReadInt32LE(const unsigned char* bytes)
{
    const uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                           uint32_t(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

void AppendInt32LE(std::string& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

std::string EncodeRConPacket(int32_t id, int32_t type, const std::string& body)
{
    std::string packet;
    packet.reserve(body.size() + 14);
    AppendInt32LE(packet, static_cast<int32_t>(body.size()) + RCON_MIN_PACKET_SIZE);
    AppendInt32LE(packet, id);
    AppendInt32LE(packet, type);
    packet += body;
    packet.push_back('\0'); // end of the body
    packet.push_back('\0'); // the empty second string
    return packet;
}

bool IsRConSizeInRange(int32_t size, int32_t maxBody)
{
    return static_cast<uint32_t>(size) - uint32_t(RCON_MIN_PACKET_SIZE) <= uint32_t(maxBody);
}

std::string CutRConBody(const char* region, size_t length)
{
    size_t end = 0;
    while (end < length && region[end] != '\0')
        ++end;
    return std::string(region, end);
}

std::string InvalidRConSizeText(int32_t size)
{
    char text[64];
    std::snprintf(text, sizeof text, "Recieved invalid packet size %d.\n", size);
    return text;
}

std::vector<RConRawPacket> ReadRConPackets(RConByteSource& source, int32_t maxBody)
{
    std::vector<RConRawPacket> packets;
    RConRawPacket last; // fields of the last well-formed packet: all 0 before the first
    for (;;)
    {
        unsigned char field[4];
        // A size that never arrives on the first pass stays 0, which is out of range.
        int32_t size = 0;
        const RConRead sizeRead = source.ReadExact(field, 4);
        if (sizeRead == RConRead::Whole)
            size = ReadInt32LE(field);
        else if (packets.empty() && sizeRead == RConRead::Silence)
            // Servers print nothing for some commands (setting a cvar), and
            // some of them send no packet either: an empty answer.
            return packets;
        else if (!packets.empty())
        {
            // The connection ended between packets: keep what arrived whole.
            source.Close();
            return packets;
        }

        if (!IsRConSizeInRange(size, maxBody))
        {
            source.Close();
            RConRawPacket error = last;
            error.body = InvalidRConSizeText(size);
            return {error};
        }

        RConRawPacket packet;
        packet.size = size;
        unsigned char header[8];
        // The body region holds the body, its terminator and the second string;
        // the second string's terminator is the last byte of the packet.
        std::vector<char> region(static_cast<size_t>(size) - 9);
        char secondTerminator;
        if (source.ReadExact(header, 8) != RConRead::Whole ||
            source.ReadExact(region.data(), region.size()) != RConRead::Whole ||
            source.ReadExact(&secondTerminator, 1) != RConRead::Whole)
        {
            // A packet cut short is never used as data.
            source.Close();
            if (packets.empty())
            {
                RConRawPacket error;
                error.body = InvalidRConSizeText(0);
                return {error};
            }
            return packets;
        }
        packet.id = ReadInt32LE(header);
        packet.type = ReadInt32LE(header + 4);
        packet.body = CutRConBody(region.data(), region.size());
        packets.push_back(packet);
        last = packet;

        if (!source.MoreDataWithin())
            return packets;
    }
}
