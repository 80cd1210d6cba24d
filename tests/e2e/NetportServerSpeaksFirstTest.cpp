// Netport servers that write before the program's login: a console that
// greets on accept, and one that refuses the address and hangs up. The
// program's first connection of the run meets them, while the password
// dialog is open.
#include "tests/desktop/ProgramFixture.h"

namespace
{
class ServerSpeaksFirst : public NativeProgramTest
{
protected:
    using NativeProgramTest::NativeProgramTest;

    // F3, and the password given only once the server has logged `serverDone`
    // with the dialog open.
    void ConnectAfter(const std::string& serverDone)
    {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.NetportPort(), "netport")}, MAIN_TITLE));
        ASSERT_NE(FocusDialog(PASSWORD_DIALOG), 0u);
        ASSERT_TRUE(WaitForLogLine(serverDone));
        Screenshot("server-spoke");
        EnterPassword(m_server.Password());
    }
};

class GreetingServer : public ServerSpeaksFirst
{
protected:
    GreetingServer() : ServerSpeaksFirst({"--netport-greeting", "Welcome to the console\n"}) {}
};

class RefusingServer : public ServerSpeaksFirst
{
protected:
    RefusingServer() : ServerSpeaksFirst({"--ban", "127.0.0.1"}) {}
};
} // namespace

TEST_F(GreetingServer, GreetingIsShownAndAnswersFollowIt)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAfter(LOG_NETPORT_ACCEPT));
    ASSERT_TRUE(WaitForLogLine(NetportLoginLogLine(true, true)));
    EXPECT_TRUE(WaitUntilShown([](const WindowView& view)
                               { return view.answers.text == "Welcome to the console\n"; }))
        << AnswersText();
    EXPECT_EQ(StatusLineText(), "Connected.");
    Screenshot("greeted");

    SendCommand("echo ", "hi");
    EXPECT_TRUE(WaitUntilShown([](const WindowView& view)
                               { return view.answers.text == "Welcome to the console\nhi\n"; }))
        << AnswersText();
    EXPECT_EQ(StatusLineText(), "Connected.");
    EXPECT_TRUE(SendEnabled());
}

TEST_F(RefusingServer, RefusalIsShownAndTheHangUpLosesTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAfter(LOG_NETPORT_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("Connection lost."));
    EXPECT_TRUE(
        WaitUntilShown([](const WindowView& view)
                       { return view.answers.text == "You have been banned from this server.\n"; }))
        << AnswersText();
    EXPECT_TRUE(WaitForSendEnabled(false));
    Screenshot("refused");
}
