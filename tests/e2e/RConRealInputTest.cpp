// The program in rcon mode, driven from outside as a user drives it.
#include <sys/wait.h>

#include "tests/e2e/ProgramFixture.h"

namespace
{
const char* const COMMANDS = "status\nsay\nkickid\nbanid\n";

class RConRealInput : public ProgramFixture
{
protected:
    void StartRConMode()
    {
        StartAndPressConnect(ConfigText(m_server.RConPort(), "rcon"), COMMANDS, MAIN_TITLE_RCON);
    }

    // F3, the right password, Enter: one authentication with id 1, then Send enabled.
    void Connect()
    {
        ASSERT_NO_FATAL_FAILURE(StartRConMode());
        EnterPassword(m_server.Password());
        ASSERT_TRUE(
            m_server.WaitForLogLine(RConAuthLogLine(m_server.Password(), true), LOG_TIMEOUT_MS));
        EXPECT_EQ(m_server.CountLogLines("rcon-auth"), 1);
        ASSERT_TRUE(WaitForSendButtonLook(m_sendDisabled, false));
        m_sendEnabled = SendButtonLook();
        Screenshot("connected");
    }

    // An exchange ends after a second without answer packets; Send comes back then.
    void WaitForExchangeEnd() { EXPECT_TRUE(WaitForSendButtonLook(m_sendEnabled)); }

    std::string m_sendEnabled;
};
} // namespace

TEST_F(RConRealInput, CommandReachesTheServerAsOnePacketThenF4DisconnectsAndAltF4Quits)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("say ", "hello world");
    EXPECT_TRUE(m_server.WaitForLogLine(RConPacketLogLine(2, "say hello world"), LOG_TIMEOUT_MS));
    WaitForExchangeEnd();
    Screenshot("answer-shown");

    FocusMain();
    ASSERT_TRUE(PressKey("F4"));
    EXPECT_TRUE(m_server.WaitForLogLine("rcon-closed", LOG_TIMEOUT_MS));
    EXPECT_TRUE(WaitForSendButtonLook(m_sendDisabled));
    Screenshot("disconnected");

    ASSERT_TRUE(PressKey("alt+F4"));
    const int status = WaitForProgramExit(LOG_TIMEOUT_MS);
    ASSERT_NE(status, -1) << "the program still runs after Alt+F4";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RConRealInput, F5FillsThePlayerListAndKickSendsKickidForThePickedPlayer)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    FocusMain();
    ASSERT_TRUE(PressKey("F5"));
    EXPECT_TRUE(m_server.WaitForLogLine(RConPacketLogLine(2, "status"), LOG_TIMEOUT_MS));
    WaitForExchangeEnd();
    Screenshot("status-shown");

    // The list opens on its first player; one step down is the second of the
    // server's cast, Åsa.
    ASSERT_TRUE(ClickAt(m_mainWindow, PLAYER_CHOICE));
    Screenshot("player-list-open");
    ASSERT_TRUE(PressKey("Down") && PressKey("Return"));
    ASSERT_TRUE(ClickAt(m_mainWindow, KICK_BUTTON));
    Screenshot("kick-prepared");
    ASSERT_TRUE(ClickAt(m_mainWindow, ARGUMENT_FIELD) && PressKey("Return"));

    EXPECT_TRUE(m_server.WaitForLogLine(
        RConPacketLogLine(3, "kickid STEAM_0:0:1002 kicked by remote console"), LOG_TIMEOUT_MS));
    WaitForExchangeEnd();
    Screenshot("kicked");
}

TEST_F(RConRealInput, WrongPasswordLeavesSendDisabledAndEnterSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartRConMode());
    const std::string wrong = "not-the-Pa55";
    EnterPassword(wrong);
    EXPECT_TRUE(m_server.WaitForLogLine(RConAuthLogLine(wrong, false), LOG_TIMEOUT_MS));
    Screenshot("refused");

    SendCommand("say ", "anyone?");
    EXPECT_FALSE(m_server.WaitForLogLine("rcon-packet", NOTHING_SENT_MS));
    EXPECT_EQ(SendButtonLook(), m_sendDisabled);
    EXPECT_TRUE(ProgramRunning());
}
