// What the packets of a logged-in RCON connection mean: the answer under way,
// the packet that ends it, the replies to the client's end markers in the
// shapes each server family sends them, and text nobody asked for.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "wire/RConConversation.h"

namespace
{
using namespace std::string_literals;

constexpr int32_t COMMAND_ID = 5;
constexpr int32_t NEXT_COMMAND_ID = 6;
// Markers take their ids from the top of the id range, counting down.
constexpr int32_t FIRST_MARKER = 0x7FFFFFFF;
constexpr int32_t SECOND_MARKER = 0x7FFFFFFE;

std::string Empty(int32_t id)
{
    return EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, "");
}

// What each server sends for an empty RESPONSE_VALUE of the marker's id.
std::string SourceReply(int32_t marker)
{
    return Empty(marker) + EncodeRConPacket(marker, SERVERDATA_RESPONSE_VALUE, "\x00\x01\x00\x00"s);
}

std::string MinecraftReply(int32_t marker)
{
    return EncodeRConPacket(marker, SERVERDATA_RESPONSE_VALUE, "Unknown request 0");
}

// The second packet's size field says 10, but 17 bytes follow it: the last
// 7 of them are outside any frame.
std::string SquadMalformed(int32_t marker)
{
    std::string packet;
    AppendInt32LE(packet, 10);
    AppendInt32LE(packet, marker);
    AppendInt32LE(packet, SERVERDATA_RESPONSE_VALUE);
    return packet + "\x00\x00\x00\x01\x00\x00\x00\x00\x00"s;
}
const std::string SQUAD_UNFRAMED_TAIL = "\x00\x01\x00\x00\x00\x00\x00"s;

std::string SquadReply(int32_t marker)
{
    return Empty(marker) + SquadMalformed(marker);
}

std::string ZomboidReply(int32_t marker)
{
    return Empty(marker) + Empty(marker);
}

// Rust ends every answer with an empty packet of id -1 instead.
std::string RustEnd(int32_t)
{
    return Empty(RCON_REFUSED_ID);
}

RConDialect RustHabits()
{
    RConDialect dialect;
    dialect.endMarker = false;
    dialect.refusedIdEndsAnswer = true;
    return dialect;
}

struct Event
{
    RConPacketRole role;
    std::string body; // of Answer and Unasked packets: the text shown
};

bool operator==(const Event& a, const Event& b)
{
    return a.role == b.role && a.body == b.body;
}

void PrintTo(const Event& e, std::ostream* out)
{
    const char* names[] = {"Answer",  "LastAnswerPart", "AnswerEnd",
                           "Unasked", "Dropped",        "Refused"};
    *out << names[static_cast<int>(e.role)];
    if (!e.body.empty())
        *out << " \"" << e.body.substr(0, 40) << "\"";
}

Event Answer(const std::string& body)
{
    return {RConPacketRole::Answer, body};
}
Event Unasked(const std::string& body)
{
    return {RConPacketRole::Unasked, body};
}
Event LastAnswerPart(const std::string& body)
{
    return {RConPacketRole::LastAnswerPart, body};
}
const Event ANSWER_END = {RConPacketRole::AnswerEnd, ""};
const Event DROPPED = {RConPacketRole::Dropped, ""};
const Event REFUSED = {RConPacketRole::Refused, ""};

// The socket client's part: it sends a marker as soon as the conversation
// wants one, and the next queued command right when an answer ends.
class Client
{
public:
    explicit Client(const RConDialect& dialect) : m_conversation(dialect) {}

    void Send(int32_t commandId)
    {
        if (m_conversation.InExchange())
            m_queued.push_back(commandId);
        else
            m_conversation.BeginExchange(commandId);
    }

    void Feed(const std::string& piece)
    {
        m_buffer.Append(piece.data(), piece.size());
        RConRawPacket packet;
        RConPacketRole role;
        while (m_conversation.Take(m_buffer, RCON_MAX_BODY_BYTES, packet, role) ==
               RConPacketBuffer::Next::Packet)
        {
            const bool shown = role == RConPacketRole::Answer ||
                               role == RConPacketRole::LastAnswerPart ||
                               role == RConPacketRole::Unasked;
            events.push_back({role, shown ? packet.body : ""});
            if (role == RConPacketRole::AnswerEnd || role == RConPacketRole::LastAnswerPart)
                EndExchange();
            if (m_conversation.WantsMarker())
                markers.push_back(m_conversation.NewMarker());
        }
    }

