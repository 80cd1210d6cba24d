// The program in rcon mode, driven from outside as a user drives it.
#include "tests/desktop/ProgramFixture.h"
#include "tests/support/LoopbackSockets.h"
#include "tools/testserver/core/Hex.h"

namespace
{
const char* const COMMANDS = "status\nsay\nkickid\nbanid\n";

// The one command packet whose bytes are written out: size 25 (the 15 bytes
// of the command and 10), id 2, type 2 (a command), the command and two NULs,
// every number four bytes little-endian. Elsewhere the server's fields of a
// packet are compared with the command typed.
const char* const SAY_HELLO_WORLD_PACKET = "19000000"
                                           "02000000"
                                           "02000000"
                                           "7361792068656c6c6f20776f726c64"
                                           "0000";

// The command packet of "say" typed by hand and "hello", written out: size 19
// (the 9 bytes of "say hello" and 10), id 2, type 2, the command with the one
// space that joins them, two NULs.
const char* const SAY_HELLO_PACKET = "13000000"
                                     "02000000"
                                     "02000000"
                                     "7361792068656c6c6f"
                                     "0000";

// A command whose answer takes seconds to arrive: the server writes it back a
// byte at a time. Its end reads like the host name line of a status answer.
const std::string SLOW_COMMAND =
    "test_bytewise " + std::string(1200, '.') + " hostname: the slow answer";

// Another admin's console, logged in on the server's netport port.
class OtherConsole
{
public:
    explicit OtherConsole(int netportPort) : m_connection(netportPort) {}

    // The netport records as the protocol frames them: the login "PASS ",
    // the password, LF, NUL; a command between line feeds, then NUL.
    bool LogInAndRun(const std::string& password, const std::string& command)
    {
        return m_connection.Send("PASS " + password + "\n" + '\0' + "\n" + command + "\n" + '\0');
    }

private:
    LoopbackConnection m_connection;
};

class RConRealInput : public NativeProgramTest
{
protected:
    // A port line as admins edit them by hand, with a note after the number.
    void StartRConMode(const std::string& commands = COMMANDS)
    {
        StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon", " # rcon port"), commands},
                             MAIN_TITLE_RCON);
    }

    // F3, the right password, Enter: one authentication with id 1, then Send enabled.
    void Connect(const std::string& commands = COMMANDS)
    {
        ASSERT_NO_FATAL_FAILURE(StartRConMode(commands));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
        EXPECT_EQ(m_server.CountLogLines(LOG_RCON_AUTH), 1);
        ASSERT_TRUE(WaitForStatusLine("RCON connected."));
        ASSERT_TRUE(WaitForSendEnabled(true));
        Screenshot("connected");
    }

    // Command packet `id` of `size` carrying `command`, whose whole bytes the
    // test writes out as `hex`, reached the server.
    bool WaitForCommandPacket(int32_t id, int32_t size, const std::string& command, const char* hex)
    {
        std::string packet;
        EXPECT_TRUE(BytesFromHex(hex, packet)) << hex;
        return WaitForLogLine(RConPacketLogLine(id, 2, size, command, packet));
    }

    // An exchange ends after a second without answer packets; Send comes back then.
    void WaitForExchangeEnd() { EXPECT_TRUE(WaitForSendEnabled(true)); }
};
} // namespace

TEST_F(RConRealInput, CommandReachesTheServerAsOnePacketThenF4DisconnectsAndAltF4Quits)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("say ", "hello world");
    EXPECT_TRUE(WaitForCommandPacket(2, 25, "say hello world", SAY_HELLO_WORLD_PACKET));
    WaitForExchangeEnd();
    EXPECT_TRUE(WaitForAnswersContaining("Console: hello world"));
    EXPECT_EQ(StatusLineText(), "");
    Screenshot("answer-shown");

    PressOnMain("F4");
    EXPECT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("RCON disconnected."));
    EXPECT_TRUE(WaitForSendEnabled(false));
    Screenshot("disconnected");

    ASSERT_TRUE(PressKey("alt+F4"));
    ExpectCleanExit(WaitForProgramExit(), "Alt+F4");
}

