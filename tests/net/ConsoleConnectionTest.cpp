// The text console connection over a real loopback socket, against the
// substitute server's netport console. Without an event loop nothing calls
// the connection on input, so each test hands it the input events itself.
#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/socket.h>

#include <string>
#include <vector>

#include "transport/textconsole/ConsoleConnection.h"
#include "tests/net/RConLoopback.h"
#include "tests/support/EventPump.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestTables.h"

namespace
{
// A netport connection, logged in, with every text it reports recorded.
class LoopbackConsole : public ConsoleEvents
{
public:
    explicit LoopbackConsole(const TestServer& server) : connection(target, 1, *this)
    {
        EXPECT_TRUE(connection.Open(Loopback(server.NetportPort())));
        connection.LogIn(wxString::FromUTF8(server.Password()));
    }

    // Asks the server to write `bytes` as they are, and waits until they have
    // all arrived in the socket.
    void ServerWritesRaw(const std::string& bytes)
    {
        connection.WriteCommand("test_raw ", HexOf(bytes));
        ASSERT_TRUE(WaitForBytesWaiting(connection.Socket(), bytes.size()))
            << BytesWaiting(connection.Socket()) << " of " << bytes.size() << " bytes arrived";
    }

    // One input event after another, as the toolkit would send them, until
    // nothing waits in the socket; bounded by `most` events.
    void ReadAllWaiting(int most)
    {
        for (int i = 0; i < most && BytesWaiting(connection.Socket()) > 0; ++i)
            EXPECT_TRUE(connection.OnSocketEvent(wxSOCKET_INPUT));
        EXPECT_EQ(BytesWaiting(connection.Socket()), 0u);
    }

    void OnConsoleText(const wxString& text) override { texts.push_back(text.utf8_string()); }
    void OnConsoleLogin(bool) override {}
    void OnConsoleLost() override {}
    void OnConsoleQuiet() override {}

    wxEvtHandler target; // socket events are not dispatched without a window
    ConsoleConnection connection;
    std::vector<std::string> texts;
};

struct ChunkCase
{
    const char* name;
    std::string written;            // by the server, all of it before the first read
    std::vector<std::string> texts; // reported, one per input event
};

void PrintTo(const ChunkCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string ShortLines(size_t bytes)
{
    std::string lines;
    while (lines.size() < bytes)
        lines += std::string(99, 'x') + "\n";
    lines.resize(bytes);
    return lines;
}

const std::string LINES = ShortLines(3000);

const ChunkCase CHUNK_CASES[] = {
    // At most 1024 bytes a read, however much waits.
    {.name = "ThreeThousandBytes",
     .written = LINES,
     .texts = {LINES.substr(0, 1024), LINES.substr(1024, 1024), LINES.substr(2048)}},
    // "Å" is C3 85: its first byte ends the first read and waits for the second.
    {.name = "CharacterCutByTheReadsEnd",
     .written = std::string(1023, 'a') + "\xC3\x85" + "b",
     .texts = {std::string(1023, 'a'), "\xC3\x85"
                                       "b"}},
};

class ConsoleConnectionChunkTest : public testing::TestWithParam<ChunkCase>
{
};
} // namespace

TEST_P(ConsoleConnectionChunkTest, EachInputEventReadsOneChunk)
{
    const ChunkCase& c = GetParam();
    TestServer server;
    LoopbackConsole console(server);
    ASSERT_TRUE(console.connection.IsConnected());
    ASSERT_TRUE(server.WaitForLogLine(LOG_NETPORT_LOGIN, 3000));
    console.ServerWritesRaw(c.written);
    console.ReadAllWaiting(10);
    EXPECT_EQ(console.texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(Reads, ConsoleConnectionChunkTest, testing::ValuesIn(CHUNK_CASES),
                         CaseName);
