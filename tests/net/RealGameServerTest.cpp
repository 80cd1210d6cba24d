// What the external consoles of the real Teeworlds 0.7.5 and DDNet 16.4
// servers send, where the client relies on it: the greeting, the answers to a
// wrong and to the right password, a command's output and the close when the
// server stops. Plain POSIX sockets on loopback, so nothing of the client is
// involved.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <utility>

#include "tests/support/LoopbackSockets.h"
#include "tests/support/RealGameServer.h"

namespace
{
using namespace std::string_literals;

// An empty DDNet looks at its console about once a second.
constexpr int READ_TIMEOUT_MS = 10000;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The bytes with line feeds and NULs made visible, for failure messages.
std::string Visible(const std::string& bytes)
{
    std::string visible;
    for (const char c : bytes)
        visible += c == '\n' ? "\\n" : c == '\0' ? "\\0" : std::string(1, c);
    return visible;
}

// A client of a server's external console, reading what came since it last
// looked. The servers answer on RealGameServer::ECON_HOST, 127.0.0.1.
class EconSocket
{
public:
    explicit EconSocket(int port) : m_connection(port) {}

    void Send(const std::string& bytes) { m_connection.Send(bytes); }

    // Reads until what came since the last Take() holds `text`; whether it does.
    bool ReadUntil(const std::string& text)
    {
        return ReadWhile([&] { return m_received.find(text) == std::string::npos; }) &&
               m_received.find(text) != std::string::npos;
    }
    // Reads until the server closes the connection; whether it did.
    bool ReadUntilClosed()
    {
        ReadWhile([] { return true; });
        return Closed();
    }
    // What came since the last Take().
    std::string Take() { return std::exchange(m_received, std::string()); }

private:
    // A server killed outright may reset the connection instead of closing it.
    bool Closed() const { return m_connection.PeerClosed() || m_connection.PeerReset(); }

    template <typename Condition> bool ReadWhile(Condition wanting)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline =
            Clock::now() + std::chrono::milliseconds(READ_TIMEOUT_MS);
        while (wanting() && !Closed())
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            const std::string more = m_connection.ReceiveSome(static_cast<int>(left.count()));
            if (more.empty() && !Closed())
                return false;
            m_received += more;
        }
        return true;
    }

    LoopbackConnection m_connection;
    std::string m_received;
};

// Every line a server writes ends with a line feed and two NULs.
const std::string GREETING = "Enter password:\n\0\0"s;
const std::string WRONG_ONCE = "Wrong password 1/3.\n\0\0"s;
const std::string GRANTED = "Authentication successful. External console access granted.\n\0\0"s;
const std::string AUTHED = "cid=0 authed\n\0\0"s;

struct EconFacts
{
    GameServerKind kind;
    // The line `echo hello-econ` prints, after the server's timestamp.
    std::string echoed;
    // What a logged-in client receives when the server is told to stop.
    std::string farewell;
};

const EconFacts SERVERS[] = {
    // SIGTERM kills Teeworlds outright: it says nothing.
    {GameServerKind::Teeworlds, "][Console]: hello-econ\n\0\0"s, ""},
    {GameServerKind::DDNet, " I console: hello-econ\n\0\0"s, "closing console\n\0\0"s},
};

void PrintTo(const EconFacts& facts, std::ostream* out)
{
    *out << RealGameServer::Name(facts.kind);
}

class RealGameServerEcon : public testing::TestWithParam<EconFacts>
{
};

TEST_P(RealGameServerEcon, LogsInRunsACommandAndClosesWhenTheServerStops)
{
    const EconFacts& facts = GetParam();
    if (!RealGameServer::Available(facts.kind))
        GTEST_SKIP() << RealGameServer::Name(facts.kind) << " is not installed";
    RealGameServer server(facts.kind);
    ASSERT_TRUE(server.Listening());
    EconSocket econ(server.EconPort());

    ASSERT_TRUE(econ.ReadUntil(GREETING)) << Visible(econ.Take());
    EXPECT_EQ(Visible(econ.Take()), Visible(GREETING));

    econ.Send(TestPassword("wrong") + "\n");
    ASSERT_TRUE(econ.ReadUntil(WRONG_ONCE)) << Visible(econ.Take());
    EXPECT_EQ(Visible(econ.Take()), Visible(WRONG_ONCE));

    econ.Send(server.Password() + "\n");
    ASSERT_TRUE(econ.ReadUntil(AUTHED)) << Visible(econ.Take());
    const std::string login = econ.Take();
    // DDNet may pass on lines it logged while starting between the two.
    EXPECT_EQ(login.find(GRANTED), 0u) << Visible(login);
    EXPECT_TRUE(server.WaitForOutput("cid=0 authed", READ_TIMEOUT_MS));

    econ.Send("echo hello-econ\n");
    EXPECT_TRUE(econ.ReadUntil(facts.echoed)) << Visible(econ.Take());
    econ.Take();

    server.Stop();
    EXPECT_TRUE(econ.ReadUntilClosed());
    const std::string last = econ.Take();
    EXPECT_TRUE(EndsWith(last, facts.farewell)) << Visible(last);
    EXPECT_EQ(server.OutputText().find(server.Password()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(RealGameServer, RealGameServerEcon, testing::ValuesIn(SERVERS),
                         [](const testing::TestParamInfo<EconFacts>& info)
                         { return RealGameServer::Name(info.param.kind); });

} // namespace
