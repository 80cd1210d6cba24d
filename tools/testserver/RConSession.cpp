// The RCON side: packets in, packets out, and the ways of answering a password
// that the --auth modes choose between.
#include <algorithm>
#include <cstdlib>

#include "AnswerChannel.h"
#include "Hex.h"
#include "Sessions.h"
#include "net/RConPacket.h"

namespace
{
// Lower-case "ban" is what clients look for in a refusal.
const char* const BANNED_TEXT = "You have been banned from this server.\n";
const char* const CAPITAL_BANNED_TEXT = "Banned from this server.\n";

// A size field with twelve filler bytes, whatever the size claims.
std::string SizeFieldOnly(int32_t size)
{
    std::string bytes;
    AppendInt32LE(bytes, size);
    return bytes + std::string(12, '\0');
}

// A packet whose second string is not empty, framed with the right size.
std::string PacketWithSecondString(int32_t id, const std::string& body, const std::string& second)
{
    std::string bytes;
    AppendInt32LE(bytes, static_cast<int32_t>(body.size() + second.size()) + RCON_MIN_PACKET_SIZE);
    AppendInt32LE(bytes, id);
    AppendInt32LE(bytes, SERVERDATA_RESPONSE_VALUE);
    bytes += body;
    bytes.push_back('\0');
    bytes += second;
    bytes.push_back('\0');
    return bytes;
}

class RConSession : public AnswerChannel
{
public:
    RConSession(PeerSocket& peer, ServerContext& context) : AnswerChannel(peer), m_context(context)
    {
    }

    void Run();
    std::string Frame(const std::string& text) const override
    {
        return EncodeRConPacket(m_requestId, SERVERDATA_RESPONSE_VALUE, text);
    }

protected:
    bool RunOwnHook(const CommandLine& command) override;

private:
    // Takes one whole packet off the front of m_pending; false when none is there yet.
    bool TakePacket(RConRawPacket& packet, std::string& bytes);
    void OnPacket(const RConRawPacket& packet, const std::string& bytes);
    void OnAuth(const RConRawPacket& packet);
    std::string AuthAnswer(int32_t id, bool passwordMatches);

    ServerContext& m_context;
    std::string m_pending;
    int32_t m_requestId = 0;
    bool m_authenticated = false;
};

void RConSession::Run()
{
    while (Peer().Read(m_pending))
    {
        RConRawPacket packet;
        std::string bytes;
        while (Peer().IsOpen() && TakePacket(packet, bytes))
            OnPacket(packet, bytes);
    }
}

bool RConSession::TakePacket(RConRawPacket& packet, std::string& bytes)
{
    if (m_pending.size() < 4)
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(m_pending.data());
    packet.size = ReadInt32LE(data);
    if (!IsRConSizeInRange(packet.size))
    {
        // No framing survives a bad size: drop the client as servers do.
        m_context.log.Line("rcon-bad-size size=" + std::to_string(packet.size));
        Peer().Close();
        return false;
    }
    const size_t total = 4 + static_cast<size_t>(packet.size);
    if (m_pending.size() < total)
        return false;
    packet.id = ReadInt32LE(data + 4);
    packet.type = ReadInt32LE(data + 8);
    packet.body = CutRConBody(m_pending.data() + 12, total - 12);
    bytes = m_pending.substr(0, total);
    m_pending.erase(0, total);
    return true;
}

void RConSession::OnPacket(const RConRawPacket& packet, const std::string& bytes)
{
    m_requestId = packet.id;
    if (packet.type == SERVERDATA_AUTH)
    {
        OnAuth(packet);
        return;
    }
    m_context.log.Line("rcon-packet id=" + std::to_string(packet.id) +
                       " type=" + std::to_string(packet.type) +
                       " size=" + std::to_string(packet.size) + " hex=" + HexOf(bytes));
    if (!m_authenticated)
        Peer().Write(EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_RESPONSE_VALUE, ""));
    else if (packet.type == SERVERDATA_EXECCOMMAND)
        Answer(SplitCommandLine(packet.body), m_context.game);
    else
        SendText(""); // other types are only acknowledged
}

void RConSession::OnAuth(const RConRawPacket& packet)
{
    const bool matches = packet.body == m_context.options.password;
    m_context.log.Line("rcon-auth id=" + std::to_string(packet.id) +
                       " size=" + std::to_string(packet.size) +
                       " password=" + (matches ? "match" : "mismatch"));
    const std::string& mode = m_context.options.authMode;
    if (mode == "silent")
        return;
    if (mode == "close")
        Peer().Close();
    else if (mode.rfind("size=", 0) == 0)
        Peer().Write(SizeFieldOnly(static_cast<int32_t>(std::atol(mode.c_str() + 5))));
    else
        Peer().Write(AuthAnswer(packet.id, matches)); // both packets in one write, as servers do
}

std::string RConSession::AuthAnswer(int32_t id, bool passwordMatches)
{
    const std::string& mode = m_context.options.authMode;
    const auto& banned = m_context.options.bannedAddresses;
    const bool isBanned =
        std::find(banned.begin(), banned.end(), Peer().PeerAddress()) != banned.end();
    if (mode == "single-ban")
        return EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, BANNED_TEXT);

    m_authenticated = mode == "normal" && !isBanned && passwordMatches;
    std::string first;
    std::string second;
    if (mode == "ban-first" || (mode == "normal" && isBanned))
        first = BANNED_TEXT;
    else if (mode == "ban-second")
        second = BANNED_TEXT;
    else if (mode == "ban-capital")
        first = CAPITAL_BANNED_TEXT;
    return EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, first) +
           EncodeRConPacket(m_authenticated ? id : RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE,
                            second);
}

bool RConSession::RunOwnHook(const CommandLine& command)
{
    const std::string& word = command.word;
    if (word == "test_size")
        Peer().Write(SizeFieldOnly(static_cast<int32_t>(std::atol(command.arguments.c_str()))));
    else if (word == "test_idneg")
        Peer().Write(Frame("good part\n") +
                     EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_RESPONSE_VALUE, "refused\n"));
    else if (word == "test_nulbody")
        Peer().Write(Frame(std::string("ab\0cd", 5)) + Frame("ef"));
    else if (word == "test_secondstring")
        Peer().Write(PacketWithSecondString(m_requestId, "ab", "xy") + Frame("ef"));
    else
        return false;
    return true;
}
} // namespace

void RunRConConnection(int fd, ServerContext& context)
{
    ServeConnection<RConSession>(fd, context, "rcon");
}
