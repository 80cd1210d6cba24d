// Faults found against servers not in this tree and by running the program,
// each driven as the user who met it did, against the substitute server in the
// shape of that server: what the window shows and what the server received.
// Where a fault is one of timing, the test proves it by a fact on screen (two
// packets joined or apart, the labels filled from the right answer), never by
// a measured duration.
#include <algorithm>

#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"
#include "tests/support/TestTables.h"
#include "tools/testserver/core/Hex.h"
#include "tools/testserver/core/HookTexts.h"

namespace
{
const char* const RCON_CONNECTED = "RCON connected.";
const char* const CONNECTED = "Connected.";
const char* const UTF8_NAME = "Åsa хакер";

// The list answer a line a write, 30 ms apart, as servers that print as they
// go write it: the program reads the lines apart, so no line it has not read
// yet can stand in for one it has.
const std::vector<std::string> LINES_APART = {"--list-line-gap", "30"};

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();)
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Quoted(const std::string& id, const std::string& name)
{
    return id + " \"" + name + "\"";
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The Source cast's entries: the bot has no Steam id and is not listed.
const std::vector<std::string> SOURCE_ENTRIES = {
    Quoted("STEAM_0:1:1001", "Alice Smith"), Quoted("STEAM_0:0:1002", UTF8_NAME),
    Quoted("STEAM_0:1:1003", "Dr \"Q\" Who"), Quoted("STEAM_0:0:1004", "Bob")};
const char* const SOURCE_HOSTNAME = "hostname: Veltrane Test Server";
const char* const SOURCE_MAP = "map     : de_dust2 at: 0 x, 0 y, 0 z";

const std::vector<std::string> SEVEN_DAYS_ENTRIES = {
    Quoted("171", "Alice"), Quoted("172", "171"), Quoted("173", "Smith, John"),
    Quoted("174", UTF8_NAME), Quoted("175", "Zed")};

const std::vector<std::string> TEEWORLDS_ENTRIES = {Quoted("0", "Alice"), Quoted("1", "Bob Smith"),
                                                    Quoted("2", "id=0' score=3"),
                                                    Quoted("3", UTF8_NAME)};

class FaultsRealInput : public NativeProgramTest
{
protected:
    explicit FaultsRealInput(std::vector<std::string> serverArgs = {})
        : NativeProgramTest(std::move(serverArgs))
    {
    }

    // config.txt naming the server's RCON port with `word`, F3 and the
    // password: logged in.
    void ConnectRCon(const std::string& word, const std::string& title)
    {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.RConPort(), word)}, title));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
        ASSERT_TRUE(WaitForStatusLine(RCON_CONNECTED));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    // The same on the netport port: the netport console, or a text console
    // whose lines end with `lineEnd`, logged in once it accepted the password.
    void ConnectConsole(const std::string& word, const std::string& title,
                        const std::string& lineEnd = "")
    {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.NetportPort(), word)}, title));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(lineEnd.empty() ? NetportLoginLogLine(true, true)
                                                   : ConsoleLoginLogLine(lineEnd, true)));
        ASSERT_TRUE(WaitForStatusLine(CONNECTED));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    bool WaitForLines(const std::vector<std::string>& lines)
    {
        const bool shown = WaitUntilShown([&](const WindowView& view)
                                          { return LinesOf(view.answers.text) == lines; });
        EXPECT_TRUE(shown) << "the pane holds:\n" << AnswersText();
        return shown;
    }

    // `fact` holds all along for a while: long enough for a fault to show.
    bool StaysSo(const std::function<bool(const WindowView&)>& fact)
    {
        return !WaitUntilShown([&](const WindowView& view) { return !fact(view); },
                               NOTHING_SENT_MS);
    }
};
} // namespace

// --- RCON conversations ----------------------------------------------------------

