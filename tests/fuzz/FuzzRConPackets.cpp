// ReadRConPackets over whatever bytes a server might send: the packets must be
// exactly those that arrived whole, read at their own offsets, and a bad size
// must turn the whole answer into the one error record.
#include "tests/fuzz/FuzzCheck.h"

#include <cstring>
#include <vector>

#include "net/RConPacket.h"

namespace
{
// The bytes that arrived, then silence. A failed read leaves poison in the
// buffer so that a reader using it would be caught by the comparison below.
class ArrivedBytes : public RConByteSource
{
public:
    explicit ArrivedBytes(const std::string& bytes) : m_bytes(bytes) {}

    RConRead ReadExact(void* buffer, size_t length) override
    {
        FUZZ_CHECK(!m_closed);
        if (length > m_bytes.size() - m_at)
        {
            std::memset(buffer, 0xEE, length);
            const bool nothing = m_at == m_bytes.size();
            m_at = m_bytes.size();
            return nothing ? RConRead::Silence : RConRead::Broken;
        }
        std::memcpy(buffer, m_bytes.data() + m_at, length);
        m_at += length;
        return RConRead::Whole;
    }
    bool MoreDataWithin() override
    {
        FUZZ_CHECK(!m_closed);
        return m_at < m_bytes.size();
    }
    void Close() override { m_closed = true; }
    bool Closed() const { return m_closed; }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
    bool m_closed = false;
};

RConRawPacket ErrorRecord(const RConRawPacket& fields, int32_t size)
{
    RConRawPacket error = fields;
    error.body = InvalidRConSizeText(size);
    return error;
}

struct Answer
{
    std::vector<RConRawPacket> packets;
    bool closed; // the read ended on something other than silence
};

// The answer the bytes must give, walked packet by packet from the front.
Answer ExpectedAnswer(const std::string& bytes)
{
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<RConRawPacket> packets;
    RConRawPacket last;
    size_t at = 0;
    // Nothing at all is an empty answer; the connection stays.
    if (bytes.empty())
        return {packets, false};
    for (;;)
    {
        const bool sizeArrived = bytes.size() - at >= 4;
        if (!sizeArrived && !packets.empty())
            return {packets, true};
        const int32_t size = sizeArrived ? ReadInt32LE(raw + at) : 0;
        if (size < 10 || size > 4106)
            return {{ErrorRecord(last, size)}, true};
        if (bytes.size() - at - 4 < size_t(size))
            return {packets.empty() ? std::vector<RConRawPacket>{ErrorRecord({}, 0)} : packets,
                    true};
        RConRawPacket packet;
        packet.size = size;
        packet.id = ReadInt32LE(raw + at + 4);
        packet.type = ReadInt32LE(raw + at + 8);
        const std::string region = bytes.substr(at + 12, size_t(size) - 9);
        packet.body = region.substr(0, region.find('\0'));
        packets.push_back(packet);
        last = packet;
        at += 4 + size_t(size);
        if (at == bytes.size())
            return {packets, false};
    }
}

bool SamePacket(const RConRawPacket& a, const RConRawPacket& b)
{
    return a.size == b.size && a.id == b.id && a.type == b.type && a.body == b.body;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = FuzzBytes(data, size);
    ArrivedBytes source(bytes);
    const std::vector<RConRawPacket> packets = ReadRConPackets(source);
    const Answer expected = ExpectedAnswer(bytes);

    FUZZ_CHECK(packets.empty() == bytes.empty());
    FUZZ_CHECK(packets.size() == expected.packets.size());
    for (size_t i = 0; i < packets.size(); ++i)
        FUZZ_CHECK(SamePacket(packets[i], expected.packets[i]));
    FUZZ_CHECK(source.Closed() == expected.closed);
    // A body region of the largest size that lacks its terminator gives one byte
    // more than the protocol's 4096: the body is all of the region then.
    for (const RConRawPacket& packet : packets)
    {
        FUZZ_CHECK(packet.body.size() <= size_t(RCON_MAX_BODY_BYTES) + 1);
        FUZZ_CHECK(packet.body.find('\0') == std::string::npos);
    }
    return 0;
}
