// The substitute server's own behaviour, where other tests rely on it: the
// shape of its status answer, its event log, and the netport login. Plain
// POSIX sockets on loopback, so nothing of the client under test is involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/LoopbackSockets.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestTables.h"
#include "wire/RConPacket.h"
#include "wire/TextConsoleLine.h"

namespace
{

using namespace std::string_literals;

// Every socket read and log wait in this file gives up after this many milliseconds, so a server
// that stays silent ends a read or a wait instead of blocking the test.
constexpr int READ_TIMEOUT_MS = 5000;

// True when `tail` is the last part of `text`. The size check runs first, so `compare` never gets
// a start position before the beginning of `text`. An empty tail always matches.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A client that speaks the bytes of the tests below, and reads whole
// answers and packets back.
class RawClient : public LoopbackConnection
{
public:
    using LoopbackConnection::LoopbackConnection;

    // What arrives until every one of `needles` is in it, the server closes,
    // or nothing more arrives for READ_TIMEOUT_MS.
    std::string ReadUntilContains(const std::vector<std::string>& needles)
    {
        // Grows with each read. Needles are searched in the whole buffer, so a needle split across
        // two reads is still found.
        std::string bytes;
        // Captures `bytes` by reference, so each call sees what the loop has appended so far. It
        // is true while at least one needle is absent. With an empty needle list it is false at
        // once, and nothing is read.
        const auto missing = [&]
        {
            return std::any_of(needles.begin(), needles.end(),
                               [&](const std::string& needle)
                               { return bytes.find(needle) == std::string::npos; });
        };
        while (missing())
        {
            // The count of 1 lets any amount of new data end the wait. An empty result means the
            // timeout passed or the peer closed, and either one ends the loop with what has
            // arrived.
            const std::string more = Receive(READ_TIMEOUT_MS, 1);
            if (more.empty())
                break;
            bytes += more;
        }
        return bytes;
    }

    // True once the server has closed the connection, within `waitMs`.
    bool ClosedByServer(int waitMs) { return ReceiveSome(waitMs, 1).empty() && PeerClosed(); }

    // Reads one packet in the little-endian layout size, id, type, body. The size field counts
    // everything after itself. For "echo hi" that is 4 (id) + 4 (type) + 7 (body) + 2 terminating
    // NULs = 17, the figure the log test expects.
    RConRawPacket ReadPacket()
    {
        RConRawPacket packet;
        const std::string size = Receive(READ_TIMEOUT_MS, 4);
        // A short or failed read of the size field returns the packet as default-constructed,
        // without reading further.
        if (size.size() < 4)
            return packet;
        packet.size = ReadInt32LE(reinterpret_cast<const unsigned char*>(size.data()));
        // Exactly `packet.size` more bytes are requested, so the next call starts at the next
        // packet's size field.
        const std::string rest = Receive(READ_TIMEOUT_MS, static_cast<size_t>(packet.size));
        // The id is at offset 0 and the type at offset 4 of the bytes after the size field.
        packet.id = ReadInt32LE(reinterpret_cast<const unsigned char*>(rest.data()));
        packet.type = ReadInt32LE(reinterpret_cast<const unsigned char*>(rest.data()) + 4);
        // CutRConBody is given the bytes from offset 8 on, that is the body with its trailing
        // bytes.
        packet.body = CutRConBody(rest.data() + 8, rest.size() - 8);
        return packet;
    }

    // The bodies of answer packets joined, up to and including one ending in `last`.
    std::string ReadAnswerEndingWith(const std::string& last)
    {
        std::string answer;
        // 64 packets bounds the loop if the ending never comes.
        for (int packets = 0; packets < 64; ++packets)
        {
            const RConRawPacket packet = ReadPacket();
            answer += packet.body;
            // The check is on the joined answer, not on the single packet, so an ending split
            // across two packets still stops the loop. A packet of size 0 stops it too.
            if (packet.size == 0 || EndsWith(answer, last))
                break;
        }
        return answer;
    }
};

// Sends the login with id 1 and discards the first packet that comes back. It then asserts that
// the second one carries id 1. It therefore fits only servers that send an empty packet ahead of
// the AUTH_RESPONSE. Its ASSERT returns only from this helper, not from the calling test.
void Authenticate(RawClient& rcon, const std::string& password)
{
    rcon.Send(EncodeRConPacket(1, SERVERDATA_AUTH, password));
    rcon.ReadPacket();
    ASSERT_EQ(rcon.ReadPacket().id, 1);
}

// The answer to `command` and nothing more: an echo sent after it marks where
// it ends, also for answers without "#end".
std::string AnswerTo(RawClient& rcon, int32_t id, const std::string& command)
{
    // What the server's echo of "answer-ends-here" sends back. The command's answer must not
    // itself end in this text.
    const std::string marker = "answer-ends-here\n";
    // The command and the echo go out as two writes. The echo takes id + 1, so callers step their
    // ids by two (2, 4, 6, 8).
    rcon.Send(EncodeRConPacket(id, SERVERDATA_EXECCOMMAND, command));
    rcon.Send(EncodeRConPacket(id + 1, SERVERDATA_EXECCOMMAND, "echo answer-ends-here"));
    // Joins packets until the echo's output closes the answer. An answer that has no "#end" is
    // still bounded this way.
    const std::string answer = rcon.ReadAnswerEndingWith(marker);
    // Reports the raw answer when the marker never came. The function still returns what was read.
    EXPECT_TRUE(EndsWith(answer, marker)) << answer;
    // Strips the marker. `min` keeps the length from going below zero when the answer is shorter
    // than the marker. Example: "x\nanswer-ends-here\n" is 19 bytes, and removing the 17-byte
    // marker leaves "x\n".
    return answer.substr(0, answer.size() - std::min(answer.size(), marker.size()));
}

// Counts the lines that begin with "# " and follow a line feed. A row at the very start of the
// text, with no line feed before it, is not counted.
int CountPlayerRows(const std::string& status)
{
    // Searching from `line + 1` moves past the current match. Example: a header and seven rows
    // give eight matches, so the result is 7.
    int rows = 0;
    for (size_t line = status.find("\n# "); line != std::string::npos;
         line = status.find("\n# ", line + 1))
        ++rows;
    // This assumes that exactly one header line is present. Without it, the count would be one
    // short.
    return rows - 1; // the header line also starts with "# "
}

// Checks that the status row count follows --players, and that names with non-ASCII bytes and with
// embedded quotes are printed inside quotes, and a bot row too. After a kickid by the first
// player's unique id, that player is gone from a second status and the row count drops by one.
TEST(SubstituteServerStatus, RowsFollowThePlayerCountAndKicks)
{
    // Asks for 7 players. The "players :" line and the row count must both report 7.
    TestServer server({"--players", "7"});
    RawClient rcon(server.RConPort());
    Authenticate(rcon, server.Password());

    rcon.Send(EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, "status"));
    // Reads packets until the joined answer ends in "#end\n", which closes this default status
    // answer.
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
    // `rfind(x, 0) == 0` tests whether the text starts with x. The kick answer must be a single
    // packet that starts by naming the kicked player.
    EXPECT_EQ(rcon.ReadPacket().body.rfind("Kicked \"Alice Smith\"", 0), 0u);
    rcon.Send(EncodeRConPacket(4, SERVERDATA_EXECCOMMAND, "status"));
    const std::string after = rcon.ReadAnswerEndingWith("#end\n");
    // One row fewer than the 7 before, and the kicked name is gone from the whole answer.
    EXPECT_EQ(CountPlayerRows(after), 6);
    EXPECT_EQ(after.find("Alice Smith"), std::string::npos);
}