namespace
{
struct ChatBehindTheLoginCase
{
    const char* name;
    std::vector<std::string> serverArgs;
};

void PrintTo(const ChatBehindTheLoginCase& c, std::ostream* out)
{
    *out << c.name;
}

// Squad as it answers the program's end markers, and a Squad-shaped server
// that answers none: then nothing more arrives after the login until the
// admin sends a command.
const ChatBehindTheLoginCase CHAT_BEHIND_THE_LOGIN_CASES[] = {
    {"SquadAnsweringMarkers", {"--game", "squad", "--chat-after-login", "hello"}},
    {"SquadIgnoringMarkers",
     {"--game", "squad", "--chat-after-login", "hello", "--end-marker", "none"}},
};

class ChatBehindTheLogin : public FaultsRealInput,
                           public testing::WithParamInterface<ChatBehindTheLoginCase>
{
protected:
    ChatBehindTheLogin() : FaultsRealInput(GetParam().serverArgs) {}
};

// The chat line Squad sends for the first player (tools/README.md).
const std::string ALICE_SAYS_HELLO = "[ChatAll] [Online IDs:EOS: 0002f1a3b4c5d6e7f8091a2b3c000001 "
                                     "steam: 76561198000000201] Alice : hello";
} // namespace

// The server writes a player's chat in the same write as its AUTH_RESPONSE:
// it is shown once the login is, on a line of its own, and no answer takes it.
TEST_P(ChatBehindTheLogin, IsShownAtOnceAndStaysOutOfTheNextAnswer)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("squad", "Veltrane (Squad)"));
    EXPECT_TRUE(WaitForLines({ALICE_SAYS_HELLO}));
    Screenshot("chat-shown");
    SendCommand("echo ", "after");
    EXPECT_TRUE(WaitForLines({ALICE_SAYS_HELLO, "after"}));
}

INSTANTIATE_TEST_SUITE_P(Servers, ChatBehindTheLogin,
                         testing::ValuesIn(CHAT_BEHIND_THE_LOGIN_CASES), CaseName);

namespace
{
class DefaultServer : public FaultsRealInput
{
};

struct RefusedCommandCase
{
    const char* name;
    std::string command, argument;
};

void PrintTo(const RefusedCommandCase& c, std::ostream* out)
{
    *out << c.name;
}

const RefusedCommandCase REFUSED_COMMAND_CASES[] = {
    // "good part", then a packet of id -1, in one write.
    {"RefusalLast", "test_idneg", ""},
    // The same with a chat packet right behind the refusal, in the same write.
    {"MoreBehindTheRefusal", "test_raw ",
     // size 20, id 2 (the command's), type 0, "good part\n", two NULs
     "14000000"
     "02000000"
     "00000000"
     "676f6f6420706172740a"
     "0000"
     // size 10, id -1, type 0, empty
     "0a000000"
     "ffffffff"
     "00000000"
     "0000"
     // size 12, id 0, type 1 (Squad's chat), "hi"
     "0c000000"
     "00000000"
     "01000000"
     "6869"
     "0000"},
};

class RefusedCommand : public FaultsRealInput,
                       public testing::WithParamInterface<RefusedCommandCase>
{
};
} // namespace

// A command answered with packets whose last has id -1: the program closes
// that connection itself, so nothing says it was lost, and nothing that came
// behind the refusal is read; the next Enter says why nothing goes.
TEST_P(RefusedCommand, LeavesTheStatusBarClearAndEnterSaysNotConnected)
{
    const RefusedCommandCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("rcon", MAIN_TITLE_RCON));
    SendCommand(c.command, c.argument);
    EXPECT_TRUE(WaitForLines({"ERROR: No authentication."}));
    ASSERT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));
    EXPECT_TRUE(StaysSo(
        [](const WindowView& view)
        {
            return view.statusLine.text.empty() && view.sendButton.enabled &&
                   LinesOf(view.answers.text) ==
                       std::vector<std::string>{"ERROR: No authentication."};
        }))
        << StatusLineText() << "\n"
        << AnswersText();
    Screenshot("refused");

    SendCommand("echo ", "after");
    EXPECT_TRUE(WaitForStatusLine("Can't execute RCON command: Not connected."));
    EXPECT_EQ(m_server.CountRConCommands(), 1);
    EXPECT_EQ(m_server.CountLogLines(LOG_RCON_ACCEPT), 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RefusedCommand, testing::ValuesIn(REFUSED_COMMAND_CASES),
                         CaseName);