    // Pieces of `size` bytes; 0 for all at once.
    void FeedInPieces(const std::string& bytes, size_t size)
    {
        const size_t step = size ? size : bytes.size();
        for (size_t at = 0; at < bytes.size(); at += step)
            Feed(bytes.substr(at, step));
    }

    // The answer is over, whole or given up after a quiet second.
    void EndExchange()
    {
        m_conversation.EndExchange();
        if (!m_queued.empty())
        {
            m_conversation.BeginExchange(m_queued.front());
            m_queued.pop_front();
        }
    }

    RConConversation& Conversation() { return m_conversation; }
    size_t Unread() const { return m_buffer.Size(); }

    std::vector<Event> events;
    std::vector<int32_t> markers;

private:
    RConConversation m_conversation;
    RConPacketBuffer m_buffer;
    std::deque<int32_t> m_queued;
};

std::vector<std::string> AnswerBodies(size_t packets)
{
    // A split answer fills its packets to the protocol's limit.
    std::vector<std::string> bodies;
    for (size_t i = 0; i + 1 < packets; ++i)
        bodies.push_back(std::string(RCON_MAX_BODY_BYTES, char('a' + i)));
    bodies.push_back("last part " + std::to_string(packets) + "\n");
    return bodies;
}

std::string AnswerPackets(int32_t id, const std::vector<std::string>& bodies)
{
    std::string bytes;
    for (const std::string& body : bodies)
        bytes += EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, body);
    return bytes;
}

struct EndShape
{
    const char* what;
    RConDialect dialect;
    // What the server sends once the answer is out: the reply to the marker
    // with the id given, or its own end packet.
    std::string (*end)(int32_t marker);
    size_t droppedAfterEnd; // packets of that reply after the one that ends the answer
    bool answersMarkers;
};

void PrintTo(const EndShape& shape, std::ostream* out)
{
    *out << shape.what;
}

class EndShapeTable : public testing::TestWithParam<EndShape>
{
};

// Two commands in a row, answered with 1, 2 and 5 packets, fed all at once,
// byte by byte and in pieces of 5: the answer's bodies in order, its end
// exactly at the first packet of the marker's reply, the rest of that reply
// never shown, and the next command's answer read right after it.
TEST_P(EndShapeTable, AnswerEndsAtTheMarkersFirstReply)
{
    const EndShape& shape = GetParam();
    for (const size_t packets : {1, 2, 5})
        for (const size_t piece : {0, 1, 5})
        {
            SCOPED_TRACE(testing::Message() << packets << " packets, pieces of " << piece);
            const std::vector<std::string> bodies = AnswerBodies(packets);
            const std::string stream = AnswerPackets(COMMAND_ID, bodies) + shape.end(FIRST_MARKER) +
                                       AnswerPackets(NEXT_COMMAND_ID, {"next"}) +
                                       shape.end(SECOND_MARKER);
            Client client(shape.dialect);
            client.Send(COMMAND_ID);
            client.Send(NEXT_COMMAND_ID);
            client.FeedInPieces(stream, piece);

            std::vector<Event> expected;
            for (const std::string& body : bodies)
                expected.push_back(Answer(body));
            expected.push_back(ANSWER_END);
            expected.insert(expected.end(), shape.droppedAfterEnd, DROPPED);
            expected.push_back(Answer("next"));
            expected.push_back(ANSWER_END);
            expected.insert(expected.end(), shape.droppedAfterEnd, DROPPED);
            EXPECT_EQ(client.events, expected);

            const std::vector<int32_t> markers =
                shape.dialect.endMarker ? std::vector<int32_t>{FIRST_MARKER, SECOND_MARKER}
                                        : std::vector<int32_t>{};
            EXPECT_EQ(client.markers, markers);
            EXPECT_FALSE(client.Conversation().InExchange());
            EXPECT_FALSE(client.Conversation().MarkerOutstanding());
            EXPECT_EQ(client.Conversation().AnswersMarkers(), shape.answersMarkers);
            EXPECT_EQ(client.Unread(), 0u);
        }
}

