// The Windows program in netport mode under Wine: login and a command byte
// for byte, the answer shown, Disconnect, Quit from the menu.
#include "tests/desktop/ProgramFixture.h"

namespace
{
using WineNetport = WineProgramTest;
} // namespace

TEST_F(WineNetport, LoginCommandAnswerDisconnectAndQuitFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({ConfigText(m_server.NetportPort(), "netport"), "status\nsay\n"}, MAIN_TITLE));
    const WindowView view = View();
    EXPECT_EQ(view.title, MAIN_TITLE);
    EXPECT_EQ(view.commandBox.items, (std::vector<std::string>{"status ", "say "}));

    PressOnMain("F3");
    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    ASSERT_TRUE(WaitForLogLine(NetportLoginLogLine(true, true)));
    EXPECT_TRUE(WaitForStatusLine("Connected."));
    EXPECT_TRUE(WaitForSendEnabled(true));

    SendCommand("say ", "hello netport");
    EXPECT_TRUE(WaitForLogLine(LogLineForNetportCommand("say ", "hello netport")));
    EXPECT_TRUE(WaitForAnswersContaining("Console: hello netport")) << AnswersText();
    EXPECT_EQ(m_server.CountLogLines(LOG_NETPORT_LOGIN), 1);

    PressOnMain("F4");
    EXPECT_TRUE(WaitForLogLine(LOG_NETPORT_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("Disconnected."));
    EXPECT_TRUE(WaitForSendEnabled(false));

    // Server, Quit: the menu by its mnemonics.
    PressOnMain("alt+s");
    ASSERT_TRUE(PressKey("q"));
    ExpectCleanExit(WaitForProgramExit(), "Server, Quit");
}