// The first 40 bytes of an answer packet, 1.5 s, then the rest: a server that
// answers the program's end markers is waited for, and the packet is read
// whole on a connection that stays.
TEST_F(DefaultServer, PacketThatPausesInsideIsReadWhole)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("rcon", MAIN_TITLE_RCON));
    SendCommand("test_packet_pause ", "1500");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "test_packet_pause 1500")));
    EXPECT_TRUE(WaitForLines({"a packet that pauses inside itself, then goes on"}));
    EXPECT_TRUE(WaitForSendEnabled(true));
    Screenshot("whole");

    SendCommand("echo ", "after");
    EXPECT_TRUE(WaitForLines({"a packet that pauses inside itself, then goes on", "after"}));
    EXPECT_EQ(StatusLineText(), "");
    EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_CLOSED));
}

// The login's marker, id 0x7FFFFFFF, is answered before the first command;
// a packet with text that carries its id later is the server's, and shown.
TEST_F(DefaultServer, TextCarryingAnAnsweredMarkersIdIsShown)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("rcon", MAIN_TITLE_RCON));
    // size 15, id 0x7FFFFFFF, type 0 (RESPONSE_VALUE), "hello", two NULs
    SendCommand("test_raw ", "0f000000ffffff7f0000000068656c6c6f0000");
    EXPECT_TRUE(WaitForLines({"hello"}));
    EXPECT_TRUE(WaitForSendEnabled(true));
    Screenshot("shown");
}

namespace
{
class RustLateEnd : public FaultsRealInput
{
protected:
    RustLateEnd() : FaultsRealInput({"--game", "rust"}) {}
};
} // namespace

// An answer whose second line and end packet come only once the program has
// sent its next command: the first answer ends after a quiet second, F5's
// status goes out, and the late end packet, the earlier command's, does not
// end F5's answer, which fills the labels and the list.
TEST_F(RustLateEnd, LateEndPacketLeavesTheNextAnswerWhole)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("rust", "Veltrane (Rust)"));
    SendCommand("test_bursts ", "early late");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "test_bursts early late")));
    EXPECT_TRUE(WaitForLines({"early"}));
    ASSERT_TRUE(WaitForSendEnabled(true));

    PressOnMain("F5");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "status")));
    EXPECT_TRUE(ShowsServerInfo(
        "hostname: Veltrane Test Server", "map     : Procedural Map",
        "players : 5 (100 max) (0 queued) (0 joining)",
        {Quoted("76561198000000101", "Alice"), Quoted("76561198000000102", "76561198000000101"),
         Quoted("76561198000000103", "Bob the Builder"), Quoted("76561198000000104", UTF8_NAME),
         Quoted("76561198000000105", "Dr \"Q\" Who")}));
    ASSERT_TRUE(WaitForSendEnabled(true));
    const std::vector<std::string> lines = LinesOf(AnswersText());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "late");
    EXPECT_EQ(lines[2], "hostname: Veltrane Test Server");
    Screenshot("listed");
}

namespace
{
class FactorioAnswers : public FaultsRealInput
{
protected:
    FactorioAnswers() : FaultsRealInput({"--game", "factorio"}) {}
};
} // namespace

// Factorio's answer is its one packet: a second packet of the same id half a
// second later is no part of it, and shows on a line of its own.
TEST_F(FactorioAnswers, AnswerEndsAtItsPacket)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("factorio", "Veltrane (Factorio)"));
    SendCommand("test_pause ", "500 first second");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "test_pause 500 first second")));
    EXPECT_TRUE(WaitForLines({"first", "second"}));
    EXPECT_TRUE(WaitForSendEnabled(true));
    Screenshot("apart");
}

// --- One connection a window ---------------------------------------------------

namespace
{
struct ConnectWhileConnectedCase
{
    const char* name;
    const char* word; // config.txt's: a Source server on the port of that word
    const char* title;
};

void PrintTo(const ConnectWhileConnectedCase& c, std::ostream* out)
{
    *out << c.name;
}

const ConnectWhileConnectedCase CONNECT_WHILE_CONNECTED_CASES[] = {
    {"ConfigInRConMode", "rcon", MAIN_TITLE_RCON},
    {"ConfigInNetportMode", "netport", MAIN_TITLE},
};

// config.txt names the substitute server in its Source shape; servers.txt a
// Minecraft server, "Survival".
class ConnectWhileConnected : public FaultsRealInput,
                              public testing::WithParamInterface<ConnectWhileConnectedCase>
{
protected:
    ConnectWhileConnected() : m_minecraft({"--game", "minecraft"}, TestPassword("other"))
    {
        m_typedSecrets.push_back(m_minecraft.Password());
    }

    TestServer m_minecraft;
};
} // namespace

