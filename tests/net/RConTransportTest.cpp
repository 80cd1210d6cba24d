// The RCON transport over real loopback sockets, against the substitute server
// in every shape its end markers can take.
#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/socket.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "games/Games.h"
#include "tests/net/RConLoopback.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestTables.h"
#include "tools/testserver/core/HookTexts.h"
#include "wire/RConPacket.h"

namespace
{
using namespace std::string_literals;

constexpr int ANSWER_WAIT_MS = LoopbackRConClient::ANSWER_WAIT_MS;

// A dialect whose answers end with an empty packet of id -1, as Rust's do,
// and that sends no markers: what the server writes behind that packet comes
// in the same read.
RConDialect EndPacketDialect()
{
    RConDialect dialect;
    dialect.endMarker = false;
    dialect.refusedIdEndsAnswer = true;
    return dialect;
}

// ----------------------------------------------------------------------------
// Bytes on the wire

TEST(RConTransportWire, PacketBytesAndIdsGoOnAcrossReconnect)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    rcon.Run("status");
    rcon.Run("");
    rcon.client.Close();
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);

    const std::string status = "\x10\0\0\0\x02\0\0\0\x02\0\0\0status\0\0"s;
    const std::string empty = "\x0a\0\0\0\x03\0\0\0\x02\0\0\0\0\0"s;
    EXPECT_EQ(server.CountLogLines(LogLineForRConAuth(1, server.Password(), true)), 1);
    EXPECT_TRUE(server.HasLogLine(RConPacketLogLine(2, 2, 16, "status", status)));
    EXPECT_TRUE(server.HasLogLine(RConPacketLogLine(3, 2, 10, "", empty)));
    EXPECT_EQ(server.CountLogLines(LogLineForRConAuth(4, server.Password(), true)), 1);
}

TEST(RConTransportWire, TextGoesOutAsUtf8AndSizeCountsBytes)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const std::string command = "say gr\xC3\xBC\xC3\x9F"; // "say grüß"
    rcon.Run(command);
    EXPECT_TRUE(server.HasLogLine(LogLineForRConCommand(2, command)));
}

// ----------------------------------------------------------------------------
// Authentication

struct AuthCase
{
    const char* name;
    std::vector<std::string> serverArgs = {};
    bool rightPassword;
    LoginOutcome result;
};

