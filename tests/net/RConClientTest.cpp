// The RCON client over real loopback sockets, against the substitute server.
// Every exchange costs the protocol's one second of silence, so each test
// keeps to the exchanges its behaviour needs.
#include <gtest/gtest.h>
#include <wx/socket.h>

#include <ostream>
#include <string>
#include <vector>

#include "net/RConPacket.h"
#include "net/RConSocketClient.h"
#include "tests/net/RConLoopback.h"
#include "tests/support/TestServer.h"
#include "tools/testserver/BigAnswer.h"

namespace
{
// The tables below name their cases, in test names and in failure messages.
template <class Case> std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

std::string InvalidSize(int size)
{
    return "Recieved invalid packet size " + std::to_string(size) + ".\n";
}

// ----------------------------------------------------------------------------
// Bytes on the wire

TEST(RConClientWire, PacketBytesAndIdsGoOnAcrossReconnect)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    client.Execute("status");
    client.Execute("");
    client.Close();
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);

    EXPECT_EQ(server.CountLogLines("rcon-auth id=1 "), 1);
    EXPECT_TRUE(server.HasLogLine(
        "rcon-packet id=2 type=2 size=16 hex=1000000002000000020000007374617475730000"));
    EXPECT_TRUE(
        server.HasLogLine("rcon-packet id=3 type=2 size=10 hex=0a00000003000000020000000000"));
    EXPECT_EQ(server.CountLogLines("rcon-auth id=4 "), 1);
}

TEST(RConClientWire, TextGoesOutAsUtf8AndSizeCountsBytes)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    const std::string command = "say gr\xC3\xBC\xC3\x9F"; // "say grüß"
    client.Execute(wxString::FromUTF8(command));
    EXPECT_TRUE(server.HasLogLine("rcon-packet id=2 type=2 size=20 hex=" +
                                  HexOf(EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, command))));
}

// ----------------------------------------------------------------------------
// Authentication

struct AuthCase
{
    const char* name;
    std::vector<std::string> serverArgs;
    bool rightPassword;
    int result;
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
    wxRConSocketClient client;
    const wxString password = c.rightPassword ? wxString::FromUTF8(server.Password()) : "wrong";
    EXPECT_EQ(client.ConnectRCon(Loopback(server.RConPort()), password), c.result);
    EXPECT_EQ(client.IsConnected(), c.result == wxRCON_CONNECTED);
}

const AuthCase AUTH_CASES[] = {
    {"Accepted", {}, true, wxRCON_CONNECTED},
    {"WrongPassword", {}, false, wxRCON_AUTH_FAILED},
    {"Refused", {"--auth", "refuse"}, true, wxRCON_AUTH_FAILED},
    {"BanInFirstBody", {"--auth", "ban-first"}, true, wxRCON_BANNED},
    {"BanOnlyInSecondBody", {"--auth", "ban-second"}, true, wxRCON_AUTH_FAILED},
    {"BanCapitalised", {"--auth", "ban-capital"}, true, wxRCON_AUTH_FAILED},
    {"SingleRefusalSayingBan", {"--auth", "single-ban"}, true, wxRCON_BANNED},
    {"BannedAddress", {"--ban", "127.0.0.1"}, true, wxRCON_BANNED},
    // A read that had to close the connection is no authentication.
    {"SilentServer", {"--auth", "silent"}, true, wxRCON_NO_ANSWER},
    {"InvalidSize", {"--auth", "size=4107"}, true, wxRCON_NO_ANSWER},
    {"ServerHangsUp", {"--auth", "close"}, true, wxRCON_NO_ANSWER},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConClientAuth, testing::ValuesIn(AUTH_CASES), CaseName<AuthCase>);