// Ctrl+1 connects to the listed Minecraft server; F3 then is refused and
// changes nothing: no connection to config.txt's server, the title, the game
// and F5's command as they were; F4 closes the one connection.
TEST_P(ConnectWhileConnected, IsRefusedAndChangesNothing)
{
    const ConnectWhileConnectedCase& c = GetParam();
    const int configPort =
        std::string(c.word) == "rcon" ? m_server.RConPort() : m_server.NetportPort();
    const std::string servers =
        "127.0.0.1 " + std::to_string(m_minecraft.RConPort()) + " minecraft Survival\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram(
        {ConfigText(configPort, c.word), std::nullopt, {{"servers.txt", servers}}}, c.title));
    PressOnMain("ctrl+1");
    EnterPassword(m_minecraft.Password());
    ASSERT_TRUE(m_minecraft.WaitForLogLine(LogLineForRConAuth(1, m_minecraft.Password(), true),
                                           Patience()));
    ASSERT_TRUE(WaitForSendEnabled(true));
    const std::string connectedTitle = "Veltrane (Minecraft) - Survival";
    ASSERT_TRUE(
        WaitUntilShown([&](const WindowView& view) { return view.title == connectedTitle; }))
        << View().title;

    PressOnMain("F3");
    EXPECT_TRUE(WaitForStatusLine("Can't connect RCON: Already connected."));
    EXPECT_TRUE(StaysSo([&](const WindowView& view)
                        { return view.title == connectedTitle && view.active; }))
        << View().title;
    EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_ACCEPT));
    EXPECT_FALSE(m_server.HasLogLine(LOG_NETPORT_ACCEPT));
    Screenshot("refused");

    PressOnMain("F5");
    EXPECT_TRUE(m_minecraft.WaitForLogLine(LogLineForRConCommand(2, "list"), Patience()));
    EXPECT_TRUE(ShowsServerInfo("hostname: ?", "map: ?", "players: 5 of a max of 20",
                                {"Alice", ".Dark Knight", ".Dark", "Bob_42", "Steve"}));
    ASSERT_TRUE(WaitForSendEnabled(true));

    PressOnMain("F4");
    EXPECT_TRUE(m_minecraft.WaitForLogLine(LOG_RCON_CLOSED, Patience()));
    EXPECT_TRUE(WaitForStatusLine("RCON disconnected."));
    EXPECT_EQ(m_server.LogLines(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Modes, ConnectWhileConnected,
                         testing::ValuesIn(CONNECT_WHILE_CONNECTED_CASES), CaseName);

// --- The end of a streamed list ---------------------------------------------------

namespace
{
struct ListEndCase
{
    const char* name;
    std::vector<std::string> serverArgs;
    const char* word;
    const char* title;
    const char* lineEnd; // the console's, for its login; empty for netport
    std::string hostname, map, players;
    std::vector<std::string> entries;
};

void PrintTo(const ListEndCase& c, std::ostream* out)
{
    *out << c.name;
}

// A Source server's log line of a player saying "#end", right before the
// status answer.
const char* const SAID_HASH_END = "L 12/15/2026 - 13:00:00: \"Alice Smith<2><STEAM_0:1:1001><>\" "
                                  "say \"#end\"";
// A Teeworlds chat line carrying the words of the echo behind "status".
const char* const CHAT_OF_THE_END_ECHO = "[chat]: 2:-2:Eve: Veltrane: end of the player list";

// Players' names and chat that hold the end text of the list, each for every
// console word whose list has one; the players named so join after the cast,
// and one more after them, so that a list ended early lacks them.
const ListEndCase LIST_END_CASES[] = {
    {"NetportPlayerNamedHashEnd",
     Joined(LINES_APART, {"--extra-player", "#end", "--extra-player", "Yara"}), "netport",
     MAIN_TITLE, "", SOURCE_HOSTNAME, SOURCE_MAP, "players : 7 (16 max)",
     Joined(SOURCE_ENTRIES, {Quoted("STEAM_0:0:1006", "#end"), Quoted("STEAM_0:1:1007", "Yara")})},
    {"NetportPlayerNamedGgHashEndgame",
     Joined(LINES_APART, {"--extra-player", "gg #endgame", "--extra-player", "Yara"}), "netport",
     MAIN_TITLE, "", SOURCE_HOSTNAME, SOURCE_MAP, "players : 7 (16 max)",
     Joined(SOURCE_ENTRIES,
            {Quoted("STEAM_0:0:1006", "gg #endgame"), Quoted("STEAM_0:1:1007", "Yara")})},
    {"NetportSayHashEndRightBeforeTheAnswer",
     Joined(LINES_APART, {"--line-before-list", SAID_HASH_END}), "netport", MAIN_TITLE, "",
     SOURCE_HOSTNAME, SOURCE_MAP, "players : 5 (16 max)", SOURCE_ENTRIES},
    {"SevenDaysPlayerNamedBobInTheGame",
     Joined(LINES_APART,
            {"--console", "7dtd", "--extra-player", "Bob in the game", "--extra-player", "Yara"}),
     "7dtd", "Veltrane (7 Days to Die)", "\r\n", "hostname: ?", "map: ?", "players: 7",
     Joined(SEVEN_DAYS_ENTRIES, {Quoted("176", "Bob in the game"), Quoted("177", "Yara")})},
    {"TeeworldsChatOfTheEndEcho",
     Joined(LINES_APART, {"--console", "teeworlds", "--line-before-list", CHAT_OF_THE_END_ECHO}),
     "teeworlds", "Veltrane (Teeworlds)", "\n", "hostname: ?", "map: ?", "players: 4",
     TEEWORLDS_ENTRIES},
    {"DDNetChatOfTheEndEcho",
     Joined(LINES_APART, {"--console", "teeworlds", "--line-before-list", CHAT_OF_THE_END_ECHO}),
     "ddnet", "Veltrane (DDNet)", "\n", "hostname: ?", "map: ?", "players: 4", TEEWORLDS_ENTRIES},
};

class ListEnd : public FaultsRealInput, public testing::WithParamInterface<ListEndCase>
{
protected:
    ListEnd() : FaultsRealInput(GetParam().serverArgs) {}
};
} // namespace

// Nothing a player names themself or writes decides what the list holds: the
// list ends at the server's own line in its own place.
TEST_P(ListEnd, OnlyTheServersOwnLineEndsTheList)
{
    const ListEndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ConnectConsole(c.word, c.title, c.lineEnd));
    PressOnMain("F5");
    EXPECT_TRUE(ShowsServerInfo(c.hostname, c.map, c.players, c.entries));
    Screenshot("listed");
}

