// The program in rcon mode, driven from outside as a user drives it.
#include <sys/wait.h>

#include "tests/e2e/ProgramFixture.h"
#include "tools/testserver/Hex.h"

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

class RConRealInput : public ProgramFixture
{
protected:
    // A port line as admins edit them by hand, with a note after the number.
    void StartRConMode()
    {
        const std::string config =
            "127.0.0.1\n" + std::to_string(m_server.RConPort()) + " # rcon port\nrcon\n";
        StartAndPressConnect(config, COMMANDS, MAIN_TITLE_RCON);
    }

    // F3, the right password, Enter: one authentication with id 1, then Send enabled.
    void Connect()
    {
        ASSERT_NO_FATAL_FAILURE(StartRConMode());
        EnterPassword(m_server.Password());
        ASSERT_TRUE(m_server.WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true),
                                            LOG_TIMEOUT_MS));
        EXPECT_EQ(m_server.CountLogLines(LOG_RCON_AUTH), 1);
        ASSERT_TRUE(WaitForStatusLine("RCON connected."));
        ASSERT_TRUE(WaitForSendEnabled(true));
        Screenshot("connected");
    }

    // An exchange ends after a second without answer packets; Send comes back then.
    void WaitForExchangeEnd() { EXPECT_TRUE(WaitForSendEnabled(true)); }
};
} // namespace

TEST_F(RConRealInput, CommandReachesTheServerAsOnePacketThenF4DisconnectsAndAltF4Quits)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("say ", "hello world");
    std::string packet;
    ASSERT_TRUE(BytesFromHex(SAY_HELLO_WORLD_PACKET, packet));
    EXPECT_TRUE(m_server.WaitForLogLine(RConPacketLogLine(2, 2, 25, "say hello world", packet),
                                        LOG_TIMEOUT_MS));
    WaitForExchangeEnd();
    EXPECT_TRUE(WaitForAnswersContaining("Console: hello world"));
    EXPECT_EQ(StatusLineText(), "");
    Screenshot("answer-shown");

    FocusMain();
    ASSERT_TRUE(PressKey("F4"));
    EXPECT_TRUE(m_server.WaitForLogLine(LOG_RCON_CLOSED, LOG_TIMEOUT_MS));
    EXPECT_TRUE(WaitForStatusLine("RCON disconnected."));
    EXPECT_TRUE(WaitForSendEnabled(false));
    Screenshot("disconnected");

    ASSERT_TRUE(PressKey("alt+F4"));
    const int status = WaitForProgramExit(LOG_TIMEOUT_MS);
    ASSERT_NE(status, -1) << "the program still runs after Alt+F4";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RConRealInput, F5FillsTheLabelsAndKickSendsKickidForThePickedPlayer)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    FocusMain();
    ASSERT_TRUE(PressKey("F5"));
    EXPECT_TRUE(m_server.WaitForLogLine(LogLineForRConCommand(2, "status"), LOG_TIMEOUT_MS));
    WaitForExchangeEnd();
    EXPECT_TRUE(WaitUntilShown(
        [](const ShownWindow& window)
        {
            return window.Label("hostname: ") &&
                   window.Label("hostname: ")->text == "hostname: Veltrane Test Server" &&
                   window.Label("players : ") &&
                   window.Label("players : ")->text == "players : 5 (16 max)";
        }));
    Screenshot("status-shown");

    // The list opens on its first player; one step down is the second of the
    // server's cast, Åsa.
    ASSERT_TRUE(ClickOn([](const ShownWindow& window) { return window.PlayerList(); }, false));
    Screenshot("player-list-open");
    ASSERT_TRUE(PressKey("Down") && PressKey("Return"));
    ASSERT_TRUE(
        WaitUntilShown([](const ShownWindow& window)
                       { return window.Button("kick") && window.Button("kick")->Enabled(); }));
    ASSERT_TRUE(ClickOn([](const ShownWindow& window) { return window.Button("kick"); }));
    EXPECT_TRUE(WaitUntilShown(
        [](const ShownWindow& window)
        {
            return window.CommandBox()->text == "kickid " &&
                   window.ArgumentField()->text == "STEAM_0:0:1002 kicked by remote console";
        }));
    Screenshot("kick-prepared");
    ASSERT_TRUE(ClickOn(ArgumentFieldOf) && PressKey("Return"));

    EXPECT_TRUE(m_server.WaitForLogLine(
        LogLineForRConCommand(3, "kickid STEAM_0:0:1002 kicked by remote console"),
        LOG_TIMEOUT_MS));
    WaitForExchangeEnd();
    Screenshot("kicked");
}

TEST_F(RConRealInput, WrongPasswordLeavesSendDisabledAndEnterSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartRConMode());
    const std::string wrong = "not-the-Pa55";
    EnterPassword(wrong);
    EXPECT_TRUE(m_server.WaitForLogLine(LogLineForRConAuth(1, wrong, false), LOG_TIMEOUT_MS));
    EXPECT_TRUE(WaitForStatusLine("Authentication failed."));
    Screenshot("refused");

    SendCommand("say ", "anyone?");
    EXPECT_FALSE(m_server.WaitForLogLine(LOG_RCON_PACKET, NOTHING_SENT_MS));
    EXPECT_FALSE(SendEnabled());
    EXPECT_EQ(StatusLineText(), "Authentication failed.");
    EXPECT_TRUE(ProgramRunning());
}
