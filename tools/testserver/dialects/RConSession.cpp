#include "tools/testserver/core/Format.h"
#include "tools/testserver/core/Hooks.h"
#include "tools/testserver/core/OpenConnections.h"
#include "tools/testserver/dialects/RConAnswers.h"
#include "tools/testserver/dialects/RConServerHabits.h"
#include "tools/testserver/dialects/Sessions.h"
#include "wire/RConGameFacts.h"
#include "wire/RConPacket.h"

#include <algorithm>

namespace
{

// Each gap stays below the client's one-second read timeout, while the whole
// answer takes several seconds: a login that is long under way.
constexpr int SLOW_AUTH_GAP_MS = 250;
constexpr int SQUAD_WRONG_PASSWORD_CLOSE_MS = 250;
const char REQUEST_LIMIT_ANSWER[] = "42"; // Conan's last word to a client that asks too often

struct RConState
{
    bool authenticated = false;
    bool unicode = false; // the client asked for UTF-8 (Rust's type 5)
    // An unasked packet a hook made up, sent after the reply to the client's
    // next end marker, or ahead of the next answer when a command comes first.
    std::string unasked;
};

// Answers go out as RESPONSE_VALUE packets carrying the request's id, framed
// as the game frames them.
class RConChannel : public AnswerChannel
{
public:
    RConChannel(Connection& connection, Game& game, int32_t id, const RConServerHabits& habits,
                RConState& state)
        : AnswerChannel(connection, game), id(id), habits(habits), state(state)
    {
    }
    std::string Frame(const std::string& text) const override
    {
        return GamePacket(habits, state.unicode, id, SERVERDATA_RESPONSE_VALUE, text);
    }
    std::string AnswerBytes(const std::string& text,
                            const std::vector<std::string>& messages) const override
    {
        return AnswerPackets(habits, state.unicode, id, text, messages);
    }
    std::string PartBytes(const std::string& text) const override
    {
        return AnswerPackets(habits, state.unicode, id, text, {}, false);
    }

    const int32_t id;
    const RConServerHabits& habits;
    RConState& state;
};

// The client's packets, one at a time, cut from whatever its reads bring by
// the shared packet buffer. The server takes the next packet only once it has
// answered the last, as real servers do.
class RequestReader
{
public:
    enum class Request
    {
        Packet,
        Gone,     // the peer left, or closed its side
        BadSize,  // a size field no server accepts: nothing to resync on
        Rejected, // a single read that did not hold exactly one packet
    };

    RequestReader(Connection& connection, bool onePacketPerRead)
        : m_connection(connection), m_onePacketPerRead(onePacketPerRead)
    {
    }

    // `raw` receives the packet's whole bytes, size field included; on BadSize
    // `packet.size` holds the size read; on Rejected the log line is in `raw`.
    Request Take(RConRawPacket& packet, std::string& raw)
    {
        return m_onePacketPerRead ? TakeFromOneRead(packet, raw) : TakeFromStream(packet, raw);
    }

private:
    Request TakeFromStream(RConRawPacket& packet, std::string& raw)
    {
        for (;;)
        {
            switch (m_buffer.Take(packet, RCON_MAX_BODY_BYTES, &raw))
            {
            case RConPacketBuffer::Next::Packet:
                return Request::Packet;
            case RConPacketBuffer::Next::BadSize:
                return Request::BadSize;
            case RConPacketBuffer::Next::NeedMore:
                break;
            }
            char bytes[4096];
            const size_t got = m_connection.ReadSome(bytes, sizeof bytes);
            if (got == 0)
                return Request::Gone;
            m_buffer.Append(bytes, got);
        }
    }