INSTANTIATE_TEST_SUITE_P(PlayersText, ListEnd, testing::ValuesIn(LIST_END_CASES), CaseName);

// --- Text consoles ------------------------------------------------------------------

namespace
{
class SevenDaysWithoutPassword : public FaultsRealInput
{
protected:
    SevenDaysWithoutPassword() : FaultsRealInput({"--console", "7dtd", "--no-console-password"}) {}
};
} // namespace

// A 7 Days to Die server without a telnet password shows its banner and
// never asks: the status bar says so within a few seconds, nothing says
// connected, the password typed is never sent, and Disconnect leaves.
TEST_F(SevenDaysWithoutPassword, NeverAskingIsSaidAndDisconnectLeaves)
{
    ASSERT_NO_FATAL_FAILURE(StartAndPressConnect({ConfigText(m_server.NetportPort(), "7dtd")},
                                                 "Veltrane (7 Days to Die)"));
    EnterPassword(m_server.Password());
    EXPECT_TRUE(WaitForAnswersContaining("*** Connected with 7DTD server.\n")) << AnswersText();
    EXPECT_TRUE(WaitForStatusLine(
        "The server has not asked for a password: is this the console's port and word?"));
    EXPECT_FALSE(SendEnabled());
    Screenshot("not-asked");

    PressOnMain("F4");
    EXPECT_TRUE(WaitForLogLine(LOG_NETPORT_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("Disconnected."));
    EXPECT_FALSE(m_server.HasLogLine(LOG_CONSOLE_LOGIN));
    EXPECT_FALSE(m_server.HasLogLine(LOG_CONSOLE_LINE));
}

namespace
{
class SevenDaysCrLineEnds : public FaultsRealInput
{
protected:
    SevenDaysCrLineEnds() : FaultsRealInput({"--console", "7dtd", "--cr-line-ends"}) {}
};
} // namespace

// Every line ends with a lone carriage return: each is a line of its own in
// the pane, and each list row an entry of its own.
TEST_F(SevenDaysCrLineEnds, EachLineStandsAlone)
{
    ASSERT_NO_FATAL_FAILURE(ConnectConsole("7dtd", "Veltrane (7 Days to Die)", "\r\n"));
    const std::vector<std::string> lines = LinesOf(AnswersText());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Logon successful."), lines.end())
        << AnswersText();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Press 'help' to get a list of all commands. Press 'exit' to end session."),
              lines.end())
        << AnswersText();
    PressOnMain("F5");
    EXPECT_TRUE(ShowsServerInfo("hostname: ?", "map: ?", "players: 5", SEVEN_DAYS_ENTRIES));
    Screenshot("listed");
}