// Checks that the server's log records each RCON packet with its id, size and hex bytes. It also
// checks that no log line holds the password, either as text or as hex.
TEST(SubstituteServerLog, RecordsRConBytesButNeverThePassword)
{
    TestServer server;
    RawClient rcon(server.RConPort());
    // A fresh connection with no Authenticate helper, so the exact login bytes can be compared.
    rcon.Send(EncodeRConPacket(5, SERVERDATA_AUTH, server.Password()));
    // Both answers to the password, as one real server's write.
    EXPECT_EQ(rcon.Receive(READ_TIMEOUT_MS, 28),
              EncodeRConPacket(5, SERVERDATA_RESPONSE_VALUE, "") +
                  EncodeRConPacket(5, SERVERDATA_AUTH_RESPONSE, ""));
    const std::string command = EncodeRConPacket(6, SERVERDATA_EXECCOMMAND, "echo hi");
    rcon.Send(command);
    // The echo's answer body is the argument followed by a line feed.
    EXPECT_EQ(rcon.ReadPacket().body, "hi\n");

    // The login packet's size field is 10 plus the password's length: 4 for the id, 4 for the type
    // and 2 terminating NULs.
    const std::string authSize = std::to_string(10 + server.Password().size());
    // The auth entry reports only whether the password matched, never the password itself.
    EXPECT_TRUE(server.HasLogLine("rcon-auth id=5 size=" + authSize + " password=match"));
    // The command entry logs the body and the whole packet in hex. Size 17 is 10 + "echo hi"'s 7
    // bytes.
    EXPECT_TRUE(server.HasLogLine("rcon-packet id=6 type=2 size=17 body=" + HexOf("echo hi") +
                                  " hex=" + HexOf(command)));
    // Each log line is checked for both forms of the password, because the packet log writes raw
    // bytes as hex.
    for (const std::string& line : server.LogLines())
    {
        EXPECT_EQ(line.find(server.Password()), std::string::npos) << line;
        EXPECT_EQ(line.find(HexOf(server.Password())), std::string::npos) << line;
    }
}

// One netport login case. It holds the right or a wrong password, the log line the server must
// write, and all bytes the client must receive.
struct NetportLoginCase
{
    const char* name;
    bool rightPassword;
    const char* logLine;
    const char* answer; // to the login, then to "echo hi"
};

// The value-parameterised fixture for the netport login cases. It adds nothing to TestWithParam.
class SubstituteServerNetport : public testing::TestWithParam<NetportLoginCase>
{
};

// Sends a login line, then an "echo hi" line, then stops sending. The whole reply, up to the
// server closing, must equal the case's answer. With the wrong password the echo is not run, but
// its line is still logged.
TEST_P(SubstituteServerNetport, LoginDecidesWhetherCommandsRun)
{
    const NetportLoginCase& c = GetParam();
    TestServer server;
    RawClient netport(server.NetportPort());
    // The wrong password comes from TestPassword("wrong"), so the log can report
    // password=mismatch.
    netport.Send(
        BuildNetportLoginLine(c.rightPassword ? server.Password() : TestPassword("wrong")));
    netport.Send(BuildNetportCommandLine("echo ", "hi"));
    // FinishSending is called after both lines. The Receive call below, which has no byte count,
    // reads until the server closes.
    netport.FinishSending();
    EXPECT_EQ(netport.Receive(READ_TIMEOUT_MS), c.answer); // all until the server closed
    // WaitForLogLine polls with a timeout, because the server may write the log line after it has
    // sent the answer.
    EXPECT_TRUE(server.WaitForLogLine(c.logLine, READ_TIMEOUT_MS));
    // The command line is logged as hex whether or not the login succeeded.
    EXPECT_TRUE(
        server.HasLogLine("netport-line hex=" + HexOf(BuildNetportCommandLine("echo ", "hi"))));
}

// The Accepted case echoes "hi". The Refused case gets only the bad-password line, with no echo
// output after it.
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
    CaseName);

// The test_status_split hook sends a status answer that stops in the middle of its "#end" marker.
// The rest of the marker is held back until the client sends another line.
TEST(SubstituteServerNetportHooks, StatusSplitTearsTheEndMarker)
{
    TestServer server;
    RawClient netport(server.NetportPort());
    netport.Send(BuildNetportLoginLine(server.Password()));
    netport.Send(BuildNetportCommandLine("test_status_split", ""));
    // Read one byte at a time, so the loop stops exactly at "\n#e" and no held-back byte can be
    // taken in the same read.
    std::string first;
    // 4096 bytes bound the loop if the split point never comes.
    while (!EndsWith(first, "\n#e") && first.size() < 4096)
    {
        const std::string more = netport.Receive(READ_TIMEOUT_MS, 1);
        if (more.empty())
            break;
        first += more;
    }
    // The stream prints what arrived, so a failure shows where the answer stopped.
    EXPECT_TRUE(EndsWith(first, "\n#e")) << first;
    // The rest waits for the next line, and comes ahead of its answer.
    netport.Send(BuildNetportCommandLine("echo ", "next"));
    // 8 bytes is "nd\n" (the held-back 3) plus "next\n" (5). Comparing them as one string checks
    // their order too.
    EXPECT_EQ(netport.Receive(READ_TIMEOUT_MS, 8), "nd\nnext\n");
}

// Each game's status answer in its own shape, and kickid and banid by every
// id form it offers removing the player named, not the one whose id another
// player copied into their name.
struct Removal
{
    // The full command line as sent, reason included.
    std::string command;
    // The id text as the command gives it. It is also passed to PlayerRemovedLogLine.
    std::string id; // as the command gives it
    // The userid the server's log must report for the removed player.
    int userId;
    // The name of the player who must be removed. After the removal it must be absent from the
    // next status.
    std::string name;
    // The exact answer, with nothing else before the echo marker.
    std::string answer;
};

struct GameCase
{
    // The value passed to --game. It also names the test case.
    const char* game;
    // When this is set, the login is answered with an empty RESPONSE_VALUE packet first and the
    // AUTH_RESPONSE second.
    bool emptyPacketFirst; // before the AUTH_RESPONSE
    // Each entry must appear as one whole line of the status answer, as HasLine checks it.
    std::vector<std::string> lines;
    // Whether the status answer must end in "\n#end\n". Cases where this is false must not end
    // that way.
    bool endsWithMarker;
    Removal kick, ban;
    // A fragment of the remaining player's row. It must still be in the status after both
    // removals.
    std::string stays; // the player whose id was copied
};

// Used by gtest when it prints a parameter, so failure messages show the game instead of a dump of
// the struct's bytes.
void PrintTo(const GameCase& c, std::ostream* out)
{
    *out << c.game;
}

// The value-parameterised fixture for the per-game status and removal cases.
class SubstituteServerGames : public testing::TestWithParam<GameCase>
{
};

// True when `line` is a whole line of `text`. Prepending "\n" lets the first line match. The match
// needs a line feed after `line`, so a final line without one is not found. Example: "a" is found
// in "a\nb\n", because "\na\nb\n" holds "\na\n".
bool HasLine(const std::string& text, const std::string& line)
{
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Checks each game's login framing, its status lines and its end, then one kick and one ban by the
// id form the case gives. The server must log the player it removed. The player whose id another
// player copied into a name must still be listed.
TEST_P(SubstituteServerGames, StatusInItsShapeAndRemovalsByEachIdForm)
{
    const GameCase& c = GetParam();
    TestServer server({"--game", c.game});
    RawClient rcon(server.RConPort());
    rcon.Send(EncodeRConPacket(1, SERVERDATA_AUTH, server.Password()));
    // The first packet's type shows whether an empty packet came ahead of the AUTH_RESPONSE. The
    // id check then goes to whichever packet is the AUTH_RESPONSE.
    const RConRawPacket first = rcon.ReadPacket();
    EXPECT_EQ(first.type,
              c.emptyPacketFirst ? SERVERDATA_RESPONSE_VALUE : SERVERDATA_AUTH_RESPONSE);
    if (c.emptyPacketFirst)
        EXPECT_EQ(rcon.ReadPacket().id, 1);
    else
        EXPECT_EQ(first.id, 1);

    // Ids go 2, 4, 6, 8, because AnswerTo also uses id + 1 for its echo marker.
    const std::string before = AnswerTo(rcon, 2, "status");
    for (const std::string& line : c.lines)
        EXPECT_TRUE(HasLine(before, line)) << line << "\nin\n" << before;
    // Compared in both directions: a game whose answer has no "#end" must not end in one.
    EXPECT_EQ(EndsWith(before, "\n#end\n"), c.endsWithMarker) << before;

    // The answers are compared whole, with the echo marker stripped, so any extra text after the
    // kick line fails the test.
    EXPECT_EQ(AnswerTo(rcon, 4, c.kick.command), c.kick.answer);
    EXPECT_EQ(AnswerTo(rcon, 6, c.ban.command), c.ban.answer);
    // The log line records the id as the command gave it, together with the userid and name of the
    // player actually removed.
    EXPECT_TRUE(server.HasLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_KICKED, c.kick.id, c.kick.userId, c.kick.name)));
    EXPECT_TRUE(server.HasLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_BANNED, c.ban.id, c.ban.userId, c.ban.name)));
    // The closing status must still list `stays` and must list neither removed name.
    const std::string after = AnswerTo(rcon, 8, "status");
    EXPECT_NE(after.find(c.stays), std::string::npos) << after;
    for (const std::string& name : {c.kick.name, c.ban.name})
        EXPECT_EQ(after.find(name), std::string::npos) << name;
}