TEST_F(RConRealInput, F5FillsTheLabelsAndKickSendsKickidForThePickedPlayer)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    PressOnMain("F5");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "status")));
    WaitForExchangeEnd();
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            return view.hostnameLabel.text == "hostname: Veltrane Test Server" &&
                   view.playersLabel.text == "players : 5 (16 max)";
        }));
    Screenshot("status-shown");

    // The list opens on its first player; one step down is the second of the
    // server's cast, Åsa.
    ASSERT_TRUE(ClickOn(&WindowView::playerList, false));
    ASSERT_NE(WaitForPopup(m_program), 0u) << "the drop-down list did not open";
    Screenshot("player-list-open");
    ASSERT_TRUE(PressKey("Down") && PressKey("Return"));
    ASSERT_TRUE(WaitUntilShown([](const WindowView& view) { return view.kickButton.enabled; }));
    ASSERT_TRUE(ClickOn(&WindowView::kickButton, false));
    // Kick leaves the focus in the argument field, so Enter sends the line.
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            return view.commandBox.text == "kickid " &&
                   view.argumentField.text == "STEAM_0:0:1002 kicked by remote console" &&
                   view.argumentField.focused;
        }));
    Screenshot("kick-prepared");
    ASSERT_TRUE(PressKey("Return"));

    EXPECT_TRUE(
        WaitForLogLine(LogLineForRConCommand(3, "kickid STEAM_0:0:1002 kicked by remote console")));
    WaitForExchangeEnd();
    Screenshot("kicked");
}

TEST_F(RConRealInput, WrongPasswordLeavesSendDisabledAndEnterSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartRConMode());
    const std::string wrong = TestPassword("wrong");
    EnterPassword(wrong);
    EXPECT_TRUE(WaitForLogLine(LogLineForRConAuth(1, wrong, false)));
    EXPECT_TRUE(WaitForStatusLine("Authentication failed."));
    Screenshot("refused");

    SendCommand("say ", "anyone?");
    EXPECT_FALSE(m_server.WaitForLogLine(LOG_RCON_PACKET, NOTHING_SENT_MS));
    EXPECT_FALSE(SendEnabled());
    EXPECT_EQ(StatusLineText(), "Authentication failed.");
    EXPECT_TRUE(ProgramRunning());
}

// A word typed by hand has no space after it, as the list's words have: one
// space joins it to its argument.
TEST_F(RConRealInput, TypedCommandWordIsJoinedToItsArgumentByOneSpace)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("say", "hello");
    EXPECT_TRUE(WaitForCommandPacket(2, 19, "say hello", SAY_HELLO_PACKET));
    EXPECT_TRUE(WaitForAnswersContaining("Console: hello"));
}

// Windows editors save "UTF-8" with EF BB BF in front and "Unicode" as UTF-16
// LE behind FF FE, with CR LF line ends.
TEST_F(RConRealInput, StartupFilesSavedWithByteOrderMarksReadAsTheirText)
{
    const std::string config = "\xEF\xBB\xBF"
                               "127.0.0.1\r\n" +
                               std::to_string(m_server.RConPort()) + "\r\nrcon\r\n";
    std::string commands; // "say\r\nstatus\r\n"
    ASSERT_TRUE(BytesFromHex("fffe"
                             "7300610079000d000a00"
                             "7300740061007400750073000d000a00",
                             commands));
    // The password dialog comes straight away: config.txt was read.
    ASSERT_NO_FATAL_FAILURE(StartAndPressConnect({config, commands}, MAIN_TITLE_RCON));
    EnterPassword(m_server.Password());
    EXPECT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    ASSERT_TRUE(WaitForStatusLine("RCON connected."));
    ASSERT_TRUE(WaitForSendEnabled(true));
    EXPECT_EQ(View().commandBox.items, (std::vector<std::string>{"say ", "status "}));

    ASSERT_TRUE(PickCommand(0));
    ASSERT_TRUE(TabTo(&WindowView::argumentField) && TypeText("hello") && PressKey("Return"));
    EXPECT_TRUE(WaitForCommandPacket(2, 19, "say hello", SAY_HELLO_PACKET));
    EXPECT_TRUE(WaitForAnswersContaining("Console: hello"));
    Screenshot("said");
}