namespace
{
class SevenDaysStrayByte : public FaultsRealInput
{
protected:
    SevenDaysStrayByte() : FaultsRealInput({"--console", "7dtd"}) {}
};

// A chat line of a player with a UTF-8 name, short: the test types it as hex.
const std::string CHAT_LINE = std::string("INF Chat: '") + UTF8_NAME + "': hej";
} // namespace

// The chat line shares its read with a stray 0xFF byte on a line of its own;
// then it comes again, alone: it reads the same both times, and the stray
// byte as the one character it is in ISO-8859-1.
TEST_F(SevenDaysStrayByte, ChatLineReadsTheSameBesideAnInvalidByte)
{
    ASSERT_NO_FATAL_FAILURE(ConnectConsole("7dtd", "Veltrane (7 Days to Die)", "\r\n"));
    SendCommand("test_raw ", HexOf(CHAT_LINE + "\r\n\xFF\r\n"));
    ASSERT_TRUE(WaitForAnswersContaining("\n\xC3\xBF\n")) << AnswersText();
    SendCommand("test_raw ", HexOf(CHAT_LINE + "\r\n"));
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            const std::vector<std::string> lines = LinesOf(view.answers.text);
            return std::count(lines.begin(), lines.end(), CHAT_LINE) == 2;
        }))
        << AnswersText();
    Screenshot("twins");
}

// --- Server Info ----------------------------------------------------------------------

namespace
{
// "Jürgen" in UTF-8, and a name that ends in the first byte of "ë", cut.
class CutCharacterInAName : public FaultsRealInput
{
protected:
    CutCharacterInAName()
        : FaultsRealInput({"--extra-player", "J\xC3\xBCrgen", "--extra-player", "Zo\xC3"})
    {
    }
};
} // namespace

// One name of the status answer ends in a cut UTF-8 character: that row reads
// as ISO-8859-1, every other as the UTF-8 it is.
TEST_F(CutCharacterInAName, OnlyItsLineReadsAsLatin1)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("rcon", MAIN_TITLE_RCON));
    PressOnMain("F5");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "status")));
    EXPECT_TRUE(ShowsServerInfo(SOURCE_HOSTNAME, SOURCE_MAP, "players : 7 (16 max)",
                                Joined(SOURCE_ENTRIES, {Quoted("STEAM_0:0:1006", "J\xC3\xBCrgen"),
                                                        Quoted("STEAM_0:1:1007", "Zo\xC3\x83")})));
    Screenshot("listed");
}

namespace
{
class OnePlayer : public FaultsRealInput
{
protected:
    OnePlayer() : FaultsRealInput({"--players", "1"}) {}
};
} // namespace