// Right after the login the client sends a marker of its own, whose reply
// tells whether the server answers markers: none of that reply is shown, and
// the first command's answer is read right after it.
class MarkerReplyTable : public testing::TestWithParam<EndShape>
{
};

TEST_P(MarkerReplyTable, LoginMarkerReplyIsNeverShown)
{
    const EndShape& shape = GetParam();
    for (const size_t piece : {0, 1, 5})
    {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        Client client(shape.dialect);
        client.markers.push_back(client.Conversation().NewMarker());
        EXPECT_TRUE(client.Conversation().MarkerOutstanding());
        EXPECT_FALSE(client.Conversation().AnswersMarkers());
        client.Send(COMMAND_ID);
        client.FeedInPieces(shape.end(FIRST_MARKER) + AnswerPackets(COMMAND_ID, {"first"}) +
                                shape.end(SECOND_MARKER),
                            piece);

        std::vector<Event> expected(1 + shape.droppedAfterEnd, DROPPED);
        expected.push_back(Answer("first"));
        expected.push_back(ANSWER_END);
        expected.insert(expected.end(), shape.droppedAfterEnd, DROPPED);
        EXPECT_EQ(client.events, expected);
        EXPECT_EQ(client.markers, (std::vector<int32_t>{FIRST_MARKER, SECOND_MARKER}));
        EXPECT_FALSE(client.Conversation().MarkerOutstanding());
        EXPECT_TRUE(client.Conversation().AnswersMarkers());
        EXPECT_EQ(client.Unread(), 0u);
    }
}

// The servers that answer a marker, and Rust, which is sent none.
const EndShape MARKER_REPLIES[] = {
    {"Source: empty, then 00 01 00 00", RConDialect(), SourceReply, 1, true},
    {"Minecraft: Unknown request 0", RConDialect(), MinecraftReply, 0, true},
    {"Squad: empty, then malformed", RConDialect(), SquadReply, 1, true},
    {"Project Zomboid: two empty", RConDialect(), ZomboidReply, 1, true},
};
const EndShape RUST_END = {"Rust: no marker, id -1 ends", RustHabits(), RustEnd, 0, false};

INSTANTIATE_TEST_SUITE_P(MarkerReplies, EndShapeTable, testing::ValuesIn(MARKER_REPLIES));

// Once a marker's reply has come whole, its id is the client's no more: a
// packet with text that carries it later (here the login marker's, answered
// before the first command) is shown as unasked text, never dropped.
class MarkerIdAfterItsReplyTable : public testing::TestWithParam<EndShape>
{
};

TEST_P(MarkerIdAfterItsReplyTable, TextCarryingTheIdIsShown)
{
    const EndShape& shape = GetParam();
    Client client(shape.dialect);
    client.markers.push_back(client.Conversation().NewMarker());
    client.Send(COMMAND_ID);
    client.Feed(shape.end(FIRST_MARKER) + EncodeRConPacket(FIRST_MARKER, 0, "said by the server") +
                AnswerPackets(COMMAND_ID, {"first"}) + shape.end(SECOND_MARKER));

    std::vector<Event> expected(1 + shape.droppedAfterEnd, DROPPED);
    expected.push_back(Unasked("said by the server"));
    expected.push_back(Answer("first"));
    expected.push_back(ANSWER_END);
    expected.insert(expected.end(), shape.droppedAfterEnd, DROPPED);
    EXPECT_EQ(client.events, expected);
    EXPECT_EQ(client.Unread(), 0u);
}

INSTANTIATE_TEST_SUITE_P(MarkerReplies, MarkerIdAfterItsReplyTable,
                         testing::ValuesIn(MARKER_REPLIES));

// Rust: an answer given up after a quiet second still gets its end packet,
// later, ahead of the next command's answer: that one is the earlier
// command's, and the next answer ends at its own.
TEST(RConConversation, LateEndPacketBelongsToTheEarlierCommand)
{
    Client client(RustHabits());
    client.Send(COMMAND_ID);
    client.Feed(AnswerPackets(COMMAND_ID, {"first line"}));
    client.EndExchange();
    client.Send(NEXT_COMMAND_ID);
    client.Feed(AnswerPackets(COMMAND_ID, {"second line"}) + RustEnd(0) +
                AnswerPackets(NEXT_COMMAND_ID, {"hostname: Rusty"}) + RustEnd(0));
    EXPECT_EQ(client.events, (std::vector<Event>{Answer("first line"), Unasked("second line"),
                                                 DROPPED, Answer("hostname: Rusty"), ANSWER_END}));
    EXPECT_FALSE(client.Conversation().InExchange());
}

