// The program in rcon mode, driven from outside as a user drives it.
#include <sys/wait.h>

#include "tests/desktop/ProgramFixture.h"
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

class RConRealInput : public NativeProgramTest
{
protected:
    // A port line as admins edit them by hand, with a note after the number.
    void StartRConMode()
    {
        StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon", " # rcon port"), COMMANDS},
                             MAIN_TITLE_RCON);
    }

    // F3, the right password, Enter: one authentication with id 1, then Send enabled.
    void Connect()
    {
        ASSERT_NO_FATAL_FAILURE(StartRConMode());
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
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
    EXPECT_TRUE(WaitForLogLine(RConPacketLogLine(2, 2, 25, "say hello world", packet)));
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
    const int status = WaitForProgramExit();
    ASSERT_NE(status, -1) << "the program still runs after Alt+F4";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
    Screenshot("player-list-open");
    ASSERT_TRUE(PressKey("Down") && PressKey("Return"));
    ASSERT_TRUE(WaitUntilShown([](const WindowView& view) { return view.kickButton.enabled; }));
    ASSERT_TRUE(ClickOn(&WindowView::kickButton));
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            return view.commandBox.text == "kickid " &&
                   view.argumentField.text == "STEAM_0:0:1002 kicked by remote console";
        }));
    Screenshot("kick-prepared");
    ASSERT_TRUE(ClickOn(&WindowView::argumentField) && PressKey("Return"));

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
