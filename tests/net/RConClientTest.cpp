// The RCON client over real loopback sockets, against the substitute server in
// every shape its end markers can take.
#include <gtest/gtest.h>
#include <wx/socket.h>
#include <wx/stopwatch.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/RConLoopback.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestTables.h"
#include "tools/testserver/core/HookTexts.h"
#include "wire/RConPacket.h"

namespace
{
using namespace std::string_literals;

std::string InvalidSize(int size)
{
    return "Recieved invalid packet size " + std::to_string(size) + ".\n";
}

// ----------------------------------------------------------------------------
// Bytes on the wire

TEST(RConClientWire, PacketBytesAndIdsGoOnAcrossReconnect)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    rcon.Run("status");
    rcon.Run("");
    rcon.client.Close();
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);

    const std::string status = "\x10\0\0\0\x02\0\0\0\x02\0\0\0status\0\0"s;
    const std::string empty = "\x0a\0\0\0\x03\0\0\0\x02\0\0\0\0\0"s;
    EXPECT_EQ(server.CountLogLines(LogLineForRConAuth(1, server.Password(), true)), 1);
    EXPECT_TRUE(server.HasLogLine(RConPacketLogLine(2, 2, 16, "status", status)));
    EXPECT_TRUE(server.HasLogLine(RConPacketLogLine(3, 2, 10, "", empty)));
    EXPECT_EQ(server.CountLogLines(LogLineForRConAuth(4, server.Password(), true)), 1);
}

TEST(RConClientWire, TextGoesOutAsUtf8AndSizeCountsBytes)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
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
    RConLogin result;
};

void PrintTo(const AuthCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConClientAuth : public testing::TestWithParam<AuthCase>
{
};

TEST_P(RConClientAuth, Outcome)
{
    const AuthCase& c = GetParam();
    TestServer server(c.serverArgs);
    LoopbackRConClient rcon;
    const wxString password = c.rightPassword ? wxString::FromUTF8(server.Password())
                                              : wxString::FromUTF8(TestPassword("wrong"));
    EXPECT_EQ(rcon.client.Connect(Loopback(server.RConPort()), password), c.result);
    EXPECT_EQ(rcon.client.IsConnected(), c.result == RConLogin::Connected);
}

const AuthCase AUTH_CASES[] = {
    {.name = "Accepted", .rightPassword = true, .result = RConLogin::Connected},
    {.name = "WrongPassword", .rightPassword = false, .result = RConLogin::Refused},
    {.name = "Refused",
     .serverArgs = {"--auth", "refuse"},
     .rightPassword = true,
     .result = RConLogin::Refused},
    {.name = "BanInFirstBody",
     .serverArgs = {"--auth", "ban-first"},
     .rightPassword = true,
     .result = RConLogin::Banned},
    {.name = "BanOnlyInSecondBody",
     .serverArgs = {"--auth", "ban-second"},
     .rightPassword = true,
     .result = RConLogin::Refused},
    {.name = "BanCapitalised",
     .serverArgs = {"--auth", "ban-capital"},
     .rightPassword = true,
     .result = RConLogin::Refused},
    {.name = "SingleRefusalSayingBan",
     .serverArgs = {"--auth", "single-ban"},
     .rightPassword = true,
     .result = RConLogin::Banned},
    {.name = "BannedAddress",
     .serverArgs = {"--ban", "127.0.0.1"},
     .rightPassword = true,
     .result = RConLogin::Banned},
    // A read that had to close the connection is no authentication.
    {.name = "SilentServer",
     .serverArgs = {"--auth", "silent"},
     .rightPassword = true,
     .result = RConLogin::NoAnswer},
    {.name = "InvalidSize",
     .serverArgs = {"--auth", "size=4107"},
     .rightPassword = true,
     .result = RConLogin::NoAnswer},
    {.name = "ServerHangsUp",
     .serverArgs = {"--auth", "close"},
     .rightPassword = true,
     .result = RConLogin::NoAnswer},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConClientAuth, testing::ValuesIn(AUTH_CASES), CaseName);

TEST(RConClientConnect, NoServerIsUnreachable)
{
    int closedPort;
    {
        TestServer server;
        closedPort = server.RConPort();
        server.Stop();
    }
    LoopbackRConClient rcon;
    EXPECT_EQ(rcon.client.Connect(Loopback(closedPort), TestPassword("wrong")),
              RConLogin::Unreachable);
    EXPECT_FALSE(rcon.client.IsConnected());
}

// ----------------------------------------------------------------------------
// Size boundaries of an answer packet

struct SizeCase
{
    const char* name;
    std::string command;
    std::string answer;
    bool staysConnected;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConClientAnswerSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(RConClientAnswerSize, Boundary)
{
    const SizeCase& c = GetParam();
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    EXPECT_EQ(rcon.Run(c.command), c.answer);
    EXPECT_EQ(rcon.client.IsConnected(), c.staysConnected);
}

const SizeCase SIZE_CASES[] = {
    {.name = "Nine", .command = "test_size 9", .answer = InvalidSize(9), .staysConnected = false},
    // test_big sends its answer in packets of at most 4096 bytes: sizes 10 and 4106.
    {.name = "Ten", .command = "test_big 0", .answer = "", .staysConnected = true},
    {.name = "Largest",
     .command = "test_big 4096",
     .answer = BigAnswerSlice(0, 4096),
     .staysConnected = true},
    {.name = "AboveLargest",
     .command = "test_size 4107",
     .answer = InvalidSize(4107),
     .staysConnected = false},
    {.name = "MinusOne",
     .command = "test_size -1",
     .answer = InvalidSize(-1),
     .staysConnected = false},
    // A first packet that never arrives whole leaves the size at 0.
    {.name = "CutInsideFirstPacket",
     .command = "test_cut",
     .answer = InvalidSize(0),
     .staysConnected = false},
    {.name = "ResetInsideFirstPacket",
     .command = "test_reset",
     .answer = InvalidSize(0),
     .staysConnected = false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConClientAnswerSize, testing::ValuesIn(SIZE_CASES), CaseName);

// ----------------------------------------------------------------------------
// Answers

TEST(RConClientAnswer, BodiesJoinAcrossPackets)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    const size_t length = 3 * 4096 + 100;
    EXPECT_EQ(rcon.Run("test_big " + std::to_string(length)), BigAnswerSlice(0, length));
    EXPECT_TRUE(rcon.client.IsConnected());
}

// CS2 logs in with the AUTH_RESPONSE alone and sends a full server's status in
// one packet of more than 4096 bytes; a Source 1 server never does, and there
// such a size is still out of range (AboveLargest).
TEST(RConClientAnswer, ServerThatDoesNotSplitSendsLongAnswersWhole)
{
    TestServer server({"--game", "cs2", "--players", "80"});
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    const std::string status = rcon.Run("status");
    EXPECT_GT(status.size(), 4096u);
    EXPECT_NE(status.find("'Player 80'\n#end\n"), std::string::npos) << status;
    EXPECT_TRUE(rcon.client.IsConnected());
}

TEST(RConClientAnswer, CharactersSplitBetweenPacketsArriveWhole)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    const wxString text = wxString::FromUTF8("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(rcon.client.Execute("test_bytewise " + text).text, text);
}

TEST(RConClientAnswer, BytesThatAreNotUtf8ReadAsLatin1)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    const std::string packet = EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "caf\xE9");
    EXPECT_EQ(rcon.client.Execute("test_raw " + HexOf(packet)).text, wxString(L"caf\u00E9"));
}