void PrintTo(const AuthCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConTransportAuth : public testing::TestWithParam<AuthCase>
{
};

TEST_P(RConTransportAuth, Outcome)
{
    const AuthCase& c = GetParam();
    TestServer server(c.serverArgs);
    LoopbackRConClient rcon;
    const wxString password = c.rightPassword ? wxString::FromUTF8(server.Password())
                                              : wxString::FromUTF8(TestPassword("wrong"));
    EXPECT_EQ(rcon.Connect(Loopback(server.RConPort()), password), c.result);
    EXPECT_EQ(rcon.client.IsConnected(), c.result == LoginOutcome::Accepted);
}

const AuthCase AUTH_CASES[] = {
    {.name = "Accepted", .rightPassword = true, .result = LoginOutcome::Accepted},
    {.name = "WrongPassword", .rightPassword = false, .result = LoginOutcome::Refused},
    {.name = "Refused",
     .serverArgs = {"--auth", "refuse"},
     .rightPassword = true,
     .result = LoginOutcome::Refused},
    {.name = "BanInFirstBody",
     .serverArgs = {"--auth", "ban-first"},
     .rightPassword = true,
     .result = LoginOutcome::Banned},
    {.name = "BanOnlyInSecondBody",
     .serverArgs = {"--auth", "ban-second"},
     .rightPassword = true,
     .result = LoginOutcome::Refused},
    {.name = "BanCapitalised",
     .serverArgs = {"--auth", "ban-capital"},
     .rightPassword = true,
     .result = LoginOutcome::Refused},
    {.name = "SingleRefusalSayingBan",
     .serverArgs = {"--auth", "single-ban"},
     .rightPassword = true,
     .result = LoginOutcome::Banned},
    {.name = "BannedAddress",
     .serverArgs = {"--ban", "127.0.0.1"},
     .rightPassword = true,
     .result = LoginOutcome::Banned},
    // A read that had to close the connection is no authentication.
    {.name = "SilentServer",
     .serverArgs = {"--auth", "silent"},
     .rightPassword = true,
     .result = LoginOutcome::NoAnswer},
    {.name = "InvalidSize",
     .serverArgs = {"--auth", "size=4107"},
     .rightPassword = true,
     .result = LoginOutcome::NoAnswer},
    {.name = "ServerHangsUp",
     .serverArgs = {"--auth", "close"},
     .rightPassword = true,
     .result = LoginOutcome::NoAnswer},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConTransportAuth, testing::ValuesIn(AUTH_CASES), CaseName);

TEST(RConTransportConnect, NoServerIsUnreachable)
{
    int closedPort;
    {
        TestServer server;
        closedPort = server.RConPort();
        server.Stop();
    }
    LoopbackRConClient rcon;
    EXPECT_EQ(rcon.Connect(Loopback(closedPort), TestPassword("wrong")), LoginOutcome::Unreachable);
    EXPECT_FALSE(rcon.client.IsConnected());
}

// ----------------------------------------------------------------------------
// Size boundaries of an answer packet

struct SizeCase
{
    const char* name;
    std::string command;
    std::string text = "";
    AnswerEnd end;
    int32_t badSize = 0;
    bool nothingFramed = false;
    bool staysConnected;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConTransportAnswerSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(RConTransportAnswerSize, Boundary)
{
    const SizeCase& c = GetParam();
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const Answer answer = rcon.Execute(wxString::FromUTF8(c.command));
    EXPECT_EQ(answer.text.utf8_string(), c.text);
    EXPECT_EQ(answer.end, c.end);
    EXPECT_EQ(answer.badSize, c.badSize);
    EXPECT_EQ(answer.nothingFramed, c.nothingFramed);
    EXPECT_EQ(rcon.client.IsConnected(), c.staysConnected);
}

const SizeCase SIZE_CASES[] = {
    {.name = "Nine",
     .command = "test_size 9",
     .end = AnswerEnd::BadSize,
     .badSize = 9,
     .staysConnected = false},
    // test_big sends its answer in packets of at most 4096 bytes: sizes 10 and 4106.
    {.name = "Ten", .command = "test_big 0", .end = AnswerEnd::EndSign, .staysConnected = true},
    {.name = "Largest",
     .command = "test_big 4096",
     .text = BigAnswerSlice(0, 4096),
     .end = AnswerEnd::EndSign,
     .staysConnected = true},
    {.name = "AboveLargest",
     .command = "test_size 4107",
     .end = AnswerEnd::BadSize,
     .badSize = 4107,
     .staysConnected = false},
    {.name = "MinusOne",
     .command = "test_size -1",
     .end = AnswerEnd::BadSize,
     .badSize = -1,
     .staysConnected = false},
    // A first packet that never arrives whole: not even a size was read.
    {.name = "CutInsideFirstPacket",
     .command = "test_cut",
     .end = AnswerEnd::Lost,
     .nothingFramed = true,
     .staysConnected = false},
    {.name = "ResetInsideFirstPacket",
     .command = "test_reset",
     .end = AnswerEnd::Lost,
     .nothingFramed = true,
     .staysConnected = false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConTransportAnswerSize, testing::ValuesIn(SIZE_CASES), CaseName);

// ----------------------------------------------------------------------------
// Answers

TEST(RConTransportAnswer, BodiesJoinAcrossPackets)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const size_t length = 3 * 4096 + 100;
    EXPECT_EQ(rcon.Run("test_big " + std::to_string(length)), BigAnswerSlice(0, length));
    EXPECT_TRUE(rcon.client.IsConnected());
}

// CS2 logs in with the AUTH_RESPONSE alone and sends a full server's status in
// one packet of more than 4096 bytes; a Source 1 server never does, and there
// such a size is still out of range (AboveLargest).
TEST(RConTransportAnswer, ServerThatDoesNotSplitSendsLongAnswersWhole)
{
    TestServer server({"--game", "cs2", "--players", "80"});
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const std::string status = rcon.Run("status");
    EXPECT_GT(status.size(), 4096u);
    EXPECT_NE(status.find("'Player 80'\n#end\n"), std::string::npos) << status;
    EXPECT_TRUE(rcon.client.IsConnected());
}

TEST(RConTransportAnswer, CharactersSplitBetweenPacketsArriveWhole)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const wxString text = wxString::FromUTF8("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(rcon.Execute("test_bytewise " + text).text, text);
}

TEST(RConTransportAnswer, BytesThatAreNotUtf8ReadAsLatin1)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const std::string packet = EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "caf\xE9");
    EXPECT_EQ(rcon.Execute("test_raw " + HexOf(packet)).text, wxString(L"caf\u00E9"));
}