    // Minecraft reads a request with one read of at most 1460 bytes and takes
    // it only when that read holds exactly one whole packet: two packets
    // written back to back, or one that arrives in two pieces, drop the
    // connection.
    Request TakeFromOneRead(RConRawPacket& packet, std::string& raw)
    {
        char bytes[MINECRAFT_READ_BYTES];
        const size_t got = m_connection.ReadSome(bytes, sizeof bytes);
        if (got == 0)
            return Request::Gone;
        RConPacketBuffer read;
        read.Append(bytes, got);
        int packets = 0;
        RConRawPacket next;
        std::string nextRaw;
        for (;;)
        {
            const RConPacketBuffer::Next taken = read.Take(next, RCON_MAX_BODY_BYTES, &nextRaw);
            if (taken == RConPacketBuffer::Next::BadSize && packets == 0)
            {
                packet = next;
                return Request::BadSize;
            }
            if (taken != RConPacketBuffer::Next::Packet)
                break;
            if (++packets == 1)
            {
                packet = next;
                raw = nextRaw;
            }
        }
        if (packets == 1 && read.Size() == 0 && packet.body.size() <= MINECRAFT_MAX_REQUEST_BODY)
            return Request::Packet;
        raw = RConReadRejectedLogLine(packets, got);
        return Request::Rejected;
    }

    Connection& m_connection;
    const bool m_onePacketPerRead;
    RConPacketBuffer m_buffer;
};

bool IsEndMarker(const RConRawPacket& packet)
{
    return packet.type == SERVERDATA_RESPONSE_VALUE && packet.body.empty();
}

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
        {"test_chat",
         [](const std::string& text, RConChannel& channel)
         {
             // A player's chat line, unasked, in games that send chat over RCON.
             const RConServerHabits& habits = channel.habits;
             if (habits.unaskedType == 0 || !habits.chatLine)
             {
                 AnswerCommand("test_chat " + text, channel);
                 return;
             }
             const std::string chat = habits.chatLine(channel.game.Speaker(), text);
             channel.state.unasked +=
                 GamePacket(habits, channel.state.unicode, 0, habits.unaskedType, chat);
             channel.SendAnswer("");
         }},
    };
    return hooks;
}

// One RCON connection's conversation, a packet at a time.
class RConSession
{
public:
    RConSession(Connection& connection, ServerContext& context, const RConServerHabits& habits)
        : m_connection(connection), m_context(context), m_habits(habits)
    {
    }

    const RConServerHabits& Habits() const { return m_habits; }

    // False when the connection is to be closed.
    bool OnPacket(const RConRawPacket& packet, const std::string& bytes)
    {
        if (OverRequestLimit())
        {
            LogPacket(packet, bytes);
            m_connection.Send(
                EncodeRConPacket(packet.id, SERVERDATA_RESPONSE_VALUE, REQUEST_LIMIT_ANSWER));
            RefuseAddress();
            return false;
        }
        if (packet.type == SERVERDATA_AUTH)
            return OnAuth(packet);
        LogPacket(packet, bytes);
        if (!m_state.authenticated)
            return OnBeforeLogin();
        if (IsEndMarker(packet))
            return m_connection.Send(EndMarkerReply(m_habits.endMarker, packet.id) + TakeUnasked());
        if (packet.type != SERVERDATA_EXECCOMMAND &&
            (m_habits.strictPackets || m_habits.answersUnknownTypes))
            return OnOtherType(packet);
        if (!m_connection.Send(TakeUnasked()))
            return false;
        OnCommand(packet);
        return true;
    }

private:
    bool OverRequestLimit()
    {
        return m_habits.requestLimit > 0 &&
               m_context.addresses.CountRequest(m_connection.PeerAddress(),
                                                REQUEST_WINDOW_SECONDS) > m_habits.requestLimit;
    }

    void RefuseAddress()
    {
        m_context.addresses.Refuse(m_connection.PeerAddress(), m_habits.refusalSeconds);
        m_context.log.Write(RConRefusingLogLine(m_habits.refusalSeconds));
    }

    void LogPacket(const RConRawPacket& packet, const std::string& bytes)
    {
        if (packet.type == SERVERDATA_AUTH)
            return; // OnAuth logs it without the password
        m_context.log.Write(
            RConPacketLogLine(packet.id, packet.type, packet.size, packet.body, bytes));
    }

    std::string TakeUnasked()
    {
        std::string bytes;
        bytes.swap(m_state.unasked);
        return bytes;
    }