// Shared by the status and console cases. It is compared as raw bytes.
const std::string UTF8_NAME = "\xC3\x85sa \xD1\x85\xD0\xB0\xD0\xBA\xD0\xB5\xD1\x80";
// Appended to kick commands. Its leading space separates the reason from the id.
const std::string KICK_REASON = " kicked by remote console";

// Each case's name is its game string. The strings are letters and digits only, as gtest needs for
// a test name.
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
    // 80 players make a status answer longer than 4096 bytes.
    TestServer server({"--game", "cs2", "--players", "80"});
    RawClient rcon(server.RConPort());
    rcon.Send(EncodeRConPacket(1, SERVERDATA_AUTH, server.Password()));
    // No Authenticate helper here: the AUTH_RESPONSE must come first, with no empty packet ahead
    // of it.
    ASSERT_EQ(rcon.ReadPacket().type, SERVERDATA_AUTH_RESPONSE);
    rcon.Send(EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, "status"));
    const RConRawPacket status = rcon.ReadPacket();
    // The size field is the body's length plus 10 (id, type, 2 NULs). More than 4106 therefore
    // means more than 4096 body bytes in a single packet.
    EXPECT_GT(status.size, 4106);
    // The last row must be in the same packet, so the whole answer came at once. The failure
    // message prints up to the last 200 bytes; `min` handles a shorter body.
    EXPECT_TRUE(EndsWith(status.body, "   90    40:00   20    0     active 786432 192.0.2.89:27005 "
                                      "'Player 80'\n#end\n"))
        << status.body.substr(status.body.size() - std::min<size_t>(200, status.body.size()));
}

// A console that speaks first, before the client's login.
TEST(SubstituteServerNetportHooks, GreetingComesOnAccept)
{
    // --netport-greeting gives the text the server sends as soon as it accepts a connection.
    TestServer server({"--netport-greeting", "Welcome to the console\n"});
    RawClient netport(server.NetportPort());
    // 23 bytes is the greeting's length, line feed included. It must arrive before the client has
    // sent anything.
    EXPECT_EQ(netport.Receive(READ_TIMEOUT_MS, 23), "Welcome to the console\n");
    netport.Send(BuildNetportLoginLine(server.Password()));
    netport.Send(BuildNetportCommandLine("echo ", "hi"));
    // "hi\n" is 3 bytes, and shows that the login after the greeting worked.
    EXPECT_EQ(netport.Receive(READ_TIMEOUT_MS, 3), "hi\n");
}

// As a changed rcon_password does: every RCON connection closes, idle or not,
// whichever protocol the hook came by.
TEST(SubstituteServerHooks, DropRConClosesEveryRConConnection)
{
    // The server's default settings are used here, which Authenticate expects, with an empty
    // packet ahead of the AUTH_RESPONSE.
    TestServer server;
    RawClient first(server.RConPort());
    RawClient second(server.RConPort());
    // Both connections are logged in first, so the closing covers authenticated connections. The
    // test_drop_rcon hook comes over the netport.
    Authenticate(first, server.Password());
    Authenticate(second, server.Password());
    RawClient netport(server.NetportPort());
    netport.Send(BuildNetportLoginLine(server.Password()));
    netport.Send(BuildNetportCommandLine("test_drop_rcon", ""));
    // Each connection must be closed by the server within the timeout, with no data left to read.
    EXPECT_TRUE(first.ClosedByServer(READ_TIMEOUT_MS));
    EXPECT_TRUE(second.ClosedByServer(READ_TIMEOUT_MS));
    // The netport connection that carried the hook stays open: 11 bytes is "still open\n".
    netport.Send(BuildNetportCommandLine("echo ", "still open"));
    EXPECT_EQ(netport.Receive(READ_TIMEOUT_MS, 11), "still open\n");
}

// The games that reuse the RCON packet format, each with its own login, its
// own player list, and its own kick and ban commands. Each cast holds a
// player whose name imitates what a careless console would take for another
// player's id or kick argument: the removals must hit the player named.
struct RConRemoval
{
    // The full command line, reason included.
    std::string command;
    std::string id; // as the command gives it, for the log line
    // The player number the removal log line must report.
    int userId;
    // The name of the player who must be removed.
    std::string name;
};

struct RConGameCase
{
    // The value passed to --game. The test name is this string with its hyphens removed.
    const char* game;
    bool emptyPacketFirst;           // before the AUTH_RESPONSE
    // Read by exact length. An empty string means no bytes are expected before the server closes.
    std::string wrongPasswordAnswer; // all the server sends to a wrong password
    // When this is false, the same connection retries with the right password and must log in.
    bool wrongPasswordCloses;
    std::string list;                // the player list command
    // Substrings that must all be present. Some end in NULs, so they match a packet's end as well
    // as its text.
    std::vector<std::string> listed; // in the list answer's bytes
    RConRemoval kick, ban;
    // Substrings that must all be in the list answer read after the kick and the ban.
    std::vector<std::string> listedAfter; // in the list answer after both
    // Sent before the kick when it is not empty. It must remove no one: the total of two removals
    // later checks this.
    std::string refusedKick = "";         // a bot or a disconnected player, not kickable
    // Text that must appear in the answer to `refusedKick`.
    std::string refusedAnswer = "";
};

// Prints the game for gtest's parameter output.
void PrintTo(const RConGameCase& c, std::ostream* out)
{
    *out << c.game;
}

// The value-parameterised fixture for the games that use the RCON packet format.
class SubstituteServerRConGames : public testing::TestWithParam<RConGameCase>
{
};

// A short name for EncodeRConPacket, used in the tables below.
std::string Packet(int32_t id, int32_t type, const std::string& body)
{
    return EncodeRConPacket(id, type, body);
}

// The exact bytes of a successful login: an optional empty RESPONSE_VALUE, then the AUTH_RESPONSE,
// both carrying the request's id.
std::string LoginAnswer(int32_t id, bool emptyPacketFirst)
{
    return (emptyPacketFirst ? Packet(id, SERVERDATA_RESPONSE_VALUE, "") : "") +
           Packet(id, SERVERDATA_AUTH_RESPONSE, "");
}