TEST(RConTransportAnswer, BodyEndsAtFirstNulAndNextPacketIsFramed)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    // "ab\0cd" then "ef"; "ab" with the second string "xy" then "ef".
    for (const char* command : {"test_nulbody", "test_secondstring"})
    {
        EXPECT_EQ(rcon.Run(command), "abef") << command;
        EXPECT_TRUE(rcon.client.IsConnected()) << command;
    }
}

TEST(RConTransportAnswer, PacketCutShortAfterGoodOnesIsDropped)
{
    // A server that answers no marker: nothing comes after the cut packet.
    TestServer server({"--end-marker", "none"});
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    // The rest of the second packet never comes: the answer ends with the
    // second of silence and keeps only what arrived whole.
    const std::string cut = EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "never whole");
    const std::string stream =
        EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "whole\n") + cut.substr(0, 15);
    const Answer answer = rcon.Execute("test_raw " + HexOf(stream));
    EXPECT_EQ(answer.text, "whole\n");
    EXPECT_EQ(answer.end, AnswerEnd::Silence);
    EXPECT_FALSE(rcon.client.IsConnected());
}

// Setting a cvar prints nothing, and some servers then send no packet at all:
// the exchange ends with the second of silence, and nothing was wrong.
TEST(RConTransportAnswer, SilenceIsAnEmptyAnswerOnAConnectionThatStays)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    wxStopWatch watch;
    const Answer answer = rcon.Execute("test_silence");
    EXPECT_GE(watch.Time(), 1000);
    EXPECT_EQ(answer.text, "");
    EXPECT_EQ(answer.end, AnswerEnd::Silence);
    EXPECT_TRUE(rcon.client.IsConnected());
    EXPECT_EQ(rcon.Run("echo after"), "after\n");
}

// The second burst comes only once the server reads the client's next
// packet: the end marker brings it, ahead of the marker's reply.
TEST(RConTransportAnswer, LateBurstBelongsToItsOwnAnswer)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    EXPECT_EQ(rcon.Run("test_bursts early late"), "earlylate");
    EXPECT_EQ(rcon.Run("echo next"), "next\n");
}

// ----------------------------------------------------------------------------
// The end of an answer, in every shape servers give the end marker

struct EndMarkerCase
{
    const char* name;
    std::vector<std::string> serverArgs;
    bool answersMarkers;
};

