/*
 * Turns RCON packets into bytes and back: integers are written and read little-endian, and
 * RConPacketBuffer frames whole packets out of bytes that arrive in pieces. Take reads the front
 * size field, checks it with IsRConSizeInRange, waits until the whole packet is buffered, then
 * cuts out id, type and first string and moves the front offset past it with Drop. Append compacts
 * the taken bytes away before adding new ones.
 */
#include "wire/RConPacket.h"

#include <cstdio>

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
    // 14 is the size field, id and type (12 bytes) plus the two terminators.
    packet.reserve(body.size() + 14);
    // The size counts id, type, body and both terminators: a 3-byte body gives 13.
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
    // Sizes below 10 wrap to huge unsigned values, so one comparison bounds both ends: size 9
    // gives 0xFFFFFFFF and fails, size 4106 gives 4096 and passes.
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

void RConPacketBuffer::Append(const char* data, size_t length)
{
    // Taken bytes are dropped from the storage once they outweigh the rest,
    // so a long stream costs time linear in its length.
    if (m_front > 0 && m_front >= m_bytes.size() - m_front)
    {
        m_bytes.erase(0, m_front);
        m_front = 0;
    }
    m_bytes.append(data, length);
}

RConPacketBuffer::Next RConPacketBuffer::Take(RConRawPacket& packet, int32_t maxBody,
                                              std::string* raw)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(Data());
    if (Size() < 4)
        return Next::NeedMore;
    const int32_t size = ReadInt32LE(bytes);
    // On BadSize nothing is dropped, so the same bad size field stays at the front.
    if (!IsRConSizeInRange(size, maxBody))
    {
        packet = RConRawPacket();
        packet.size = size;
        return Next::BadSize;
    }
    const size_t whole = 4 + static_cast<size_t>(size);
    if (Size() < whole)
        return Next::NeedMore;
    packet.size = size;
    packet.id = ReadInt32LE(bytes + 4);
    packet.type = ReadInt32LE(bytes + 8);
    // The body region holds the body, its terminator and the second string;
    // the second string's terminator is the packet's last byte.
    packet.body = CutRConBody(Data() + 12, static_cast<size_t>(size) - 9);
    if (raw)
        raw->assign(Data(), whole);
    Drop(whole);
    return Next::Packet;
}

void RConPacketBuffer::Drop(size_t count)
{
    // Clamped so the front offset never passes the end of the stored bytes.
    m_front += count < Size() ? count : Size();
}

void RConPacketBuffer::Clear()
{
    m_bytes.clear();
    m_front = 0;
}