// Runs login, list, an optional refused kick, kick, ban and list again on one connection. It then
// checks that exactly two removals were logged. Last, it tries a wrong password on a second
// connection and checks whether it is refused outright or allowed to retry.
TEST_P(SubstituteServerRConGames, LoginListKickAndBan)
{
    const RConGameCase& c = GetParam();
    TestServer server({"--game", c.game});
    RawClient rcon(server.RConPort());
    rcon.Send(Packet(1, SERVERDATA_AUTH, server.Password()));
    const std::string login = LoginAnswer(1, c.emptyPacketFirst);
    // ASSERT: the later steps depend on being logged in.
    ASSERT_EQ(rcon.Receive(READ_TIMEOUT_MS, login.size()), login);

    // One command at a time: Minecraft drops a read that holds two packets.
    rcon.Send(Packet(2, SERVERDATA_EXECCOMMAND, c.list));
    // Reads until every `listed` substring has arrived. Answers that span several packets are
    // gathered this way.
    const std::string before = rcon.ReadUntilContains(c.listed);
    for (const std::string& listed : c.listed)
        EXPECT_NE(before.find(listed), std::string::npos) << listed << "\nin\n" << before;
    // The refused kick uses id 3 and must be answered with `refusedAnswer`.
    if (!c.refusedKick.empty())
    {
        rcon.Send(Packet(3, SERVERDATA_EXECCOMMAND, c.refusedKick));
        EXPECT_NE(rcon.ReadUntilContains({c.refusedAnswer}).find(c.refusedAnswer),
                  std::string::npos);
    }
    // The kick's answer is not read here. It stays queued on the socket and is taken up by the
    // later list read.
    rcon.Send(Packet(4, SERVERDATA_EXECCOMMAND, c.kick.command));
    const std::string kicked =
        PlayerRemovedLogLine(LOG_PLAYER_KICKED, c.kick.id, c.kick.userId, c.kick.name);
    // Waits on the log, not the socket, because the kick's answer text differs per game.
    EXPECT_TRUE(server.WaitForLogLine(kicked, READ_TIMEOUT_MS)) << kicked;
    rcon.Send(Packet(5, SERVERDATA_EXECCOMMAND, c.ban.command));
    const std::string banned =
        PlayerRemovedLogLine(LOG_PLAYER_BANNED, c.ban.id, c.ban.userId, c.ban.name);
    // The ban uses id 5 and is checked the same way, by the player number and name that were
    // removed.
    EXPECT_TRUE(server.WaitForLogLine(banned, READ_TIMEOUT_MS)) << banned;
    rcon.Send(Packet(6, SERVERDATA_EXECCOMMAND, c.list));
    // The answers to the kick and the ban come first, so this read may hold them ahead of the
    // list.
    const std::string after = rcon.ReadUntilContains(c.listedAfter);
    for (const std::string& listed : c.listedAfter)
        EXPECT_NE(after.find(listed), std::string::npos) << listed << "\nin\n" << after;
    // Exactly two removals in total: the refused kick and the look-alike names removed nobody
    // else.
    EXPECT_EQ(server.CountLogLines(LOG_PLAYER_KICKED) + server.CountLogLines(LOG_PLAYER_BANNED), 2);

    RawClient wrong(server.RConPort());
    // Id 7 matches the id inside REFUSED_PAIR, so the two must be changed together.
    wrong.Send(Packet(7, SERVERDATA_AUTH, TestPassword("wrong")));
    // Reads exactly the length of the expected refusal, so any bytes after it are left for
    // ClosedByServer to detect.
    EXPECT_EQ(wrong.Receive(READ_TIMEOUT_MS, c.wrongPasswordAnswer.size()), c.wrongPasswordAnswer);
    if (c.wrongPasswordCloses)
        EXPECT_TRUE(wrong.ClosedByServer(READ_TIMEOUT_MS));
    else
    {
        // A retry on the same connection with id 8. It must get the full login answer for id 8.
        wrong.Send(Packet(8, SERVERDATA_AUTH, server.Password()));
        EXPECT_EQ(wrong.Receive(READ_TIMEOUT_MS, login.size()), LoginAnswer(8, c.emptyPacketFirst));
    }
}

const std::string SECTION = "\xC2\xA7"; // Minecraft's format code sign
// A refused login is an AUTH_RESPONSE whose id is -1, not the request's id.
const std::string REFUSED_ALONE = EncodeRConPacket(-1, SERVERDATA_AUTH_RESPONSE, "");
// The empty RESPONSE_VALUE carries the request's id 7, and the refusal follows it.
const std::string REFUSED_PAIR = EncodeRConPacket(7, SERVERDATA_RESPONSE_VALUE, "") + REFUSED_ALONE;