void PrintTo(const EndMarkerCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConTransportEndMarker : public testing::TestWithParam<EndMarkerCase>
{
};

// test_big answers in packets of at most 4096 bytes: one, two and five packets.
TEST_P(RConTransportEndMarker, AnswersArriveWholeAndTheMarkerIsNeverPartOfOne)
{
    const EndMarkerCase& c = GetParam();
    TestServer server(c.serverArgs);
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    for (const size_t length : {size_t{100}, size_t{4096 + 100}, size_t{4 * 4096 + 100}})
        EXPECT_EQ(rcon.Run("test_big " + std::to_string(length)), BigAnswerSlice(0, length))
            << length;
    // Whatever a marker's reply leaves behind (Squad's malformed tail) is gone
    // before the next answer.
    EXPECT_EQ(rcon.Run("echo after"), "after\n");
    EXPECT_TRUE(rcon.client.IsConnected());
    EXPECT_TRUE(rcon.unasked.empty());
    // Minecraft drops a connection whose read holds two packets, or part of one.
    EXPECT_EQ(server.CountLogLines(LOG_RCON_READ_REJECTED), 0);
}

// A server that answers markers answers this one after the whole answer,
// however long it pauses inside; without an end sign the second of silence
// ends the answer, and its late part is reported as it comes, never in the
// next.
TEST_P(RConTransportEndMarker, AnswerThatPausesInside)
{
    const EndMarkerCase& c = GetParam();
    TestServer server(c.serverArgs);
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const std::string whole = std::string(PAUSE_FIRST_PART) + PAUSE_SECOND_PART;
    EXPECT_EQ(rcon.Run("test_pause 1500"), c.answersMarkers ? whole : PAUSE_FIRST_PART);
    EXPECT_EQ(rcon.Run("echo next"), "next\n");
    if (!c.answersMarkers)
    {
        EXPECT_EQ(rcon.unasked, std::vector<std::string>{PAUSE_SECOND_PART});
    }
}

// A packet begun is sure to be finished by a server that answers markers:
// its first 40 bytes, a pause of 1.5 s, then the rest, read as one packet.
// From a server that answers none, a second without data ends the wait,
// and nothing can be framed after a packet cut short.
TEST_P(RConTransportEndMarker, PacketThatPausesInside)
{
    const EndMarkerCase& c = GetParam();
    TestServer server(c.serverArgs);
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const Answer answer = rcon.Execute("test_packet_pause 1500");
    if (c.answersMarkers)
    {
        EXPECT_EQ(answer.text, PACKET_PAUSE_TEXT);
        EXPECT_EQ(answer.end, AnswerEnd::EndSign);
        EXPECT_EQ(rcon.Run("echo next"), "next\n");
    }
    else
    {
        EXPECT_EQ(answer.end, AnswerEnd::BadSize);
        EXPECT_EQ(answer.badSize, 0);
        EXPECT_FALSE(rcon.client.IsConnected());
    }
}

const EndMarkerCase END_MARKER_CASES[] = {
    {.name = "Source", .serverArgs = {}, .answersMarkers = true},
    {.name = "Minecraft", .serverArgs = {"--end-marker", "minecraft"}, .answersMarkers = true},
    {.name = "Squad", .serverArgs = {"--end-marker", "squad"}, .answersMarkers = true},
    {.name = "Zomboid", .serverArgs = {"--end-marker", "zomboid"}, .answersMarkers = true},
    {.name = "None", .serverArgs = {"--end-marker", "none"}, .answersMarkers = false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConTransportEndMarker, testing::ValuesIn(END_MARKER_CASES),
                         CaseName);

TEST(RConTransportAnswer, RefusalIdRefusesTheCommandAndCloses)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const Answer answer = rcon.Execute("test_idneg");
    EXPECT_EQ(answer.end, AnswerEnd::Refused);
    EXPECT_EQ(answer.text, "");
    EXPECT_FALSE(rcon.client.IsConnected());
}

// ----------------------------------------------------------------------------
// Servers scripted byte for byte

// One connection on loopback whose every login or command packet from the
// client is answered with the next of `answers`, byte for byte, while end
// markers go unanswered; afterwards it waits for the client to hang up.
class ScriptedRConServer
{
public:
    explicit ScriptedRConServer(std::vector<std::string> answers)
        : m_answers(std::move(answers)), m_thread([this] { Serve(); })
    {
    }
    ~ScriptedRConServer() { m_thread.join(); }
    int Port() const { return m_listener.Port(); }

private:
    // The next packet that is no end marker (type 0).
    static bool ReadRequest(LoopbackConnection& client)
    {
        for (;;)
        {
            const std::string size = client.Receive(LoopbackConnection::WAIT_MS, 4);
            if (size.size() < 4)
                return false;
            const size_t length = static_cast<size_t>(
                ReadInt32LE(reinterpret_cast<const unsigned char*>(size.data())));
            if (length < 8)
                return false;
            const std::string rest = client.Receive(LoopbackConnection::WAIT_MS, length);
            if (rest.size() < length)
                return false;
            if (ReadInt32LE(reinterpret_cast<const unsigned char*>(rest.data() + 4)) !=
                SERVERDATA_RESPONSE_VALUE)
                return true;
        }
    }

    void Serve()
    {
        LoopbackConnection client = m_listener.Accept();
        if (!client.Connected())
            return;
        for (const std::string& answer : m_answers)
            if (!ReadRequest(client) || !client.Send(answer))
                break;
        client.Receive(LoopbackConnection::WAIT_MS); // until the client hangs up
    }

    LoopbackListener m_listener;
    std::vector<std::string> m_answers;
    std::thread m_thread;
};

std::string SizeField(int32_t size)
{
    std::string field;
    AppendInt32LE(field, size);
    return field;
}

const std::string AUTH_ACCEPTED = EncodeRConPacket(1, SERVERDATA_RESPONSE_VALUE, "") +
                                  EncodeRConPacket(1, SERVERDATA_AUTH_RESPONSE, "");

// The error record of a bad size carries the id of the packet before it.
struct ErrorRecordCase
{
    const char* name;
    std::vector<std::string> answers; // to the authentication, then to the command
    LoginOutcome login;
    bool commandSent = false;
    AnswerEnd end = AnswerEnd::EndSign;
    int32_t badSize = 0;
};

void PrintTo(const ErrorRecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConTransportErrorRecord : public testing::TestWithParam<ErrorRecordCase>
{
};

TEST_P(RConTransportErrorRecord, IdOfTheLastWholePacketDecides)
{
    const ErrorRecordCase& c = GetParam();
    ScriptedRConServer server(c.answers);
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.Connect(Loopback(server.Port()), TestPassword("wrong")), c.login);
    if (c.commandSent)
    {
        const Answer answer = rcon.Execute("status");
        EXPECT_EQ(answer.end, c.end);
        EXPECT_EQ(answer.badSize, c.badSize);
        EXPECT_EQ(answer.text, "");
    }
    EXPECT_FALSE(rcon.client.IsConnected());
}

const std::string REFUSED_THEN_BAD_SIZE =
    EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, "") + SizeField(4107);