// The player picked is kicked, and F5's new list is empty: Kick and Ban have
// nobody to name, and are disabled.
TEST_F(OnePlayer, KickAndBanFollowTheListOnceItIsRefilled)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("rcon", MAIN_TITLE_RCON));
    const std::string alice = Quoted("STEAM_0:1:1001", "Alice Smith");
    PressOnMain("F5");
    ASSERT_TRUE(ShowsServerInfo(SOURCE_HOSTNAME, SOURCE_MAP, "players : 1 (16 max)", {alice}));
    ASSERT_TRUE(WaitForSendEnabled(true));
    ASSERT_TRUE(PickPlayer(alice));
    ASSERT_TRUE(PreparesLine(&WindowView::kickButton, "kickid ",
                             "STEAM_0:1:1001 kicked by remote console"));
    ASSERT_TRUE(PressKey("Return"));
    ASSERT_TRUE(WaitForLogLine(LOG_PLAYER_KICKED));
    ASSERT_TRUE(WaitForSendEnabled(true));

    PressOnMain("F5");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(4, "status")));
    EXPECT_TRUE(ShowsServerInfo(SOURCE_HOSTNAME, SOURCE_MAP, "players : 0 (16 max)", {}));
    EXPECT_TRUE(WaitUntilShown([](const WindowView& view)
                               { return !view.kickButton.enabled && !view.banButton.enabled; }));
    Screenshot("nobody-to-name");
}

namespace
{
// Eve's row is cut right after her name, and Zed's follows on its line.
class PalworldCutRow : public FaultsRealInput
{
protected:
    PalworldCutRow()
        : FaultsRealInput(
              {"--game", "palworld", "--players", "1", "--cut-row", "Eve", "--extra-player", "Zed"})
    {
    }
};
} // namespace

// A row cut short after a name, the next row behind it, lists nobody: no
// entry names a player under another row's ids.
TEST_F(PalworldCutRow, ListsNobodyUnderTheNextRowsId)
{
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("palworld", "Veltrane (Palworld)"));
    PressOnMain("F5");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "ShowPlayers")));
    EXPECT_TRUE(WaitForAnswersContaining("Eve,Zed,1234567003,76561198000000503\n"))
        << AnswersText();
    EXPECT_TRUE(ShowsServerInfo("hostname: ?", "map: ?", "players: 1",
                                {Quoted("76561198000000501", "Alice")}));
    Screenshot("listed");
}

// --- The answers pane -------------------------------------------------------------------

namespace
{
constexpr const char* FIND_DIALOG = "Find in answers";
// What is looked for: the start of each needle, whose last two letters then
// tell which one was found.
const std::string NEEDLE = "needle-";
constexpr size_t READ_ENDS = 200;
// A megabyte and more of answer takes the window a while to show.
constexpr int FILL_PATIENCE = 60000;
} // namespace

