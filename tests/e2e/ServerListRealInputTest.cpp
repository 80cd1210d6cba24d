// servers.txt beside the program: Server > Connect to and Ctrl+1 to Ctrl+9
// connect to one listed server at a time, each in its own mode, and the
// title names the server while connected.
#include "tests/desktop/ProgramFixture.h"

namespace
{
class ServerListRealInput : public NativeProgramTest
{
protected:
    // Server, Connect to, the first server: by the menus' mnemonics, each
    // key pressed once its menu has opened.
    void ChooseFirstListedServerFromTheMenu()
    {
        PressOnMain("alt+s");
        const unsigned long serverMenu = WaitForPopup(m_program);
        ASSERT_NE(serverMenu, 0u) << "Alt+S opened no menu";
        ASSERT_TRUE(PressKey("t"));
        ASSERT_NE(WaitForPopup(m_program, serverMenu), 0u) << "no Connect to list opened";
        Screenshot("connect-to-open");
        ASSERT_TRUE(PressKey("Return"));
    }

    bool WaitForTitle(const std::string& title)
    {
        const bool shown =
            WaitUntilShown([&](const WindowView& view) { return view.title == title; });
        EXPECT_TRUE(shown) << "title \"" << WindowTitle(m_mainWindow) << "\", not \"" << title
                           << "\"";
        return shown;
    }
};
} // namespace

TEST_F(ServerListRealInput, ListedServersConnectOneAtATimeInTheirModesAndTheTitleNamesThem)
{
    // m_server over rcon first, a netport server second, a line with an
    // unknown mode between them.
    TestServer backup({}, TestPassword("other"));
    m_typedSecrets.push_back(backup.Password());
    const std::string servers = "# our servers\n"
                                "127.0.0.1 " +
                                std::to_string(m_server.RConPort()) +
                                " rcon EU 1 Public\n"
                                "127.0.0.1 27015 telnet Old box\n"
                                "127.0.0.1\t" +
                                std::to_string(backup.NetportPort()) + "\tnetport\tBackup  two\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram(
        {ConfigText(m_server.RConPort(), "rcon"), std::nullopt, {{"servers.txt", servers}}},
        MAIN_TITLE_RCON));
    EXPECT_TRUE(
        WaitForStatusLine("servers.txt: line 3 skipped (host, port, console word, name)."));

    // Ctrl+2: the second server, over netport, though config.txt says rcon.
    PressOnMain("ctrl+2");
    EnterPassword(backup.Password());
    ASSERT_TRUE(backup.WaitForLogLine(NetportLoginLogLine(true, true), Patience()));
    EXPECT_TRUE(WaitForStatusLine("Connected."));
    EXPECT_TRUE(WaitForTitle("Veltrane - Backup  two"));
    Screenshot("second-connected");

    PressOnMain("F4");
    EXPECT_TRUE(backup.WaitForLogLine(LOG_NETPORT_CLOSED, Patience()));
    EXPECT_TRUE(WaitForStatusLine("Disconnected."));
    EXPECT_TRUE(WaitForTitle(MAIN_TITLE_RCON));
    const size_t backupLines = backup.LogLines().size();

    ASSERT_NO_FATAL_FAILURE(ChooseFirstListedServerFromTheMenu());
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    EXPECT_TRUE(WaitForStatusLine("RCON connected."));
    EXPECT_TRUE(WaitForTitle("Veltrane (rcon Mode) - EU 1 Public"));

    SendCommand("echo ", "to-eu-1");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "echo to-eu-1")));
    EXPECT_TRUE(WaitForAnswersContaining("to-eu-1\n"));
    EXPECT_TRUE(WaitForSendEnabled(true));

    // While connected, a listed server is not connected: the rcon message,
    // no password asked, nothing sent to it.
    PressOnMain("ctrl+2");
    EXPECT_TRUE(WaitForStatusLine("Can't connect RCON: Already connected."));
    EXPECT_EQ(WaitForWindow(m_program, PASSWORD_DIALOG, true, 0, NOTHING_SENT_MS), 0u)
        << "a password was asked for";
    EXPECT_EQ(backup.LogLines().size(), backupLines);
    EXPECT_EQ(m_server.CountLogLines(LOG_NETPORT_ACCEPT), 0);
    EXPECT_EQ(m_server.CountLogLines(LOG_RCON_ACCEPT), 1);
    EXPECT_TRUE(WaitForTitle("Veltrane (rcon Mode) - EU 1 Public"));
    Screenshot("already-connected");
}
