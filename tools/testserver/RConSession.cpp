#include "net/RConPacket.h"
#include "tools/testserver/Hooks.h"
#include "tools/testserver/OpenConnections.h"
#include "tools/testserver/RConAnswers.h"
#include "tools/testserver/Sessions.h"

#include <algorithm>

namespace
{

// Answers go out as RESPONSE_VALUE packets carrying the request's id.
class RConChannel : public AnswerChannel
{
public:
    RConChannel(Connection& connection, Game& game, int32_t id)
        : AnswerChannel(connection, game), id(id)
    {
    }
    std::string Frame(const std::string& text) const override
    {
        return EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, text);
    }

    const int32_t id;
};

// Feeds the shared packet reader from the connection and keeps every byte it
// took, for the log. Reporting no further data makes the reader stop after one
// packet: the server answers each request before reading the next.
class RecordingSource : public RConByteSource
{
public:
    explicit RecordingSource(Connection& connection) : m_connection(connection) {}

    // The server's reads wait as long as the peer keeps the connection open.
    RConRead ReadExact(void* buffer, size_t length) override
    {
        if (!m_connection.ReadExact(buffer, length))
            return RConRead::Broken;
        bytes.append(static_cast<const char*>(buffer), length);
        return RConRead::Whole;
    }
    bool MoreDataWithin() override { return false; }
    void Close() override {}

    std::string bytes;

private:
    Connection& m_connection;
};

const HookTable<RConChannel>& RConHooks()
{
    static const HookTable<RConChannel> hooks = {
        {"test_size",
         [](const std::string& arguments, RConChannel& channel)
         {
             long long size = 0;
             const bool negative = !arguments.empty() && arguments[0] == '-';
             if (!ParseCount(arguments.substr(negative ? 1 : 0), INT32_MAX, size))
             {
                 channel.SendAnswer("Usage:  test_size <size field, may be negative>\n");
                 return;
             }
             const auto field = static_cast<int32_t>(negative ? -size : size);
             channel.connection.Send(SizedRConPacket(channel.id, SERVERDATA_RESPONSE_VALUE, field));
         }},
        {"test_idneg",
         [](const std::string&, RConChannel& channel)
         {
             channel.connection.Send(
                 channel.Frame("good part\n") +
                 EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_RESPONSE_VALUE, "refused part\n"));
         }},
        {"test_secondstring",
         [](const std::string&, RConChannel& channel)
         {
             // "ab", its terminator, then "xy\0" where the empty second string belongs;
             // the size field still counts every byte.
             channel.connection.Send(channel.Frame(std::string("ab\0xy", 5)) + channel.Frame("ef"));
         }},
    };
    return hooks;
}

// Each gap stays below the client's one-second read timeout, while the whole
// answer takes several seconds: a login that is long under way.
constexpr int SLOW_AUTH_GAP_MS = 250;

struct RConState
{
    bool authenticated = false;
};

// Returns false when the connection is to be closed.
bool OnAuth(const RConRawPacket& packet, Connection& connection, ServerContext& context,
            RConState& state)
{
    RConAuthRequest request;
    request.id = packet.id;
    request.passwordMatches = packet.body == context.options.password;
    request.addressBanned = context.IsBanned(connection.PeerAddress());
    context.log.Write(RConAuthLogLine(packet.id, packet.size, request.passwordMatches));
    const AuthMode mode = context.options.authMode;
    if (mode == AuthMode::Close && !request.addressBanned)
        return false;
    state.authenticated = RConAuthGranted(mode, request);
    // CS2 sends no empty RESPONSE_VALUE ahead of its AUTH_RESPONSE.
    const std::string answer = RConAuthAnswer(mode, context.options.authSize, request,
                                              context.options.game != GameShape::Cs2);
    if (mode == AuthMode::Slow)
    {
        const bool sent = connection.SendSlowly(answer, SLOW_AUTH_GAP_MS);
        context.log.Write(sent ? LOG_SLOW_AUTH_SENT : LOG_SLOW_AUTH_PEER_GONE);
        return sent;
    }
    // Both packets in one write, as real servers send them: clients must cope.
    return connection.Send(answer);
}

void OnCommand(const RConRawPacket& packet, const std::string& bytes, Connection& connection,
               ServerContext& context, const RConState& state)
{
    context.log.Write(RConPacketLogLine(packet.id, packet.type, packet.size, packet.body, bytes));
    if (!state.authenticated)
    {
        connection.Send(EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, ""));
        return;
    }
    RConChannel channel(connection, context.game, packet.id);
    // CS2 sends a long answer as one packet, past the 4096 bytes of Source 1.
    channel.splitsAnswers = context.options.game != GameShape::Cs2;
    if (!RunHook(RConHooks(), packet.body, channel))
        AnswerCommand(packet.body, channel);
}

// A packet cut short by the peer leaving is no bad size; only the field is.
void LogBadSize(const std::string& bytes, ServerContext& context)
{
    if (bytes.size() < 4)
        return;
    const int32_t size = ReadInt32LE(reinterpret_cast<const unsigned char*>(bytes.data()));
    if (!IsRConSizeInRange(size))
        context.log.Write(RConBadSizeLogLine(size));
}

} // namespace

void ServeRCon(Connection& connection, ServerContext& context)
{
    context.log.Write(LOG_RCON_ACCEPT);
    const OpenRConConnection open(connection);
    RConState state;
    while (connection.IsOpen())
    {
        RecordingSource source(connection);
        const RConRawPacket packet = ReadRConPackets(source).front();
        if (!IsRConSizeInRange(packet.size))
        {
            // The peer left, or sent a size no server accepts: nothing to resync on.
            LogBadSize(source.bytes, context);
            break;
        }
        if (!connection.SendHeldBack())
            break;
        if (packet.type == SERVERDATA_AUTH)
        {
            if (!OnAuth(packet, connection, context, state))
                break;
        }
        else
            OnCommand(packet, source.bytes, connection, context, state);
    }
    connection.Close();
    context.log.Write(LOG_RCON_CLOSED);
}