// "needle-A1" and "needle-A2" after 1.5 M characters; Find finds them both.
// Then, the search still open, "needle-B1" and 2.8 M characters more: the
// pane trims its oldest lines, A1 and A2 stay, and the next Find goes on from
// A2 to B1, which now stands before where A2 stood.
TEST_F(DefaultServer, FindGoesOnFromTheLastMatchOnceThePaneIsTrimmed)
{
    ReadLongTextsByTheirEnds(READ_ENDS);
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("rcon", MAIN_TITLE_RCON));
    int nextId = 2;
    const auto run =
        [&](const std::string& command, const std::string& argument, const std::string& shownLast)
    {
        SendCommand(command, argument);
        EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(nextId++, command + argument)));
        EXPECT_TRUE(WaitUntilShown(
            [&](const WindowView& view) {
                return view.sendButton.enabled &&
                       view.answers.TextEnd(shownLast.size()) == shownLast;
            },
            FILL_PATIENCE))
            << command << argument;
    };
    // Whole lines of test_big, so that each answer ends one; one answer is
    // kept up to 1 MiB, so the filler comes in answers below that.
    const auto fill = [&](size_t lines)
    {
        const size_t bytes = lines * BIG_ANSWER_LINE_BYTES;
        run("test_big ", std::to_string(bytes),
            BigAnswerSlice(bytes - BIG_ANSWER_LINE_BYTES, BIG_ANSWER_LINE_BYTES));
    };
    fill(15625); // 1 000 000 characters
    fill(8000);
    run("echo ", "needle-A1", "needle-A1\n");
    run("echo ", "needle-A2", "needle-A2\n");

    const auto find = [&](const std::string& status)
    {
        return PressKey("Return") &&
               WaitUntilShown(
                   [&](const WindowView& view)
                   {
                       return view.answers.selectionEnd - view.answers.selectionStart ==
                                  static_cast<int>(NEEDLE.size()) &&
                              view.statusLine.text == status;
                   });
    };
    // The search stays open beside the window while more text comes.
    PressOnMain("ctrl+f");
    ASSERT_NE(FocusDialog(FIND_DIALOG), 0u);
    ASSERT_TRUE(TypeText(NEEDLE));
    ASSERT_TRUE(find(""));
    const int first = View().answers.selectionStart;
    ASSERT_TRUE(PressKey("Return"));
    ASSERT_TRUE(WaitUntilShown([&](const WindowView& view)
                               { return view.answers.selectionStart > first; }));

    run("echo ", "needle-B1", "needle-B1\n");
    fill(15625);
    fill(15625);
    // Past the bound of 4 Mi characters: the oldest lines go, down to 3 Mi,
    // so that B1 stands where the pane held filler before.
    fill(12000);
    ASSERT_TRUE(
        WaitUntilShown([](const WindowView& view)
                       { return view.answers.text.rfind("\xE2\x80\xA6 earlier", 0) == 0; }));
    Screenshot("trimmed");

    ASSERT_NE(FocusDialog(FIND_DIALOG), 0u);
    EXPECT_TRUE(find("")) << StatusLineText();
    ASSERT_TRUE(PressKey("Escape"));
    WaitForMainFocus();
    ASSERT_TRUE(WaitForFocusOn(&WindowView::answers));
    // The match and the rest of its line: which needle it is.
    ASSERT_TRUE(PressKey("shift+End") && PressKey("ctrl+c"));
    const std::string copied = ClipboardText().value_or("(nothing)");
    EXPECT_EQ(copied.substr(copied.size() - std::min<size_t>(copied.size(), 2)), "B1") << copied;
}

namespace
{
class NetportStreaming : public FaultsRealInput
{
};
} // namespace

// Lines a tenth of a second apart; Find and Escape leave the focus in the
// pane, where the admin reads: the lines wait, the status bar says how many,
// and a click elsewhere shows them all.
TEST_F(NetportStreaming, HeldOutputIsSaidInTheStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(ConnectConsole("netport", MAIN_TITLE));
    SendCommand("test_lines ", "600 100");
    ASSERT_TRUE(WaitForAnswersContaining("line 1 of 600\n"));
    PressOnMain("ctrl+f");
    ASSERT_NE(FocusDialog(FIND_DIALOG), 0u);
    ASSERT_TRUE(TypeText("line") && PressKey("Return") && PressKey("Escape"));
    WaitForMainFocus();
    ASSERT_TRUE(WaitForFocusOn(&WindowView::answers));

    const std::string prefix = "Output paused while you read the answers: ";
    ASSERT_TRUE(WaitUntilShown([&](const WindowView& view)
                               { return view.statusLine.text.rfind(prefix, 0) == 0; }))
        << StatusLineText();
    const size_t shownWhenHeld = LinesOf(AnswersText()).size();
    // Three lines or more wait: the pane has not grown meanwhile.
    std::string status;
    ASSERT_TRUE(WaitUntilShown(
        [&](const WindowView& view)
        {
            status = view.statusLine.text;
            return status.rfind(prefix, 0) == 0 && status.size() > prefix.size() &&
                   std::stoul(status.substr(prefix.size())) >= 3;
        }))
        << StatusLineText();
    EXPECT_EQ(status.substr(status.find(' ', prefix.size())), " lines wait.");
    const size_t waiting = std::stoul(status.substr(prefix.size()));
    EXPECT_EQ(LinesOf(AnswersText()).size(), shownWhenHeld);
    Screenshot("held");

    ASSERT_TRUE(ClickOn(&WindowView::commandBox));
    EXPECT_TRUE(WaitUntilShown(
        [&](const WindowView& view)
        {
            return LinesOf(view.answers.text).size() >= shownWhenHeld + waiting &&
                   view.statusLine.text.rfind(prefix, 0) != 0;
        }))
        << StatusLineText();
}
