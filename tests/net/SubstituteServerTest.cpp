// The substitute server's own behaviour, where other tests rely on it: the
// shape of its status answer, its event log, and the netport login. Plain
// POSIX sockets on loopback, so nothing of the client under test is involved.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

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
    testing::Values(NetportLoginCase{"Accepted", true, "netport-login exact=yes password=match",
                                     "hi\n"},
                    NetportLoginCase{"Refused", false, "netport-login exact=no password=mismatch",
                                     "Bad password.\n"}),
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

} // namespace