TEST(RConClientAnswer, BodyEndsAtFirstNulAndNextPacketIsFramed)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    // "ab\0cd" then "ef"; "ab" with the second string "xy" then "ef".
    for (const char* command : {"test_nulbody", "test_secondstring"})
    {
        EXPECT_EQ(rcon.Run(command), "abef") << command;
        EXPECT_TRUE(rcon.client.IsConnected()) << command;
    }
}

TEST(RConClientAnswer, PacketCutShortAfterGoodOnesIsDropped)
{
    // A server that answers no marker: nothing comes after the cut packet.
    TestServer server({"--end-marker", "none"});
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    // The rest of the second packet never comes: the read gives up after the
    // one-second timeout and keeps only what arrived whole.
    const std::string cut = EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "never whole");
    const std::string stream =
        EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "whole\n") + cut.substr(0, 15);
    EXPECT_EQ(rcon.Run("test_raw " + HexOf(stream)), "whole\n");
    EXPECT_FALSE(rcon.client.IsConnected());
}

// Setting a cvar prints nothing, and some servers then send no packet at all:
// the exchange ends with the second of silence, and nothing was wrong.
TEST(RConClientAnswer, SilenceIsAnEmptyAnswerOnAConnectionThatStays)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    wxStopWatch watch;
    EXPECT_EQ(rcon.Run("test_silence"), "");
    EXPECT_GE(watch.Time(), 1000);
    EXPECT_TRUE(rcon.client.IsConnected());
    EXPECT_EQ(rcon.Run("echo after"), "after\n");
}

// The second burst comes only once the server reads the client's next
// packet: the end marker brings it, ahead of the marker's reply.
TEST(RConClientAnswer, LateBurstBelongsToItsOwnAnswer)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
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

class RConClientEndMarker : public testing::TestWithParam<EndMarkerCase>
{
};