// The test name is the game string with hyphens removed, as done below.
INSTANTIATE_TEST_SUITE_P(
    Games, SubstituteServerRConGames,
    testing::Values(
        RConGameCase{
            .game = "minecraft",
            .emptyPacketFirst = false,
            .wrongPasswordAnswer = REFUSED_ALONE,
            .wrongPasswordCloses = false,
            .list = "list",
            .listed = {"There are 5 of a max of 20 players online: Alice, .Dark Knight, .Dark, "
                       "Bob_42, Steve\0\0"s},
            // By UUID: a kick by name would stop at the space and hit ".Dark".
            .kick = {.command = "kick 00000000-0000-0000-0009-01f2a3b4c5d6 spam",
                     .id = "00000000-0000-0000-0009-01f2a3b4c5d6",
                     .userId = 2,
                     .name = ".Dark Knight"},
            .ban = {.command = "ban Alice griefing", .id = "Alice", .userId = 1, .name = "Alice"},
            .listedAfter = {"There are 3 of a max of 20 players online: .Dark, Bob_42, Steve"}},
        RConGameCase{.game = "minecraft-plugin",
                     .emptyPacketFirst = false,
                     .wrongPasswordAnswer = REFUSED_ALONE,
                     .wrongPasswordCloses = false,
                     .list = "list",
                     .listed = {SECTION + "6There are " + SECTION + "c5" + SECTION +
                                "6 of a max of " + SECTION + "c20" + SECTION +
                                "6 players online: " + SECTION + "x" + SECTION + "f" + SECTION +
                                "f" + SECTION + "5" + SECTION + "5" + SECTION + "0" + SECTION +
                                "0Alice" + SECTION + "r, " + SECTION + "a.Dark Knight" + SECTION +
                                "r, "},
                     .kick = {.command = "kick .Dark", .id = ".Dark", .userId = 3, .name = ".Dark"},
                     .ban = {.command = "ban Steve", .id = "Steve", .userId = 5, .name = "Steve"},
                     .listedAfter = {"6There are " + SECTION + "c3" + SECTION}},
        RConGameCase{
            .game = "rust",
            .emptyPacketFirst = true,
            .wrongPasswordAnswer = REFUSED_PAIR,
            .wrongPasswordCloses = true,
            .list = "status",
            // A packet per line; one byte per character, so only "Å" survives.
            .listed = {"players : 5 (100 max) (0 queued) (0 joining)\0\0"s,
                       "id                name    ping connected addr               owner "
                       "violation kicks\0\0"s,
                       "76561198000000102 \"76561198000000101\" 48   1200s     "
                       "203.0.113.6:56815        0.0       0\0\0"s,
                       "76561198000000104 \"\xC5sa ?????\" 90   3900s     "
                       "203.0.113.8:56817        0.0       0\0\0"s,
                       EncodeRConPacket(-1, SERVERDATA_RESPONSE_VALUE, "")},
            // A SteamID64 wins over the name that copies it.
            .kick = {.command = "kick 76561198000000101 afk",
                     .id = "76561198000000101",
                     .userId = 1,
                     .name = "Alice"},
            .ban = {.command = "banid 76561198000000103 \"Bob the Builder\" \"griefing\"",
                    .id = "76561198000000103",
                    .userId = 3,
                    .name = "Bob the Builder"},
            .listedAfter = {"players : 3 (100 max)", "76561198000000102 \"76561198000000101\" "}},
        RConGameCase{
            .game = "squad",
            .emptyPacketFirst = true,
            .wrongPasswordAnswer = "",
            .wrongPasswordCloses = true,
            .list = "ListPlayers",
            .listed = {"----- Active Players -----\n",
                       "\nID: 1 | Online IDs: EOS: 0002f1a3b4c5d6e7f8091a2b3c000002 steam: "
                       "76561198000000202 | Name: steam: 76561198000000201 | Team ID: 2 | "
                       "Squad ID: 1 | Is Leader: True | Role: USA_Rifleman_01\n",
                       "\n----- Recently Disconnected Players [Max of 15] -----\nID: 4 | Online "
                       "IDs: EOS: 0002f1a3b4c5d6e7f8091a2b3c000005 steam: 76561198000000205 | "
                       "Since Disconnect: 02m.50s | Name: Carl\n"},
            .kick = {.command = "AdminKickById 2 afk",
                     .id = "2",
                     .userId = 2,
                     .name = "Bob the Builder"},
            .ban = {.command = "AdminBan \"76561198000000201\" \"1d\" cheating",
                    .id = "76561198000000201",
                    .userId = 0,
                    .name = "Alice"},
            .listedAfter = {"\nID: 1 | Online IDs: EOS: 0002f1a3b4c5d6e7f8091a2b3c000002 steam: "
                            "76561198000000202 | Name: steam: 76561198000000201 | Team ID: 1 | "},
            .refusedKick = "AdminKickById 4 afk",
            .refusedAnswer = "Could not find player with ID 4\n"},
        RConGameCase{
            .game = "zomboid",
            .emptyPacketFirst = true,
            .wrongPasswordAnswer = REFUSED_PAIR,
            .wrongPasswordCloses = true,
            .list = "players",
            .listed = {"Players connected (5):\n-Alice\n-Bob Smith\n-Bob\n--Carl\n-Dana\n"},
            .kick = {.command = "kickuser \"Bob Smith\"",
                     .id = "Bob Smith",
                     .userId = 2,
                     .name = "Bob Smith"},
            .ban = {.command = "banuser \"-Carl\"", .id = "-Carl", .userId = 4, .name = "-Carl"},
            .listedAfter = {"Players connected (3):\n-Alice\n-Bob\n-Dana\n"}},
        RConGameCase{
            .game = "conan",
            .emptyPacketFirst = false,
            .wrongPasswordAnswer = REFUSED_ALONE,
            .wrongPasswordCloses = false,
            .list = "ListPlayers",
            .listed =
                {"Idx | Char name | Player name |      User ID |       Platform ID | Platform "
                 "Name\n",
                 "\n  1 | Two Swords | 2           | B-3MX8RT21QZ | 76561198000000302 |  "
                 "       STEAM\n",
                 "\n  3 | \xC3\x85sa       | " + UTF8_NAME +
                     "   | D-2HV6NE08JC | 76561198000000304 |         STEAM\n"},
            // The index 2, not the player named "2".
            .kick = {.command = "KickPlayer 2", .id = "2", .userId = 2, .name = "Bob the Builder"},
            .ban = {.command = "BanPlayer Alice#1000",
                    .id = "Alice#1000",
                    .userId = 0,
                    .name = "Alice#1000"},
            .listedAfter = {"Platform Name\n  1 | Two Swords | 2           |",
                            "STEAM\n  3 | \xC3\x85sa "}},
        RConGameCase{.game = "ark",
                     .emptyPacketFirst = false,
                     .wrongPasswordAnswer = REFUSED_ALONE,
                     .wrongPasswordCloses = false,
                     .list = "ListPlayers",
                     .listed = {"0. Alice, 76561198000000401\n1. Mira, 76561198000000402\n2. Mira, "
                                "76561198000000402, 76561198000000403\n"},
                     .kick = {.command = "KickPlayer 76561198000000402",
                              .id = "76561198000000402",
                              .userId = 1,
                              .name = "Mira"},
                     .ban = {.command = "BanPlayer 76561198000000405",
                             .id = "76561198000000405",
                             .userId = 4,
                             .name = UTF8_NAME},
                     .listedAfter = {"0. Alice, 76561198000000401\n2. Mira, 76561198000000402, "
                                     "76561198000000403\n3. Bob the Builder, "
                                     "76561198000000404\n\0\0"s}},
        RConGameCase{.game = "palworld",
                     .emptyPacketFirst = false,
                     .wrongPasswordAnswer = REFUSED_ALONE,
                     .wrongPasswordCloses = false,
                     .list = "ShowPlayers",
                     .listed = {"name,playeruid,steamid\nAlice,1234567001,76561198000000501\nMira,"
                                "1234567002,76561198000000502\nMira,1234567002,76561198000000502,"
                                "1234567003,76561198000000503\n"},
                     .kick = {.command = "KickPlayer 76561198000000502",
                              .id = "76561198000000502",
                              .userId = 2,
                              .name = "Mira"},
                     .ban = {.command = "BanPlayer 76561198000000504",
                             .id = "76561198000000504",
                             .userId = 4,
                             .name = "Bob the Builder"},
                     .listedAfter = {"steamid\nAlice,1234567001,76561198000000501\nMira,1234567002,"
                                     "76561198000000502,1234567003,76561198000000503\n\xC3\x85sa"}},
        RConGameCase{
            .game = "factorio",
            .emptyPacketFirst = false,
            .wrongPasswordAnswer = REFUSED_ALONE,
            .wrongPasswordCloses = false,
            .list = "/players online",
            .listed = {"Online players (4):\n  Alice (online)\n  online (online)\n  "
                       "Bob_the_Builder (online)\n  Dana.K (online)\n"},
            .kick = {.command = "/kick online spam", .id = "online", .userId = 2, .name = "online"},
            .ban = {.command = "/ban Alice griefing", .id = "Alice", .userId = 1, .name = "Alice"},
            .listedAfter = {"Online players (2):\n  Bob_the_Builder (online)\n  Dana.K "
                            "(online)\n"},
            .refusedKick = "/kick Carl afk",
            .refusedAnswer = "Player \"Carl\" is not online.\n"}),
    [](const testing::TestParamInfo<RConGameCase>& info)
    {
        // Copied, so the parameter itself is left unchanged.
        std::string name = info.param.game;
        // Hyphens are removed because a gtest test name may hold only letters, digits and
        // underscores: "minecraft-plugin" becomes "minecraftplugin".
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// The reply to a client's end marker, an empty RESPONSE_VALUE whose id
// counts down from 0x7FFFFFFF, in each --end-marker mode, byte for byte. The
// answer to a later command comes right behind it, so nothing else was sent.
struct EndMarkerCase
{
    // The value passed to --end-marker.
    const char* mode;
    // The expected reply as hex, in the same form HexOf produces. Two hex digits stand for one
    // byte, and an empty string means no reply.
    std::string replyHex;
};

void PrintTo(const EndMarkerCase& c, std::ostream* out)
{
    *out << c.mode;
}

class SubstituteServerEndMarkers : public testing::TestWithParam<EndMarkerCase>
{
};

// Sends an end marker after the login, compares the exact reply, and then checks that an echo's
// answer comes next with nothing between them.
TEST_P(SubstituteServerEndMarkers, ReplyByteForByte)
{
    const EndMarkerCase& c = GetParam();
    TestServer server({"--end-marker", c.mode});
    RawClient rcon(server.RConPort());
    Authenticate(rcon, server.Password());
    // The marker is an empty RESPONSE_VALUE packet with id 0x7FFFFFFF.
    rcon.Send(Packet(0x7FFFFFFF, SERVERDATA_RESPONSE_VALUE, ""));
    // Reads half the hex length, since two hex digits make one byte. In "none" mode nothing is
    // read.
    EXPECT_EQ(HexOf(rcon.Receive(READ_TIMEOUT_MS, c.replyHex.size() / 2)), c.replyHex);
    rcon.Send(Packet(2, SERVERDATA_EXECCOMMAND, "echo after"));
    const std::string after = Packet(2, SERVERDATA_RESPONSE_VALUE, "after\n");
    // Read by exact length: any leftover byte from the marker's reply would be read here instead
    // and break the match.
    EXPECT_EQ(rcon.Receive(READ_TIMEOUT_MS, after.size()), after);
}

// Each mode's case name is its mode string.
INSTANTIATE_TEST_SUITE_P(
    Modes, SubstituteServerEndMarkers,
    testing::Values(EndMarkerCase{"source", "0a000000ffffff7f000000000000"
                                            "0e000000ffffff7f00000000000100000000"},
                    // "Unknown request 0"
                    EndMarkerCase{"minecraft",
                                  "1b000000ffffff7f00000000556e6b6e6f776e20726571756573742030"
                                  "0000"},
                    // The echo, then a size field of 10 with 17 bytes behind it.
                    EndMarkerCase{"squad", "0a000000ffffff7f000000000000"
                                           "0a000000ffffff7f00000000000000010000000000"},
                    EndMarkerCase{"zomboid", "0a000000ffffff7f000000000000"
                                             "0a000000ffffff7f000000000000"},
                    EndMarkerCase{"echo", "0a000000ffffff7f000000000000"},
                    EndMarkerCase{"none", ""}),
    [](const testing::TestParamInfo<EndMarkerCase>& info) { return std::string(info.param.mode); });

// The server answers in order: a marker sent right behind a command that
// pauses halfway is answered after the command's second part.
TEST(SubstituteServerEndMarkers, ReplyFollowsAPausedAnswer)
{
    // Checks that the marker, sent in the same write behind a paused command, is answered only
    // after both parts of that command.
    TestServer server;
    RawClient rcon(server.RConPort());
    Authenticate(rcon, server.Password());
    // test_pause 200 sends its first part, waits, then sends its second part. The marker packet
    // comes in the same write.
    rcon.Send(Packet(2, SERVERDATA_EXECCOMMAND, "test_pause 200") +
              Packet(3, SERVERDATA_RESPONSE_VALUE, ""));
    // The marker with id 3 is answered by two packets: an empty one, and one whose body is the
    // four bytes shown.
    const std::string expected = Packet(2, SERVERDATA_RESPONSE_VALUE, "pause: first part\n") +
                                 Packet(2, SERVERDATA_RESPONSE_VALUE, "pause: second part\n") +
                                 Packet(3, SERVERDATA_RESPONSE_VALUE, "") +
                                 Packet(3, SERVERDATA_RESPONSE_VALUE, "\0\1\0\0"s);
    EXPECT_EQ(rcon.Receive(READ_TIMEOUT_MS, expected.size()), expected);
}

// Minecraft takes a request only when one read of at most 1460 bytes holds
// exactly one whole packet of at most 1446 body bytes.
struct RejectedReadCase
{
    // Used by CaseName for the test name.
    const char* name;
    // Sent in a single write. The server must drop the connection after reading it.
    std::string sent; // before the server drops the connection
    // The rejection log line, with the count of whole packets and of bytes in the read.
    const char* logLine;
};

// Prints the case name for gtest's parameter output.
void PrintTo(const RejectedReadCase& c, std::ostream* out)
{
    *out << c.name;
}

// The value-parameterised fixture for the reads that the "minecraft" game rejects.
class SubstituteServerMinecraftReads : public testing::TestWithParam<RejectedReadCase>
{
};

// Each rejected read must be logged and the connection closed, before any login is processed.
TEST_P(SubstituteServerMinecraftReads, DropTheConnection)
{
    const RejectedReadCase& c = GetParam();
    TestServer server({"--game", "minecraft"});
    RawClient rcon(server.RConPort());
    rcon.Send(c.sent);
    EXPECT_TRUE(server.WaitForLogLine(c.logLine, READ_TIMEOUT_MS)) << c.logLine;
    EXPECT_TRUE(rcon.ClosedByServer(READ_TIMEOUT_MS));
    // No auth line may appear, even where the read held a whole login packet.
    EXPECT_FALSE(server.HasLogLine("rcon-auth"));
}

// A complete login packet with id 1, prefixed to the two-packet case and cut for the partial-read
// case.
const std::string LOGIN = EncodeRConPacket(1, SERVERDATA_AUTH, TestPassword("server"));

// ABodyOver1446Bytes: a 1447-byte body makes a packet of 4 + 4 + 4 + 1447 + 2 = 1461 bytes. One
// read takes only 1460 of them, the figure logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituteServerMinecraftReads,
    testing::Values(RejectedReadCase{"TwoPacketsInOneRead",
                                     LOGIN + EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, "list"),
                                     "rcon-read-rejected packets=2 bytes=46"},
                    // The rest never comes: the server must not wait for it.
                    RejectedReadCase{"APacketInTwoReads", LOGIN.substr(0, 5),
                                     "rcon-read-rejected packets=0 bytes=5"},
                    RejectedReadCase{
                        "ABodyOver1446Bytes",
                        EncodeRConPacket(1, SERVERDATA_EXECCOMMAND, std::string(1447, 'x')),
                        "rcon-read-rejected packets=0 bytes=1460"}),
    CaseName);