const std::string ANSWER_THEN_BAD_SIZE =
    EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "part") + SizeField(4107);

const ErrorRecordCase ERROR_RECORD_CASES[] = {
    {.name = "RefusalIdReachesTheLogin",
     .answers = {REFUSED_THEN_BAD_SIZE},
     .login = LoginOutcome::Refused},
    {.name = "RefusalIdReachesTheCommand",
     .answers = {AUTH_ACCEPTED, REFUSED_THEN_BAD_SIZE},
     .login = LoginOutcome::Accepted,
     .commandSent = true,
     .end = AnswerEnd::Refused},
    // The same bad size after an ordinary id is only the closed connection.
    {.name = "OrdinaryIdInTheLogin",
     .answers = {EncodeRConPacket(1, SERVERDATA_RESPONSE_VALUE, "") + SizeField(4107)},
     .login = LoginOutcome::NoAnswer},
    {.name = "OrdinaryIdInTheCommand",
     .answers = {AUTH_ACCEPTED, ANSWER_THEN_BAD_SIZE},
     .login = LoginOutcome::Accepted,
     .commandSent = true,
     .end = AnswerEnd::BadSize,
     .badSize = 4107},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConTransportErrorRecord, testing::ValuesIn(ERROR_RECORD_CASES),
                         CaseName);

// `body` as a Source server sends an answer with `id`: 4096 bytes a packet.
std::string SplitAnswer(int32_t id, const std::string& body)
{
    std::string packets;
    for (size_t offset = 0; offset < body.size(); offset += 4096)
        packets += EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, body.substr(offset, 4096));
    return packets;
}

constexpr size_t MIB = 1 << 20;

struct CutCase
{
    const char* name;
    std::string body;           // of the answer, over as many packets as it takes
    std::string kept;           // the answer's text
    unsigned long long dropped; // bytes read and not kept
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConTransportCut : public testing::TestWithParam<CutCase>
{
};

// One answer keeps its first MiB, in whole characters; the rest is read and
// counted.
TEST_P(RConTransportCut, AnswerIsKeptUpToTheBound)
{
    const CutCase& c = GetParam();
    ScriptedRConServer server({AUTH_ACCEPTED, SplitAnswer(2, c.body)});
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.Connect(Loopback(server.Port()), TestPassword("wrong")), LoginOutcome::Accepted);
    const Answer answer = rcon.Execute("status");
    const std::string text = answer.text.utf8_string();
    EXPECT_EQ(text.size(), c.kept.size());
    EXPECT_TRUE(text == c.kept);
    EXPECT_EQ(answer.droppedBytes, c.dropped);
    EXPECT_TRUE(rcon.client.IsConnected());
}