// test_big answers in packets of at most 4096 bytes: one, two and five packets.
TEST_P(RConClientEndMarker, AnswersArriveWholeAndTheMarkerIsNeverPartOfOne)
{
    const EndMarkerCase& c = GetParam();
    TestServer server(c.serverArgs);
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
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
// ends the answer, and its late part is shown as it comes, never in the next.
TEST_P(RConClientEndMarker, AnswerThatPausesInside)
{
    const EndMarkerCase& c = GetParam();
    TestServer server(c.serverArgs);
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    const std::string whole = std::string(PAUSE_FIRST_PART) + PAUSE_SECOND_PART;
    if (c.answersMarkers)
        EXPECT_EQ(rcon.Run("test_pause 1500"), whole);
    else
        EXPECT_EQ(rcon.Run("test_pause 1500"), PAUSE_FIRST_PART);
    EXPECT_EQ(rcon.Run("echo next"), "next\n");
    if (!c.answersMarkers)
        EXPECT_EQ(rcon.unasked, std::vector<std::string>{PAUSE_SECOND_PART});
}

const EndMarkerCase END_MARKER_CASES[] = {
    {.name = "Source", .serverArgs = {}, .answersMarkers = true},
    {.name = "Minecraft", .serverArgs = {"--end-marker", "minecraft"}, .answersMarkers = true},
    {.name = "Squad", .serverArgs = {"--end-marker", "squad"}, .answersMarkers = true},
    {.name = "Zomboid", .serverArgs = {"--end-marker", "zomboid"}, .answersMarkers = true},
    {.name = "None", .serverArgs = {"--end-marker", "none"}, .answersMarkers = false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConClientEndMarker, testing::ValuesIn(END_MARKER_CASES), CaseName);

TEST(RConClientAnswer, RefusalIdMeansNoAuthenticationAndCloses)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    EXPECT_EQ(rcon.Run("test_idneg"), "ERROR: No authentication.");
    EXPECT_FALSE(rcon.client.IsConnected());
}

// ----------------------------------------------------------------------------
// The error record of a bad size carries the id of the packet before it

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

struct ErrorRecordCase
{
    const char* name;
    std::vector<std::string> answers; // to the authentication, then to the command
    RConLogin connectResult;
    const char* answer; // of Execute; nullptr when no command is sent
};

void PrintTo(const ErrorRecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class RConClientErrorRecord : public testing::TestWithParam<ErrorRecordCase>
{
};

TEST_P(RConClientErrorRecord, IdOfTheLastWholePacketDecides)
{
    const ErrorRecordCase& c = GetParam();
    ScriptedRConServer server(c.answers);
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.client.Connect(Loopback(server.Port()), TestPassword("wrong")), c.connectResult);
    if (c.answer)
    {
        EXPECT_EQ(rcon.Run("status"), c.answer);
    }
    EXPECT_FALSE(rcon.client.IsConnected());
}

const std::string AUTH_ACCEPTED = EncodeRConPacket(1, SERVERDATA_RESPONSE_VALUE, "") +
                                  EncodeRConPacket(1, SERVERDATA_AUTH_RESPONSE, "");
const std::string REFUSED_THEN_BAD_SIZE =
    EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, "") + SizeField(4107);
const std::string ANSWER_THEN_BAD_SIZE =
    EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "part") + SizeField(4107);
const std::string INVALID_4107 = InvalidSize(4107);

const ErrorRecordCase ERROR_RECORD_CASES[] = {
    {.name = "RefusalIdReachesAuthenticate",
     .answers = {REFUSED_THEN_BAD_SIZE},
     .connectResult = RConLogin::Refused,
     .answer = nullptr},
    {.name = "RefusalIdReachesExecute",
     .answers = {AUTH_ACCEPTED, REFUSED_THEN_BAD_SIZE},
     .connectResult = RConLogin::Connected,
     .answer = "ERROR: No authentication."},
    // The same bad size after an ordinary id is only the closed connection.
    {.name = "OrdinaryIdInAuthenticate",
     .answers = {EncodeRConPacket(1, SERVERDATA_RESPONSE_VALUE, "") + SizeField(4107)},
     .connectResult = RConLogin::NoAnswer,
     .answer = nullptr},
    {.name = "OrdinaryIdInExecute",
     .answers = {AUTH_ACCEPTED, ANSWER_THEN_BAD_SIZE},
     .connectResult = RConLogin::Connected,
     .answer = INVALID_4107.c_str()},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConClientErrorRecord, testing::ValuesIn(ERROR_RECORD_CASES),
                         CaseName);

// Rust sends each line of an answer as a packet of its own, without its line
// end, and ends the answer with an empty packet of id -1.
TEST(RConClientAnswer, RustAnswerIsItsLinesAndEndsAtItsEndPacket)
{
    TestServer server({"--game", "rust"});
    RConDialect rust;
    rust.endMarker = false;
    rust.refusedIdEndsAnswer = true;
    rust.linePerPacket = true;
    rust.utf8SwitchType = 5;
    LoopbackRConClient rcon(rust);
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    const std::string status = rcon.Run("status");
    EXPECT_EQ(status.rfind("hostname: Veltrane Test Server\nversion : ", 0), 0u) << status;
    EXPECT_NE(status.find("\nplayers : 5 (100 max)"), std::string::npos) << status;
    EXPECT_EQ(rcon.Run("say hi"), "");
    EXPECT_TRUE(rcon.client.IsConnected());
}

TEST(RConClientAnswer, ExecuteAfterCloseGivesSizeZero)
{
    TestServer server;
    LoopbackRConClient rcon;
    ASSERT_EQ(rcon.ConnectTo(server), RConLogin::Connected);
    rcon.client.Close();
    EXPECT_EQ(rcon.Run("status"), InvalidSize(0));
    EXPECT_FALSE(rcon.client.IsConnected());
}
} // namespace