// Logs in whether the game sends an empty packet ahead of its AUTH_RESPONSE or not.
void LogIn(RawClient& rcon, const std::string& password)
{
    // Logs in with id 1. Unlike Authenticate, it handles servers with and without the empty packet
    // ahead of the AUTH_RESPONSE.
    rcon.Send(Packet(1, SERVERDATA_AUTH, password));
    RConRawPacket packet = rcon.ReadPacket();
    // Skips one packet that is not the AUTH_RESPONSE. A second such packet fails the assertion
    // below.
    if (packet.type != SERVERDATA_AUTH_RESPONSE)
        packet = rcon.ReadPacket();
    ASSERT_EQ(packet.type, SERVERDATA_AUTH_RESPONSE);
    ASSERT_EQ(packet.id, 1);
}

// Answer framing that differs between games, byte for byte: each row sends its
// commands in one write after the login.
struct FramingCase
{
    // Used by CaseName for the test name.
    const char* name;
    // The value passed to --game.
    const char* game;
    // Sent in one write after the login, with ids counting up from 2.
    std::vector<std::string> commands; // ids 2, 3, ...
    // Every byte the client must receive, in order, for all the commands together.
    std::string expected;
};

// Prints the case name for gtest's parameter output.
void PrintTo(const FramingCase& c, std::ostream* out)
{
    *out << c.name;
}

// The value-parameterised fixture for the framing cases.
class SubstituteServerFraming : public testing::TestWithParam<FramingCase>
{
};

// Sends all the case's commands in one write, then compares exactly as many bytes as expected. The
// comparison is done as hex, so failures show non-printing bytes.
TEST_P(SubstituteServerFraming, AnswersAsTheGameFramesThem)
{
    const FramingCase& c = GetParam();
    TestServer server({"--game", c.game});
    RawClient rcon(server.RConPort());
    LogIn(rcon, server.Password());
    // The packets are joined so they reach the server in a single write.
    std::string requests;
    for (size_t i = 0; i < c.commands.size(); ++i)
        requests += Packet(static_cast<int32_t>(2 + i), SERVERDATA_EXECCOMMAND, c.commands[i]);
    rcon.Send(requests);
    // Reads by exact length. Bytes that never arrive make the read come back short, and the hex
    // comparison fails.
    EXPECT_EQ(HexOf(rcon.Receive(READ_TIMEOUT_MS, c.expected.size())), HexOf(c.expected));
}

// "Åsa" and a line feed
const std::string ASA = "\xC3\x85sa";

// In ZomboidSilentOnNonAscii only the second command, id 3, is answered, so nothing at all comes
// for the non-ASCII echo.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituteServerFraming,
    testing::Values(
        // A packet per line, "say" copied as a console message (type 4, id 0), and
        // an empty packet with id -1 at the end of each answer.
        FramingCase{"RustLinesAndConsoleCopies",
                    "rust",
                    {"say hi", "echo x"},
                    Packet(0, 4, "[CHAT] SERVER : hi") + Packet(-1, 0, "") + Packet(3, 0, "x") +
                        Packet(-1, 0, "")},
        // Before the switch to UTF-8, bytes that are no UTF-8 pass as they
        // are: an overlong form ("\xC0\xAF") is no "/" to narrow.
        FramingCase{"RustPassesBytesThatAreNoUtf8",
                    "rust",
                    {"echo \xC0\xAF"},
                    Packet(2, 0, "\xC0\xAF") + Packet(-1, 0, "")},
        // Non-ASCII output makes the server send nothing at all.
        FramingCase{
            "ZomboidSilentOnNonAscii", "zomboid", {"echo " + ASA, "echo ok"}, Packet(3, 0, "ok\n")},
        FramingCase{"ArkCommandWithoutOutput",
                    "ark",
                    {"ServerChat hi"},
                    Packet(2, 0, "Server received, But no response!! \n ")},
        // The size field counts "Å" as 4 bytes: 17, where 15 bytes follow.
        FramingCase{"PalworldOverstatesTheSize",
                    "palworld",
                    {"echo " + ASA},
                    "\x11\0\0\0\x02\0\0\0\0\0\0\0"s + ASA + "\n\0\0"s},
        FramingCase{"FactorioChatAnswersEmpty", "factorio", {"hello all"}, Packet(2, 0, "")}),
    CaseName);

// One write holds an echo of ASA, an empty type-5 packet, and the same echo again. Before the
// type-5 packet the answer is narrowed to one byte per character; after it ASA's bytes pass
// unchanged. Each answer ends with an empty packet with id -1, and the type-5 packet itself gets
// no answer.
TEST(SubstituteServerRust, UnicodeOnlyAfterAType5Packet)
{
    TestServer server({"--game", "rust"});
    RawClient rcon(server.RConPort());
    Authenticate(rcon, server.Password());
    rcon.Send(Packet(2, SERVERDATA_EXECCOMMAND, "echo " + ASA) + Packet(3, 5, "") +
              Packet(4, SERVERDATA_EXECCOMMAND, "echo " + ASA));
    const std::string expected =
        Packet(2, 0, "\xC5sa") + Packet(-1, 0, "") + Packet(4, 0, ASA) + Packet(-1, 0, "");
    EXPECT_EQ(HexOf(rcon.Receive(READ_TIMEOUT_MS, expected.size())), HexOf(expected));
}