const CutCase CUT_CASES[] = {
    {.name = "ExactlyTheBound",
     .body = std::string(MIB, 'a'),
     .kept = std::string(MIB, 'a'),
     .dropped = 0},
    {.name = "AboveTheBound",
     .body = std::string(MIB + 100, 'a'),
     .kept = std::string(MIB, 'a'),
     .dropped = 100},
    // "é" is C3 A9: the bound falls between its two bytes.
    {.name = "CharacterAcrossTheBound",
     .body = std::string(MIB - 1, 'a') + "\xC3\xA9" + "b",
     .kept = std::string(MIB - 1, 'a'),
     .dropped = 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConTransportCut, testing::ValuesIn(CUT_CASES), CaseName);

// Rust sends each line of an answer as a packet of its own, without its line
// end, and ends the answer with an empty packet of id -1.
TEST(RConTransportAnswer, RustAnswerIsItsLinesAndEndsAtItsEndPacket)
{
    TestServer server({"--game", "rust"});
    RConDialect rust;
    rust.endMarker = false;
    rust.refusedIdEndsAnswer = true;
    rust.linePerPacket = true;
    rust.utf8SwitchType = 5;
    LoopbackRConClient rcon(rust);
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const std::string status = rcon.Run("status");
    EXPECT_EQ(status.rfind("hostname: Veltrane Test Server\nversion : ", 0), 0u) << status;
    EXPECT_NE(status.find("\nplayers : 5 (100 max)"), std::string::npos) << status;
    EXPECT_EQ(rcon.Run("say hi"), "");
    EXPECT_TRUE(rcon.client.IsConnected());
}

// An answer given up after a quiet second gets its end packet later, ahead
// of the next command's answer: the next answer ends at its own end packet,
// and the late line is shown as it comes.
TEST(RConTransportAnswer, RustLateEndPacketIsTheEarlierCommands)
{
    TestServer server({"--game", "rust"});
    LoopbackRConClient rcon(std::get<RConDialect>(RustKind().dialect));
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const Answer first = rcon.Execute("test_bursts early late");
    EXPECT_EQ(first.text, "early\n");
    EXPECT_EQ(first.end, AnswerEnd::Silence);
    const Answer next = rcon.Execute("echo next");
    EXPECT_EQ(next.text, "next\n");
    EXPECT_EQ(next.end, AnswerEnd::EndSign);
    EXPECT_EQ(rcon.unasked, std::vector<std::string>{"late"});
}

// Factorio's answer is its one packet: it ends there, at once, and a second
// packet half a second later is no part of it.
TEST(RConTransportAnswer, FactorioAnswerEndsAtItsPacket)
{
    TestServer server({"--game", "factorio"});
    LoopbackRConClient rcon(std::get<RConDialect>(FactorioKind().dialect));
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const Answer answer = rcon.Execute("test_pause 500 first second");
    EXPECT_EQ(answer.text, "first");
    EXPECT_EQ(answer.end, AnswerEnd::EndSign);
    EXPECT_TRUE(rcon.Await([&] { return !rcon.unasked.empty(); }, ANSWER_WAIT_MS));
    EXPECT_EQ(rcon.unasked, std::vector<std::string>{"second"});
}

// Squad's chat can come right behind the login's AUTH_RESPONSE, in the same
// read: it is reported once the login is.
TEST(RConTransportEvents, ChatRightBehindTheLoginIsReported)
{
    TestServer server({"--game", "squad", "--chat-after-login", "hello admins"});
    LoopbackRConClient rcon(std::get<RConDialect>(SquadKind().dialect));
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    ASSERT_TRUE(rcon.Await([&] { return !rcon.unasked.empty(); }, ANSWER_WAIT_MS));
    EXPECT_EQ(rcon.unasked, std::vector<std::string>{
                                "[ChatAll] [Online IDs:EOS: 0002f1a3b4c5d6e7f8091a2b3c000001 "
                                "steam: 76561198000000201] Alice : hello admins"});
    EXPECT_EQ(rcon.reports[1], "login Accepted");
}

// The login's marker, 0x7FFFFFFF, is answered before the first command; a
// packet with text that carries its id afterwards is the server's to show.
TEST(RConTransportEvents, TextCarryingAnAnsweredMarkersIdIsShown)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    // size 15, id 0x7FFFFFFF, type 0, "hello", two NULs
    const Answer answer = rcon.Execute("test_raw 0f000000ffffff7f0000000068656c6c6f0000");
    EXPECT_EQ(answer.end, AnswerEnd::Silence);
    EXPECT_EQ(rcon.unasked, std::vector<std::string>{"hello"});
    EXPECT_TRUE(rcon.client.IsConnected());
}