    bool OnAuth(const RConRawPacket& packet)
    {
        RConAuthRequest request;
        request.id = packet.id;
        request.passwordMatches = packet.body == m_context.options.password;
        request.addressBanned = m_context.IsBanned(m_connection.PeerAddress());
        m_context.log.Write(RConAuthLogLine(packet.id, packet.size, request.passwordMatches));
        const AuthMode mode = m_context.options.authMode;
        if (mode == AuthMode::Close && !request.addressBanned)
            return false;
        m_state.authenticated = RConAuthGranted(mode, request);
        const bool wrongPassword = (mode == AuthMode::Normal || mode == AuthMode::Slow) &&
                                   !request.addressBanned && !request.passwordMatches;
        if (wrongPassword && m_habits.wrongPassword == WrongPassword::NoAnswerThenCloses)
        {
            SleepMs(SQUAD_WRONG_PASSWORD_CLOSE_MS);
            return false;
        }
        const std::string answer =
            RConAuthAnswer(mode, m_context.options.authSize, request,
                           m_habits.login == LoginAnswer::EmptyThenResponse) +
            ChatAfterLogin();
        bool sent;
        if (mode == AuthMode::Slow)
        {
            sent = m_connection.SendSlowly(answer, SLOW_AUTH_GAP_MS);
            m_context.log.Write(sent ? LOG_SLOW_AUTH_SENT : LOG_SLOW_AUTH_PEER_GONE);
        }
        else
            // Both packets in one write, as real servers send them: clients must cope.
            sent = m_connection.Send(answer);
        if (!wrongPassword || m_habits.wrongPassword == WrongPassword::StaysOpen)
            return sent;
        if (m_habits.wrongPassword == WrongPassword::ClosesAndRefusesAddress)
            RefuseAddress();
        return false;
    }

    // A player's chat that the server had to send the moment the client was
    // in, right behind the AUTH_RESPONSE (--chat-after-login).
    std::string ChatAfterLogin() const
    {
        const std::string& text = m_context.options.chatAfterLogin;
        if (!m_state.authenticated || text.empty() || m_habits.unaskedType == 0 ||
            !m_habits.chatLine)
            return "";
        return GamePacket(m_habits, m_state.unicode, 0, m_habits.unaskedType,
                          m_habits.chatLine(m_context.game.Speaker(), text));
    }

    // Rust refuses any packet before the login; the others answer -1.
    bool OnBeforeLogin()
    {
        if (m_habits.strictPackets)
        {
            RefuseAddress();
            return false;
        }
        return m_connection.Send(EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, ""));
    }

    bool OnOtherType(const RConRawPacket& packet)
    {
        if (m_habits.strictPackets)
        {
            // Rust knows one more type, the switch to UTF-8, and closes on any other.
            m_state.unicode = m_state.unicode || packet.type == RUST_UTF8_SWITCH_TYPE;
            return packet.type == RUST_UTF8_SWITCH_TYPE;
        }
        return m_connection.Send(EncodeRConPacket(packet.id, SERVERDATA_RESPONSE_VALUE,
                                                  Format("Unknown request %x", packet.type)));
    }

    void OnCommand(const RConRawPacket& packet)
    {
        RConChannel channel(m_connection, m_context.game, packet.id, m_habits, m_state);
        if (!RunHook(RConHooks(), packet.body, channel))
            AnswerCommand(packet.body, channel);
    }

    Connection& m_connection;
    ServerContext& m_context;
    const RConServerHabits m_habits;
    RConState m_state;
};

} // namespace

void ServeRCon(Connection& connection, ServerContext& context, const RConServerHabits& habits)
{
    context.log.Write(LOG_RCON_ACCEPT);
    if (context.addresses.IsRefused(connection.PeerAddress()))
    {
        context.log.Write(LOG_RCON_REFUSED);
        connection.Close();
        context.log.Write(LOG_RCON_CLOSED);
        return;
    }
    const OpenRConConnection open(connection);
    RConSession session(connection, context, habits);
    RequestReader reader(connection, session.Habits().readsOnePacketPerRead);
    while (connection.IsOpen())
    {
        RConRawPacket packet;
        std::string bytes;
        const RequestReader::Request request = reader.Take(packet, bytes);
        if (request == RequestReader::Request::BadSize)
            context.log.Write(RConBadSizeLogLine(packet.size));
        if (request == RequestReader::Request::Rejected)
            context.log.Write(bytes);
        if (request != RequestReader::Request::Packet)
            break;
        if (!connection.SendHeldBack() || !session.OnPacket(packet, bytes))
            break;
    }
    connection.Close();
    context.log.Write(LOG_RCON_CLOSED);
}