// An end packet that never comes is owed no longer once the next answer has
// begun: servers answer in order, so nothing of the earlier one follows.
TEST(RConConversation, EndPacketThatNeverCameIsForgottenOnceTheNextAnswerBegins)
{
    Client client(RustHabits());
    client.Send(COMMAND_ID);
    client.EndExchange();
    client.Send(NEXT_COMMAND_ID);
    client.Feed(AnswerPackets(NEXT_COMMAND_ID, {"next"}) + RustEnd(0) + RustEnd(0));
    EXPECT_EQ(client.events, (std::vector<Event>{Answer("next"), ANSWER_END, DROPPED}));
}

// Factorio sends each answer as one packet: it is the whole answer, and a
// second packet of the same id comes too late for it.
TEST(RConConversation, OnePacketIsTheWholeAnswer)
{
    RConDialect factorio;
    factorio.endMarker = false;
    factorio.answerIsOnePacket = true;
    Client client(factorio);
    client.Send(COMMAND_ID);
    client.Send(NEXT_COMMAND_ID);
    client.Feed(AnswerPackets(COMMAND_ID, {"Online players (1):\n  Alice (online)\n", "late"}) +
                AnswerPackets(NEXT_COMMAND_ID, {""}));
    EXPECT_EQ(client.events,
              (std::vector<Event>{LastAnswerPart("Online players (1):\n  Alice (online)\n"),
                                  Unasked("late"), LastAnswerPart("")}));
    EXPECT_TRUE(client.markers.empty());
    EXPECT_FALSE(client.Conversation().InExchange());
}
INSTANTIATE_TEST_SUITE_P(Rust, EndShapeTable, testing::Values(RUST_END));
INSTANTIATE_TEST_SUITE_P(MarkerReplies, MarkerReplyTable, testing::ValuesIn(MARKER_REPLIES));

// The 7 bytes of Squad's malformed reply, cut from the framed part and from
// each other: dropped whenever they arrive, and a chat packet right behind
// them is read at its own offset.
TEST(RConConversation, SquadTailArrivingInLaterPieces)
{
    const std::string chat =
        EncodeRConPacket(0, 1,
                         "[ChatAll] [Online IDs:EOS: 0002a10186d9414496bf20d22d3860ba "
                         "steam: 76561198016942077] Alice : hello");
    const std::string framed = AnswerPackets(COMMAND_ID, {"----- Active Players -----\n"}) +
                               Empty(FIRST_MARKER) + SquadMalformed(FIRST_MARKER).substr(0, 14);
    const std::string stream = framed + SQUAD_UNFRAMED_TAIL + chat;
    const size_t tail = framed.size();
    const std::vector<std::vector<size_t>> cutLists = {
        {tail}, {tail, tail + 3}, {tail + 1, tail + 6}, {tail, tail + 7}, {tail - 2, tail + 2}};
    for (const std::vector<size_t>& cuts : cutLists)
    {
        Client client(RConDialect{});
        client.Send(COMMAND_ID);
        size_t from = 0;
        for (const size_t cut : cuts)
        {
            client.Feed(stream.substr(from, cut - from));
            from = cut;
        }
        client.Feed(stream.substr(from));
        EXPECT_EQ(client.events,
                  (std::vector<Event>{Answer("----- Active Players -----\n"), ANSWER_END, DROPPED,
                                      Unasked(chat.substr(12, chat.size() - 14))}))
            << "first cut at " << cuts[0];
        EXPECT_EQ(client.Unread(), 0u);
    }
}

