// The substitute server's own behaviour, where other tests rely on it: the
// shape of its status answer, its event log, and the netport login. Plain
// POSIX sockets on loopback, so nothing of the client under test is involved.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/NetportLine.h"
#include "net/RConPacket.h"
#include "tests/support/TestServer.h"

namespace
{

constexpr int READ_TIMEOUT_MS = 5000;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class LoopbackSocket
{
public:
    explicit LoopbackSocket(int port) : m_fd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0)
            ADD_FAILURE() << "no connection to 127.0.0.1:" << port;
    }
    ~LoopbackSocket() { close(m_fd); }

    void Send(const std::string& bytes) { send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // No more to send: the server reads to the end and closes its side too.
    void FinishSending() { shutdown(m_fd, SHUT_WR); }

    // What arrives until `enough` bytes are in or the server closes, or
    // whatever came when nothing more arrives for `waitMs`.
    std::string Read(int waitMs, size_t enough = SIZE_MAX)
    {
        std::string bytes;
        pollfd readable = {m_fd, POLLIN, 0};
        while (bytes.size() < enough && poll(&readable, 1, waitMs) > 0)
        {
            char buffer[4096];
            const ssize_t got =
                recv(m_fd, buffer, std::min(sizeof buffer, enough - bytes.size()), 0);
            if (got <= 0)
                break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
        return bytes;
    }

    // True once the server has closed the connection, within `waitMs`.
    bool ClosedByServer(int waitMs)
    {
        pollfd readable = {m_fd, POLLIN, 0};
        char byte;
        return poll(&readable, 1, waitMs) > 0 && recv(m_fd, &byte, 1, 0) == 0;
    }

    RConRawPacket ReadPacket()
    {
        RConRawPacket packet;
        const std::string size = Read(READ_TIMEOUT_MS, 4);
        if (size.size() < 4)
            return packet;
        packet.size = ReadInt32LE(reinterpret_cast<const unsigned char*>(size.data()));
        const std::string rest = Read(READ_TIMEOUT_MS, static_cast<size_t>(packet.size));
        packet.id = ReadInt32LE(reinterpret_cast<const unsigned char*>(rest.data()));
        packet.type = ReadInt32LE(reinterpret_cast<const unsigned char*>(rest.data()) + 4);
        packet.body = CutRConBody(rest.data() + 8, rest.size() - 8);
        return packet;
    }

    // The bodies of answer packets joined, up to and including one ending in `last`.
    std::string ReadAnswerEndingWith(const std::string& last)
    {
        std::string answer;
        for (int packets = 0; packets < 64; ++packets)
        {
            const RConRawPacket packet = ReadPacket();
            answer += packet.body;
            if (packet.size == 0 || EndsWith(answer, last))
                break;
        }
        return answer;
    }

private:
    int m_fd;
};

void Authenticate(LoopbackSocket& rcon, const std::string& password)
{
    rcon.Send(EncodeRConPacket(1, SERVERDATA_AUTH, password));
    rcon.ReadPacket();
    ASSERT_EQ(rcon.ReadPacket().id, 1);
}

// The answer to `command` and nothing more: an echo sent after it marks where
// it ends, also for answers without "#end".
std::string AnswerTo(LoopbackSocket& rcon, int32_t id, const std::string& command)
{
    const std::string marker = "answer-ends-here\n";
    rcon.Send(EncodeRConPacket(id, SERVERDATA_EXECCOMMAND, command));
    rcon.Send(EncodeRConPacket(id + 1, SERVERDATA_EXECCOMMAND, "echo answer-ends-here"));
    const std::string answer = rcon.ReadAnswerEndingWith(marker);
    EXPECT_TRUE(EndsWith(answer, marker)) << answer;
    return answer.substr(0, answer.size() - std::min(answer.size(), marker.size()));
}

int CountPlayerRows(const std::string& status)
{
    int rows = 0;
    for (size_t line = status.find("\n# "); line != std::string::npos;
         line = status.find("\n# ", line + 1))
        ++rows;
    return rows - 1; // the header line also starts with "# "
}

TEST(SubstituteServerStatus, RowsFollowThePlayerCountAndKicks)
{
    TestServer server({"--players", "7"});
    LoopbackSocket rcon(server.RConPort());
    Authenticate(rcon, server.Password());

    rcon.Send(EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, "status"));
    const std::string before = rcon.ReadAnswerEndingWith("#end\n");
    EXPECT_EQ(CountPlayerRows(before), 7);
    EXPECT_NE(before.find("\nplayers : 7 (16 max)\n"), std::string::npos);
    EXPECT_NE(before.find("\n# userid name uniqueid connected ping loss state rate adr\n"),
              std::string::npos);
    for (const char* row : {"\"Alice Smith\" STEAM_0:1:1001 ",
                            "\"\xC3\x85sa \xD1\x85\xD0\xB0\xD0\xBA\xD0\xB5\xD1\x80\" STEAM_",
                            "\"Dr \"Q\" Who\" STEAM_", "#  9 \"Bot Ted\" BOT active\n"})
        EXPECT_NE(before.find(row), std::string::npos) << row;

    rcon.Send(EncodeRConPacket(3, SERVERDATA_EXECCOMMAND,
                               "kickid STEAM_0:1:1001 kicked by remote console"));
    EXPECT_EQ(rcon.ReadPacket().body.rfind("Kicked \"Alice Smith\"", 0), 0u);
    rcon.Send(EncodeRConPacket(4, SERVERDATA_EXECCOMMAND, "status"));
    const std::string after = rcon.ReadAnswerEndingWith("#end\n");
    EXPECT_EQ(CountPlayerRows(after), 6);
    EXPECT_EQ(after.find("Alice Smith"), std::string::npos);
}