// A server sends nothing at all for a command that prints nothing (a cvar
// set): the exchange ends after its second of silence, and the connection is
// as good as before.
TEST_F(RConRealInput, CommandAnsweredWithSilenceEndsEmptyAndTheConnectionStays)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("test_silence", "");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "test_silence")));
    // Send is disabled before the packet goes, and enabled again at the end.
    WaitForExchangeEnd();
    EXPECT_EQ(StatusLineText(), "");
    EXPECT_EQ(AnswersText(), "");
    Screenshot("silence-ended");

    SendCommand("echo ", "after");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "echo after")));
    EXPECT_TRUE(WaitForAnswersContaining("after\n"));
    WaitForExchangeEnd();
    EXPECT_EQ(StatusLineText(), "");
    EXPECT_EQ(m_server.CountLogLines(LOG_RCON_ACCEPT), 1);
    EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_CLOSED));
}

TEST_F(RConRealInput, ServerSilentAfterThePasswordIsUnableToConnect)
{
    TestServer silent({"--auth", "silent"}, m_server.Password());
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(silent.RConPort(), "rcon"), COMMANDS}, MAIN_TITLE_RCON));
    EnterPassword(silent.Password());
    EXPECT_TRUE(silent.WaitForLogLine(LogLineForRConAuth(1, silent.Password(), true), Patience()));
    EXPECT_TRUE(WaitForStatusLine("Unable to connect."));
    EXPECT_FALSE(SendEnabled());
    Screenshot("unable");
}

// A changed rcon_password closes every RCON connection; the window says so
// at once, though the connection was idle and no key was pressed.
TEST_F(RConRealInput, ConnectionClosedByTheServerWhileIdleIsLost)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    OtherConsole other(m_server.NetportPort());
    ASSERT_TRUE(other.LogInAndRun(m_server.Password(), "test_drop_rcon"));
    ASSERT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("Connection lost."));
    EXPECT_TRUE(WaitForSendEnabled(false));
    Screenshot("lost");
}

// GetStatus while another command's answer is still arriving is refused by
// the disabled Send button; that answer, though it reads like a status
// answer, is not taken for one.
TEST_F(RConRealInput, GetStatusDuringASlowExchangeLeavesTheLabelsAlone)
{
    ASSERT_NO_FATAL_FAILURE(Connect(SLOW_COMMAND + "\n" + COMMANDS));
    ASSERT_TRUE(PickCommand(0));
    ASSERT_TRUE(PressKey("Return"));
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, SLOW_COMMAND + " ")));
    ASSERT_TRUE(WaitForStatusLine("Waiting for answer..."));
    ASSERT_TRUE(PressKey("F5"));
    // Handled while the exchange still ran: the fields hold the refused line.
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            return view.commandBox.text == "status" && view.argumentField.text == "" &&
                   view.statusLine.text == "Waiting for answer...";
        }))
        << "F5 was not handled during the exchange";
    Screenshot("status-refused");

    // The whole answer is shown when its last byte is in, seconds later.
    ASSERT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            return view.sendButton.enabled &&
                   view.answers.text.find("hostname: the slow answer") != std::string::npos;
        },
        3 * Patience()));
    const WindowView after = View();
    EXPECT_EQ(after.hostnameLabel.text, "hostname: ?");
    EXPECT_EQ(after.mapLabel.text, "map: ?");
    EXPECT_EQ(after.playersLabel.text, "players: ?");
    EXPECT_EQ(m_server.CountRConCommands(), 1);
    Screenshot("slow-answer-shown");

    // The fields still say "status": F5 now sends it, and its answer is read.
    PressOnMain("F5");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "status")));
    EXPECT_TRUE(
        WaitUntilShown([](const WindowView& view)
                       { return view.hostnameLabel.text == "hostname: Veltrane Test Server"; }));
}
