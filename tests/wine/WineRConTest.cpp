// The Windows program in rcon mode under Wine, from its first window to Quit.
#include "tests/desktop/ProgramFixture.h"
#include "tests/wine/IconPixels.h"
#include "tests/wine/LayoutChecks.h"

namespace
{
const char* const COMMANDS = "status\nsay\nkickid\n";

using WineRCon = WineProgramTest;
} // namespace

TEST_F(WineRCon, WindowStartUpFilesConnectCommandStatusKickDisconnectAndQuit)
{
    // The window as it opens: title, size and every control, with the
    // start-up files read from the executable's folder.
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({ConfigText(m_server.RConPort(), "rcon"), COMMANDS}, MAIN_TITLE_RCON));
    const WindowView view = View();
    EXPECT_EQ(view.title, MAIN_TITLE_RCON);
    EXPECT_EQ(view.box.width, 600);
    EXPECT_EQ(view.box.height, 500);
    // The window's icon is the 32 x 32 image of the icon group "aaaa".
    const std::vector<uint32_t> icon =
        IcoImage(std::string(VELTRANE_SOURCE_DIR) + "/resources/veltrane.ico", 32);
    ASSERT_EQ(icon.size(), 32u * 32u);
    EXPECT_TRUE(WindowIconImage(m_mainWindow, 32) == icon) << "not the icon of resource aaaa";
    EXPECT_EQ(view.infoBox.text, "Server Info");
    EXPECT_EQ(view.hostnameLabel.text, "hostname: ?");
    EXPECT_EQ(view.mapLabel.text, "map: ?");
    EXPECT_EQ(view.playersLabel.text, "players: ?");
    EXPECT_TRUE(view.spareLabel.found);
    EXPECT_EQ(view.spareLabel.text, "");
    EXPECT_TRUE(view.playerList.found);
    EXPECT_TRUE(view.playerList.items.empty());
    EXPECT_EQ(view.kickButton.text, "kick");
    EXPECT_FALSE(view.kickButton.enabled);
    EXPECT_EQ(view.banButton.text, "ban");
    EXPECT_FALSE(view.banButton.enabled);
    EXPECT_EQ(view.answersBox.text, "Server Answers");
    EXPECT_TRUE(view.answers.found);
    EXPECT_EQ(view.answers.text, "");
    EXPECT_EQ(view.commandsBox.text, "Server Commands");
    EXPECT_EQ(view.commandBox.items, (std::vector<std::string>{"status ", "say ", "kickid "}));
    EXPECT_TRUE(view.argumentField.found);
    EXPECT_EQ(view.sendButton.text, "Send");
    EXPECT_FALSE(view.sendButton.enabled);
    EXPECT_TRUE(view.statusLine.found);
    EXPECT_EQ(view.statusLine.text, "");

    // F3 asks only for the password: host and port came from config.txt.
    PressOnMain("F3");
    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    EXPECT_TRUE(WaitForStatusLine("RCON connected."));
    EXPECT_TRUE(WaitForSendEnabled(true));

    // A command typed into the two fields and sent with Enter.
    SendCommand("say ", "hello wine");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "say hello wine")));
    EXPECT_TRUE(WaitForSendEnabled(true));
    EXPECT_TRUE(WaitForAnswersContaining("Console: hello wine")) << AnswersText();

    // GetStatus fills the labels and the player list; a UTF-8 name reads right,
    // and a name is cut at a quote inside it.
    PressOnMain("F5");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "status")));
    EXPECT_TRUE(
        WaitUntilShown([](const WindowView& shown)
                       { return shown.sendButton.enabled && !shown.playerList.items.empty(); }));
    {
        const WindowView shown = View();
        EXPECT_EQ(shown.hostnameLabel.text, "hostname: Veltrane Test Server");
        EXPECT_EQ(shown.mapLabel.text.rfind("map     : de_dust2", 0), 0u) << shown.mapLabel.text;
        EXPECT_EQ(shown.playersLabel.text.rfind("players : 5 (", 0), 0u) << shown.playersLabel.text;
        EXPECT_EQ(shown.playerList.items,
                  (std::vector<std::string>{
                      "STEAM_0:1:1001 \"Alice Smith\"",
                      "STEAM_0:0:1002 \"\xc3\x85sa \xd1\x85\xd0\xb0\xd0\xba\xd0\xb5\xd1\x80\"",
                      "STEAM_0:1:1003 \"Dr \"Q\" Who\"", "STEAM_0:0:1004 \"Bob\""}));
        // Filled and with nothing picked, the list is still drawn as a field.
        EXPECT_EQ(shown.playerList.selected, -1);
        ExpectPlayerListDrawnAsField(shown);
    }

    // The second player picked in the list, kick, Enter: kickid with her id
    // (kick leaves the focus in the argument field). (Tab does not leave a drop-down list or a button
    // under Wine, so these are clicked where Windows says they are.)
    ASSERT_TRUE(ClickOn(&WindowView::playerList, false));
    for (int presses = 0; presses < 3 && View().playerList.selected < 1; ++presses)
        ASSERT_TRUE(PressKey("Down"));
    ASSERT_TRUE(PressKey("Return"));
    EXPECT_TRUE(
        WaitUntilShown([](const WindowView& shown)
                       { return shown.playerList.selected == 1 && shown.kickButton.enabled; }));
    ASSERT_TRUE(ClickOn(&WindowView::kickButton, false));
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& shown)
        {
            return shown.argumentField.text == "STEAM_0:0:1002 kicked by remote console" &&
                   shown.argumentField.focused;
        }))
        << View().argumentField.text;
    ASSERT_TRUE(PressKey("Return"));
    EXPECT_TRUE(
        WaitForLogLine(LogLineForRConCommand(4, "kickid STEAM_0:0:1002 kicked by remote console")));

    // F4 closes the connection; Alt+F4 ends the program with status 0.
    EXPECT_TRUE(WaitForSendEnabled(true));
    PressOnMain("F4");
    EXPECT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("RCON disconnected."));
    EXPECT_TRUE(WaitForSendEnabled(false));

    ExpectCleanExit(QuitWithAltF4(), "Alt+F4");
}