// A marker the server never answers (Factorio is said not to take one):
// nothing ends the answer, and once the client has given up after a quiet
// second, the rest of that answer is unasked text, and a late reply to the
// marker ends nothing.
TEST(RConConversation, MarkerNobodyAnswers)
{
    for (const size_t packets : {1, 2, 5})
    {
        SCOPED_TRACE(packets);
        const std::vector<std::string> bodies = AnswerBodies(packets);
        Client client(RConDialect{});
        client.Send(COMMAND_ID);
        client.FeedInPieces(AnswerPackets(COMMAND_ID, bodies), 7);
        std::vector<Event> expected;
        for (const std::string& body : bodies)
            expected.push_back(Answer(body));
        EXPECT_EQ(client.events, expected);
        EXPECT_EQ(client.markers, std::vector<int32_t>{FIRST_MARKER});
        EXPECT_TRUE(client.Conversation().InExchange());
        EXPECT_TRUE(client.Conversation().MarkerOutstanding());
        EXPECT_FALSE(client.Conversation().AnswersMarkers());

        client.EndExchange();
        client.events.clear();
        client.Send(NEXT_COMMAND_ID);
        client.Feed(EncodeRConPacket(COMMAND_ID, 0, "late part") + SourceReply(FIRST_MARKER) +
                    EncodeRConPacket(NEXT_COMMAND_ID, 0, "next"));
        EXPECT_EQ(client.events,
                  (std::vector<Event>{Unasked("late part"), DROPPED, DROPPED, Answer("next")}));
        EXPECT_EQ(client.markers, (std::vector<int32_t>{FIRST_MARKER, SECOND_MARKER}));
        EXPECT_TRUE(client.Conversation().InExchange());
    }
}

// A late packet of an answer that already ended is shown as unasked text,
// never inside the next command's answer.
TEST(RConConversation, LatePartOfAnEarlierAnswerIsUnasked)
{
    Client client(RConDialect{});
    client.Send(COMMAND_ID);
    client.Send(NEXT_COMMAND_ID);
    client.Feed(AnswerPackets(COMMAND_ID, {"one"}) + SourceReply(FIRST_MARKER) +
                AnswerPackets(COMMAND_ID, {"late"}) + AnswerPackets(NEXT_COMMAND_ID, {"two"}) +
                SourceReply(SECOND_MARKER) + AnswerPackets(NEXT_COMMAND_ID, {"later"}));
    EXPECT_EQ(client.events,
              (std::vector<Event>{Answer("one"), ANSWER_END, DROPPED, Unasked("late"),
                                  Answer("two"), ANSWER_END, DROPPED, Unasked("later")}));
}

// A 256-byte packet of id 0 begins with the same seven bytes that Squad's
// malformed marker reply leaves unframed: after Project Zomboid's two empty
// replies, which are followed by no such tail, it is read whole.
TEST(RConConversation, PacketAfterZomboidsRepliesIsNoSquadTail)
{
    const std::string unasked = EncodeRConPacket(0, 4, std::string(246, 'x'));
    ASSERT_EQ(unasked.substr(0, 7), SQUAD_UNFRAMED_TAIL);
    RConDialect zomboid;
    zomboid.markerTailAfterEmptyReply = false;
    Client client(zomboid);
    client.Send(COMMAND_ID);
    client.Feed(AnswerPackets(COMMAND_ID, {"one"}) + ZomboidReply(FIRST_MARKER) + unasked);
    EXPECT_EQ(client.events, (std::vector<Event>{Answer("one"), ANSWER_END, DROPPED,
                                                 Unasked(std::string(246, 'x'))}));
    EXPECT_EQ(client.Unread(), 0u);
}

// One packet, inside or outside the exchange of COMMAND_ID.
struct RoleCase
{
    const char* what;
    RConDialect dialect;
    bool inExchange;
    int32_t id;
    int32_t type;
    RConPacketRole role;
};

void PrintTo(const RoleCase& c, std::ostream* out)
{
    *out << c.what;
}

class PacketRoleTable : public testing::TestWithParam<RoleCase>
{
};