TEST(SubstituteServerLog, RecordsRConBytesButNeverThePassword)
{
    TestServer server;
    LoopbackSocket rcon(server.RConPort());
    rcon.Send(EncodeRConPacket(5, SERVERDATA_AUTH, server.Password()));
    // Both answers to the password, as one real server's write.
    EXPECT_EQ(rcon.Read(READ_TIMEOUT_MS, 28),
              EncodeRConPacket(5, SERVERDATA_RESPONSE_VALUE, "") +
                  EncodeRConPacket(5, SERVERDATA_AUTH_RESPONSE, ""));
    const std::string command = EncodeRConPacket(6, SERVERDATA_EXECCOMMAND, "echo hi");
    rcon.Send(command);
    EXPECT_EQ(rcon.ReadPacket().body, "hi\n");

    const std::string authSize = std::to_string(10 + server.Password().size());
    EXPECT_TRUE(server.HasLogLine("rcon-auth id=5 size=" + authSize + " password=match"));
    EXPECT_TRUE(server.HasLogLine("rcon-packet id=6 type=2 size=17 body=" + HexOf("echo hi") +
                                  " hex=" + HexOf(command)));
    for (const std::string& line : server.LogLines())
    {
        EXPECT_EQ(line.find(server.Password()), std::string::npos) << line;
        EXPECT_EQ(line.find(HexOf(server.Password())), std::string::npos) << line;
    }
}

struct NetportLoginCase
{
    const char* name;
    bool rightPassword;
    const char* logLine;
    const char* answer; // to the login, then to "echo hi"
};

class SubstituteServerNetport : public testing::TestWithParam<NetportLoginCase>
{
};

