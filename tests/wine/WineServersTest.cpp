// The Windows program with servers.txt beside it: a server picked from
// Server > Connect to by keys is connected in its own mode, and the title
// names it while the connection lasts.
#include "tests/desktop/ProgramFixture.h"

namespace
{
using WineServers = WineProgramTest;

// "Wine RCon Ost" with an O-umlaut, in UTF-8 as the file holds it.
const std::string RCON_SERVER_NAME = "Wine RCon \xc3\x96st";
} // namespace

TEST_F(WineServers, ServerPickedFromConnectToByKeysIsLoggedIntoInItsModeAndNamedInTheTitle)
{
    // Saved by a Windows editor: CR LF, a note, a netport server, then the
    // rcon server between tabs and blanks.
    const std::string servers =
        "# substitute servers\r\n127.0.0.1 " + std::to_string(m_server.NetportPort()) +
        " netport Wine Console\r\n127.0.0.1\t" + std::to_string(m_server.RConPort()) +
        "  \trcon  " + RCON_SERVER_NAME + "\r\n";
    ASSERT_NO_FATAL_FAILURE(StartProgram({{}, {}, {{"servers.txt", servers}}}, MAIN_TITLE));

    // Server, Connect to (its submenu opens on its first entry), the second entry.
    PressOnMain("alt+s");
    ASSERT_TRUE(PressKey("t"));
    Screenshot("connect-to-open");
    ASSERT_TRUE(PressKey("Down"));
    ASSERT_TRUE(PressKey("Return"));
    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    EXPECT_TRUE(WaitForStatusLine("RCON connected."));
    const std::string named = std::string(MAIN_TITLE_RCON) + " - " + RCON_SERVER_NAME;
    EXPECT_TRUE(WaitUntilShown([&](const WindowView& view) { return view.title == named; }))
        << View().title;
    EXPECT_EQ(m_server.CountLogLines(LOG_NETPORT_ACCEPT), 0)
        << "the netport server was connected to";

    // F4 with the focus in the command box, whose Windows drop-down list
    // would take that key for itself: it disconnects.
    ASSERT_TRUE(WaitForFocusOn(&WindowView::commandBox));
    PressOnMain("F4");
    // Disconnected, the title is the one the window had before.
    EXPECT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("RCON disconnected."));
    EXPECT_TRUE(WaitUntilShown([](const WindowView& view) { return view.title == MAIN_TITLE; }))
        << View().title;
}
