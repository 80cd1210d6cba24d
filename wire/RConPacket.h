#pragma once
// The Source RCON packet, as bytes. Every field is a signed 32-bit little-endian
// integer; a packet on the wire is
//   size (4) | id (4) | type (4) | body | 0x00 | second string (always empty) | 0x00
// where size counts the bytes after the size field: body length + 10.
// Nothing here touches a socket or the toolkit, so the client, the substitute
// server, the tests and the fuzzers all read and write packets the same way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Packet types, by the protocol's own names.
constexpr int32_t SERVERDATA_AUTH = 3;           // client: body is the password
constexpr int32_t SERVERDATA_EXECCOMMAND = 2;    // client: body is the command line
constexpr int32_t SERVERDATA_AUTH_RESPONSE = 2;  // server: id is -1 when the password is refused
constexpr int32_t SERVERDATA_RESPONSE_VALUE = 0; // server: answer text

constexpr int32_t RCON_MIN_PACKET_SIZE = 10;  // empty body: id, type and two terminators
constexpr size_t RCON_HEADER_BYTES = 12;      // size, id and type
constexpr int32_t RCON_MAX_BODY_BYTES = 4096; // servers split longer answers
constexpr int32_t RCON_MAX_PACKET_SIZE = RCON_MIN_PACKET_SIZE + RCON_MAX_BODY_BYTES;
constexpr int32_t RCON_REFUSED_ID = -1; // id of a refusal
// Source 2 servers (CS2) do not split a long answer: it comes as one packet,
// a full server's status well over 4096 bytes. Such a server also answers a
// login with its AUTH_RESPONSE alone, without the empty RESPONSE_VALUE that
// Source 1 servers send first, which is how a client tells it apart.
constexpr int32_t RCON_MAX_UNSPLIT_BODY_BYTES = 4 << 20;

// The whole packet, ready for the wire.
std::string EncodeRConPacket(int32_t id, int32_t type, const std::string& body);

int32_t ReadInt32LE(const unsigned char* bytes);
void AppendInt32LE(std::string& out, int32_t value);

// Sizes 10 to 4106: (size - 10), taken as unsigned, at most 4096; or at most
// `maxBody` for a server that does not split its answers.
bool IsRConSizeInRange(int32_t size, int32_t maxBody = RCON_MAX_BODY_BYTES);

// The first string of a body region: its bytes up to the first 0x00, or all of
// them when there is none.
std::string CutRConBody(const char* region, size_t length);

// The text of the error record made when a size is out of range, as bytes.
std::string InvalidRConSizeText(int32_t size);

// One packet as read, before any text decoding.
struct RConRawPacket
{
    int32_t size = 0;
    int32_t id = 0;
    int32_t type = 0;
    std::string body; // first string only
};

// Packets cut from a stream of bytes that arrives in pieces of any size: a
// socket read may hold several packets, or part of one. Both ends of the
// protocol read through it, the client and the substitute server, and the
// fuzzers feed it whatever bytes a server might send.
class RConPacketBuffer
{
public:
    enum class Next
    {
        Packet,   // a whole packet was taken off the front
        NeedMore, // the front packet has not arrived whole yet
        BadSize   // the front size field is out of range: nothing can be framed after it
    };

    void Append(const char* data, size_t length);
    // Takes the first whole packet. `raw`, when given, receives its bytes,
    // size field included. On BadSize `packet.size` holds the size read.
    Next Take(RConRawPacket& packet, int32_t maxBody = RCON_MAX_BODY_BYTES,
              std::string* raw = nullptr);

    // The bytes not taken yet, in order.
    const char* Data() const { return m_bytes.data() + m_front; }
    size_t Size() const { return m_bytes.size() - m_front; }
    void Drop(size_t count);
    void Clear();

private:
    std::string m_bytes;
    size_t m_front = 0; // bytes before it are taken; compacted now and then
};