TEST_P(SubstituteServerNetport, LoginDecidesWhetherCommandsRun)
{
    const NetportLoginCase& c = GetParam();
    TestServer server;
    LoopbackSocket netport(server.NetportPort());
    netport.Send(
        BuildNetportLoginLine(c.rightPassword ? server.Password() : TestPassword("wrong")));
    netport.Send(BuildNetportCommandLine("echo ", "hi"));
    netport.FinishSending();
    EXPECT_EQ(netport.Read(READ_TIMEOUT_MS), c.answer); // all until the server closed
    EXPECT_TRUE(server.WaitForLogLine(c.logLine, READ_TIMEOUT_MS));
    EXPECT_TRUE(
        server.HasLogLine("netport-line hex=" + HexOf(BuildNetportCommandLine("echo ", "hi"))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituteServerNetport,
    testing::Values(NetportLoginCase{.name = "Accepted",
                                     .rightPassword = true,
                                     .logLine = "netport-login exact=yes password=match",
                                     .answer = "hi\n"},
                    NetportLoginCase{.name = "Refused",
                                     .rightPassword = false,
                                     .logLine = "netport-login exact=no password=mismatch",
                                     .answer = "Bad password.\n"}),
    [](const testing::TestParamInfo<NetportLoginCase>& info) { return info.param.name; });

TEST(SubstituteServerNetportHooks, StatusSplitTearsTheEndMarker)
{
    TestServer server;
    LoopbackSocket netport(server.NetportPort());
    netport.Send(BuildNetportLoginLine(server.Password()));
    netport.Send(BuildNetportCommandLine("test_status_split", ""));
    std::string first;
    while (!EndsWith(first, "\n#e") && first.size() < 4096)
    {
        const std::string more = netport.Read(READ_TIMEOUT_MS, 1);
        if (more.empty())
            break;
        first += more;
    }
    EXPECT_TRUE(EndsWith(first, "\n#e")) << first;
    // The rest waits for the next line, and comes ahead of its answer.
    netport.Send(BuildNetportCommandLine("echo ", "next"));
    EXPECT_EQ(netport.Read(READ_TIMEOUT_MS, 8), "nd\nnext\n");
}

// Each game's status answer in its own shape, and kickid and banid by every
// id form it offers removing the player named, not the one whose id another
// player copied into their name.
struct Removal
{
    std::string command;
    std::string id; // as the command gives it
    int userId;
    std::string name;
    std::string answer;
};

struct GameCase
{
    const char* game;
    bool emptyPacketFirst; // before the AUTH_RESPONSE
    std::vector<std::string> lines;
    bool endsWithMarker;
    Removal kick, ban;
    std::string stays; // the player whose id was copied
};

void PrintTo(const GameCase& c, std::ostream* out)
{
    *out << c.game;
}

class SubstituteServerGames : public testing::TestWithParam<GameCase>
{
};

bool HasLine(const std::string& text, const std::string& line)
{
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST_P(SubstituteServerGames, StatusInItsShapeAndRemovalsByEachIdForm)
{
    const GameCase& c = GetParam();
    TestServer server({"--game", c.game});
    LoopbackSocket rcon(server.RConPort());
    rcon.Send(EncodeRConPacket(1, SERVERDATA_AUTH, server.Password()));
    const RConRawPacket first = rcon.ReadPacket();
    EXPECT_EQ(first.type,
              c.emptyPacketFirst ? SERVERDATA_RESPONSE_VALUE : SERVERDATA_AUTH_RESPONSE);
    if (c.emptyPacketFirst)
        EXPECT_EQ(rcon.ReadPacket().id, 1);
    else
        EXPECT_EQ(first.id, 1);

    const std::string before = AnswerTo(rcon, 2, "status");
    for (const std::string& line : c.lines)
        EXPECT_TRUE(HasLine(before, line)) << line << "\nin\n" << before;
    EXPECT_EQ(EndsWith(before, "\n#end\n"), c.endsWithMarker) << before;

    EXPECT_EQ(AnswerTo(rcon, 4, c.kick.command), c.kick.answer);
    EXPECT_EQ(AnswerTo(rcon, 6, c.ban.command), c.ban.answer);
    EXPECT_TRUE(server.HasLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_KICKED, c.kick.id, c.kick.userId, c.kick.name)));
    EXPECT_TRUE(server.HasLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_BANNED, c.ban.id, c.ban.userId, c.ban.name)));
    const std::string after = AnswerTo(rcon, 8, "status");
    EXPECT_NE(after.find(c.stays), std::string::npos) << after;
    for (const std::string& name : {c.kick.name, c.ban.name})
        EXPECT_EQ(after.find(name), std::string::npos) << name;
}

const std::string UTF8_NAME = "\xC3\x85sa \xD1\x85\xD0\xB0\xD0\xBA\xD0\xB5\xD1\x80";
const std::string KICK_REASON = " kicked by remote console";