// ----------------------------------------------------------------------------
// Sending

TEST(RConTransportSend, NothingGoesOutWithoutALoggedInConnection)
{
    TestServer server;
    LoopbackRConClient rcon;
    EXPECT_EQ(rcon.client.Send("status"), SendOutcome::NotConnected);
    rcon.client.Open(Loopback(server.RConPort()));
    EXPECT_EQ(rcon.client.Send("status"), SendOutcome::NotConnected);
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    rcon.client.Close();
    EXPECT_EQ(rcon.client.Send("status"), SendOutcome::NotConnected);
    EXPECT_FALSE(rcon.client.IsConnected());
    // The server has read to the end of the connection: nothing more came.
    ASSERT_TRUE(server.WaitForLogLine(LOG_RCON_CLOSED, 5000));
    EXPECT_EQ(server.CountRConCommands(), 0);
}

// Source reads 4096 bytes of a command: one more and the server would drop
// the connection, so none of it goes.
TEST(RConTransportSend, CommandTooLongForTheServerIsNotSentAndTheConnectionStays)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    const wxString tooLong = "say " + wxString(4093, 'x');
    EXPECT_EQ(rcon.client.ExcessBytes(tooLong), 1u);
    EXPECT_EQ(rcon.client.Send(tooLong), SendOutcome::TooLong);
    EXPECT_EQ(rcon.Run("echo after"), "after\n");
    // The echo alone: anything written before it would have reached the server first.
    EXPECT_EQ(server.CountRConCommands(), 1);
}

// ----------------------------------------------------------------------------
// Events, and a listener that acts inside them

// The exchange lives in the event loop: Send returns at once, and the loop
// turns (here a timer of the window fires) while the server pauses.
TEST(RConTransportEvents, SendReturnsAtOnceAndTheAnswerComesLater)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    rcon.reports.clear();
    ASSERT_EQ(rcon.client.Send("test_pause 1500"), SendOutcome::AnswerComing);
    EXPECT_TRUE(rcon.reports.empty());
    wxEvtHandler window;
    wxTimer tick(&window);
    window.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { rcon.reports.push_back("tick"); });
    tick.StartOnce(100);
    ASSERT_TRUE(rcon.Await([&] { return rcon.answerCount == 1; }, ANSWER_WAIT_MS));
    EXPECT_EQ(rcon.reports, (std::vector<std::string>{"tick", "answer EndSign"}));
    EXPECT_EQ(rcon.lastAnswer.text.utf8_string(),
              std::string(PAUSE_FIRST_PART) + PAUSE_SECOND_PART);
}

// Squad writes a chat line right behind the marker's reply, in the same write:
// it is reported once the answer is, never inside it.
TEST(RConTransportEvents, TextThatCameWithTheMarkersReplyIsReportedAfterTheAnswer)
{
    TestServer server({"--game", "squad"});
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    rcon.reports.clear();
    EXPECT_EQ(rcon.Run("test_chat hello"), "");
    ASSERT_TRUE(rcon.Await([&] { return rcon.reports.size() >= 2; }, ANSWER_WAIT_MS));
    ASSERT_EQ(rcon.reports.size(), 2u);
    EXPECT_EQ(rcon.reports[0], "answer EndSign");
    EXPECT_EQ(rcon.reports[1].rfind("unasked [ChatAll] ", 0), 0u) << rcon.reports[1];
    EXPECT_TRUE(wxString::FromUTF8(rcon.reports[1]).EndsWith("] Alice : hello")) << rcon.reports[1];
}

TEST(RConTransportEvents, SizeNoPacketHasBetweenExchangesGivesTheConnectionUp)
{
    TestServer server;
    LoopbackRConClient rcon(EndPacketDialect());
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    rcon.reports.clear();
    const std::string stream = EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "part\n") +
                               EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_RESPONSE_VALUE, "") +
                               SizeField(4107);
    EXPECT_EQ(rcon.Run("test_raw " + HexOf(stream)), "part\n");
    ASSERT_TRUE(rcon.Await([&] { return rcon.reports.size() >= 2; }, ANSWER_WAIT_MS));
    EXPECT_EQ(rcon.reports, (std::vector<std::string>{"answer EndSign", "gave up BadSize 4107"}));
    EXPECT_FALSE(rcon.client.IsConnected());
}