// After a wrong password, and after any packet before the login, Rust closes
// and refuses the address; a refused address is closed at once.
TEST(SubstituteServerRust, RefusesTheAddressAfterAWrongPasswordOrAnEarlyCommand)
{
    // Each first packet runs against its own server, so the refusal left by the first case cannot
    // affect the second.
    for (const std::string& first :
         {Packet(1, SERVERDATA_AUTH, TestPassword("wrong")), Packet(1, 2, "status")})
    {
        TestServer server({"--game", "rust"});
        RawClient rcon(server.RConPort());
        rcon.Send(first);
        // The refusal holds for 60 seconds, as the log line reports.
        EXPECT_TRUE(server.WaitForLogLine("rcon-refusing seconds=60", READ_TIMEOUT_MS));
        // Drains whatever the server sends until it closes.
        rcon.Receive(READ_TIMEOUT_MS); // until the server closed
        // A new connection from the same address is closed at once and logged as refused.
        RawClient again(server.RConPort());
        EXPECT_TRUE(again.ClosedByServer(READ_TIMEOUT_MS));
        EXPECT_TRUE(server.WaitForLogLine(LOG_RCON_REFUSED, READ_TIMEOUT_MS));
    }
}

// Chat arrives unasked as a type-1 packet, after the command's answer and the
// reply to the end marker that followed it.
TEST(SubstituteServerSquad, ChatArrivesAfterTheMarkersReply)
{
    // The test_chat hook sends its chat message after the command, and the end marker with id 3
    // follows in the same write.
    TestServer server({"--game", "squad"});
    RawClient rcon(server.RConPort());
    Authenticate(rcon, server.Password());
    rcon.Send(Packet(2, SERVERDATA_EXECCOMMAND, "test_chat hello") + Packet(3, 0, ""));
    // In order: the command's empty answer, the marker's echo, a packet whose size field of 10 has
    // 17 bytes behind it (as in the squad end-marker row), and then the chat as a type-1 packet
    // with id 0.
    const std::string expected =
        Packet(2, 0, "") + Packet(3, 0, "") + "\x0a\0\0\0\x03\0\0\0\0\0\0\0\0\0\0\x01\0\0\0\0\0"s +
        Packet(0, 1,
               "[ChatAll] [Online IDs:EOS: 0002f1a3b4c5d6e7f8091a2b3c000001 steam: "
               "76561198000000201] Alice : hello");
    EXPECT_EQ(HexOf(rcon.Receive(READ_TIMEOUT_MS, expected.size())), HexOf(expected));
}

// --chat-after-login: the chat packet rides in the same write as the login's
// two packets, right behind the AUTH_RESPONSE.
TEST(SubstituteServerSquad, ChatRightBehindTheLogin)
{
    // The chat text is given on the command line and is sent without any command.
    TestServer server({"--game", "squad", "--chat-after-login", "hello admins"});
    RawClient rcon(server.RConPort());
    rcon.Send(Packet(1, SERVERDATA_AUTH, server.Password()));
    // The login answer (an empty type-0 packet, then the type-2 AUTH_RESPONSE, both with id 1) is
    // followed directly by the chat packet.
    const std::string expected =
        Packet(1, 0, "") + Packet(1, 2, "") +
        Packet(0, 1,
               "[ChatAll] [Online IDs:EOS: 0002f1a3b4c5d6e7f8091a2b3c000001 steam: "
               "76561198000000201] Alice : hello admins");
    EXPECT_EQ(HexOf(rcon.Receive(READ_TIMEOUT_MS, expected.size())), HexOf(expected));
}

// --cut-row: the row stops after the name and its comma, and the next row
// follows on the same line.
TEST(SubstituteServerPalworld, CutRowRunsIntoTheNext)
{
    // One listed player, plus the player named by --cut-row and the one named by --extra-player.
    // The cut row ends after the name and its comma, so the extra player's row continues on the
    // same line.
    TestServer server(
        {"--game", "palworld", "--players", "1", "--cut-row", "Eve", "--extra-player", "Zed"});
    RawClient rcon(server.RConPort());
    LogIn(rcon, server.Password());
    // AnswerTo works here because a "palworld" server answers the echo marker too.
    EXPECT_EQ(AnswerTo(rcon, 2, "ShowPlayers"), "name,playeruid,steamid\n"
                                                "Alice,1234567001,76561198000000501\n"
                                                "Eve,Zed,1234567003,76561198000000503\n");
}

// Past 15 requests within 30 s Conan answers "42", closes and refuses the address.
TEST(SubstituteServerConan, AnswersFortyTwoPastTheRequestLimit)
{
    // Fifteen echo requests (ids 2 to 16) are sent in one write after the login.
    TestServer server({"--game", "conan"});
    RawClient rcon(server.RConPort());
    LogIn(rcon, server.Password());
    std::string requests;
    for (int32_t id = 2; id <= 16; ++id)
        requests += Packet(id, SERVERDATA_EXECCOMMAND, "echo " + std::to_string(id));
    rcon.Send(requests);
    std::string expected;
    // Counting the login, id 16 is the sixteenth request. Ids 2 to 15 get their echo; id 16 gets
    // only "42", with no line feed.
    for (int32_t id = 2; id <= 15; ++id)
        expected += Packet(id, 0, std::to_string(id) + "\n");
    expected += Packet(16, 0, "42");
    EXPECT_EQ(rcon.Receive(READ_TIMEOUT_MS, expected.size()), expected);
    // After "42" the connection is closed, and the address is refused for 180 seconds.
    EXPECT_TRUE(rcon.ClosedByServer(READ_TIMEOUT_MS));
    EXPECT_TRUE(server.HasLogLine("rcon-refusing seconds=180"));
    // A new connection from the same address is closed at once.
    RawClient again(server.RConPort());
    EXPECT_TRUE(again.ClosedByServer(READ_TIMEOUT_MS));
}

// The text consoles on the netport port: the password line, the refusals up
// to the limit, the player list, and kick and ban lines exact.
struct TextConsoleCase
{
    // The value passed to --console. It also names the test case.
    const char* console;
    std::string greeting;    // all the server sends on accept
    // Appended to every line the client sends. Its hex form appears in the login log lines.
    std::string lineEnd;     // the client's
    std::string loggedInEnd; // how the answer to the right password ends
    std::string refusal;     // the answer to a wrong password
    // The last refusal must be what ends the stream before the server closes.
    std::string lastRefusal; // to the last one the server takes, before it closes
    // The number of wrong passwords the server takes on one connection before it closes.
    int mostFailures;
    // The command that lists players.
    std::string list;
    // Substrings the list answer must contain. The echo line is added to these at run time.
    std::vector<std::string> listed;
    std::string echo; // the log line that echoes the list command, "<port>" standing
                      // for the client's port
    RConRemoval kick, ban;
};

void PrintTo(const TextConsoleCase& c, std::ostream* out)
{
    *out << c.console;
}

class SubstituteServerTextConsoles : public testing::TestWithParam<TextConsoleCase>
{
};