INSTANTIATE_TEST_SUITE_P(
    Shapes, SubstituteServerGames,
    testing::Values(
        GameCase{
            .game = "csgo",
            .emptyPacketFirst = true,
            .lines =
                {"hostname: Veltrane Test Server", "map     : de_dust2",
                 "players : 4 humans, 1 bots (16/0 max) (not hibernating)",
                 "# userid name uniqueid connected ping loss state rate adr",
                 "#  2 1 \"GOTV\" BOT active 0",
                 "L 12/15/2026 - 13:00:00: \"Kit<7><STEAM_1:0:55555><CT>\" say \"STEAM_1:1:99999\"",
                 "# 4 3 \"STEAM_1:1:99999 x\" STEAM_1:0:11111 01:02 40 0 active 196608 "
                 "192.0.2.12:27005",
                 "# 5 4 \"" + UTF8_NAME +
                     "\" STEAM_1:0:11112 1:02:05 72 0 active 196608 "
                     "192.0.2.13:27005"},
            .endsWithMarker = true,
            .kick =
                {.command = "kickid STEAM_1:0:11111" + KICK_REASON,
                 .id = "STEAM_1:0:11111",
                 .userId = 4,
                 .name = "STEAM_1:1:99999 x",
                 .answer =
                     "Kicked \"STEAM_1:1:99999 x\" STEAM_1:0:11111 (kicked by remote console)\n"},
            .ban = {.command = "banid 60 6",
                    .id = "6",
                    .userId = 6,
                    .name = "Dr \"Q\" Who",
                    .answer = "Banned STEAM_1:1:11113 (\"Dr \"Q\" Who\") for 60 minutes\n"},
            .stays = "\"Mira\" STEAM_1:1:99999 "},
        GameCase{
            .game = "l4d2",
            .emptyPacketFirst = true,
            .lines = {"map     : c1m1_hotel", "#  1 1 \"Coach\" BOT active 0",
                      "# 3 3 \"STEAM_1:1:99999 x\" STEAM_1:0:31111 01:02 40 0 active 196608 "
                      "192.0.2.12:27005"},
            .endsWithMarker = true,
            .kick =
                {.command = "kickid 3" + KICK_REASON,
                 .id = "3",
                 .userId = 3,
                 .name = "STEAM_1:1:99999 x",
                 .answer =
                     "Kicked \"STEAM_1:1:99999 x\" STEAM_1:0:31111 (kicked by remote console)\n"},
            .ban = {.command = "banid 60 STEAM_1:0:31112",
                    .id = "STEAM_1:0:31112",
                    .userId = 4,
                    .name = UTF8_NAME,
                    .answer = "Banned STEAM_1:0:31112 (\"" + UTF8_NAME + "\") for 60 minutes\n"},
            .stays = "\"Mira\" STEAM_1:1:99999 "},
        GameCase{
            .game = "tf2",
            .emptyPacketFirst = true,
            .lines =
                {"map     : ctf_2fort at: 0 x, 0 y, 0 z", "players : 4 humans, 1 bots (16 max)",
                 "# userid name                uniqueid            connected ping loss state  adr",
                 "#      2 \"SourceTV\"          BOT                                     active",
                 "#      4 \"[U:1:7] fake\"      [U:1:1001]          1:02:03     60    0 active "
                 "192.0.2.12:27005"},
            .endsWithMarker = false,
            .kick = {.command = "kickid [U:1:1001]" + KICK_REASON,
                     .id = "[U:1:1001]",
                     .userId = 4,
                     .name = "[U:1:7] fake",
                     .answer = "Kicked \"[U:1:7] fake\" [U:1:1001] (kicked by remote console)\n"},
            .ban = {.command = "banid 60 5",
                    .id = "5",
                    .userId = 5,
                    .name = UTF8_NAME,
                    .answer = "Banned [U:1:1002] (\"" + UTF8_NAME + "\") for 60 minutes\n"},
            .stays = "\"zeta\"              [U:1:7] "},
        GameCase{
            .game = "gmod",
            .emptyPacketFirst = true,
            .lines =
                {"rcon from \"192.0.2.50:51234\": command \"status\"", "players : 5 (16 max)",
                 "#      4 \"STEAM_0:1:99999 x\" STEAM_0:0:12345     00:05       20    0 active "
                 "192.0.2.12:27005"},
            .endsWithMarker = false,
            .kick =
                {.command = "kickid 4" + KICK_REASON,
                 .id = "4",
                 .userId = 4,
                 .name = "STEAM_0:1:99999 x",
                 .answer =
                     "Kicked \"STEAM_0:1:99999 x\" STEAM_0:0:12345 (kicked by remote console)\n"},
            .ban = {.command = "banid 60 STEAM_0:0:12347",
                    .id = "STEAM_0:0:12347",
                    .userId = 6,
                    .name = "Dr \"Q\" Who",
                    .answer = "Banned STEAM_0:0:12347 (\"Dr \"Q\" Who\") for 60 minutes\n"},
            .stays = "\"Mira\"              STEAM_0:1:99999 "},
        GameCase{
            .game = "cs2",
            .emptyPacketFirst = false,
            .lines =
                {"hostname : Veltrane Test Server",
                 "players  : 4 humans, 1 bots (0 max) (not hibernating) (unreserved)",
                 "loaded spawngroup(  1)  : SV:  [1: de_dust2 | main lump | mapload]",
                 "---------players--------", "  id     time ping loss      state   rate adr name",
                 "65535 [NoChan]    0    0 challenging      0unknown ''",
                 "    0      BOT    0    0     active      0 'Solman'",
                 "    3    00:42   20    0     active 786432 192.0.2.12:27005 '2 STEAM_1:1:99999'"},
            .endsWithMarker = true,
            .kick = {.command = "kickid 3" + KICK_REASON,
                     .id = "3",
                     .userId = 3,
                     .name = "2 STEAM_1:1:99999",
                     .answer =
                         "Kicked \"2 STEAM_1:1:99999\" userid 3 (kicked by remote console)\n"},
            .ban = {.command = "banid 60 5",
                    .id = "5",
                    .userId = 5,
                    .name = "O'Brien",
                    .answer = "Banned userid 5 (\"O'Brien\") for 60 minutes\n"},
            .stays = "'Mira'"}),
    [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.game); });

