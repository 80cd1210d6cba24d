// What one connection leaves to the next, and what a server's text may not do
// to the window: a list answer still awaited when the user disconnects is no
// answer for the next server, and characters that turn the direction of text
// are not shown.
#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"

namespace
{
const char* const HOSTNAME_UNKNOWN = "hostname: ?";
const char* const MAP_UNKNOWN = "map: ?";
const char* const PLAYERS_UNKNOWN = "players: ?";

// A netport server that speaks first, in the shape of a status answer, and
// then says nothing: the netport list answer ends after a second without
// data, so the labels are watched well past that.
const char* const STATUS_LIKE_GREETING = "hostname: GREETING\n"
                                         "map     : x\n"
                                         "players : 1 (16 max)\n";
constexpr int PAST_A_QUIET_SECOND_MS = 3000;

class SlowListThenGreeting : public NativeProgramTest
{
protected:
    SlowListThenGreeting() : NativeProgramTest({"--list-delay", "3000"}) {}

    TestServer m_greeter{{"--netport-greeting", STATUS_LIKE_GREETING}, TestPassword("other")};
};

bool ShowsNoServerInfo(const WindowView& view)
{
    return view.hostnameLabel.text == HOSTNAME_UNKNOWN && view.mapLabel.text == MAP_UNKNOWN &&
           view.playersLabel.text == PLAYERS_UNKNOWN && view.playerList.items.empty();
}
} // namespace

TEST_F(SlowListThenGreeting, ListAwaitedAtDisconnectIsNotReadFromTheNextServer)
{
    m_typedSecrets.push_back(m_greeter.Password());
    const std::string servers = "127.0.0.1 " + std::to_string(m_server.RConPort()) +
                                " rcon Slow list\n"
                                "127.0.0.1 " +
                                std::to_string(m_greeter.NetportPort()) + " netport Greeter\n";
    ASSERT_NO_FATAL_FAILURE(StartAndPressConnect(
        {ConfigText(m_server.RConPort(), "rcon"), std::nullopt, {{"servers.txt", servers}}},
        MAIN_TITLE_RCON));
    EnterPassword(m_server.Password());
    EXPECT_TRUE(WaitForStatusLine("RCON connected."));
    ASSERT_TRUE(WaitForSendEnabled(true));

    // F5, and F4 while the server still holds its answer back.
    PressOnMain("F5");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "status")));
    EXPECT_TRUE(WaitForStatusLine("Waiting for answer..."));
    PressOnMain("F4");
    EXPECT_TRUE(WaitForStatusLine("RCON disconnected."));
    EXPECT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));
    Screenshot("disconnected-while-waiting");

    PressOnMain("ctrl+2");
    EnterPassword(m_greeter.Password());
    ASSERT_TRUE(m_greeter.WaitForLogLine(NetportLoginLogLine(true, true), Patience()));
    EXPECT_TRUE(WaitForStatusLine("Connected."));
    EXPECT_TRUE(WaitForAnswersContaining("hostname: GREETING\n")) << AnswersText();
    EXPECT_FALSE(WaitUntilShown([](const WindowView& view) { return !ShowsNoServerInfo(view); },
                                PAST_A_QUIET_SECOND_MS))
        << "the greeting was read as a list answer";
    const WindowView view = View();
    EXPECT_TRUE(ShowsNoServerInfo(view)) << view.hostnameLabel.text << "\n"
                                         << view.mapLabel.text << "\n"
                                         << view.playersLabel.text;
    EXPECT_EQ(m_greeter.CountLogLines(LOG_NETPORT_LINE), 0) << "something was sent";
    Screenshot("greeted");
}

namespace
{
// U+202E turns the text after it around: this name would show as Alice's
// Steam id, "STEAM_0:1:1001", beside the player's own.
const char* const RIGHT_TO_LEFT_OVERRIDE = "\xE2\x80\xAE";
const std::string TURNED_NAME = std::string(RIGHT_TO_LEFT_OVERRIDE) + "1001:1:0_MAETS";

class DirectionTurningName : public NativeProgramTest
{
protected:
    DirectionTurningName() : NativeProgramTest({"--extra-player", TURNED_NAME}) {}
};
} // namespace

TEST_F(DirectionTurningName, NameIsShownWithoutTheMarkAndKickNamesItsOwnId)
{
    // The oldest Source shape: five of its cast, then the extra player with
    // the next generated ids.
    const std::string entry = "STEAM_0:0:1006 \"1001:1:0_MAETS\"";
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon")}, MAIN_TITLE_RCON));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForSendEnabled(true));

    PressOnMain("F5");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "status")));
    const bool listed = WaitUntilShown(
        [&](const WindowView& view)
        {
            return !view.playerList.items.empty() && view.playerList.items.back() == entry &&
                   view.answers.text.find("1001:1:0_MAETS") != std::string::npos;
        });
    const WindowView view = View();
    EXPECT_TRUE(listed) << testing::PrintToString(view.playerList.items);
    for (const std::string& item : view.playerList.items)
        EXPECT_EQ(item.find(RIGHT_TO_LEFT_OVERRIDE), std::string::npos) << item;
    EXPECT_EQ(view.answers.text.find(RIGHT_TO_LEFT_OVERRIDE), std::string::npos)
        << view.answers.text;
    ASSERT_TRUE(WaitForSendEnabled(true));
    Screenshot("listed");

    ASSERT_TRUE(PickPlayer(entry));
    ASSERT_TRUE(ClickOn(&WindowView::kickButton, false));
    ASSERT_TRUE(WaitUntilShown(
        [](const WindowView& shown)
        {
            return shown.argumentField.text == "STEAM_0:0:1006 kicked by remote console" &&
                   shown.argumentField.focused;
        }));
    ASSERT_TRUE(PressKey("Return"));
    EXPECT_TRUE(
        WaitForLogLine(LogLineForRConCommand(3, "kickid STEAM_0:0:1006 kicked by remote console")));
    // The server names the player it removed by the name as it knows it,
    // mark included.
    EXPECT_TRUE(
        WaitForLogLine(PlayerRemovedLogLine(LOG_PLAYER_KICKED, "STEAM_0:0:1006", 16, TURNED_NAME)));
    EXPECT_EQ(m_server.CountLogLines(LOG_PLAYER_KICKED), 1);
}