// Runs greeting, one wrong password, the right one, the list (with its echoed command line), a
// kick and a ban. It then fails the login the most times allowed on a new connection and checks
// the closing text and that the password is in no log line.
TEST_P(SubstituteServerTextConsoles, LoginListKickAndBan)
{
    const TextConsoleCase& c = GetParam();
    TestServer server({"--console", c.console});
    RawClient console(server.NetportPort());
    EXPECT_EQ(console.Receive(READ_TIMEOUT_MS, c.greeting.size()), c.greeting);
    // The first wrong password must get exactly the refusal text.
    console.Send(TestPassword("wrong") + c.lineEnd);
    EXPECT_EQ(console.Receive(READ_TIMEOUT_MS, c.refusal.size()), c.refusal);
    console.Send(server.Password() + c.lineEnd);
    // Reads until the right password's answer ends in `loggedInEnd`; that text must be the very
    // last thing read.
    EXPECT_TRUE(EndsWith(console.ReadUntilContains({c.loggedInEnd}), c.loggedInEnd));
    // Both logins are logged with the client's line end in hex and only whether the password
    // matched.
    EXPECT_TRUE(server.HasLogLine("console-login end=" + HexOf(c.lineEnd) + " password=mismatch"));
    EXPECT_TRUE(server.HasLogLine("console-login end=" + HexOf(c.lineEnd) + " password=match"));

    console.Send(c.list + c.lineEnd);
    std::vector<std::string> listed = c.listed;
    std::string echo = c.echo;
    // "<port>" is 6 characters. It is replaced with the client socket's own port, which the server
    // prints in its echo of the command.
    const size_t port = echo.find("<port>");
    if (port != std::string::npos)
        echo.replace(port, 6, std::to_string(console.LocalPort()));
    listed.push_back(echo);
    const std::string answer = console.ReadUntilContains(listed);
    for (const std::string& line : listed)
        EXPECT_NE(answer.find(line), std::string::npos) << line << "\nin\n" << answer;
    // The list line is logged as hex, line end included.
    EXPECT_TRUE(server.HasLogLine("console-line hex=" + HexOf(c.list + c.lineEnd)));
    console.Send(c.kick.command + c.lineEnd);
    // The kick answer is not read. The server's log line shows which player was removed.
    EXPECT_TRUE(server.WaitForLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_KICKED, c.kick.id, c.kick.userId, c.kick.name),
        READ_TIMEOUT_MS));
    console.Send(c.ban.command + c.lineEnd);
    EXPECT_TRUE(server.WaitForLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_BANNED, c.ban.id, c.ban.userId, c.ban.name),
        READ_TIMEOUT_MS));

    // A second connection. The greeting is read first, so only refusals remain in the stream.
    RawClient refused(server.NetportPort());
    refused.Receive(READ_TIMEOUT_MS, c.greeting.size());
    for (int failure = 1; failure < c.mostFailures; ++failure)
        refused.Send(TestPassword("wrong") + c.lineEnd);
    refused.Send(TestPassword("wrong") + c.lineEnd);
    // The count-free Receive reads until the server closes. Everything must end with the closing
    // refusal.
    EXPECT_TRUE(EndsWith(refused.Receive(READ_TIMEOUT_MS), c.lastRefusal)); // until closed
    EXPECT_TRUE(refused.ClosedByServer(READ_TIMEOUT_MS));
    // Only the raw password is searched for here, in every log line.
    for (const std::string& line : server.LogLines())
        EXPECT_EQ(line.find(server.Password()), std::string::npos) << line;
}

// Two consoles. Their line ends differ, and so does how they count failed logins.
INSTANTIATE_TEST_SUITE_P(
    Consoles, SubstituteServerTextConsoles,
    testing::Values( // Lines end in "\n\0\0" for a client that ends its own with "\n"; each
                     // logged line starts with the time, "[23:01:02]".
        TextConsoleCase{
            .console = "teeworlds",
            .greeting = "Enter password:\n\0\0"s,
            .lineEnd = "\n",
            .loggedInEnd = "][econ]: cid=0 authed\n\0\0"s,
            .refusal = "Wrong password 1/3.\n\0\0"s,
            .lastRefusal = "Wrong password 3/3.\n\0\0Too many authentication tries\n\0\0"s,
            .mostFailures = 3,
            .list = "status",
            .listed = {"][server]: id=0 addr=192.0.2.10:53045 client=705 name='Alice' score=3 "
                       "\n\0\0"s,
                       "][server]: id=1 addr=[2001:db8::7]:40122 client=705 name='Bob Smith' "
                       "score=-1 (Admin)\n\0\0"s,
                       "][server]: id=2 addr=192.0.2.12:50002 client=705 name='id=0' score=3' "
                       "score=0 \n\0\0"s,
                       "][server]: id=4 addr=192.0.2.14:50004 connecting\n\0\0"s},
            .echo = "][server]: cid=0 cmd='status'\n\0\0"s,
            // The client id 0, not the player whose name holds "id=0".
            .kick = {.command = "kick 0 afk", .id = "0", .userId = 0, .name = "Alice"},
            .ban = {.command = "ban 3 10 cheating", .id = "3", .userId = 3, .name = UTF8_NAME}},
        TextConsoleCase{
            .console = "7dtd",
            .greeting = "Please enter password:\r\n",
            .lineEnd = "\r\n",
            .loggedInEnd = "Press 'help' to get a list of all commands. Press 'exit' to end "
                           "session.\r\n\r\n",
            .refusal = "Password incorrect, please enter password:\r\n",
            .lastRefusal = "Too many failed login attempts!\r\n",
            .mostFailures = 3,
            .list = "lp",
            .listed = {"\r\n1. id=172, 171, pos=(", ", ip=203.0.113.152, ping=16\r\n",
                       "\r\n2. id=173, Smith, John, pos=(", "\r\nTotal of 5 in the game\r\n"},
            .echo = " INF Executing command 'lp' by Telnet from 127.0.0.1:<port>\r\n",
            // The entity id 171, not the player named "171".
            .kick = {.command = "kick 171 afk", .id = "171", .userId = 171, .name = "Alice"},
            .ban = {.command = "ban add \"Smith, John\" 1 hour griefing",
                    .id = "Smith, John",
                    .userId = 173,
                    .name = "Smith, John"}}),
    [](const testing::TestParamInfo<TextConsoleCase>& info)
    {
        // Names this case after its console string.
        std::string name = info.param.console;
        // "7dtd" is named "SevenDays" in the test name; other consoles keep their string.
        return name == "7dtd" ? std::string("SevenDays") : name;
    });

// A 7 Days to Die server without a telnet password greets with its banner
// and takes commands at once; --cr-line-ends ends every line with a lone CR.
TEST(SubstituteServerSevenDays, WithoutPasswordAndWithCrLineEnds)
{
    // --no-console-password skips the login. --cr-line-ends makes every server line end with a
    // lone CR.
    TestServer server({"--console", "7dtd", "--no-console-password", "--cr-line-ends"});
    RawClient console(server.NetportPort());
    // Reads until the banner's last line, whose lone CR is followed by a blank line.
    const std::string banner = console.ReadUntilContains({"Press 'exit' to end session.\r\r"});
    // The banner starts with three CRs and contains no password prompt anywhere.
    EXPECT_EQ(banner.rfind("\r\r\r*** Connected with 7DTD server.\r", 0), 0u) << banner;
    EXPECT_EQ(banner.find("password"), std::string::npos) << banner;
    // The client still sends "\r\n". The log shows that line end unchanged, while the answers use
    // lone CRs.
    console.Send("lp\r\n");
    const std::string list = console.ReadUntilContains({"\rTotal of 5 in the game\r"});
    EXPECT_NE(list.find("\r0. id=171, Alice, pos=("), std::string::npos) << list;
    // Not one line feed in the whole list answer, including the row checked above.
    EXPECT_EQ(list.find('\n'), std::string::npos) << list;
    EXPECT_TRUE(server.HasLogLine("console-line hex=" + HexOf("lp\r\n")));
    // No login log line, since no password was asked for.
    EXPECT_FALSE(server.HasLogLine(LOG_CONSOLE_LOGIN));
}

// Teeworlds answers the client's first line with "\n\0\0" and ends every
// later line with that line's own end padded with NULs; a NUL left after a
// line end turns the next line into an empty password.
TEST(SubstituteServerTeeworlds, AdoptsTheFirstLineEndAndReadsUpToANul)
{
    TestServer server({"--console", "teeworlds"});
    RawClient console(server.NetportPort());
    // The client's first line ends with "\r\n", yet the answer to it still ends with "\n\0\0".
    console.Send(server.Password() + "\r\n");
    const std::string authed = console.ReadUntilContains({"][econ]: cid=0 authed\n\0\0"s});
    // The answer to the right password is the prompt, then the success line, then the start of a
    // timestamped log line.
    EXPECT_EQ(authed.rfind("Enter password:\n\0\0"
                           "Authentication successful. External console access granted.\n\0\0["s,
                           0),
              0u)
        << authed;
    // The answer to this later line ends with "\r\n\0", the client's own line end padded with NUL.
    // Here it is three bytes, as "\n\0\0" is.
    console.Send("echo hi\r\n");
    EXPECT_TRUE(EndsWith(console.ReadUntilContains({"][Console]: hi\r\n\0"s}), "hi\r\n\0"s));

    // One write of "nope", a line feed and a NUL, then the password and a line feed. This is two
    // refusals: "nope" is one, and the password's line is read as an empty password because of the
    // NUL left before it.
    RawClient nul(server.NetportPort());
    nul.Send("nope\n\0"s + server.Password() + "\n");
    // Read until the second refusal. The exact match shows that no login success came before it.
    EXPECT_EQ(nul.ReadUntilContains({"2/3.\n\0\0"s}),
              "Enter password:\n\0\0Wrong password 1/3.\n\0\0Wrong password 2/3.\n\0\0"s);
}

} // namespace