// A server restarted, or whose password changed, closes its connections.
TEST(RConTransportEvents, ServerClosingAnIdleConnectionIsLost)
{
    TestServer server;
    LoopbackRConClient idle;
    LoopbackRConClient other;
    ASSERT_EQ(idle.ConnectTo(server), LoginOutcome::Accepted);
    ASSERT_EQ(other.ConnectTo(server), LoginOutcome::Accepted);
    idle.reports.clear();
    other.Run("test_drop_rcon");
    ASSERT_TRUE(idle.Await([&] { return idle.losses > 0; }, ANSWER_WAIT_MS));
    EXPECT_EQ(idle.reports, std::vector<std::string>{"lost"});
    EXPECT_FALSE(idle.client.IsConnected());
}

// A controller may open a modal dialog from any report, and send from it: the
// toolkit then dispatches the transport's events inside the report.
TEST(RConTransportEvents, ListenerMayTurnTheLoopAndSendInsideAReport)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    std::vector<std::string> texts;
    rcon.onAnswer = [&](const Answer& answer)
    {
        texts.push_back(answer.text.utf8_string());
        if (texts.size() > 1)
            return;
        const int before = rcon.answerCount;
        EXPECT_EQ(rcon.client.Send("echo second"), SendOutcome::AnswerComing);
        EXPECT_TRUE(rcon.Await([&] { return rcon.answerCount > before; }, ANSWER_WAIT_MS));
    };
    EXPECT_EQ(rcon.Run("echo first"), "first\n");
    EXPECT_EQ(texts, (std::vector<std::string>{"first\n", "second\n"}));
    rcon.onAnswer = nullptr;
    EXPECT_EQ(rcon.Run("echo third"), "third\n");
}

// ----------------------------------------------------------------------------
// Close

// Every bound of the exchange is stopped: the server's pause outlasts the
// second of silence (a server that answers no marker), and nothing comes.
TEST(RConTransportClose, DuringAnExchangeNothingIsReportedAfterAndTheNextLoginWorks)
{
    TestServer server({"--end-marker", "none"});
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    ASSERT_EQ(rcon.client.Send("test_pause 1500"), SendOutcome::AnswerComing);
    ASSERT_TRUE(rcon.Await(
        [&] { return server.HasLogLine(LogLineForRConCommand(2, "test_pause 1500")); }, 5000));
    rcon.client.Close();
    rcon.client.Close();
    rcon.reports.clear();
    // The server sends its second part after the pause, finds the connection
    // gone, and says so.
    ASSERT_TRUE(rcon.Await([&] { return server.HasLogLine(LOG_RCON_CLOSED); }, 10000));
    EXPECT_TRUE(rcon.reports.empty());

    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    EXPECT_EQ(rcon.Run("echo after"), "after\n");
    EXPECT_EQ(rcon.reports,
              (std::vector<std::string>{"password wanted", "login Accepted", "answer Silence"}));
}

// Closed from the report of text that came ahead of the answer, in the same
// read: the rest of that read is not reported.
TEST(RConTransportClose, FromInsideAReportEndsEverythingAtOnce)
{
    TestServer server;
    LoopbackRConClient rcon(EndPacketDialect());
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    rcon.onUnasked = [&](const wxString&)
    {
        rcon.client.Close();
        rcon.client.Close();
    };
    const std::string stream = EncodeRConPacket(0, SERVERDATA_RESPONSE_VALUE, "chat\n") +
                               EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "answer\n") +
                               EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_RESPONSE_VALUE, "");
    rcon.reports.clear();
    ASSERT_EQ(rcon.client.Send("test_raw " + HexOf(stream)), SendOutcome::AnswerComing);
    ASSERT_TRUE(rcon.Await([&] { return server.HasLogLine(LOG_RCON_CLOSED); }, 5000));
    EXPECT_EQ(rcon.reports, std::vector<std::string>{"unasked chat\n"});
    EXPECT_FALSE(rcon.client.IsConnected());

    rcon.onUnasked = nullptr;
    ASSERT_EQ(rcon.ConnectTo(server), LoginOutcome::Accepted);
    EXPECT_EQ(rcon.Run("echo after"), "after\n");
}
} // namespace