TEST(RConClientConnect, FailedConnectGivesSocketError)
{
    int closedPort;
    {
        TestServer server;
        closedPort = server.RConPort();
        server.Stop();
    }
    wxRConSocketClient client;
    const int result = client.ConnectRCon(Loopback(closedPort), "pw");
    EXPECT_GE(result, 0);
    EXPECT_LE(result, 9);
    EXPECT_FALSE(client.IsConnected());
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
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    EXPECT_EQ(client.Execute(c.command).utf8_string(), c.answer);
    EXPECT_EQ(client.IsConnected(), c.staysConnected);
}

const SizeCase SIZE_CASES[] = {
    {"Nine", "test_size 9", InvalidSize(9), false},
    // test_big sends its answer in packets of at most 4096 bytes: sizes 10 and 4106.
    {"Ten", "test_big 0", "", true},
    {"Largest", "test_big 4096", BigAnswerSlice(0, 4096), true},
    {"AboveLargest", "test_size 4107", InvalidSize(4107), false},
    {"MinusOne", "test_size -1", InvalidSize(-1), false},
    // A first packet that never arrives whole leaves the size at 0.
    {"Silence", "test_silence", InvalidSize(0), false},
    {"CutInsideFirstPacket", "test_cut", InvalidSize(0), false},
    {"ResetInsideFirstPacket", "test_reset", InvalidSize(0), false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RConClientAnswerSize, testing::ValuesIn(SIZE_CASES),
                         CaseName<SizeCase>);

// ----------------------------------------------------------------------------
// Answers

TEST(RConClientAnswer, BodiesJoinAcrossPackets)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    const size_t length = 3 * 4096 + 100;
    EXPECT_EQ(client.Execute("test_big " + std::to_string(length)).utf8_string(),
              BigAnswerSlice(0, length));
    EXPECT_TRUE(client.IsConnected());
}

TEST(RConClientAnswer, CharactersSplitBetweenPacketsArriveWhole)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    const wxString text = wxString::FromUTF8("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(client.Execute("test_bytewise " + text), text);
}

TEST(RConClientAnswer, BytesThatAreNotUtf8ReadAsLatin1)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    const std::string packet = EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "caf\xE9");
    EXPECT_EQ(client.Execute("test_raw " + HexOf(packet)), wxString(L"caf\u00E9"));
}

TEST(RConClientAnswer, BodyEndsAtFirstNulAndNextPacketIsFramed)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    // "ab\0cd" then "ef"; "ab" with the second string "xy" then "ef".
    for (const char* command : {"test_nulbody", "test_secondstring"})
    {
        EXPECT_EQ(client.Execute(command), "abef") << command;
        EXPECT_TRUE(client.IsConnected()) << command;
    }
}

TEST(RConClientAnswer, PacketCutShortAfterGoodOnesIsDropped)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    // The rest of the second packet never comes: the read gives up after the
    // one-second timeout and keeps only what arrived whole.
    const std::string cut = EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "never whole");
    const std::string stream =
        EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, "whole\n") + cut.substr(0, 15);
    EXPECT_EQ(client.Execute("test_raw " + HexOf(stream)), "whole\n");
    EXPECT_FALSE(client.IsConnected());
}

TEST(RConClientAnswer, LateBurstStartsTheNextAnswer)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    EXPECT_EQ(client.Execute("test_bursts early late"), "early");
    EXPECT_TRUE(client.Execute("echo next").StartsWith("late"));
}

TEST(RConClientAnswer, RefusalIdMeansNoAuthenticationAndCloses)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    EXPECT_EQ(client.Execute("test_idneg"), "ERROR: No authentication.");
    EXPECT_FALSE(client.IsConnected());
}

TEST(RConClientAnswer, ExecuteAfterCloseGivesSizeZero)
{
    TestServer server;
    wxRConSocketClient client;
    ASSERT_EQ(ConnectTo(client, server), wxRCON_CONNECTED);
    client.Close();
    EXPECT_EQ(client.Execute("status").utf8_string(), InvalidSize(0));
    EXPECT_FALSE(client.IsConnected());
}
} // namespace