TEST_P(PacketRoleTable, RoleOfOnePacket)
{
    const RoleCase& c = GetParam();
    RConConversation conversation(c.dialect);
    if (c.inExchange)
        conversation.BeginExchange(COMMAND_ID);
    RConPacketBuffer buffer;
    const std::string bytes = EncodeRConPacket(c.id, c.type, "");
    buffer.Append(bytes.data(), bytes.size());
    RConRawPacket packet;
    RConPacketRole role;
    ASSERT_EQ(conversation.Take(buffer, RCON_MAX_BODY_BYTES, packet, role),
              RConPacketBuffer::Next::Packet);
    EXPECT_EQ(role, c.role);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, PacketRoleTable,
    testing::Values(
        RoleCase{"the command's answer", {}, true, COMMAND_ID, 0, RConPacketRole::Answer},
        RoleCase{
            "the command's id with no exchange", {}, false, COMMAND_ID, 0, RConPacketRole::Unasked},
        RoleCase{"an earlier command's id", {}, true, COMMAND_ID - 1, 0, RConPacketRole::Unasked},
        RoleCase{"Squad chat, type 1", {}, true, 0, 1, RConPacketRole::Unasked},
        RoleCase{"Squad chat, type 1, with the command's id",
                 {},
                 true,
                 COMMAND_ID,
                 1,
                 RConPacketRole::Unasked},
        RoleCase{"Rust console copy, type 4", RustHabits(), true, 0, 4, RConPacketRole::Unasked},
        RoleCase{"Rust console copy, type 4, with the command's id", RustHabits(), true, COMMAND_ID,
                 4, RConPacketRole::Unasked},
        RoleCase{"id -1 during an answer", {}, true, -1, 0, RConPacketRole::Refused},
        RoleCase{"id -1 with no exchange", {}, false, -1, 2, RConPacketRole::Refused},
        RoleCase{"Rust's id -1 ends the answer", RustHabits(), true, -1, 0,
                 RConPacketRole::AnswerEnd},
        RoleCase{"Rust's id -1 with no answer under way", RustHabits(), false, -1, 0,
                 RConPacketRole::Dropped}));

// The marker goes once the server has read the command, as its first answer
// packet shows; unasked text shows nothing of the kind. One marker per
// exchange.
TEST(RConConversation, WantsMarkerAfterTheFirstAnswerPacketOnce)
{
    struct Step
    {
        std::string packet;
        bool sendsMarker; // the client calls NewMarker when WantsMarker says so
        bool wantsAfter;
    };
    const Step steps[] = {
        {EncodeRConPacket(0, 1, "chat"), false, false},
        {EncodeRConPacket(COMMAND_ID, 0, "first"), false, true},
        {EncodeRConPacket(0, 1, "more chat"), false, true},
        {"", true, false},
        {EncodeRConPacket(COMMAND_ID, 0, "second"), false, false},
        {Empty(FIRST_MARKER), false, false},
    };
    RConConversation conversation;
    conversation.BeginExchange(COMMAND_ID);
    EXPECT_FALSE(conversation.WantsMarker());
    RConPacketBuffer buffer;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.packet);
        if (step.sendsMarker)
        {
            EXPECT_EQ(conversation.NewMarker(), FIRST_MARKER);
        }
        buffer.Append(step.packet.data(), step.packet.size());
        RConRawPacket packet;
        RConPacketRole role;
        conversation.Take(buffer, RCON_MAX_BODY_BYTES, packet, role);
        EXPECT_EQ(conversation.WantsMarker(), step.wantsAfter);
    }

    // A server that takes no marker is never sent one.
    RConDialect noMarker;
    noMarker.endMarker = false;
    RConConversation without(noMarker);
    without.BeginExchange(COMMAND_ID);
    const std::string answer = EncodeRConPacket(COMMAND_ID, 0, "first");
    buffer.Clear();
    buffer.Append(answer.data(), answer.size());
    RConRawPacket packet;
    RConPacketRole role;
    ASSERT_EQ(without.Take(buffer, RCON_MAX_BODY_BYTES, packet, role),
              RConPacketBuffer::Next::Packet);
    EXPECT_EQ(role, RConPacketRole::Answer);
    EXPECT_FALSE(without.WantsMarker());
}

// Source servers send an empty RESPONSE_VALUE before the AUTH_RESPONSE; a
// refusal carries id -1 in whatever type the server picks.
TEST(RConConversation, EndsRConLogin)
{
    struct Case
    {
        int32_t id;
        int32_t type;
        bool ends;
    };
    const Case cases[] = {
        {1, SERVERDATA_AUTH_RESPONSE, true},
        {1, SERVERDATA_RESPONSE_VALUE, false},
        {-1, SERVERDATA_AUTH_RESPONSE, true},
        {-1, SERVERDATA_RESPONSE_VALUE, true},
        {0, 4, false},
    };
    for (const Case& c : cases)
    {
        RConRawPacket packet;
        packet.id = c.id;
        packet.type = c.type;
        EXPECT_EQ(EndsRConLogin(packet), c.ends) << c.id << " " << c.type;
    }
}
} // namespace