// CS2 does not split a long answer into packets of 4096 bytes as Source 1 does.
TEST(SubstituteServerGames, Cs2SendsALongAnswerInOnePacket)
{
    TestServer server({"--game", "cs2", "--players", "80"});
    LoopbackSocket rcon(server.RConPort());
    rcon.Send(EncodeRConPacket(1, SERVERDATA_AUTH, server.Password()));
    ASSERT_EQ(rcon.ReadPacket().type, SERVERDATA_AUTH_RESPONSE);
    rcon.Send(EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, "status"));
    const RConRawPacket status = rcon.ReadPacket();
    EXPECT_GT(status.size, 4106);
    EXPECT_TRUE(EndsWith(status.body, "   90    40:00   20    0     active 786432 192.0.2.89:27005 "
                                      "'Player 80'\n#end\n"))
        << status.body.substr(status.body.size() - std::min<size_t>(200, status.body.size()));
}

// A console that speaks first, before the client's login.
TEST(SubstituteServerNetportHooks, GreetingComesOnAccept)
{
    TestServer server({"--netport-greeting", "Welcome to the console\n"});
    LoopbackSocket netport(server.NetportPort());
    EXPECT_EQ(netport.Read(READ_TIMEOUT_MS, 23), "Welcome to the console\n");
    netport.Send(BuildNetportLoginLine(server.Password()));
    netport.Send(BuildNetportCommandLine("echo ", "hi"));
    EXPECT_EQ(netport.Read(READ_TIMEOUT_MS, 3), "hi\n");
}

// As a changed rcon_password does: every RCON connection closes, idle or not,
// whichever protocol the hook came by.
TEST(SubstituteServerHooks, DropRConClosesEveryRConConnection)
{
    TestServer server;
    LoopbackSocket first(server.RConPort());
    LoopbackSocket second(server.RConPort());
    Authenticate(first, server.Password());
    Authenticate(second, server.Password());
    LoopbackSocket netport(server.NetportPort());
    netport.Send(BuildNetportLoginLine(server.Password()));
    netport.Send(BuildNetportCommandLine("test_drop_rcon", ""));
    EXPECT_TRUE(first.ClosedByServer(READ_TIMEOUT_MS));
    EXPECT_TRUE(second.ClosedByServer(READ_TIMEOUT_MS));
    netport.Send(BuildNetportCommandLine("echo ", "still open"));
    EXPECT_EQ(netport.Read(READ_TIMEOUT_MS, 11), "still open\n");
}

} // namespace
